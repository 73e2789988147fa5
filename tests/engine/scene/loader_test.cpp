/*
 * Writes scene files into a temporary content folder and checks what the loader builds from them,
 * or how it explains a refusal. Two test components, registered with the world's type registry,
 * cover the kinds of field, reference and method binding under test. The tests take one of two
 * paths: calling the loader's prepare directly, to read the status and message of a build, or
 * loading through the world, to look at the resulting objects. A load requested with loadScene is
 * carried out by a later step, so those tests step the world before checking. The last tests cover
 * scenes read ahead, scenes whose files arrive late, and the list of scene names.
 */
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
    // Typed as a component, not an object, so a path such as "Keeper" has to be resolved to the
    // Probe on that object.
    Probe* peer = nullptr;
    std::vector<GameObject*> items;
    const Sprite* sprite = nullptr;
    AudioClip* clip = nullptr;
    MethodBinding onPing;
    int pings = 0;
    // Starts at -1, a speed no scene here gives, so a test can tell "awake never ran" from "awake
    // ran with speed 0".
    float speedAtAwake = -1;

    // Copies speed as it stands at this moment. If the fields were read after the lifecycle began,
    // the copy would be 0 and not the value from the file.
    void awake() override { speedAtAwake = speed; }
    void ping() { ++pings; }
    // Adds its argument where ping adds one, so the count shows both which method a binding called
    // and with what: a binding with arg 4 leaves 4.
    void pingBy(int n) { pings += n; }
};

// Has no fields. It stands before the Probe on "Keeper", so a lookup that took the first component
// would go wrong, and it also serves as the target that does not fit a Probe field.
struct Marker : Component {};

// A component whose references must all be given, with a list the code indexes.
struct Shelf : Component {
    GameObject* anchor = nullptr;
    // The one reference that may be left out: the optional() call right after its registration
    // exempts it from the rule set for the whole type.
    GameObject* spare = nullptr;
    std::vector<GameObject*> rows;
    MethodBinding onPick;
    // Does nothing because only its argument matters: the registration ties it to rows, and the
    // loader refuses an index outside that list before anything is called.
    void pick(int) {}
};

// Must run before a scene using these types is prepared, or their names are unknown to the loader.
// The binding checkers keep a reference to the registry, so it has to outlive them; here it is the
// world's own.
void registerProbe(TypeRegistry& types) {
    types.add<Marker>("Marker");
    types.add<Probe>("Probe")
        .field("speed", &Probe::speed)
        .field("count", &Probe::count)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .field("items", &Probe::items)
        .field("sprite", &Probe::sprite)
        .field("clip", &Probe::clip)
        .custom("onPing", "method binding",
                [&types](const Json& v, CheckContext& c) { checkBinding(v, c, types); },
                [](Probe& p, const Json& v, ReadContext& ctx) { p.onPing = readBinding(v, ctx); })
        .method("ping", &Probe::ping)
        .method("pingBy", &Probe::pingBy);
    // Calls in this chain apply to what was registered just before them: optional() to spare,
    // indexes("rows") to pick. The 2 given with rows is its least number of entries, so one entry
    // is refused, and with two entries pick accepts 0 and 1 but not 2.
    types.add<Shelf>("Shelf")
        .referencesRequired()
        .field("anchor", &Shelf::anchor)
        .field("spare", &Shelf::spare)
        .optional()
        .field("rows", &Shelf::rows, 2)
        .custom("onPick", "method binding",
                [&types](const Json& v, CheckContext& c) { checkBinding(v, c, types); },
                [](Shelf& s, const Json& v, ReadContext& ctx) { s.onPick = readBinding(v, ctx); })
        .method("pick", &Shelf::pick)
        .indexes("rows");
}

const unsigned char kOnePixelPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03,
    0xfd, 0xfb, 0x5e, 0x6b, 0x2b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Replaces a file that already exists, which lets a test rewrite a scene halfway through. The
// stream is a temporary, closed at the end of the statement, so the text is on disk before the
// function returns. Binary mode keeps newlines and image bytes from being translated.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A tenth of a second of silence, 8 kHz mono 16-bit.
std::string silentWav() {
    // Lowest byte first, as WAV files require, whatever the machine's own byte order: 1600 is
    // 0x640 and becomes 40 06 00 00.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // 8000 samples a second for a tenth of a second is 800 samples, at 2 bytes each 1600 bytes.
    std::uint32_t dataBytes = 1600;
    // The RIFF size leaves out its own first 8 bytes. The 36 is "WAVE" (4), the format chunk with
    // its header (8 + 16) and the data chunk's header (8). The byte rate is 8000 samples times 2
    // bytes, 16000.
    return "RIFF" + u32(36 + dataBytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) +
           u16(2) + u16(16) + "data" + u32(dataBytes) + std::string(dataBytes, '\0');
}

