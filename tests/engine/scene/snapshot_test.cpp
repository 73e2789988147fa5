// Scene memory on small scene files: what a visit changed comes back when the scene is opened
// again (in the same world and in a new one on the same settings folder); a visit that is over
// starts fresh; a snapshot that does not fit, is cut short or is garbage is set aside with a log
// line and the scene starts fresh.
#include "engine/scene/snapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/physics/collider.h"
#include "engine/render/graphic.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Room state for the snapshot to carry: a plain number, a reference to one object, a list of
// references whose entries can go null, and a static that belongs to no single object.
struct Counter : Component {
    static int count;
    int steps = 0;
    GameObject* next = nullptr;
    std::vector<GameObject*> targets;
};
int Counter::count = 0;

// Makes the type known by name to one world, so each new world needs this call before it loads
// kRoom. The strings are the keys used in the scene's JSON, and the snapshot's "steps" entry
// carries the same name.
void registerCounter(TypeRegistry& types) {
    types.add<Counter>("Counter")
        .field("steps", &Counter::steps)
        .field("next", &Counter::next)
        .field("targets", &Counter::targets)
        .staticInt("count", &Counter::count);
}

// A room with a memory, a lobby without one.
const char* kRoom = R"({"objects": [
  {"name": "Room", "components": [{"type": "Counter", "steps": 0, "next": "Tools/Brush", "targets": ["Dirt/A", "Dirt/B"]},
                                  {"type": "SceneMemory", "Finished": "Done", "Overlays": ["Question"]}]},
  {"name": "Tools", "children": [{"name": "Brush", "position": [1, 2, 0]},
                                 {"name": "Sponge", "active": false, "position": [5, 0, 0]}]},
  {"name": "Dirt", "children": [{"name": "A", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]},
                                {"name": "B", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]}]},
  {"name": "Question", "active": false},
  {"name": "Done", "active": false}
]})";
// Somewhere to go: leaving Room for this scene is what ends a visit.
const char* kLobby = R"({"objects": [{"name": "Lobby"}]})";

