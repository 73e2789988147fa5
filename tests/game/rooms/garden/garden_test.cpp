// The garden's three steps on a tiny garden built in code, and the whole garden played by its
// walkthrough through the real program.
#include "game/rooms/garden/garden.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/fx/animator.h"
#include "engine/physics/collider.h"
#include "game/tools/world_drag.h"
#include "tests/game/child_play_checks.h"
#include "tests/game/stations/station_fixture.h"
#include "tests/support/headless_run.h"

using namespace game;

namespace {

// Wires a small garden to a Gardenscript through its public fields: a bin with an opening, a net
// with its catch animation, three bees and a brush. Tests place an item or tool straight onto its
// target and run the world briefly, so contact comes from overlapping colliders, not from finger
// input. Net and brush start inactive; a test either lets the script hand over to them or switches
// them on itself to enter at a later step.
class GardenWorld : public game::testing::StationWorld {
public:
    Gardenscript* garden = nullptr;
    eng::GameObject* bin = nullptr;
    eng::GameObject* binHead = nullptr;
    eng::GameObject* net = nullptr;
    eng::GameObject* brush = nullptr;
    eng::GameObject* netAnim = nullptr;

    void SetUp() override {
        StationWorld::SetUp();
        // Both counters are static and outlive a test's world, so without these resets a count
        // left by one test would carry into the next in the same process.
        GaRDENDUSTbIN::resetCounter();
        BrushDirt::resetCounter();
        garden = &world.createObject("Garden").addComponent<Gardenscript>();

        bin = &world.createObject("DustBin");
        bin->setPosition({1150, 100, 0});
        binHead = &world.createObject("BinHead", bin);
        binHead->addComponent<eng::BoxCollider2D>().setSize({100, 100});
        binHead->addComponent<GaRDENDUSTbIN>();
        garden->DustBin = bin;

        auto& holder = world.createObject("NetHolder");
        // The holder's offset makes the net's local and world positions differ: local (668, 19) is
        // world (668, 119). A return that mixed up the two would fail the check on the net's home.
        holder.setPosition({0, 100, 0});
        net = &world.createObject("Net", &holder);
        net->setTag("Bee");
        net->setLocalPosition({668, 19, 0});
        net->addComponent<eng::BoxCollider2D>().setSize({60, 60});
        netAnim = &world.createObject("BeeCatch");
        auto& animator = netAnim->addComponent<eng::Animator>();
        // Starts disabled so that a test can see a catch switch it on. It is given no clip here,
        // so tests call the GardenNetHandle methods themselves in place of the animation's events.
        animator.setEnabled(false);
        netAnim->addComponent<GardenNetHandle>();
        net->addComponent<NetWork>().NetAnim = netAnim;
        net->setActive(false);
        garden->Net = net;

        for (int k = 0; k < 3; ++k) {
            // Bees stand at x 200, 500 and 800, and only the first starts with its collider on;
            // each later one has to be made catchable by the handler that ends the catch before
            // it.
            auto& bee = target("Bee", "Bee", {200.f + 300 * k, 600, 0}, k == 0);
            garden->Bees.push_back(&bee);
        }
        brush = &world.createObject("Brush");
        brush->setTag("Dirt");
        brush->setPosition({100, 100, 0});
        brush->addComponent<eng::BoxCollider2D>().setSize({50, 50});
        brush->addComponent<BrushDirt>();
        brush->setActive(false);
        garden->Brush = brush;
    }

    eng::GameObject& rubbish(int k) {
        // Items 0 to 12 lie at x 100 to 580, far from the bin at x 1150, so none is binned before
        // it is dropped.
        auto& item = target("Rubbish" + std::to_string(k), "DustbinWork", {100.f + 40 * k, 300, 0});
        item.addComponent<Drag1>();
        return item;
    }
    // Drops an item onto the bin's opening, as a finger would let it fall there.
    void drop(eng::GameObject& item) {
        item.setPosition(binHead->position());
        // The move alone changes nothing; the world needs a few steps to notice the overlap and
        // react.
        run(0.05f);
    }
    void toolOver(eng::GameObject& tool, eng::GameObject& spot) {
        tool.setPosition(spot.position());
        run(0.05f);
    }
};

}  // namespace