// A content folder in a temp directory with one sprite ("test/dot") and one clip ("click").
class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so different tests run at the same time in
        // separate processes do not overwrite each other's files.
        dir = fs::temp_directory_path() /
              ("th_loader_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short never reached TearDown, so what it left behind is cleared
        // first; the scene list test relies on scenes.json not being there.
        fs::remove_all(dir);
        // The length is passed explicitly because the data holds zero bytes; a string built from
        // the pointer alone would end at the first of them.
        writeFile(dir / "build/art/test/dot.png",
                  std::string(reinterpret_cast<const char*>(kOnePixelPng), sizeof kOnePixelPng));
        writeFile(dir / "build/sounds/click.wav", silentWav());
        world.setContentDir(dir.string());
        world.log().setEcho(false);
        registerProbe(world.types());
        world.setSceneSource(std::make_unique<SceneLoader>());
        // "NoFile" is listed but no test writes its file, and "NotListed", which some tests ask
        // for, is left out of the list. These are the two ways a scene can be not found.
        world.setSceneList({"Main", "Other", "Broken", "NoFile"});
    }
    void TearDown() override { fs::remove_all(dir); }

    void scene(const std::string& name, const std::string& json) { writeFile(dir / "scenes" / (name + ".json"), json); }
    // Error messages begin with this path, so the tests build the expected text with the same
    // function the loader's header offers rather than spelling out the folder layout.
    std::string file(const std::string& name) const { return sceneFilePath(dir.string(), name); }

    fs::path dir;
    World world;
};

// Play refers to items and to Keeper, which come later in the file, so references can only be
// resolved once all the objects are known. The two siblings named "Item" are told apart by index
// in file order: Item[0] is the inactive one, Item[1] the one whose Probe is disabled.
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
    // The file gives only two numbers; a missing z becomes 1 for a scale, while for a vector field
    // such as offset below it becomes 0.
    EXPECT_EQ(canvas->localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(play->parent()->name(), "Panel");
    EXPECT_FLOAT_EQ(play->parent()->localRotation(), 90);
    // Panel and Play give no position, so both sit on Canvas's origin: its scale of 2 and Panel's
    // quarter turn act on a zero offset and leave x at 10.
    EXPECT_FLOAT_EQ(play->position().x, 10);
    EXPECT_EQ(item1->path(), "Canvas/Item[1]");
    EXPECT_FALSE(item0->activeSelf());
    // Only direct children count: Panel and the two Items, not Play, which is under Panel.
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
    // Keeper's count starts at 0, so exactly 4 means one call of pingBy(4), made on Keeper's Probe
    // and not on Play's own.
    EXPECT_EQ(keeperProbe->pings, 4);
}

// A button bound to a component that goes (its object destroyed, or the component alone)
// reads as unbound: it neither calls into freed memory nor names it in the dump.
TEST_F(SceneFiles, BindingToADestroyedComponentReadsAsUnbound) {
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        // Loaded afresh in each round, since the first round destroys Keeper and the second needs
        // it back.
        scene("Main", kGoodScene);
        ASSERT_TRUE(world.loadSceneNow("Main")) << world.fatalError();
        auto* probe = world.find("Canvas/Panel/Play")->getComponent<Probe>();
        GameObject* keeper = world.find("Keeper");
        ASSERT_TRUE(probe->onPing.valid());
        if (wholeObject) world.destroy(*keeper);
        else world.destroy(*keeper->getComponent<Probe>());
        // The binding is looked at only after a full step, so the test does not demand that it
        // reads as unbound straight after destroy.
        world.step(0.02f);
        EXPECT_FALSE(probe->onPing.valid());
        EXPECT_EQ(probe->onPing.target(), nullptr);
        EXPECT_EQ(probe->onPing.describe(), "");
        probe->onPing.invoke();  // nothing to call
    }
}

