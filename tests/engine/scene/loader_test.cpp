#include "engine/scene/loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/core/registry.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A component with one field of each kind the loader has to check and resolve.
struct Probe : Component {
    float speed = 0;
    int count = 0;
    std::string label;
    Vec3 offset{};
    GameObject* target = nullptr;
    Probe* peer = nullptr;
    std::vector<GameObject*> items;
    const Sprite* sprite = nullptr;
    AudioClip* clip = nullptr;
    MethodBinding onPing;
    int pings = 0;
    float speedAtAwake = -1;

    void awake() override { speedAtAwake = speed; }
    void ping() { ++pings; }
    void pingBy(int n) { pings += n; }
};

struct Marker : Component {};

void registerProbe(TypeRegistry& types) {
    types.add<Marker>("Marker");
    types.add<Probe>("Probe")
        .field("speed", &Probe::speed)
        .field("count", &Probe::count)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .field("items", &Probe::items, 2)
        .field("sprite", &Probe::sprite)
        .field("clip", &Probe::clip)
        .custom("onPing", "method binding",
                [&types](const Json& v, CheckContext& c) { checkBinding(v, c, types); },
                [](Probe& p, const Json& v, ReadContext& ctx) { p.onPing = readBinding(v, ctx); })
        .method("ping", &Probe::ping)
        .method("pingBy", &Probe::pingBy);
}

const unsigned char kOnePixelPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03,
    0xfd, 0xfb, 0x5e, 0x6b, 0x2b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A tenth of a second of silence, 8 kHz mono 16-bit.
std::string silentWav() {
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::uint32_t dataBytes = 1600;
    return "RIFF" + u32(36 + dataBytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) +
           u16(2) + u16(16) + "data" + u32(dataBytes) + std::string(dataBytes, '\0');
}

// A content folder in a temp directory with one sprite ("test/dot") and one clip ("click").
class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("th_loader_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        writeFile(dir / "build/art/test/dot.png",
                  std::string(reinterpret_cast<const char*>(kOnePixelPng), sizeof kOnePixelPng));
        writeFile(dir / "build/sounds/click.wav", silentWav());
        world.setContentDir(dir.string());
        world.log().setEcho(false);
        registerProbe(world.types());
        world.setSceneSource(std::make_unique<SceneLoader>());
        world.setSceneList({"Main", "Other", "Broken", "NoFile"});
    }
    void TearDown() override { fs::remove_all(dir); }

    void scene(const std::string& name, const std::string& json) { writeFile(dir / "scenes" / (name + ".json"), json); }
    std::string file(const std::string& name) const { return sceneFilePath(dir.string(), name); }

    fs::path dir;
    World world;
};

const char* kGoodScene = R"({"objects": [
  {"name": "Canvas", "tag": "UI", "position": [10, 20, 0], "scale": [2, 2],
   "children": [
     {"name": "Panel", "rotation": 90, "children": [
        {"name": "Play", "components": [{"type": "Probe", "speed": 1.5, "count": 3, "label": "go",
            "offset": [1, 2], "target": "Canvas/Item[1]", "peer": "Keeper",
            "items": ["Canvas/Item[0]", "Canvas/Item[1]", "Keeper"], "sprite": "test/dot", "clip": "click",
            "onPing": {"target": "Keeper#Probe", "method": "pingBy", "arg": 4}}]}]},
     {"name": "Item", "active": false, "components": [{"type": "Probe"}]},
     {"name": "Item", "components": [{"type": "Probe", "enabled": false}]}]},
  {"name": "Keeper", "components": [{"type": "Marker"}, {"type": "Probe", "speed": 7}]}
]})";

}  // namespace

