/*
 * Runs web requests of a World against a local HTTP server and checks how each one ends. A test
 * first registers routes on the server, then starts a request with getText or getImage, steps the
 * world until the request is done, and only then reads its status, body, image or error. The
 * expectations keep two endings apart: an answer of whatever status, and a transport failure that
 * never became one. Addresses refused by their form, and requests made offline, must be done
 * before the world takes a step.
 */
#include "engine/net/web.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/scene/world.h"
#include "tests/engine/net/local_http_server.h"

using namespace eng;
using testnet::LocalHttpServer;
using testnet::Response;

namespace {

// Steps the world (as the game would) until the request is done; false after a few seconds.
bool waitDone(World& world, const std::shared_ptr<WebRequest>& request, int* frames = nullptr) {
    // The limit is wall-clock time, not a frame count, and must stay well above the one second
    // some tests set as totalSeconds, or a request that is about to time out would be reported as
    // never finishing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    int count = 0;
    while (!request->done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.step(1 / 60.f);
        ++count;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Written on success only: a request already done gives 0, and after a timeout the caller's
    // value is left as it was.
    if (frames) *frames = count;
    return true;
}

// Members are destroyed in reverse order, so the world goes before the server its requests talk
// to. The reference must come after the world it is taken from.
struct WebFixture : ::testing::Test {
    LocalHttpServer server;
    World world;
    Web& web = world.web();
};

}  // namespace

TEST_F(WebFixture, AnswersCarryTheirStatusAndBody) {
    server.route("/ok", Response::text(200, "https://example.org/game", "text/plain"));
    server.route("/gone", Response::text(404, "<h1>no</h1>", "text/html"));
    server.route("/broken", Response::text(500, "oops", "text/plain"));
    // An error status still counts as answered and keeps its body; only succeeded() tells 200 from
    // 404 and 500.
    struct Case { const char* path; long status; bool succeeded; const char* body; };
    for (const Case& c : {Case{"/ok", 200, true, "https://example.org/game"}, Case{"/gone", 404, false, "<h1>no</h1>"},
                          Case{"/broken", 500, false, "oops"}}) {
        auto request = web.getText(server.url(c.path));
        ASSERT_TRUE(waitDone(world, request)) << c.path;
        EXPECT_TRUE(request->answered()) << c.path;
        EXPECT_EQ(request->status(), c.status) << c.path;
        EXPECT_EQ(request->succeeded(), c.succeeded) << c.path;
        EXPECT_EQ(request->body(), c.body) << c.path;
    }
}

TEST_F(WebFixture, PicturesDecodeOnlyFromGoodAnswers) {
    server.route("/tile.png", Response::text(200, testnet::pngBytes(6, 4, 255, 0, 0), "image/png"));
    server.route("/garbage.png", Response::text(200, "this is not a picture at all", "image/png"));
    server.route("/missing.png", Response::text(404, "not here", "text/html"));

    auto good = web.getImage(server.url("/tile.png"));
    ASSERT_TRUE(waitDone(world, good));
    ASSERT_NE(good->image(), nullptr);
    EXPECT_EQ(good->image()->width, 6);
    EXPECT_EQ(good->image()->height, 4);
    // The first two bytes are red and green of the first pixel, matching the 255, 0, 0 the picture
    // was made with.
    EXPECT_EQ(good->image()->rgba[0], 255);
    EXPECT_EQ(good->image()->rgba[1], 0);

    // One fails in its bytes despite a 200 and a picture's content type, the other in its status.
    for (const char* path : {"/garbage.png", "/missing.png"}) {
        auto bad = web.getImage(server.url(path));
        ASSERT_TRUE(waitDone(world, bad)) << path;
        EXPECT_EQ(bad->image(), nullptr) << path;
    }
}

// A picture's size is read from its header and refused before any decoding: each of these
// headers claims a size past the cap and carries no pixels (a decoder would first set aside
// memory for the size claimed).
TEST_F(WebFixture, OversizedPicturesAreRefusedFromTheirHeader) {
    // PNG and JPEG store numbers high byte first, GIF low byte first: 4000 is 0F A0 in the JPEG
    // and A0 0F in the GIF.
    auto be32 = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    auto be16 = [](std::uint32_t v) { return std::string{char(v >> 8), char(v)}; };
    auto le16 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8)}; };
    // Pieces holding zero bytes need their explicit length, since a string built from a plain
    // literal stops at the first zero.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(3000) + be32(3000) +
                            std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
    // A comment segment before the frame header, as cameras write them.
    const std::string jpeg = std::string("\xff\xd8\xff\xfe", 4) + be16(6) + "hi!!" + std::string("\xff\xc2", 2) +
                             be16(17) + "\x08" + be16(2500) + be16(4000) + std::string("\x03", 1);
    // A small screen with a large first frame, after a comment extension.
    const std::string gif = "GIF89a" + le16(10) + le16(10) + std::string("\x00\x00\x00\x21\xfe\x02hi\x00\x2c", 10) +
                            le16(0) + le16(0) + le16(4000) + le16(3) + std::string("\x00", 1);
    struct Case { const char* path; std::string bytes; const char* error; };
    // JPEG stores height before width, so 2500 then 4000 reads as 4000x2500. The GIF's 4000x10
    // takes its width from the 4000x3 frame and its height from the 10x10 screen. A zero side is
    // refused with the same message as a huge one. The cut PNG keeps 8 + 4 + 4 + 4 = 20 bytes,
    // ending right after the width.
    const std::vector<Case> cases = {
        {"/huge.png", png, "picture of 3000x3000 is too large"},
        {"/huge.jpg", jpeg, "picture of 4000x2500 is too large"},
        {"/huge.gif", gif, "picture of 4000x10 is too large"},
        {"/empty.png", std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(0) + be32(5), "picture of 0x5 is too large"},
        {"/cut.png", png.substr(0, 20), "not a picture: not a whole PNG, JPEG or GIF header"},
    };
    for (const Case& c : cases) {
        // The JPEG and GIF go out as image/png too, so their sizes can only be found by going by
        // the bytes.
        server.route(c.path, Response::text(200, c.bytes, "image/png"));
        auto request = web.getImage(server.url(c.path));
        ASSERT_TRUE(waitDone(world, request)) << c.path;
        EXPECT_EQ(request->image(), nullptr) << c.path;
        EXPECT_EQ(request->error(), c.error) << c.path;
    }
}