// Each bad file gives one message line that names the file, the object path and the field.
TEST_F(SceneFiles, BadFilesAreRejectedWithOneMessageNamingFileObjectAndField) {
    struct Case {
        const char* what;
        std::string json;
        std::string expected;  // after "<file>: "
    };
    // The fields are spliced in right after the type, so they start with their own comma. "B" has
    // no components, for references to a missing component, and "Twin" appears twice, for a path
    // that fits two objects.
    auto probeOn = [](const std::string& fields) {
        return R"({"objects": [{"name": "Canvas", "children": [{"name": "Play", "components": [{"type": "Probe")" +
               fields + R"(}]}]}, {"name": "B"}, {"name": "Twin"}, {"name": "Twin"}]})";
    };
    // A shelf on "S" with good fields unless `fields` replaces them.
    auto shelf = [](const std::string& fields) {
        // Here the comma is already in the text, so the fields come without a leading one and
        // cannot be empty.
        return R"({"objects": [{"name": "S", "components": [{"type": "Shelf", )" + fields + R"(}]}, {"name": "B"}]})";
    };
    auto named = [](const std::string& name) { return R"({"objects": [{"name": "A", "children": [{"name": )" + name + "}]}]}"; };
    // The numeric cases sit just outside a limit: 2147483648 is one more than the largest 32-bit
    // integer and -2147483649 one less than the smallest. 18446744073709551615 is the largest
    // unsigned 64-bit value and would become -1 if cut to 32 bits. 1e39 fits a double but not a
    // float, whose largest value is about 3.4e38.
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
        {"missing sprite", probeOn(R"(, "sprite": "test/nope")"),
         R"(object "Canvas/Play" field "sprite": no sprite "test/nope")"},
        {"missing clip", probeOn(R"(, "clip": "nope")"), R"(object "Canvas/Play" field "clip": no clip "nope")"},
        {"duplicate path", probeOn(R"(, "target": "Twin")"),
         R"(object "Canvas/Play" field "target": duplicate path "Twin")"},
        {"unknown method", probeOn(R"(, "onPing": {"target": "Canvas/Play#Probe", "method": "ply"})"),
         R"(object "Canvas/Play" field "onPing": Probe has no bindable method "ply")"},
        {"missing name", R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
         R"(object "A" field "children" entry 0: needs a "name")"},
        // References the code relies on.
        {"required reference missing", shelf(R"("rows": ["B", "B"])"),
         R"(object "S" field "anchor": is missing; Shelf needs this object path)"},
        {"required reference null", shelf(R"("anchor": null, "rows": ["B", "B"])"),
         R"(object "S" field "anchor": is null; Shelf needs this object path)"},
        {"list left out", shelf(R"("anchor": "B")"),
         R"(object "S" field "rows": is missing; Shelf needs a list of at least 2 entries)"},
        {"short list", shelf(R"("anchor": "B", "rows": ["B"])"),
         R"(object "S" field "rows": list has 1 entries, needs at least 2)"},
        {"null list entry", probeOn(R"(, "items": ["B", null])"),
         R"(object "Canvas/Play" field "items": entry 1: null; every entry must name one)"},
        {"argument past the list it indexes",
         shelf(R"("anchor": "B", "rows": ["B", "B"], "onPick": {"target": "S#Shelf", "method": "pick", "arg": 2})"),
         R"(object "S" field "onPick": pick(2) is past the end of Shelf's "rows" (2 entries))"},
        {"button argument past the list it indexes",
         R"({"objects": [{"name": "S", "components": [{"type": "Shelf", "anchor": "B", "rows": ["B", "B"]}]},
                         {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "S#Shelf", "method": "pick", "arg": 2}]}]}]})",
         R"(object "B" field "onClick": entry 0: pick(2) is past the end of Shelf's "rows" (2 entries))"},
        {"negative index", shelf(R"("anchor": "B", "rows": ["B", "B"], "onPick": {"target": "S#Shelf", "method": "pick", "arg": -1})"),
         R"(object "S" field "onPick": pick(-1): an index into "rows" cannot be negative)"},
        // Numbers that would wrap or overflow.
        {"integer past 32 bits", probeOn(R"(, "count": 2147483648)"),
         R"(object "Canvas/Play" field "count": expected integer in the 32-bit range, not 2147483648)"},
        {"integer below 32 bits", probeOn(R"(, "count": -2147483649)"),
         R"(object "Canvas/Play" field "count": expected integer in the 32-bit range)"},
        {"unsigned 64-bit integer", probeOn(R"(, "count": 18446744073709551615)"),
         R"(object "Canvas/Play" field "count": expected integer in the 32-bit range)"},
        {"fraction for an integer", probeOn(R"(, "count": 1.5)"), R"(object "Canvas/Play" field "count": expected integer)"},
        {"button argument past 32 bits", probeOn(R"(, "onPing": {"target": "Canvas/Play#Probe", "method": "pingBy", "arg": 2147483648})"),
         R"(object "Canvas/Play" field "onPing": pingBy takes an integer argument in the 32-bit range, not 2147483648)"},
        {"number past the float range", probeOn(R"(, "speed": 1e39)"),
         R"(object "Canvas/Play" field "speed": expected number within the float range, not 1e+39)"},
        {"vector past the float range", R"({"objects": [{"name": "A", "position": [1e39, 0]}]})",
         R"(object "A" field "position": expected [x, y, z] or [x, y])"},
        {"boolean as a number", probeOn(R"(, "speed": true)"), R"(object "Canvas/Play" field "speed": expected number)"},
        // Keys given twice.
        {"object key twice", R"({"objects": [{"name": "A", "tag": "x", "tag": "y"}]})",
         R"(object "A" field "tag": duplicate key "tag": given twice in one object, only the last would count)"},
        {"field twice", probeOn(R"(, "speed": 1, "speed": 2)"), R"(object "Canvas/Play" field "speed": duplicate key "speed")"},
        {"binding key twice", probeOn(R"(, "onPing": {"target": "Canvas/Play#Probe", "method": "ping", "method": "ping"})"),
         R"(object "Canvas/Play" field "onPing": duplicate key "method")"},
        {"file key twice", R"({"objects": [], "objects": []})", R"(duplicate key "objects")"},
        // Names a path could not find again.
        {"name with a slash", named(R"("A/B")"),
         R"(object "A" field "children" entry 0 field "name": the name "A/B" holds '/')"},
        {"name with an index", named(R"("Row[1]")"), R"(object "A" field "children" entry 0 field "name": the name "Row[1]" holds "[1]")"},
        {"name with a hash", named(R"("A#B")"), R"(object "A" field "children" entry 0 field "name": the name "A#B" holds '#')"},
        {"name with a NUL", named(R"("A\u0000B")"), R"(object "A" field "children" entry 0 field "name": the name "A\u0000B" holds a NUL byte)"},
        {"name of spaces", named(R"("   ")"), R"(object "A" field "children" entry 0 field "name": the name "   " is nothing but spaces)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene("Broken", c.json);
        SceneLoader loader;
        // Called directly rather than through the world, so the message can be read from the
        // result and the world can be checked for being untouched.
        SceneBuild result = loader.prepare(world, "Broken");
        EXPECT_EQ(result.status, SceneBuild::Status::Invalid);
        // With a single problem there is no summary line, so the message has to stay on one line.
        EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
        // rfind with position 0 can only match at the very start, so this tests for a prefix. An
        // expected text may therefore stop early, as the syntax case does before the parser's own
        // wording.
        EXPECT_EQ(result.message.rfind(file("Broken") + ": " + c.expected, 0), 0u) << result.message;
        EXPECT_TRUE(world.roots().empty()) << "prepare never touches the world";
    }
}

// The counterpart of the refused shelves: arg 1 is the last valid index into two rows, and spare
// is absent without causing an error.
TEST_F(SceneFiles, AGoodShelfLoadsWithItsOptionalReferenceLeftOut) {
    scene("Main", R"({"objects": [{"name": "S", "components": [{"type": "Shelf", "anchor": "B", "rows": ["B", "B"],
                       "onPick": {"target": "S#Shelf", "method": "pick", "arg": 1}}]}, {"name": "B"}]})");
    ASSERT_TRUE(world.loadSceneNow("Main")) << world.fatalError();
    EXPECT_EQ(world.find("S")->getComponent<Shelf>()->anchor, world.find("B"));
    EXPECT_EQ(world.find("S")->getComponent<Shelf>()->spare, nullptr);
}