TEST_F(SceneFiles, GoodSceneBuildsObjectsHierarchyFieldsAndReferences) {
    scene("Main", kGoodScene);
    ASSERT_TRUE(world.loadSceneNow("Main")) << world.fatalError();
    EXPECT_EQ(world.sceneName(), "Main");

    GameObject* canvas = world.find("Canvas");
    GameObject* play = world.find("Canvas/Panel/Play");
    GameObject* item0 = world.find("Canvas/Item[0]");
    GameObject* item1 = world.find("Canvas/Item[1]");
    GameObject* keeper = world.find("Keeper");
    ASSERT_TRUE(canvas && play && item0 && item1 && keeper);
    EXPECT_EQ(canvas->tag(), "UI");
    EXPECT_EQ(play->tag(), "Untagged");
    EXPECT_EQ(canvas->localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(play->parent()->name(), "Panel");
    EXPECT_FLOAT_EQ(play->parent()->localRotation(), 90);
    EXPECT_FLOAT_EQ(play->position().x, 10);
    EXPECT_EQ(item1->path(), "Canvas/Item[1]");
    EXPECT_FALSE(item0->activeSelf());
    EXPECT_EQ(canvas->childCount(), 3u);

    auto* probe = play->getComponent<Probe>();
    auto* keeperProbe = keeper->getComponent<Probe>();
    ASSERT_TRUE(probe && keeperProbe);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->label, "go");
    EXPECT_EQ(probe->offset, (Vec3{1, 2, 0}));
    EXPECT_EQ(probe->target, item1);
    EXPECT_EQ(probe->peer, keeperProbe) << "a plain path finds the field's type, not the first component";
    EXPECT_EQ(probe->items, (std::vector<GameObject*>{item0, item1, keeper}));
    ASSERT_NE(probe->sprite, nullptr);
    ASSERT_NE(probe->clip, nullptr);
    EXPECT_EQ(probe->speedAtAwake, 1.5f) << "fields are read before the lifecycle runs";
    EXPECT_EQ(keeperProbe->speedAtAwake, 7.f);
    EXPECT_EQ(item0->getComponent<Probe>()->speedAtAwake, -1.f) << "inactive objects do not wake";
    EXPECT_FALSE(item1->getComponent<Probe>()->enabled());

    ASSERT_TRUE(probe->onPing.valid());
    EXPECT_EQ(probe->onPing.describe(), "Probe.pingBy(4)");
    probe->onPing.invoke();
    EXPECT_EQ(keeperProbe->pings, 4);
}

// Each bad file gives one message line that names the file, the object path and the field.
TEST_F(SceneFiles, BadFilesAreRejectedWithOneMessageNamingFileObjectAndField) {
    struct Case {
        const char* what;
        std::string json;
        std::string expected;  // after "<file>: "
    };
    auto probeOn = [](const std::string& fields) {
        return R"({"objects": [{"name": "Canvas", "children": [{"name": "Play", "components": [{"type": "Probe")" +
               fields + R"(}]}]}, {"name": "B"}, {"name": "Twin"}, {"name": "Twin"}]})";
    };
    const std::vector<Case> cases = {
        {"syntax", R"({"objects": [{"name": "A",]})", "not valid JSON: parse error at line 1"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", R"(object "A": unknown key "colour")"},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         R"(object "A" component 0: unknown component type "Nope")"},
        {"unknown field", probeOn(R"(, "sped": 1)"), R"(object "Canvas/Play" field "sped": Probe has no field "sped")"},
        {"wrong type", probeOn(R"(, "speed": "fast")"), R"(object "Canvas/Play" field "speed": expected number)"},
        {"wrong transform", R"({"objects": [{"name": "A", "position": "here"}]})",
         R"(object "A" field "position": expected [x, y, z] or [x, y])"},
        {"dangling object", probeOn(R"(, "target": "Canvas/Pay")"),
         R"(object "Canvas/Play" field "target": dangling reference: no object "Canvas/Pay")"},
        {"dangling component", probeOn(R"(, "peer": "B#Probe")"),
         R"(object "Canvas/Play" field "peer": dangling reference: object "B" has no component Probe)"},
        {"component of the wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": "K#Marker"}]},
                         {"name": "K", "components": [{"type": "Marker"}]}]})",
         R"(object "A" field "peer": object "K" has no Marker that fits this field)"},
        {"dangling list entry", probeOn(R"(, "items": ["B", "C"])"),
         R"(object "Canvas/Play" field "items": entry 1: dangling reference: no object "C")"},
        {"short list", probeOn(R"(, "items": ["B"])"),
         R"(object "Canvas/Play" field "items": list has 1 entries, needs at least 2)"},
        {"missing sprite", probeOn(R"(, "sprite": "test/nope")"),
         R"(object "Canvas/Play" field "sprite": no sprite "test/nope")"},
        {"missing clip", probeOn(R"(, "clip": "nope")"), R"(object "Canvas/Play" field "clip": no clip "nope")"},
        {"duplicate path", probeOn(R"(, "target": "Twin")"),
         R"(object "Canvas/Play" field "target": duplicate path "Twin")"},
        {"unknown method", probeOn(R"(, "onPing": {"target": "Canvas/Play#Probe", "method": "ply"})"),
         R"(object "Canvas/Play" field "onPing": Probe has no bindable method "ply")"},
        {"missing name", R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
         R"(object "A" children entry 0: needs a "name")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene("Broken", c.json);
        SceneLoader loader;
        SceneBuild result = loader.prepare(world, "Broken");
        EXPECT_EQ(result.status, SceneBuild::Status::Invalid);
        EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
        EXPECT_EQ(result.message.rfind(file("Broken") + ": " + c.expected, 0), 0u) << result.message;
        EXPECT_TRUE(world.roots().empty()) << "prepare never touches the world";
    }
}

