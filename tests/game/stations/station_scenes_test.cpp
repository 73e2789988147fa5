// The stations in the game's own room scenes, loaded in-process: every count starts afresh when
// a room loads, and the children the rows name are checked when a scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <unistd.h>

#include "engine/scene/world.h"
#include "tests/game/new_player.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kRooms[] = {"Kitchen", "Bedroom", "LivingRoom", "Bathroom", "Garage", "Garden"};

// The counters of the component types in the loaded scene, by their names in the dump.
std::map<std::string, int*> countersInScene(eng::World& world) {
    std::map<std::string, int*> counters;
    world.forEachObject([&](eng::GameObject& o) {
        for (const auto& c : o.components())
            if (const eng::TypeInfo* type = c->typeInfo())
                for (const eng::StaticInfo& s : type->statics) counters[type->name + "." + s.name] = s.value;
    });
    return counters;
}

}  // namespace

// A visit left in the middle of a step (the menu's bee, the home button) must not carry its
// counts into the next visit: each would ask for a target past the end or leave a step early.
TEST(StationCounters, EveryRoomStartsItsCountsAfreshWhenItLoads) {
    for (const char* room : kRooms) {
        SCOPED_TRACE(room);
        eng::World world;
        ASSERT_TRUE(test::loadContentScene(world, room));
        std::map<std::string, int*> counters = countersInScene(world);
        EXPECT_FALSE(counters.empty());
        for (auto& [name, counter] : counters) *counter = 3;
        ASSERT_TRUE(world.loadSceneNow(room)) << world.fatalError();
        world.step(1 / 60.f);
        for (auto& [name, counter] : countersInScene(world)) EXPECT_EQ(*counter, 0) << name;
    }
}

namespace {

// A copy of the game's content whose scenes can be changed: everything but the scenes is linked.
class ChangedContent : public ::testing::Test {
public:
    fs::path dir;

    void SetUp() override { freshCopy(); }
    void TearDown() override { fs::remove_all(dir); }

    // The content as the game has it, the scenes unchanged.
    void freshCopy() {
        dir = fs::temp_directory_path() / ("th_rows_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        for (const auto& entry : fs::directory_iterator(TH_CONTENT_DIR))
            if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), dir / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(fs::path(TH_CONTENT_DIR) / "scenes"))
            fs::copy_file(entry.path(), dir / "scenes" / entry.path().filename());
    }

    // Rewrites the scene's first object tagged `tag` (with a collider) through `change`.
    void changeFirstTagged(const std::string& scene, const std::string& tag, const std::function<void(json&)>& change) {
        const fs::path file = dir / "scenes" / (scene + ".json");
        json doc = json::parse(std::ifstream(file));
        bool done = false;
        std::function<void(json&)> walk = [&](json& o) {
            if (done) return;
            if (o.value("tag", "") == tag) {
                change(o);
                done = true;
                return;
            }
            if (o.contains("children"))
                for (json& c : o["children"]) walk(c);
        };
        for (json& o : doc["objects"]) walk(o);
        ASSERT_TRUE(done) << "no object tagged " << tag << " in " << scene;
        std::ofstream(file) << doc.dump(1);
    }
    // What loading the scene from the changed content says ("" when it loads).
    std::string loadError(const std::string& scene) {
        eng::World world;
        world.log().setEcho(false);
        game::registerGameTypes(world.types());
        world.setContentDir(dir.string());
        std::vector<std::string> scenes;
        std::string error;
        if (!eng::readSceneList(dir.string(), scenes, error)) return error;
        world.setSceneList(scenes);
        world.setSceneSource(std::make_unique<eng::SceneLoader>());
        return world.loadSceneNow(scene) ? std::string() : world.fatalError();
    }
};

json* childNamed(json& object, const std::string& name) {
    for (json& c : object["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

}  // namespace

// A row names the children of its targets that it fades or hides. A child renamed or left out
// is a load error naming the file, the target and the row field; children in another order are
// found all the same.
TEST_F(ChangedContent, TheChildrenARowNamesAreCheckedWhenTheSceneLoads) {
    struct Case {
        const char* scene;
        const char* tag;
        const char* child;  // renamed
        const char* field;
    };
    for (const Case& c : {Case{"Kitchen", "Machinebubble", "Stain", "hideTargetChild"},
                          Case{"Kitchen", "Machinebubble", "Bubbles", "secondLayer.child"},
                          Case{"Bedroom", "Bubble1", "Foam", "layer"},
                          Case{"Garage", "Machinebubble1", "Stain", "hideTargetChild"},
                          Case{"LivingRoom", "FridgeDirt", "Spray", "layer"}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.child);
        freshCopy();
        std::string target;
        changeFirstTagged(c.scene, c.tag, [&](json& o) {
            target = o["name"];
            ASSERT_NE(childNamed(o, c.child), nullptr);
            (*childNamed(o, c.child))["name"] = std::string(c.child) + "Old";
        });
        std::string error = loadError(c.scene);
        EXPECT_NE(error.find(std::string(c.scene) + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find("/" + target), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("field \"") + c.field + "\": has no child \"" + c.child + "\""), std::string::npos)
            << error;
    }

    freshCopy();
    changeFirstTagged("Kitchen", "Machinebubble", [](json& o) { std::swap(o["children"][0], o["children"][1]); });
    EXPECT_EQ(loadError("Kitchen"), "");
}