class SceneMemoryFiles : public ::testing::Test {
public:
    // Gives the test an empty folder with unspoiled scene files. The run number is static, so a
    // second call inside one test also gets a new folder: with process id 4242 the first three
    // calls end in 4242-0, 4242-1 and 4242-2.
    void SetUp() override {
        static int runs = 0;
        dir = fs::temp_directory_path() / ("th-snapshot-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
        // Process ids are reused, so a folder of the same name may be left from an earlier run,
        // and a snapshot in it would spoil the tests that expect a fresh room.
        fs::remove_all(dir);
        fs::create_directories(dir / "content/scenes");
        write("content/scenes/Room.json", kRoom);
        write("content/scenes/Lobby.json", kLobby);
        write("content/scenes/scenes.json", R"({"scenes": ["Lobby", "Room"]})");
        // A static outlives the world and the test, so without this a 3 from an earlier test would
        // still be there.
        Counter::count = 0;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The parent folder must exist, as ofstream does not create it. The temporary stream closes at
    // the end of the statement, so the whole text can be read back right after the call.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
    fs::path snapshot() const { return dir / "prefs/Room.snapshot.json"; }

    // A world as the program sets one up: this content, settings in dir/prefs.
    std::unique_ptr<World> open() {
        auto world = std::make_unique<World>();
        world->log().setEcho(false);
        registerCounter(world->types());
        world->setContentDir((dir / "content").string());
        // Two worlds opened in one test share this path, which is how the second finds what the
        // first kept.
        world->setSettings(Settings((dir / "prefs/settings.json").string()));
        world->setSceneSource(std::make_unique<SceneLoader>());
        world->setSceneList({"Lobby", "Room"});
        return world;
    }
    // Changes scene the way play does: a request, then one frame to carry it out. Callers look at
    // the new scene as soon as this returns, so the step must follow the request.
    static void go(World& world, const std::string& scene) {
        world.loadScene(scene);
        world.step(1 / 60.f);
    }
    // A visit: the first target cleaned and destroyed, the sponge out in place of the brush, the
    // counter on, the question open to leave, a tween on its way.
    static void play(World& world) {
        auto& counter = *world.find("Room")->getComponent<Counter>();
        counter.steps = 1;
        Counter::count = 3;
        world.destroy(*world.find("Dirt/A"));
        world.find("Dirt/B")->getComponent<BoxCollider2D>()->setEnabled(false);
        world.find("Dirt/B")->getComponent<SpriteRenderer>()->setColor({1, 1, 1, 0.25f});
        world.find("Tools/Brush")->setActive(false);
        world.find("Tools/Sponge")->setActive(true);
        // The tween takes 5 seconds and only one frame of it runs here, so the sponge has hardly
        // moved when the room is left. Finding it at {9, 9, 0} later shows that the end of the
        // tween was kept, not the position of the moment.
        world.tweens().localMove(*world.find("Tools/Sponge"), {9, 9, 0}, 5);
        // Question is listed under Overlays in kRoom, and expectPlayed wants it closed again,
        // unlike the sponge, which stays out.
        world.find("Question")->setActive(true);
        world.step(1 / 60.f);
    }
    // The ASSERT lines end only this helper, not the test that called it; they guard the lookups
    // and indexing below them.
    static void expectPlayed(World& world) {
        ASSERT_EQ(world.sceneName(), "Room");
        EXPECT_EQ(world.find("Room")->getComponent<Counter>()->steps, 1);
        EXPECT_EQ(Counter::count, 3) << "the counter (a static) comes back after the room zeroed it";
        // Two outcomes are accepted: the object can no longer be found, or it is still found but
        // marked destroyed and inactive.
        GameObject* cleaned = world.find("Dirt/A");
        EXPECT_TRUE(!cleaned || (cleaned->destroyed() && !cleaned->activeInHierarchy())) << "destroyed in play, destroyed again";
        ASSERT_NE(world.find("Dirt/B"), nullptr);
        EXPECT_FALSE(world.find("Dirt/B")->getComponent<BoxCollider2D>()->enabled());
        EXPECT_FLOAT_EQ(world.find("Dirt/B")->getComponent<SpriteRenderer>()->alpha(), 0.25f);
        // Order matters as well as content: A was entry 0 and must now be null, while B stays at
        // entry 1. A list closed up to one entry would fail the size check.
        auto& targets = world.find("Room")->getComponent<Counter>()->targets;
        ASSERT_EQ(targets.size(), 2u);
        EXPECT_EQ(targets[0], nullptr) << "the list keeps its hole";
        EXPECT_EQ(targets[1], world.find("Dirt/B"));
        EXPECT_FALSE(world.find("Tools/Brush")->activeSelf());
        EXPECT_TRUE(world.find("Tools/Sponge")->activeSelf());
        EXPECT_EQ(world.find("Tools/Sponge")->localPosition(), (Vec3{9, 9, 0})) << "the tween is kept where it was going";
        EXPECT_FALSE(world.find("Question")->activeSelf()) << "the question that left is closed";
    }
    // Checks values that play changes, each against what kRoom says, so one restored value is
    // enough to fail.
    static void expectFresh(World& world) {
        ASSERT_EQ(world.sceneName(), "Room");
        EXPECT_EQ(world.find("Room")->getComponent<Counter>()->steps, 0);
        EXPECT_NE(world.find("Dirt/A"), nullptr);
        EXPECT_TRUE(world.find("Tools/Brush")->activeSelf());
        EXPECT_FALSE(world.find("Tools/Sponge")->activeSelf());
    }
    // Matches part of a line anywhere in the world's log, so a line from an earlier visit in the
    // same world counts too.
    static bool logged(World& world, const std::string& text) {
        for (auto& line : world.log().lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
};

}  // namespace

TEST_F(SceneMemoryFiles, AVisitLeftComesBackInTheSameWorldAndInANewOne) {
    {
        auto world = open();
        ASSERT_TRUE(world->loadSceneNow("Room")) << world->fatalError();
        play(*world);
        go(*world, "Lobby");
        ASSERT_TRUE(fs::exists(snapshot()));
        // Zeroed by hand so that the 3 expected below can come only from the snapshot.
        Counter::count = 0;
        go(*world, "Room");
        expectPlayed(*world);
        EXPECT_TRUE(logged(*world, "\"Room\" continues where it was left"));
        // Leaves a second time, so what the next world opens is a visit that was itself restored.
        go(*world, "Lobby");
    }
    Counter::count = 0;
    auto world = open();  // the program ended (the scene was kept as it left) and opened again
    ASSERT_TRUE(world->loadSceneNow("Room")) << world->fatalError();
    expectPlayed(*world);
}

TEST_F(SceneMemoryFiles, ReplayAndAFinishedVisitStartFresh) {
    struct Case {
        const char* name;
        bool finish;         // the Finished object shown before leaving
        const char* leaveTo;
    };
    // Both cases first keep a snapshot and come back to it, so there is a file to remove;
    // otherwise the check that it is gone would prove nothing.
    for (const Case& c : {Case{"replay", false, "Room"}, Case{"finished", true, "Lobby"}}) {
        SCOPED_TRACE(c.name);
        auto world = open();
        ASSERT_TRUE(world->loadSceneNow("Room")) << world->fatalError();
        play(*world);
        go(*world, "Lobby");  // kept once
        go(*world, "Room");
        if (c.finish) world->find("Done")->setActive(true);
        go(*world, c.leaveTo);
        EXPECT_FALSE(fs::exists(snapshot()));
        // The replay case is already in a new Room; the finished case stands in Lobby and has to
        // return first.
        if (world->sceneName() != "Room") go(*world, "Room");
        expectFresh(*world);
    }
}

TEST_F(SceneMemoryFiles, ASnapshotThatDoesNotFitIsSetAsideAndTheRoomStartsFresh) {
    struct Case {
        const char* name;
        // Gets the fixture as well as the text, because the first case changes the scene file and
        // leaves the snapshot alone. The replacements keep the length: "[5, 0, 0]" and
        // "\"steps\":1" are 9 characters each. The hand-changed text is still valid JSON, so only
        // the check can tell. The search needs "steps":1 written without a space; if it is not
        // found, replace throws.
        std::function<void(SceneMemoryFiles&, std::string&)> spoil;  // the kept file's text
        const char* logLine;
    };
    const Case cases[] = {
        {"an older scene file",
         [](SceneMemoryFiles& f, std::string&) {
             std::string scene = kRoom;
             f.write("content/scenes/Room.json", scene.replace(scene.find("[5, 0, 0]"), 9, "[6, 0, 0]"));
         },
         "was taken from another version of the scene file"},
        {"cut short", [](SceneMemoryFiles&, std::string& text) { text.resize(text.size() / 2); }, "is cut short or not JSON"},
        {"garbage", [](SceneMemoryFiles&, std::string& text) { text = "\x01\xff garbage {"; }, "is cut short or not JSON"},
        {"changed by hand",
         [](SceneMemoryFiles&, std::string& text) { text.replace(text.find("\"steps\":1"), 9, "\"steps\":7"); },
         "fails its check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, or the scene file changed by the first would still be in use
        // in the others.
        SetUp();
        {
            // This world lives in its own block so that it is gone before the file is changed, and
            // the second world meets the spoiled text when it loads.
            auto world = open();
            ASSERT_TRUE(world->loadSceneNow("Room")) << world->fatalError();
            play(*world);
            go(*world, "Lobby");
        }
        std::string text;
        ASSERT_TRUE(readTextFile(snapshot().string(), text));
        c.spoil(*this, text);
        write("prefs/Room.snapshot.json", text);

        auto world = open();
        ASSERT_TRUE(world->loadSceneNow("Room")) << world->fatalError();
        expectFresh(*world);
        EXPECT_TRUE(logged(*world, c.logLine));
        EXPECT_TRUE(logged(*world, "\"Room\" starts fresh"));
        EXPECT_FALSE(fs::exists(snapshot())) << "set aside";
        EXPECT_TRUE(fs::exists(snapshot().string() + ".corrupt")) << "kept for support";
        // The fixture calls this once more after the test, which does no harm: remove_all accepts
        // a folder that is already gone.
        TearDown();
    }
}

// Time here is counted in frames: each loop runs 300 steps of 1/60 second, 5 seconds of play,
// without waiting on a clock.
TEST_F(SceneMemoryFiles, SavesEveryFewSecondsOnlyWhileNothingMoves) {
    auto world = open();
    ASSERT_TRUE(world->loadSceneNow("Room")) << world->fatalError();
    for (int frame = 0; frame < 5 * 60; ++frame) world->step(1 / 60.f);
    EXPECT_FALSE(world->find("Room")->getComponent<SceneMemory>()->writing.valid())
        << "a room nobody plays is not written again and again";
    world->find("Tools/Sponge")->setActive(true);  // the child's play changes the room
    // Started before the next step, so no frame sees the changed room at rest. At 6 seconds it
    // outlasts the first loop below by 1 second; the second loop then leaves about 4 seconds of
    // stillness, in which a save has to start.
    world->tweens().localMove(*world->find("Tools/Brush"), {3, 3, 0}, 6);
    for (int frame = 0; frame < 5 * 60; ++frame) world->step(1 / 60.f);
    EXPECT_FALSE(fs::exists(snapshot())) << "a tool on its way is not kept half way";
    for (int frame = 0; frame < 5 * 60; ++frame) world->step(1 / 60.f);
    // Written off the frame: wait for the write.
    auto& writing = world->find("Room")->getComponent<SceneMemory>()->writing;
    // Stops the test here if no write was started, since there would be nothing for get() to wait
    // for.
    ASSERT_TRUE(writing.valid()) << "no save after the tween ended";
    EXPECT_EQ(writing.get(), "");
    EXPECT_TRUE(fs::exists(snapshot())) << "kept once the tween ended";
}
