/*
 * Checks how tiles that promote other games get their pictures and links, with a real HTTP server
 * running in the test process. A cpManager holds the table of entries and downloads what they
 * name; a LoadCp tile shows the entry its CpID selects, and uses a picture already in the table
 * instead of fetching it again. Downloads take real time while the world moves in frames, so the
 * tests step frames with short sleeps until a condition holds or a deadline passes. Refused
 * answers are counted by their "not kept" log lines, and opened links are recorded instead of
 * reaching a browser.
 */
#include "game/ads/cross_promo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/web.h"
#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/shell/parental_gate.h"
#include "tests/engine/net/local_http_server.h"

using namespace eng;
using game::cpManager;
using game::LoadCp;
using game::ParentalGate;
using testnet::Response;

namespace {

// Counts lines, not occurrences, so the totals in the tests rely on a refusal being logged as one
// line. The world is a parameter because one test makes its own.
int logCount(World& world, const std::string& text) {
    int n = 0;
    for (auto& line : world.log().lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// Members are destroyed in reverse order, so the world, with whatever download is still under way,
// goes before the server it talks to.
struct CrossPromo : ::testing::Test {
    testnet::LocalHttpServer server;
    World world;
    std::vector<std::string> opened;

    CrossPromo() {
        // Stands where the platform's browser would be, so a test can tell that nothing was opened
        // as well as what was.
        world.web().setOpener([this](const std::string& a) { opened.push_back(a); });
        server.route("/a.png", Response::text(200, testnet::pngBytes(8, 8, 0, 200, 0), "image/png"));
        // The body ends with a newline and the tests expect the link without it, so they also
        // cover the trimming.
        server.route("/a.txt", Response::text(200, "https://games.example.org/next\n"));
    }

    // The table and the flag are set after addComponent but before the next frame, so the manager
    // must not read them until it starts with that frame. Values meant for its start have to be
    // set before the first step.
    cpManager& addManager(std::vector<game::Links> links, bool backend = false) {
        auto& object = world.createObject("CpManager");
        auto& manager = object.addComponent<cpManager>();
        manager._links = std::move(links);
        manager.isAdBackendCall = backend;
        return manager;
    }
    game::Links entry(const std::string& image, const std::string& text) {
        game::Links l;
        l.name = "entry";
        l.ImageUrl = server.url(image);
        l.TextUrl = server.url(text);
        return l;
    }
    // The pointers belong to the world and are valid only as long as it keeps the objects.
    struct Tile {
        LoadCp* tile;
        RawImage* raw;
        Button* button;
        GameObject* badge;
    };
    Tile addTile(int id) {
        auto& canvas = world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        auto& object = world.createObject("Tile", &canvas);
        auto& raw = object.addComponent<RawImage>();
        auto& button = object.addComponent<Button>();
        // The button starts disabled and the badge hidden, so a test that finds them on knows that
        // the tile switched them on.
        button.interactable = false;
        auto& badge = world.createObject("Badge", &object);
        badge.setActive(false);
        auto& tile = object.addComponent<LoadCp>();
        tile.CpID = id;
        tile.YourRawImage = &raw;
        return {&tile, &raw, &button, &badge};
    }
    // Types `value` on the gate's pad, then the tick.
    static void answer(ParentalGate& gate, int value) {
        // Turns each character into its number: 27 becomes Digit(2), Digit(7). The value must not
        // be negative, since a minus sign would be passed on as -3.
        for (char digit : std::to_string(value)) gate.Digit(digit - '0');
        gate.Enter();
    }
    ParentalGate& addGate() {
        auto& object = world.createObject("Gate");
        auto& panel = world.createObject("Panel", &object);
        panel.setActive(false);
        // The gate sits on the parent and not on the panel, so it stays active while the panel is
        // hidden.
        auto& gate = object.addComponent<ParentalGate>();
        gate.Panel = &panel;
        gate.Question = &world.createObject("Question", &object).addComponent<Text>();
        return gate;
    }
    // Frames as the game plays them, until `done` or a few seconds of real time.
    template <class F> bool playUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        // The condition is tested before the first step, so one that already holds costs no frame.
        // The deadline is in real time because the answers are.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.step(1 / 60.f);
            // Gives the server and the download time to work; without the sleep, the loop would
            // run through far more game time before an answer arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

}  // namespace

TEST_F(CrossPromo, TilesShowThePicturesAndKeepTheLinksThatArrive) {
    cpManager& manager = addManager({entry("/a.png", "/a.txt")});
    Tile t = addTile(0);
    world.step(1 / 60.f);
    EXPECT_FALSE(t.raw->enabled());  // hidden until its picture is known
    // The picture and the link are separate downloads that may finish in either order, so the wait
    // is for both.
    ASSERT_TRUE(playUntil([&] { return t.raw->enabled() && !manager._links[0].Link.empty(); }));
    ASSERT_NE(t.raw->texture, nullptr);
    // The width of the PNG that the server hands out, which shows that the texture is the
    // downloaded picture.
    EXPECT_EQ(t.raw->texture->width, 8);
    EXPECT_TRUE(t.button->interactable);
    EXPECT_TRUE(t.badge->activeSelf());
    EXPECT_EQ(manager._links[0].Link, "https://games.example.org/next");
    EXPECT_NE(manager._links[0].CpTexture, nullptr);
}

TEST_F(CrossPromo, TheButtonForTheTilesShowsOnlyOnceAPictureHasArrived) {
    auto& opener = world.createObject("MoreGames");
    // The component sits on another object than its Target, so it keeps running while the Target
    // is switched off and can switch it on again.
    auto& shows = world.createObject("CrossPromotion").addComponent<game::ShowWithPictures>();
    shows.Target = &opener;
    world.step(1 / 60.f);
    EXPECT_FALSE(opener.activeSelf()) << "no table, nothing to open";
    server.route("/404.png", Response::text(404, "missing"));
    cpManager& manager = addManager({entry("/404.png", "/a.txt"), entry("/a.png", "/a.txt")});
    // There is no tile in this world, so only the manager downloads and the missing picture is
    // logged once.
    ASSERT_TRUE(playUntil([&] { return logCount(world, "not kept") == 1; }));
    EXPECT_FALSE(opener.activeSelf()) << "an empty panel is never offered";
    ASSERT_TRUE(playUntil([&] { return manager._links[1].CpTexture != nullptr; }));
    // One more frame, because the component may have looked at the table before the manager filled
    // it in the frame just played.
    world.step(1 / 60.f);
    EXPECT_TRUE(opener.activeSelf());
}

TEST_F(CrossPromo, ABadAnswerLeavesTheEntryAsItWas) {
    server.route("/404.png", Response::text(404, "<html>missing</html>", "text/html"));
    server.route("/500.png", Response::text(500, "down"));
    // Status and content type are right but the bytes are no picture, so only decoding can refuse
    // it.
    server.route("/garbage.png", Response::text(200, "GIF89a but not really", "image/png"));
    // The body is a well-formed link, but it comes with an error status, so the status must
    // decide. The three texts after it arrive with status 200 and can be refused only for the kind
    // of link they hold.
    server.route("/404.txt", Response::text(404, "https://looks.like/a/link"));
    server.route("/js.txt", Response::text(200, "javascript:alert(1)"));
    server.route("/file.txt", Response::text(200, "file:///etc/passwd"));
    server.route("/intent.txt", Response::text(200, "intent://scan/#Intent;scheme=zxing;end"));
    const std::pair<const char*, const char*> cases[] = {
        {"/404.png", "/404.txt"}, {"/500.png", "/js.txt"}, {"/garbage.png", "/file.txt"}, {"/404.png", "/intent.txt"}};
    std::vector<game::Links> links;
    for (auto& [image, text] : cases) links.push_back(entry(image, text));
    cpManager& manager = addManager(links);
    std::vector<Tile> tiles;
    for (int k = 0; k < 4; ++k) tiles.push_back(addTile(k));
    // The manager and each tile refuse every picture and every link: 16 refusals in all.
    ASSERT_TRUE(playUntil([&] { return logCount(world, "not kept") == 16; })) << logCount(world, "not kept");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(manager._links[k].CpTexture, nullptr) << k;
        EXPECT_EQ(manager._links[k].Link, "") << k;
        EXPECT_FALSE(tiles[k].raw->enabled()) << k;
        EXPECT_FALSE(tiles[k].button->interactable) << k;
    }
}

TEST_F(CrossPromo, WithNoServerTheTilesSimplyStayHidden) {
    game::Links l;
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails
    // without needing an outside network.
    l.ImageUrl = "http://127.0.0.1:1/a.png";
    l.TextUrl = "http://127.0.0.1:1/a.txt";
    cpManager& manager = addManager({l});
    Tile t = addTile(0);
    ASSERT_TRUE(playUntil([&] { return logCount(world, "not kept") == 2; }));  // the two pictures
    // Half a second more, in which a late answer would still have the chance to change the tile or
    // the table.
    for (int k = 0; k < 30; ++k) world.step(1 / 60.f);
    EXPECT_FALSE(t.raw->enabled());
    EXPECT_EQ(manager._links[0].Link, "");
}

TEST_F(CrossPromo, ATileWhoseEntryHasAPictureShowsItAtOnceAndDownloadsNothing) {
    cpManager& manager = addManager({entry("/a.png", "/a.txt")});
    ASSERT_TRUE(playUntil([&] { return manager._links[0].CpTexture && !manager._links[0].Link.empty(); }));
    Tile t = addTile(0);
    world.step(1 / 60.f);
    EXPECT_TRUE(t.raw->enabled());
    EXPECT_EQ(t.tile->link, "https://games.example.org/next");
    // The hits are read only after another half second, so that a download begun by the tile would
    // have time to reach the server. The single hit on each address is the manager's.
    for (int k = 0; k < 30; ++k) world.step(1 / 60.f);
    EXPECT_EQ(server.hits("/a.png"), 1);
    EXPECT_EQ(server.hits("/a.txt"), 1);
}

TEST_F(CrossPromo, StatusTextsAreKeptAndTheAdsStatusReadAsANumber) {
    struct Case { const char* body; float expected; };
    // Spaces and the newline around a number are ignored: " 3 \n" reads as 3. A text that is no
    // number, or an empty one, leaves the 7 that was set before. getAdsStatus keeps the body as it
    // came, spaces included.
    for (const Case& c : {Case{"2.5", 2.5f}, Case{" 3 \n", 3.f}, Case{"soon", 7.f}, Case{"", 7.f}}) {
        // A fresh world for each body, so a "not a number" line from one case cannot end the wait
        // of the next. playUntil steps the fixture's world, so the loop is written out here.
        World local;
        server.route("/ads", Response::text(200, c.body));
        server.route("/banner", Response::text(200, "on"));
        auto& manager = local.createObject("CpManager").addComponent<cpManager>();
        manager.isAdBackendCall = true;
        manager.AdsStatusLink = server.url("/ads");
        manager.bannerAdLink = server.url("/banner");
        manager.AdsVersionID = 7;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        // Both answers in: the banner's text, and the ads status read (or found not a number).
        auto adsRead = [&] {
            // getAdsStatus is empty before the answer too, so for the empty body equality would
            // hold at once; there only the log line tells that the answer was read.
            return logCount(local, "is not a number") > 0 || (!std::string(c.body).empty() && manager.getAdsStatus == c.body);
        };
        while (manager.getBannerStatus.empty() || !adsRead()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << c.body;
            local.step(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(manager.getAdsStatus, c.body);
        EXPECT_FLOAT_EQ(manager.AdsVersionID, c.expected) << c.body;
        EXPECT_EQ(manager.getBannerStatus, "on");
        EXPECT_FLOAT_EQ(manager.versionID, 1.0f);
    }
}

TEST_F(CrossPromo, AStatusThatDidNotComeIsNotReadAsOne) {
    // An error page, and no answer at all (as in the browser, or offline).
    server.route("/ads", Response::text(404, "<html>not found</html>"));
    cpManager& manager = addManager({}, /*backend=*/true);
    manager.AdsStatusLink = server.url("/ads");
    manager.bannerAdLink = "http://127.0.0.1:1/banner";
    manager.AdsVersionID = 7;
    ASSERT_TRUE(playUntil([&] { return logCount(world, "status not kept") == 2; }));
    // The 404 comes from the test's own server, so its reason is checked word for word. The line
    // for the banner leaves the reason open, because it depends on how the connection failed.
    EXPECT_EQ(logCount(world, "cpManager: the ads status not kept: status 404"), 1);
    EXPECT_EQ(logCount(world, "cpManager: the banner status not kept: "), 1);
    EXPECT_EQ(logCount(world, "not a number"), 0);
    EXPECT_EQ(logCount(world, "not found"), 0) << "the error page is not logged as the status";
    // An empty line would mean that the missing text had been logged as if it were a status.
    for (const std::string& line : world.log().lines()) EXPECT_FALSE(line.empty());
    EXPECT_EQ(manager.getAdsStatus, "");
    EXPECT_EQ(manager.getBannerStatus, "");
    EXPECT_FLOAT_EQ(manager.AdsVersionID, 7);
}

TEST_F(CrossPromo, WithoutTheBackendFlagNoStatusIsAskedFor) {
    cpManager& manager = addManager({});
    manager.AdsStatusLink = server.url("/ads");
    manager.bannerAdLink = server.url("/banner");
    // Differs from the 1 that versionID has at the end of the test with the flag on, so a change
    // made without the flag would show.
    manager.versionID = 3;
    for (int k = 0; k < 30; ++k) world.step(1 / 60.f);
    EXPECT_EQ(server.hits("/ads") + server.hits("/banner"), 0);
    EXPECT_FLOAT_EQ(manager.versionID, 3);
}

TEST_F(CrossPromo, ALinkOpensOnlyAfterTheParentalGate) {
    ParentalGate& gate = addGate();
    cpManager& manager = addManager({entry("/a.png", "/a.txt")});
    Tile t = addTile(0);
    ASSERT_TRUE(playUntil([&] { return !manager._links[0].Link.empty(); }));

    t.tile->OpenLink();
    // The link is logged at the tap, before the gate is answered, so this line alone does not mean
    // that anything was opened.
    EXPECT_EQ(logCount(world, "link is https://games.example.org/next"), 1);
    EXPECT_TRUE(gate.Panel->activeSelf());
    EXPECT_TRUE(opened.empty());

    // One more than the right answer is wrong whatever the question is.
    answer(gate, gate.rightAnswer() + 1);  // wrong: a new question, still closed
    EXPECT_TRUE(gate.Panel->activeSelf());
    EXPECT_TRUE(opened.empty());
    gate.Close();
    EXPECT_FALSE(gate.Panel->activeSelf());
    // Even the right answer opens nothing here, so Close must have dropped the waiting link. The
    // tile has to be tapped again to ask for it anew.
    answer(gate, gate.rightAnswer());  // after the cross, an answer opens nothing
    EXPECT_TRUE(opened.empty());

    t.tile->OpenLink();
    answer(gate, gate.rightAnswer());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://games.example.org/next");
    EXPECT_FALSE(gate.Panel->activeSelf());
}

TEST_F(CrossPromo, ATapBeforeTheLinkIsKnownOpensNothing) {
    ParentalGate& gate = addGate();
    addManager({entry("/slow.png", "/slow.txt")});
    server.route("/slow.txt", Response::stalled());
    // Set before the first step, which starts the downloads, so the stalled one is cut off after a
    // second.
    world.web().limits().totalSeconds = 1;
    Tile t = addTile(0);
    world.step(1 / 60.f);
    t.tile->OpenLink();
    // The tap is logged even when the link is empty, so a count of 1 proves that OpenLink ran and
    // the closed panel is not due to a lost tap.
    EXPECT_EQ(logCount(world, "link is "), 1);
    EXPECT_FALSE(gate.Panel->activeSelf());
    EXPECT_TRUE(opened.empty());
}
