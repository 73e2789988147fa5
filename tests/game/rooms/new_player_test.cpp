// Every room played by a new player who follows only the hand (tests/game/new_player.h), on the
// real scene, in-process, through the real input path: from the dirty room to the selection
// with the next room unlocked, never long without a hand to follow, and no list read past its
// end on the way.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/new_player.h"

namespace {

struct RoomCase {
    const char* scene;
    const char* before;  // a progress key the room's visit needs, set to `beforeValue`; or null
    int beforeValue;
    const char* unlocks;  // the progress key the room's end writes, with `unlockValue`
    int unlockValue;
    double walkthroughSeconds;  // how long the walkthrough needs, for the failure message
};

// The rooms in house order. The kitchen goes through rubbish, webs, spray, sponge and scrub to
// its decoration; the living room also through the lantern and aquarium close-ups; the
// washroom through its eight tools, the mirror, the toilet close-up and three pickers.
constexpr RoomCase kRooms[] = {
    {"Kitchen", nullptr, 0, "Bedroom", 1, 170},
    {"Bedroom", nullptr, 0, "Living", 2, 125},
    {"LivingRoom", nullptr, 0, "Bath", 3, 200},
    {"Bathroom", "Bath", 3, "Garage", 4, 165},
};

}  // namespace

TEST(NewPlayer, FollowingOnlyTheHandFinishesEveryRoom) {
    for (const RoomCase& room : kRooms) {
        SCOPED_TRACE(room.scene);
        eng::World world;
        if (room.before) world.settings().setInt(room.before, room.beforeValue);
        ASSERT_TRUE(test::loadContentScene(world, room.scene));

        test::NewPlayer player(world);
        constexpr double kPatience = 600;  // game seconds
        while (world.sceneName() == room.scene && world.time().time < kPatience) player.frame();

        EXPECT_EQ(world.sceneName(), "Selection")
            << "stuck after " << world.time().time << " s (the walkthrough needs about " << room.walkthroughSeconds << ")";
        EXPECT_EQ(world.settings().getInt(room.unlocks), room.unlockValue);
        // The longest stretch without a hand is a tool gliding away while the next one waits, a
        // close-up sliding off, or the toilet's animation before the flush.
        EXPECT_LT(player.longestWithoutHand(), 8) << "a child would not know what to do";
        for (const std::string& line : world.log().lines()) EXPECT_EQ(line.find("past the end"), std::string::npos) << line;
    }
}
