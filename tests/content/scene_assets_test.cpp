// Every scene of the scene list that exists passes the loader's checks against the built
// content: every sprite and clip it names is there, every reference resolves, every list is
// long enough. It grows with the scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/world.h"
#include "engine/render/assets.h"
#include "engine/scene/loader.h"
#include "game/register.h"

TEST(ContentScenes, EverySceneFilePassesItsChecksAgainstTheBuiltContent) {
    const std::string content = TH_CONTENT_DIR;
    std::vector<std::string> scenes;
    std::string error;
    ASSERT_TRUE(eng::readSceneList(content, scenes, error)) << error;
    int checked = 0;
    for (const std::string& name : scenes) {
        if (!std::filesystem::exists(eng::sceneFilePath(content, name))) continue;  // a room still to come
        SCOPED_TRACE(name);
        eng::World world;
        world.log().setEcho(false);
        world.setContentDir(content);
        world.setSceneList(scenes);
        game::registerGameTypes(world.types());
        eng::SceneBuild build = eng::SceneLoader().prepare(world, name);
        EXPECT_EQ(build.status, eng::SceneBuild::Status::Ok) << build.message;
        ++checked;
    }
    EXPECT_GE(checked, 4) << "the splash, the menu, the selection and the kitchen at least";
}