TEST_F(WebFixture, TransportFailuresAreToldApartFromAnswers) {
    server.route("/huge", Response::endless(16 * 1024 * 1024));
    server.route("/stall", Response::stalled());
    server.route("/loop", Response::redirect("/loop"));
    server.route("/to-file", Response::redirect("file:///etc/passwd"));
    // Ends the stalled request long before waitDone gives up at eight seconds.
    web.limits().totalSeconds = 1;

    // "edirect" matches with either case of the first letter. An empty why is found in any text,
    // so those rows check only the outcome and the empty body.
    struct Case { std::string url; const char* why; };
    const std::string noServer = "http://127.0.0.1:1/nothing";
    for (const Case& c : {Case{server.url("/huge"), "larger than"}, Case{server.url("/stall"), "timed out"},
                          Case{server.url("/loop"), "edirect"}, Case{server.url("/to-file"), ""},
                          Case{noServer, ""}}) {
        auto request = web.getText(c.url);
        int frames = 0;
        ASSERT_TRUE(waitDone(world, request, &frames)) << c.url;
        EXPECT_EQ(request->outcome(), WebRequest::Outcome::TransportFailed) << c.url;
        EXPECT_NE(request->error().find(c.why), std::string::npos) << c.url << ": " << request->error();
        // Bytes that arrived before the failure, as with the endless answer, must not show up as a
        // body.
        EXPECT_TRUE(request->body().empty()) << c.url;
    }
}

TEST_F(WebFixture, TheGameGoesOnWhileAServerStalls) {
    server.route("/stall", Response::stalled());
    web.limits().totalSeconds = 1;
    auto request = web.getText(server.url("/stall"));
    int frames = 0;
    // Each frame sleeps at least 2 ms, so one second allows about 500 frames; asking for more than
    // 100 leaves room for sleeps up to five times as long. A call that blocked on the server would
    // leave only a handful.
    ASSERT_TRUE(waitDone(world, request, &frames));
    // A second of stalling at 2 ms a frame: the frames kept coming all along.
    EXPECT_GT(frames, 100);
}

TEST_F(WebFixture, OnlyHttpAndHttpsAddressesAreFetchedOrOpened) {
    struct Case { const char* address; bool web; };
    const Case cases[] = {
        {"https://example.org/a", true}, {"HTTP://example.org", true}, {"http://127.0.0.1:8080/x?y=1", true},
        {"javascript:alert(1)", false}, {"file:///etc/passwd", false}, {"intent://scan/#Intent;end", false},
        {"http://", false}, {"https:///path", false}, {"https://exa mple.org", false}, {"", false},
        {"ftp://example.org", false}, {"http://example.org/\n", false},
    };
    std::vector<std::string> opened;
    // Records the addresses handed over for opening, so the test can count them.
    web.setOpener([&](const std::string& a) { opened.push_back(a); });
    for (const Case& c : cases) {
        EXPECT_EQ(Web::isWebAddress(c.address), c.web) << c.address;
        EXPECT_EQ(web.openAddress(c.address), c.web) << c.address;
        if (!c.web) {
            // Fetched only when refused: the accepted addresses would reach for real hosts.
            auto request = web.getText(c.address);
            EXPECT_TRUE(request->done()) << c.address;  // refused at once, never sent
            EXPECT_EQ(request->outcome(), WebRequest::Outcome::TransportFailed) << c.address;
        }
    }
    // Once for each of the three accepted addresses, and not at all for the others.
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(WebFixture, OfflineEveryRequestFailsAtOnce) {
    server.route("/ok", Response::text(200, "fine", "text/plain"));
    web.setOnline(false);
    auto request = web.getText(server.url("/ok"));
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->error(), "offline");
    // The route exists and would answer, so zero hits shows that the request never left.
    EXPECT_EQ(server.hits("/ok"), 0);
}
