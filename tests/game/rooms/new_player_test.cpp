// Every room played by a new player who follows only the hand (tests/game/new_player.h), on the
// real scene, in-process, through the real input path, on a handful of seeds: from the dirty
// room to its end (the selection with the next room unlocked; the garden's menu), never long
// without a hand to follow, every press on a tool's picture picking it up, and no list read
// past its end on the way. The garage is also played after a while of random play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/new_player.h"

namespace {

struct RoomCase {
    const char* scene;
    const char* before;  // a progress key the room's visit needs, set to `beforeValue`; or null
    int beforeValue;
    const char* endsIn;   // the scene the room's end opens
    const char* unlocks;  // the progress key the room's end writes, with `unlockValue`; or null
    int unlockValue;
    double walkthroughSeconds;  // how long the walkthrough needs, for the failure message
};

// The rooms in house order, then the garden. The kitchen goes through rubbish, webs, spray,
// sponge and scrub to its decoration; the living room also through the lantern and aquarium
// close-ups; the washroom through its eight tools, the mirror, the toilet close-up and three
// pickers; the garage through eleven stages, the tyre change and two pickers; the garden
// through its bin, the bees and the brush.
constexpr RoomCase kRooms[] = {
    {"Kitchen", nullptr, 0, "Selection", "Bedroom", 1, 170},
    {"Bedroom", nullptr, 0, "Selection", "Living", 2, 125},
    {"LivingRoom", nullptr, 0, "Selection", "Bath", 3, 200},
    {"Bathroom", "Bath", 3, "Selection", "Garage", 4, 165},
    {"Garage", "Garage", 4, "Selection", nullptr, 0, 100},
    {"Garden", nullptr, 0, "MainMenu", nullptr, 0, 60},
};
constexpr const RoomCase& kGarage = kRooms[4];

constexpr unsigned kSeeds[] = {1, 2, 3, 4};

struct Play {
    unsigned seed;
    double randomSeconds;  // of random play before following the hand
};

void playRoom(const RoomCase& room, const Play& play) {
    SCOPED_TRACE(std::string(room.scene) + ", seed " + std::to_string(play.seed) + ", " +
                 std::to_string(play.randomSeconds) + " s of random play first");
    eng::World world;
    world.random().reseed(play.seed);
    if (room.before) world.settings().setInt(room.before, room.beforeValue);
    ASSERT_TRUE(test::loadContentScene(world, room.scene));

    test::NewPlayer player(world, play.seed);
    if (play.randomSeconds > 0) player.playAtRandom(play.randomSeconds, {"Home", "Settings", "Menu"});
    const double patience = world.time().time + 600;  // game seconds
    while (world.sceneName() == room.scene && world.time().time < patience) player.frame();

    EXPECT_EQ(world.sceneName(), room.endsIn) << "stuck at " << player.looksAt() << " after " << world.time().time
                                              << " s (the walkthrough needs about " << room.walkthroughSeconds << ")";
    if (room.unlocks) {
        EXPECT_EQ(world.settings().getInt(room.unlocks), room.unlockValue);
    }
    // The longest stretch without a hand is a tool gliding away while the next one waits, a
    // close-up sliding off, or the toilet's animation before the flush.
    EXPECT_LT(player.longestWithoutHand(), 8) << "a child would not know what to do";
    EXPECT_EQ(player.missedPickUps(), 0) << "a press on the picture of " << player.firstMiss() << " did not pick it up";
    for (const std::string& line : world.log().lines()) EXPECT_EQ(line.find("past the end"), std::string::npos) << line;
}

class NewPlayer : public ::testing::TestWithParam<RoomCase> {};

}  // namespace

TEST_P(NewPlayer, FollowingOnlyTheHandFinishesTheRoom) {
    // Statics outlive a world, so every seed after the first is also a second visit.
    for (unsigned seed : kSeeds) playRoom(GetParam(), {seed, 0});
}

// A child who has pressed and dragged about for up to two minutes first: half-cleaned
// targets, tools let go mid-way, buttons tapped early.
TEST(NewPlayer, AfterRandomPlayTheHandStillFinishesTheGarage) {
    const Play plays[] = {{11, 15}, {12, 45}, {13, 80}, {14, 120}};
    for (const Play& play : plays) playRoom(kGarage, play);
}

INSTANTIATE_TEST_SUITE_P(Rooms, NewPlayer, ::testing::ValuesIn(kRooms),
                         [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.scene); });
