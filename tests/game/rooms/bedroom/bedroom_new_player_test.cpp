// The bedroom played by a new player who follows only the hand (see new_player.h), on the real
// scene: from the dirty room to the selection with the living room unlocked, never long without
// a hand to follow, and no list read past its end on the way.
#include <gtest/gtest.h>

#include "tests/game/new_player.h"

TEST(BedroomNewPlayer, FollowingOnlyTheHandFinishesTheBedroom) {
    eng::World world;
    ASSERT_TRUE(test::loadContentScene(world, "Bedroom"));

    test::NewPlayer player(world);
    constexpr double kPatience = 600;  // game seconds; the walkthrough needs about 125
    while (world.sceneName() == "Bedroom" && world.time().time < kPatience) player.frame();

    EXPECT_EQ(world.sceneName(), "Selection") << "stuck in the bedroom after " << world.time().time << " s";
    EXPECT_EQ(world.settings().getInt("Living"), 2);
    // The longest stretch without a hand is a tool gliding away while the next one waits.
    EXPECT_LT(player.longestWithoutHand(), 8) << "a child would not know what to do";
    for (const std::string& line : world.log().lines()) EXPECT_EQ(line.find("past the end"), std::string::npos) << line;
}
