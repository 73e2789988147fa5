// The washroom played by a new player who follows only the hand (tests/game/new_player.h): the
// real scene, in-process, through the real input path. The hints alone must lead it through the
// eight tools, the mirror, the toilet close-up and the three pickers to the selection with the
// garage unlocked, and never leave it long without a hand.
#include <gtest/gtest.h>

#include "tests/game/new_player.h"

TEST(WashroomNewPlayer, FollowingOnlyTheHandFinishesTheWashroom) {
    eng::World world;
    world.settings().setInt("Bath", 3);
    ASSERT_TRUE(test::loadContentScene(world, "Bathroom"));

    test::NewPlayer player(world);
    constexpr double kPatience = 600;  // game seconds; the walkthrough needs about 165
    while (world.sceneName() == "Bathroom" && world.time().time < kPatience) player.frame();

    EXPECT_EQ(world.sceneName(), "Selection") << "stuck in the washroom after " << world.time().time << " s";
    EXPECT_EQ(world.settings().getInt("Garage"), 4);
    // The longest stretch without a hand is a tool gliding away, a close-up sliding off, or the
    // toilet's animation before the flush.
    EXPECT_LT(player.longestWithoutHand(), 8) << "a child would not know what to do";
}