TEST_F(GardenWorld, TheBinTakesThirteenItemsCompletesOnceAndHandsOverToTheNet) {
    std::vector<eng::GameObject*> items;
    for (int k = 0; k < 13; ++k) items.push_back(&rubbish(k));
    // Stops one short of the full thirteen, so the count is read before completion starts the
    // handover.
    for (int k = 0; k < 12; ++k) drop(*items[k]);
    EXPECT_EQ(GaRDENDUSTbIN::counter, 12);

    // A binned item rides in the opening and cannot be dragged or binned again.
    eng::GameObject& first = *items[0];
    EXPECT_EQ(first.parent(), binHead);
    EXPECT_EQ(first.getComponent<Drag1>(), nullptr);
    EXPECT_EQ(first.getComponent<eng::BoxCollider2D>(), nullptr);

    drop(*items[12]);
    EXPECT_EQ(GaRDENDUSTbIN::counter, 13);
    // With the 0.05 s inside drop this is about 1.45 s after the last item, just short of the 1.5
    // s at which the glide ends. The next 0.2 s crosses that point, where the bin hides, the net
    // appears and the counter returns to 0.
    run(1.4f);  // the bin glides off after 1 s, for 0.5 s
    EXPECT_TRUE(bin->activeSelf());
    EXPECT_EQ(GaRDENDUSTbIN::counter, 13);
    run(0.2f);
    EXPECT_FALSE(bin->activeSelf());
    EXPECT_TRUE(net->activeSelf());
    EXPECT_EQ(GaRDENDUSTbIN::counter, 0);
    EXPECT_NEAR(bin->position().x, -470, 0.01);
    EXPECT_NEAR(bin->position().y, -5, 0.01);
    EXPECT_TRUE(world.audio().events().empty()) << "the garden makes no sound";
}

TEST_F(GardenWorld, EachCatchHidesTheNetPlaysTheAnimationAndItsEventBringsTheNetBack) {
    net->setActive(true);
    auto* animator = netAnim->getComponent<eng::Animator>();
    eng::GameObject& bee0 = *garden->Bees[0];
    toolOver(*net, bee0);
    EXPECT_FALSE(bee0.getComponent<eng::BoxCollider2D>()->enabled()) << "the same pair cannot catch again";
    EXPECT_FALSE(net->activeSelf());
    EXPECT_TRUE(animator->enabled());

    // The first catch's event: the net goes home (hidden for 0.2 s), the next bee is catchable.
    netAnim->getComponent<GardenNetHandle>()->Stopper();
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(colliderOn(*garden->Bees[1]));
    EXPECT_FALSE(net->activeSelf());
    run(0.25f);
    EXPECT_TRUE(net->activeSelf());
    // The catch left the net over the first bee, so these values show that it was really moved
    // home, not just shown again.
    EXPECT_NEAR(net->localPosition().x, 668, 0.01);
    EXPECT_NEAR(net->localPosition().y, 19, 0.01);

    // A bee whose collider is off is no catch; the second bee is.
    toolOver(*net, bee0);
    EXPECT_TRUE(net->activeSelf());
    toolOver(*net, *garden->Bees[1]);
    EXPECT_FALSE(net->activeSelf());
    netAnim->getComponent<GardenNetHandle>()->Stopper2();
    EXPECT_TRUE(colliderOn(*garden->Bees[2]));

    // Called without catching the third bee, since only the handover to the brush is checked from
    // here.
    netAnim->getComponent<GardenNetHandle>()->StopperlAST();
    EXPECT_TRUE(brush->activeSelf());
    EXPECT_FALSE(netAnim->activeSelf());
    EXPECT_FALSE(animator->enabled());
}

TEST_F(GardenWorld, TheBrushWipesSpotsOfItsTagOneAfterAnotherAndLeavesTheirCollidersOn) {
    auto& spot0 = target("Mud", "Dirt", {400, 100, 0});
    // Its collider starts off, so finding it on later proves that finishing the first spot opened
    // the next.
    auto& spot1 = target("Mud", "Dirt", {600, 100, 0}, false);
    auto& other = target("Leaf", "Leaves", {800, 100, 0});
    auto& tidy = world.createObject("Done");
    garden->Dirt = {&spot0, &spot1, &tidy};
    brush->setActive(true);

    toolOver(*brush, spot0);
    // toolOver has already run 0.05 s, so the spot has been wiped for 2.95 s: 1 - 0.3 * 2.95 =
    // 0.115, still above 0.1. After 0.2 s more it would be 0.055, past the limit, so the spot is
    // hidden. The brush rests on it throughout.
    run(2.9f);  // -0.3 a second from 1: at or below 0.1 after 3 s
    EXPECT_TRUE(spot0.activeSelf());
    run(0.2f);
    EXPECT_FALSE(spot0.activeSelf());
    EXPECT_TRUE(colliderOn(spot0)) << "a wiped spot is only hidden";
    EXPECT_TRUE(colliderOn(spot1));
    EXPECT_EQ(BrushDirt::counter, 1);

    toolOver(*brush, other);
    run(1);
    // Wiping at 0.3 a second would have brought it to about 0.69 by now, so an exact 1 means it
    // was never touched.
    EXPECT_FLOAT_EQ(alphaOf(other), 1) << "another tag is not the brush's";
    EXPECT_TRUE(world.audio().events().empty()) << "no loop, no tool sound";
}