// Nesting that would run a recursive reader out of stack is refused with a message.
TEST_F(SceneFiles, NestingPastAnyRealSceneIsALoadErrorNotACrash) {
    // Opens all the levels first and then closes them, giving a chain of objects with one child
    // each, the innermost with an empty list. Each level nests the JSON by two, an object and an
    // array. The text is built in loops, so making it needs no deep stack itself.
    auto nested = [](int levels) {
        std::string json = R"({"objects": [)";
        for (int i = 0; i < levels; ++i) json += R"({"name": "A", "children": [)";
        for (int i = 0; i < levels; ++i) json += "]}";
        return json + "]}";
    };
    struct Case {
        int levels;
        const char* expected;
    };
    // The 300 case pins the limit on objects at 256 levels. The 20000 case accepts any message
    // about nesting; what matters there is that a message comes back at all.
    for (const Case& c : {Case{20000, "nested deeper than"}, Case{300, "objects nested deeper than 256 levels"}}) {
        SCOPED_TRACE(c.levels);
        scene("Broken", nested(c.levels));
        SceneBuild result = SceneLoader().prepare(world, "Broken");
        EXPECT_EQ(result.status, SceneBuild::Status::Invalid);
        // The printed text is cut to 300 characters because a message about such a scene could
        // carry a very long path.
        EXPECT_NE(result.message.find(c.expected), std::string::npos) << result.message.substr(0, 300);
        EXPECT_EQ(result.message.rfind(file("Broken") + ": ", 0), 0u);
    }
    // 200 levels is under the limit and must still load, so the limit cannot be met by refusing
    // deep scenes too early.
    scene("Main", nested(200));
    EXPECT_TRUE(world.loadSceneNow("Main")) << world.fatalError().substr(0, 300);
}

