// The living room played by a new player who follows only the hand (see new_player.h), on the
// real scene: from the dirty room through the lantern and the aquarium close-ups to the
// selection with the washroom unlocked, never long without a hand to follow.
#include <gtest/gtest.h>

#include "tests/game/new_player.h"

TEST(LivingNewPlayer, FollowingOnlyTheHandFinishesTheLivingRoom) {
    eng::World world;
    ASSERT_TRUE(test::loadContentScene(world, "LivingRoom"));

    test::NewPlayer player(world);
    constexpr double kPatience = 600;  // game seconds; the walkthrough needs about 200
    while (world.sceneName() == "LivingRoom" && world.time().time < kPatience) player.frame();

    EXPECT_EQ(world.sceneName(), "Selection") << "stuck in the living room after " << world.time().time << " s";
    EXPECT_EQ(world.settings().getInt("Bath"), 3);
    EXPECT_LT(player.longestWithoutHand(), 8) << "a child would not know what to do";
    for (const std::string& line : world.log().lines()) EXPECT_EQ(line.find("past the end"), std::string::npos) << line;
}
