// The washroom played by a new player who follows only the hand (tests/game/new_player.h): the
// real scene, in-process, through the real input path. The hints alone must lead it through the
// eight tools, the mirror, the toilet close-up and the three pickers to the selection with the
// garage unlocked, and never leave it long without a hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/loader.h"
#include "game/register.h"
#include "tests/game/new_player.h"
#include "tests/support/headless_run.h"

TEST(WashroomNewPlayer, FollowingOnlyTheHandFinishesTheWashroom) {
    const std::string content = test::contentDir().string();
    eng::World world;
    world.log().setEcho(false);
    world.setContentDir(content);
    game::registerGameTypes(world.types());
    std::vector<std::string> scenes;
    std::string error;
    ASSERT_TRUE(eng::readSceneList(content, scenes, error)) << error;
    world.setSceneList(scenes);
    world.setSceneSource(std::make_unique<eng::SceneLoader>());
    world.settings().setInt("Bath", 3);
    ASSERT_TRUE(world.loadSceneNow("Bathroom")) << world.fatalError();

    test::NewPlayer player(world);
    constexpr double kPatience = 600;  // game seconds; the walkthrough needs about 165
    while (world.sceneName() == "Bathroom" && world.time().time < kPatience) player.frame();

    EXPECT_EQ(world.sceneName(), "Selection") << "stuck in the washroom after " << world.time().time << " s";
    EXPECT_EQ(world.settings().getInt("Garage"), 4);
    // The longest stretch without a hand is a tool gliding away, a close-up sliding off, or the
    // toilet's animation before the flush.
    EXPECT_LT(player.longestWithoutHand(), 8) << "a child would not know what to do";
}