TEST_F(SceneFiles, SeveralProblemsAreAllListedAfterASummary) {
    scene("Broken", R"({"objects": [{"name": "A", "colour": 1, "components": [{"type": "Probe", "speed": "x"}]}]})");
    SceneBuild result = SceneLoader().prepare(world, "Broken");
    ASSERT_EQ(result.status, SceneBuild::Status::Invalid);
    // Compared whole, unlike the single-problem cases: this fixes the count in the summary, the
    // order of the problems and the file name at the start of each line.
    EXPECT_EQ(result.message, file("Broken") + ": 2 problems\n" +
                                  file("Broken") + ": object \"A\": unknown key \"colour\"\n" +
                                  file("Broken") + ": object \"A\" field \"speed\": expected number");
}

TEST_F(SceneFiles, MissingSceneKeepsTheCurrentOneAndBadSceneIsFatal) {
    scene("Main", kGoodScene);
    ASSERT_TRUE(world.loadSceneNow("Main"));
    // A name absent from the list and a listed name without a file give the same status, which is
    // distinct from Invalid.
    EXPECT_EQ(SceneLoader().prepare(world, "NotListed").status, SceneBuild::Status::NotFound);
    EXPECT_EQ(SceneLoader().prepare(world, "NoFile").status, SceneBuild::Status::NotFound);

    // loadScene only asks for the scene; the step tries to load it. A scene that is not found is
    // dropped without a fatal error, and the game goes on.
    world.loadScene("NoFile");
    world.step(1 / 60.f);
    EXPECT_EQ(world.sceneName(), "Main");
    EXPECT_NE(world.find("Canvas/Panel/Play"), nullptr);
    EXPECT_TRUE(world.fatalError().empty());
    EXPECT_FALSE(world.quitRequested());

    scene("Broken", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // The file exists but is wrong, which is treated more severely than a missing one: the current
    // scene stays, yet the error is fatal and the world asks to quit.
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
    // One root means that Canvas and Keeper are gone; finding "Only" alone would also pass if the
    // new scene had been added beside the old one.
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->name(), "Only");
}