// Reached again from the menu's bee: the bin is empty and the brush starts at the first spot,
// however the last visit left them (a bin left at 7 items would glide off after 6).
TEST_F(GardenWorld, ASecondVisitStartsTheBinAndTheBrushFromNothing) {
    GaRDENDUSTbIN::counter = 7;
    BrushDirt::counter = 6;
    world.createObject("Garden2").addComponent<Gardenscript>();
    EXPECT_EQ(GaRDENDUSTbIN::counter, 0);
    EXPECT_EQ(BrushDirt::counter, 0);
}

// ---- the whole garden through the real program ----

TEST(GardenWalkthrough, CleansTheGardenSilentlyOneHintAtATimeAndGoesBackToTheMenu) {
    const auto script = test::contentDir() / "walkthroughs" / "garden.play";
    test::HeadlessRun run = test::playHeadless(test::contentDir(), script, "--scene Garden");
    ASSERT_EQ(run.code, 0) << run.command;
    EXPECT_EQ(run.dump["scene"], "MainMenu");
    // Statics outlive the scene, so the brush's total is still readable from the menu, while the
    // bin's count went back to 0 at its handover to the net.
    EXPECT_EQ(run.dump["statics"]["BrushDirt.Count"], 6);
    EXPECT_EQ(run.dump["statics"]["GaRDENDUSTbIN.Counter"], 0);
    // The snail crossed the middle both ways: the ladybug turned round twice.
    std::vector<std::string> log = run.dump["log"];
    EXPECT_EQ(std::count(log.begin(), log.end(), "1 Win"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "2 Win"), 1);
    // Only the celebration is heard (a win sound), and the menu's buttons after it.
    for (const auto& sound : run.dump["sounds"]) {
        EXPECT_EQ(sound["kind"], "one-shot") << sound.dump();
        // Searching from position 0 only matches at the start, so this rejects clips whose name
        // begins with "tool".
        EXPECT_EQ(std::string(sound["clip"]).rfind("tool", 0), std::string::npos) << sound.dump();
    }
}

TEST(GardenWalkthrough, ShowsOneHintOnScreenAtEveryStep) {
    // The walkthrough cut after each of its steps' first moves.
    std::ifstream in(test::contentDir() / "walkthroughs" / "garden.play");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const char* const when[] = {"the start", "the net", "the brush"};
    // Each entry is the number of script lines to keep, not an index: 1 keeps just the first line,
    // and i + 1 keeps the expect-active line itself.
    std::vector<std::size_t> ends = {1};
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("expect-active", 0) == 0) ends.push_back(i + 1);
    // The labels in `when` are indexed by cut, so the script must hold exactly two expect-active
    // lines; another one needs another label.
    ASSERT_EQ(ends.size(), 3u);
    for (std::size_t c = 0; c < ends.size(); ++c) {
        // Process id and cut number keep the file names apart when several test processes share
        // the temp directory.
        const auto cut = test::fs::temp_directory_path() / ("garden_cut_" + std::to_string(::getpid()) + "_" + std::to_string(c) + ".play");
        std::ofstream out(cut);
        for (std::size_t i = 0; i < ends[c]; ++i) out << lines[i] << "\n";
        out << "wait 0.5\n";
        // Flushes the script to disk before the program reads it; the destructor would only do so
        // at the end of the loop body, after the run.
        out.close();
        test::HeadlessRun run = test::playHeadless(test::contentDir(), cut, "--scene Garden");
        ASSERT_EQ(run.code, 0) << run.command;
        test::expectOneHintOnScreen(run.dump, when[c]);
        test::fs::remove(cut);
    }
}