TEST_F(SceneFiles, SeveralProblemsAreAllListedAfterASummary) {
    scene("Broken", R"({"objects": [{"name": "A", "colour": 1, "components": [{"type": "Probe", "speed": "x"}]}]})");
    SceneBuild result = SceneLoader().prepare(world, "Broken");
    ASSERT_EQ(result.status, SceneBuild::Status::Invalid);
    EXPECT_EQ(result.message, file("Broken") + ": 2 problems\n" +
                                  file("Broken") + ": object \"A\": unknown key \"colour\"\n" +
                                  file("Broken") + ": object \"A\" field \"speed\": expected number");
}

TEST_F(SceneFiles, MissingSceneKeepsTheCurrentOneAndBadSceneIsFatal) {
    scene("Main", kGoodScene);
    ASSERT_TRUE(world.loadSceneNow("Main"));
    EXPECT_EQ(SceneLoader().prepare(world, "NotListed").status, SceneBuild::Status::NotFound);
    EXPECT_EQ(SceneLoader().prepare(world, "NoFile").status, SceneBuild::Status::NotFound);

    world.loadScene("NoFile");
    world.step(1 / 60.f);
    EXPECT_EQ(world.sceneName(), "Main");
    EXPECT_NE(world.find("Canvas/Panel/Play"), nullptr);
    EXPECT_TRUE(world.fatalError().empty());
    EXPECT_FALSE(world.quitRequested());

    scene("Broken", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    world.loadScene("Broken");
    world.step(1 / 60.f);
    EXPECT_EQ(world.sceneName(), "Main");
    EXPECT_NE(world.find("Keeper"), nullptr) << "a bad file leaves the current scene as it was";
    EXPECT_NE(world.fatalError().find("unknown component type \"Nope\""), std::string::npos);
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(SceneFiles, LoadingAnotherSceneReplacesTheObjects) {
    scene("Main", kGoodScene);
    scene("Other", R"({"objects": [{"name": "Only"}]})");
    ASSERT_TRUE(world.loadSceneNow("Main"));
    world.loadScene("Other");
    world.step(1 / 60.f);
    EXPECT_EQ(world.sceneName(), "Other");
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->name(), "Only");
}

TEST_F(SceneFiles, SceneListIsReadOrExplained) {
    std::vector<std::string> names;
    std::string error;
    EXPECT_FALSE(readSceneList(dir.string(), names, error));
    EXPECT_NE(error.find("scenes.json: cannot be read"), std::string::npos) << error;
    writeFile(dir / "scenes/scenes.json", R"({"scenes": ["Splash", 3]})");
    EXPECT_FALSE(readSceneList(dir.string(), names, error));
    EXPECT_NE(error.find("scenes.json: expected"), std::string::npos) << error;
    writeFile(dir / "scenes/scenes.json", R"({"scenes": ["Splash", "MainMenu"]})");
    ASSERT_TRUE(readSceneList(dir.string(), names, error)) << error;
    EXPECT_EQ(names, (std::vector<std::string>{"Splash", "MainMenu"}));
}