// A scene prepared ahead on a thread is what preparing it on the frame gives, problems and
// all; one prepared ahead and then not asked for next does not stand in for another, nor for
// itself later.
TEST_F(SceneFiles, ASceneReadAheadIsTheSceneReadOnTheFrame) {
    scene("Main", kGoodScene);
    scene("Other", R"({"objects": [{"name": "Only"}]})");
    scene("Broken", R"({"objects": [{"name": "A", "colour": 1, "components": [{"type": "Probe", "speed": "x"}]}]})");
    // One scene with two problems, one listed without a file and one not listed, so that both the
    // failure statuses and a message of several lines must survive being read ahead.
    for (const char* name : {"Broken", "NoFile", "NotListed"}) {
        SceneLoader loader;
        loader.prepareAhead(world, name);
        // The first loader answers with what it read ahead, while the second is new and has
        // nothing prepared, so it reads the scene at this moment.
        const SceneBuild ahead = loader.prepare(world, name), onTheFrame = SceneLoader().prepare(world, name);
        EXPECT_EQ(ahead.status, onTheFrame.status) << name;
        EXPECT_EQ(ahead.message, onTheFrame.message) << name;
    }
    world.prepareSceneAhead("Other");
    ASSERT_TRUE(world.loadSceneNow("Main"));
    EXPECT_NE(world.find("Canvas/Panel/Play"), nullptr) << "the scene asked for, not the one read ahead";
    // Changed on disk after "Other" was read ahead and the load of Main went by. A kept result
    // would still hold "Only", so finding "Changed" shows that the file was read anew.
    scene("Other", R"({"objects": [{"name": "Changed"}]})");
    ASSERT_TRUE(world.loadSceneNow("Other"));
    EXPECT_NE(world.find("Changed"), nullptr) << "read again: what was read ahead served the next load only";
    scene("Other", R"({"objects": [{"name": "Only"}]})");
    // The ordinary use: read ahead, then ask for the same scene and let a step put it in place.
    world.prepareSceneAhead("Other");
    world.loadScene("Other");
    world.step(1 / 60.f);
    EXPECT_EQ(world.sceneName(), "Other");
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->name(), "Only");
}

// A loader whose scenes' files arrive only when the test says so (as a browser fetches them).
class ArrivingFiles : public SceneLoader {
public:
    // Keeps a reference to the caller's list, because the world takes over the loader while the
    // test still needs the record. The list must stay alive for as long as ready can be called.
    explicit ArrivingFiles(std::vector<std::string>& asked) : asked_(asked) {}
    // Records each question before answering it, so the test can count how often, and for which
    // scene, the world asked.
    bool ready(const std::string& name) override {
        asked_.push_back(name);
        return arrived;
    }
    bool arrived = false;

private:
    std::vector<std::string>& asked_;
};

TEST_F(SceneFiles, ALoadWaitsForItsFilesWhileTheCurrentSceneGoesOn) {
    scene("Main", kGoodScene);
    scene("Other", R"({"objects": [{"name": "Only"}]})");
    std::vector<std::string> asked;
    auto source = std::make_unique<ArrivingFiles>(asked);
    // Taken before the move, which empties the pointer. The loader itself stays where it is, so
    // this reference still reaches it once the world owns it.
    ArrivingFiles& files = *source;
    world.setSceneSource(std::move(source));
    // Succeeds although arrived is still false: an immediate load does not ask ready, and the
    // record below accordingly holds no "Main".
    ASSERT_TRUE(world.loadSceneNow("Main"));
    world.loadScene("Other");
    for (int frame = 0; frame < 3; ++frame) world.step(1 / 60.f);
    EXPECT_EQ(world.sceneName(), "Main");
    EXPECT_FALSE(world.sceneFailed("Other")) << "waiting is not failing";
    EXPECT_NE(world.find("Canvas/Panel/Play"), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>(3, "Other")) << "asked once a frame, for the scene asked for";
    // From here on ready answers yes, and the load asked for earlier goes through on the next step
    // without being requested again.
    files.arrived = true;
    world.step(1 / 60.f);
    EXPECT_EQ(world.sceneName(), "Other");
    ASSERT_EQ(world.roots().size(), 1u);
}

TEST_F(SceneFiles, SceneListIsReadOrExplained) {
    std::vector<std::string> names;
    std::string error;
    // SetUp writes no scenes.json, so this first call meets a missing file.
    EXPECT_FALSE(readSceneList(dir.string(), names, error));
    EXPECT_NE(error.find("scenes.json: cannot be read"), std::string::npos) << error;
    // The second entry is a number, and one such entry makes the whole list invalid; it is not
    // skipped.
    writeFile(dir / "scenes/scenes.json", R"({"scenes": ["Splash", 3]})");
    EXPECT_FALSE(readSceneList(dir.string(), names, error));
    EXPECT_NE(error.find("scenes.json: expected"), std::string::npos) << error;
    writeFile(dir / "scenes/scenes.json", R"({"scenes": ["Splash", "MainMenu"]})");
    ASSERT_TRUE(readSceneList(dir.string(), names, error)) << error;
    // The same vector went through both failed calls, so an exact match also shows that nothing
    // from them, such as an extra "Splash", remains.
    EXPECT_EQ(names, (std::vector<std::string>{"Splash", "MainMenu"}));
}
