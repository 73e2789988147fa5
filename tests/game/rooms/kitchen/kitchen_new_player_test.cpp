// A new player who has never seen the walkthrough (see new_player.h): it looks only at the one
// hand on the screen. Played in-process on the real kitchen scene through the real input path,
// it must reach the selection with the bedroom unlocked, and never wait long for a hand to show.
#include <gtest/gtest.h>

#include "tests/game/new_player.h"

TEST(KitchenNewPlayer, FollowingOnlyTheHandFinishesTheKitchen) {
    eng::World world;
    ASSERT_TRUE(test::loadContentScene(world, "Kitchen"));

    test::NewPlayer player(world);
    constexpr double kPatience = 600;  // game seconds; the walkthrough needs about 170
    while (world.sceneName() == "Kitchen" && world.time().time < kPatience) player.frame();

    EXPECT_EQ(world.sceneName(), "Selection") << "stuck in the kitchen after " << world.time().time << " s";
    EXPECT_EQ(world.settings().getInt("Bedroom"), 1);
    // The longest stretch without a hand is a tool gliding away while the next one waits.
    EXPECT_LT(player.longestWithoutHand(), 8) << "a child would not know what to do";
}
