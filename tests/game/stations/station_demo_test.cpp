// The demonstration chain played by its test program through the real input path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/support/headless_run.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class StationDemo : public ::testing::Test {
public:
    json dump;

    // Plays tests/data/stations/<script> headless; the dump lands in `dump`.
    void play(const std::string& script) {
        const fs::path data = fs::path(TH_TEST_DATA) / "stations";
        test::HeadlessRun run = test::playHeadlessIn(TH_STATION_DEMO_BINARY, data, data / script);
        ASSERT_EQ(run.code, 0) << run.command;
        dump = run.dump;
        ASSERT_TRUE(dump.is_object()) << "no dump";
    }
    const json& object(const std::string& path) const {
        for (auto& o : dump["objects"])
            if (o["path"] == path) return o;
        static const json none;
        ADD_FAILURE() << "no object " << path;
        return none;
    }
    bool has(const std::string& path, const std::string& type) const {
        for (auto& t : object(path)["components"])
            if (t == type) return true;
        return false;
    }
};

}  // namespace

TEST_F(StationDemo, TheWholeChainRunsAndEveryStepHandsOver) {
    play("demo.play");
    EXPECT_EQ(dump["scene"], "StationDemo");
    for (const char* counter : {"DemoBin.counter", "DemoWebRemoval.counter", "DemoFoamSpray.counter", "DemoPlacing.counter"})
        EXPECT_EQ(dump["statics"][counter], 0) << counter;

    // Bin: both items taken for good, no way to grab them again, fallen into the bin.
    for (const char* item : {"Rubbish/Peel", "Rubbish/Paper"}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(has(item, "Drag1"));
        EXPECT_FALSE(has(item, "BoxCollider2D"));
        EXPECT_EQ(object(item)["localPosition"], json::array({-6, -3.4, 0}));
    }
    EXPECT_FALSE(object("Bin")["active"]);

    // Brush: two webs rubbed out, the third switched on by the last one and left for the next visit.
    for (const char* web : {"Webs/Web0", "Webs/Web1"}) {
        SCOPED_TRACE(web);
        EXPECT_FALSE(object(web)["active"]);
        EXPECT_FALSE(object(web)["collider"]);
        EXPECT_LE(object(web)["alpha"].get<double>(), 0.1);
    }
    EXPECT_TRUE(object("Webs/Web2")["collider"]);
    EXPECT_FALSE(object("WebHints/Hint2")["active"]);
    EXPECT_FALSE(object("Brush")["active"]);

    // Spray: foam up, dirt gone, the spots stay in place with their colliders off.
    for (const char* spot : {"Spots/Spot0", "Spots/Spot1"}) {
        SCOPED_TRACE(spot);
        EXPECT_TRUE(object(spot)["active"]);
        EXPECT_FALSE(object(spot)["collider"]);
        EXPECT_GE(object(std::string(spot) + "/Foam")["alpha"].get<double>(), 0.9);
        EXPECT_FALSE(object(std::string(spot) + "/Dirt")["active"]);
    }
    EXPECT_EQ(object("Spots/Spot2/Foam")["alpha"], 0);
    EXPECT_FALSE(object("Spray")["active"]);

    // Items: both slots revealed, the items taken, the holder gone off screen, the end shown.
    EXPECT_EQ(object("Slots/CupSlot")["alpha"], 1);
    EXPECT_EQ(object("Slots/PlateSlot")["alpha"], 1);
    EXPECT_FALSE(object("Items/Cup")["active"]);
    EXPECT_FALSE(object("Items/Plate")["active"]);
    EXPECT_EQ(object("Items")["position"], json::array({0, -12, 0}));
    EXPECT_TRUE(object("Done")["active"]);
}

TEST_F(StationDemo, AStepLeftHalfwayShowsItsCount) {
    play("partial.play");
    EXPECT_EQ(dump["statics"]["DemoBin.counter"], 1);
    EXPECT_FALSE(has("Rubbish/Peel", "Drag1"));
    EXPECT_TRUE(has("Rubbish/Paper", "Drag1"));
    EXPECT_TRUE(object("Bin")["active"]);
    EXPECT_FALSE(object("Brush")["active"]);
}

// The chain belongs to the tests: the game's own program neither knows its types nor shows its
// counters in a dump.
TEST(StationDemoStaysOutOfTheGame, TheGameRefusesTheDemoSceneAndItsDumpsCarryNoDemoCounters) {
    const fs::path data = fs::path(TH_TEST_DATA) / "stations";
    test::HeadlessRun demo = test::playHeadless(data, data / "demo.play");
    EXPECT_NE(demo.code, 0) << demo.command;

    test::HeadlessRun shell = test::playHeadless(test::contentDir(), test::contentDir() / "walkthroughs/shell.play");
    ASSERT_EQ(shell.code, 0) << shell.command;
    ASSERT_TRUE(shell.dump["statics"].is_object()) << "no statics in the dump";
    EXPECT_FALSE(shell.dump["statics"].empty()) << "the rooms' counters belong in the dump";
    for (auto& [name, value] : shell.dump["statics"].items())
        EXPECT_NE(name.rfind("Demo", 0), 0u) << name;
}
