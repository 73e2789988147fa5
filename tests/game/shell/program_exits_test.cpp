// The shell through the real program when something is wrong: a room whose scene cannot be
// loaded, a room file that breaks what the room relies on, and a script that the game quits in
// the middle of.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using test::readAll;
using test::writeAll;

// A copy of the game's scenes (the built art and sounds shared) in a folder of its own, with
// the settings file seeded.
class GameCopy : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders. Anything left there by an earlier run under the same name is cleared first.
        dir = fs::temp_directory_path() / ("th_exits_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        // The scenes are real copies because the tests delete and rewrite them. The build folder
        // is just a link, so nothing here may write into it.
        fs::copy(test::contentDir() / "scenes", dir / "content" / "scenes", fs::copy_options::recursive);
        fs::create_directory_symlink(test::contentDir() / "build", dir / "content" / "build");
    }
    // Removing the folder removes the link to the build folder, not what it points to.
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        // Stays -1 when the command did not end by a normal exit, so it can't be mistaken for one
        // of the program's own codes.
        int code = -1;
        std::string err;
        Json dump;
    };
    // Headless, or in a real window (SDL's dummy drivers stand in for a screen and a sound card).
    enum class Mode { Headless, Window };
    // Plays a script in the real program as a separate process and gathers its exit code, its
    // error output and its state dump. The settings file is the one in the test's folder, so
    // whatever a test wrote there beforehand is the progress the game starts with.
    Run run(const std::string& script, const std::string& extra, Mode mode = Mode::Headless) {
        writeAll(dir / "play.txt", script);
        std::string command = mode == Mode::Headless ? std::string("'") + TH_BINARY + "' --headless"
                                                     : std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                                                           TH_BINARY + "'";
        // Each path stands in single quotes so that spaces survive the shell. The extra text is
        // left bare because it may hold several arguments, such as "--scene Selection".
        command += " --content '" + (dir / "content").string() +
                              "' --prefs '" + (dir / "settings.json").string() + "' --play '" +
                              (dir / "play.txt").string() + "' --dump '" + (dir / "dump.json").string() + "' " + extra +
                              " 2>'" + (dir / "err.txt").string() + "'";
        // std::system returns a wait status rather than the exit code, so the code has to be
        // unpacked: a program that exits with 2 gives 2 here.
        int status = std::system(command.c_str());
        Run r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = readAll(dir / "err.txt");
        // Parsing without exceptions turns unreadable text into a discarded value, for which
        // is_object() is false. A run that fails before its dump can then still be judged by its
        // code and errors.
        r.dump = Json::parse(readAll(dir / "dump.json"), nullptr, false);
        return r;
    }
    // The dump lists its objects flat, each under its full path. The pointer leads into the dump
    // passed in, so that must outlive it; null means no object has this path.
    const Json* object(const Json& dump, const std::string& path) {
        for (auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    // The run went back to the selection with the bedroom's card locked and the progress kept.
    void expectTheSelectionBackWithTheBedroomLocked(const Run& r) {
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_TRUE(r.dump.is_object());
        EXPECT_EQ(r.dump["scene"], "Selection");
        const Json* loading = object(r.dump, "Canvas/LoadingScreen");
        const Json* lock = object(r.dump, "Canvas/Rooms/Bedroom/Lock");
        const Json* card = object(r.dump, "Canvas/Rooms/Bedroom");
        ASSERT_TRUE(loading && lock && card);
        // The loading screen belongs to the selection scene itself, so the scene's name alone
        // would not reveal a run stuck behind a full bar.
        EXPECT_FALSE((*loading)["activeInHierarchy"]) << "no full bar for ever";
        EXPECT_TRUE((*lock)["activeInHierarchy"]) << "the card shows the room is not available";
        EXPECT_FALSE((*card)["button"]["enabled"]);
        // The key is still 1 while the card is locked, so the lock comes from the failed opening
        // and not from lost progress.
        EXPECT_EQ(r.dump["settings"]["Bedroom"], 1) << "the progress is kept";
        bool told = false;
        // The log must also hold a line saying that the bedroom could not be opened; one match
        // anywhere is enough.
        for (auto& line : r.dump["log"])
            told = told || line.get<std::string>().find("\"Bedroom\" could not be opened") != std::string::npos;
        EXPECT_TRUE(told) << r.dump["log"].dump();
    }

    fs::path dir;
};

// The twelve seconds leave time for the loading bar to fill and for the failed opening to lead
// back before the scene is looked at.
const char* kOpenTheBedroom =
    "wait 0.2\n"
    "tap Canvas/Rooms/Bedroom\n"
    "wait 12\n"
    "expect-scene Selection\n";

// This is valid JSON with the usual layout, and just the component type is unknown. The failure
// therefore comes from reading the scene, not from parsing the text.
const char* kBadRoom = R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})";

}  // namespace

TEST_F(GameCopy, AnUnlockedRoomWithoutItsSceneFileGivesTheSelectionBack) {
    // The bedroom is unlocked in the settings but its file is gone, so the card can be tapped and
    // the opening fails. Unlike a file with mistakes in it, a missing one ends even a headless run
    // with code 0.
    fs::remove(dir / "content" / "scenes" / "Bedroom.json");
    writeAll(dir / "settings.json", R"({"Bedroom": 1})");
    expectTheSelectionBackWithTheBedroomLocked(run(kOpenTheBedroom, "--scene Selection"));
}

TEST_F(GameCopy, AnUnlockedRoomWithABadSceneFileStopsAHeadlessRun) {
    writeAll(dir / "content" / "scenes" / "Bedroom.json", kBadRoom);
    writeAll(dir / "settings.json", R"({"Bedroom": 1})");
    Run r = run(kOpenTheBedroom, "--scene Selection");
    // Code 2 stands for a scene that could not be loaded; a script that fails to play through
    // gives 3, as the last test shows.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Bedroom.json: object \"A\" component 0: unknown component type \"Nope\""), std::string::npos)
        << r.err;
    // Read from the file on disk, because that is what the next start of the game would find.
    EXPECT_EQ(Json::parse(readAll(dir / "settings.json"))["Bedroom"], 1) << "the progress is kept";
}

// In front of a window a child is better served by the selection than by a closed game.
TEST_F(GameCopy, InAWindowAnUnlockedRoomWithABadSceneFileGivesTheSelectionBack) {
    writeAll(dir / "content" / "scenes" / "Bedroom.json", kBadRoom);
    writeAll(dir / "settings.json", R"({"Bedroom": 1})");
    // Real time in a window: the bar fills in under 3 s, so a shorter wait than headless.
    const std::string script = "wait 0.2\ntap Canvas/Rooms/Bedroom\nwait 4\nexpect-scene Selection\n";
    Run r = run(script, "--scene Selection", Mode::Window);
    // The window run must still report the mistake in its error output, even though the game
    // carries on.
    EXPECT_NE(r.err.find("Bedroom.json: object \"A\" component 0: unknown component type \"Nope\""), std::string::npos)
        << r.err;
    expectTheSelectionBackWithTheBedroomLocked(r);
}

// Every JSON object in `node` and below, depth first.
void forEachJsonObject(Json& node, const std::function<void(Json&)>& visit) {
    // The visitor runs before the children are walked, so it may add, drop or replace members of
    // the object it is given, and the walk goes on through the result. It must not change the
    // containers above that object, which are still being iterated.
    if (node.is_object()) visit(node);
    if (node.is_structured())
        for (auto& child : node) forEachJsonObject(child, visit);
}

// Mistakes a hand edit or a half-finished tool could leave in the kitchen's file: each one
// would let the room load and then never finish. Each is a load error naming the file, the
// object and the field, and the child's progress is left as it was.
TEST_F(GameCopy, AKitchenFileThatBreaksTheRoomsRulesIsALoadError) {
    const fs::path kitchen = dir / "content" / "scenes" / "Kitchen.json";
    const Json original = Json::parse(readAll(kitchen));
    // Turns an edit of one component into an edit of the whole file, applied to each object whose
    // type is GameplayScript. The edit is captured by value because the returned function outlives
    // this call.
    auto onController = [](std::function<void(Json&)> edit) {
        return [edit](Json& doc) {
            forEachJsonObject(doc, [&](Json& o) {
                if (o.value("type", "") == "GameplayScript") edit(o);
            });
        };
    };
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        std::string message;
    };
    // Each case pairs one mistake with the exact message it must give. The list of windows is
    // emptied on the controller, yet the error names the pick button, because its WindowWork(0) is
    // what reaches past the end of 0 entries.
    const std::vector<Case> cases = {
        {"no window pictures", onController([](Json& c) { c["Windows"] = Json::array(); }),
         R"(object "Canvas/Scrollview/Variants[5]/Pick[0]" field "onClick": entry 0: WindowWork(0) is past the end of GameplayScript's "Windows" (0 entries))"},
        {"a pick argument past 32 bits",
         [](Json& doc) {
             forEachJsonObject(doc, [](Json& o) {
                 // 2147483648 is one more than a signed 32-bit integer can hold, so it needs the
                 // LL suffix here and must be refused rather than wrapped round. The default of -1
                 // keeps calls without an argument from matching.
                 if (o.value("method", "") == "WindowWork" && o.value("arg", -1) == 1) o["arg"] = 2147483648LL;
             });
         },
         R"(object "Canvas/Scrollview/Variants[5]/Pick[1]" field "onClick": entry 0: WindowWork takes an integer argument in the 32-bit range, not 2147483648)"},
        {"no dustbin", onController([](Json& c) { c["Dustbin"] = nullptr; }),
         R"(object "Kitchen" field "Dustbin": is null; GameplayScript needs this object path)"},
        {"a hole in the chairs", onController([](Json& c) { c["Chairs"][0] = nullptr; }),
         R"(object "Kitchen" field "Chairs": entry 0: null; every entry must name one)"},
        {"too few webs", onController([](Json& c) { c["SpiderWeb"] = Json::array({c["SpiderWeb"][0], c["SpiderWeb"][1]}); }),
         R"(object "Kitchen" field "SpiderWeb": list has 2 entries, needs at least 6)"},
        {"a web that is not there", onController([](Json& c) { c["SpiderWeb"][0] = "Nowhere"; }),
         R"(object "Kitchen" field "SpiderWeb": entry 0: dangling reference: no object "Nowhere")"},
    };
    const std::string progress = R"({"Bedroom": 1, "Living": 2})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the untouched file, so mistakes do not pile up and a message can't
        // come from the case before.
        Json doc = original;
        c.edit(doc);
        writeAll(kitchen, doc.dump(1));
        writeAll(dir / "settings.json", progress);
        Run r = run("wait 0.1\n", "--scene Kitchen");
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(kitchen.string() + ": " + c.message), std::string::npos) << r.err;
        // The text is compared character for character, so even rewriting the same values in
        // another layout would fail.
        EXPECT_EQ(readAll(dir / "settings.json"), progress) << "nothing of the progress is touched";
    }
}

// Mistakes in the other scene files that used to load and leave the room (or the game) stuck
// with nothing said: each is a load error naming the file, the object and the field.
TEST_F(GameCopy, SceneFilesThatWouldLoadAndThenNeverFinishAreLoadErrors) {
    // Edits every component of `type` (or, for an object's own keys, every object named `type`).
    auto on = [](const std::string& type, std::function<void(Json&)> edit) {
        // Matches are gathered first and edited after the walk has ended. The pointers stay good
        // as long as no edit removes another object that was found.
        return [type, edit](Json& doc) {
            std::vector<Json*> found;
            forEachJsonObject(doc, [&](Json& o) {
                if (o.value("type", "") == type || o.value("name", "") == type) found.push_back(&o);
            });
            for (Json* o : found) edit(*o);
        };
    };
    // Adds a root object with a single component that has a type and nothing else, which is why
    // the messages speak of component 0.
    auto addObject = [](const std::string& name, const std::string& type) {
        return [name, type](Json& doc) {
            doc["objects"].push_back({{"name", name}, {"components", Json::array({{{"type", type}}})}});
        };
    };
    struct Case {
        const char* what;
        const char* scene;
        std::function<void(Json&)> edit;
        std::string message;
    };
    // A field set to null and a field left out are told apart, as "is null" and "is missing", so
    // both kinds appear. For the repeated bee, entry 2 becomes a copy of entry 1, and the message
    // must name both positions.
    const std::vector<Case> cases = {
        {"the bedroom's next button null", "Bedroom", on("BedroomScript", [](Json& c) { c["Nextbtn"] = nullptr; }),
         R"(object "Bedroom" field "Nextbtn": is null; BedroomScript needs this object path)"},
        {"the living room's next button left out", "LivingRoom", on("LivingroomScript", [](Json& c) { c.erase("Nextbtn"); }),
         R"(object "LivingRoom" field "Nextbtn": is missing; LivingroomScript needs this object path)"},
        {"the washroom's next button null", "Bathroom", on("WashrromScript", [](Json& c) { c["NextButton"] = nullptr; }),
         R"(object "Washroom" field "NextButton": is null; WashrromScript needs this object path)"},
        {"the garage's pump button left out", "Garage", on("GarageScript", [](Json& c) { c.erase("PumpBtn"); }),
         R"(object "Garage" field "PumpBtn": is missing; GarageScript needs this object path)"},
        {"the garden's net null", "Garden", on("Gardenscript", [](Json& c) { c["Net"] = nullptr; }),
         R"(object "Garden" field "Net": is null; Gardenscript needs this object path)"},
        {"a dialog that shows nothing", "Garden", on("ShowObject", [](Json& c) { c["Target"] = nullptr; }),
         R"(object "Canvas/LeaveDialog" field "Target": is null; ShowObject needs this object path)"},
        {"one bee twice", "Garden", on("Gardenscript", [](Json& c) { c["Bees"][2] = c["Bees"][1]; }),
         R"(object "Garden" field "Bees": entry 2: names "BeeCatch/Bee[1]" again (entry 1); each entry must be a different one)"},
        {"a main camera without its camera", "Kitchen", on("Main Camera", [](Json& o) { o.erase("components"); }),
         R"(object "Main Camera" field "tag": is "MainCamera", but the object has no Camera)"},
        {"a second hint guide", "Kitchen", addObject("Guide2", "HintGuide"),
         R"(object "Guide2" component 0: a second HintGuide in this scene (the first is on "HintGuide"); a scene has one)"},
        {"a second camera", "Kitchen", addObject("Camera2", "Camera"),
         R"(object "Camera2" component 0: a second Camera in this scene (the first is on "Main Camera"); a scene has one)"},
        {"a camera size below zero", "Kitchen", on("Camera", [](Json& c) { c["orthographicSize"] = -99999999; }),
         R"(object "Main Camera" field "orthographicSize": expected a number from 0.001 to 1000000, not -99999999)"},
        {"a reference resolution below a pixel", "Kitchen",
         on("Canvas", [](Json& c) { c["referenceResolution"] = Json::array({0.5, 0.5}); }),
         R"(field "referenceResolution": expected a number from 1 to 100000, not 0.5)"},
        {"the splash without its Loading", "Splash", on("Loading", [](Json& c) { c["type"] = "Canvas"; }),
         "no Loading on any object; this scene needs one"},
    };
    const std::string progress = R"({"Bedroom": 1, "Living": 2, "Bath": 3, "Garage": 4})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "content" / "scenes" / (std::string(c.scene) + ".json");
        // Kept as text so that the file can be put back exactly; several cases share a scene, the
        // kitchen above all.
        const std::string original = readAll(file);
        Json doc = Json::parse(original);
        c.edit(doc);
        writeAll(file, doc.dump(1));
        writeAll(dir / "settings.json", progress);
        Run r = run("wait 0.1\n", std::string("--scene ") + c.scene);
        EXPECT_EQ(r.code, 2) << r.err;
        // The file and the rest of the message are looked for separately, because some expected
        // messages leave out the object that stands between them, as the one for the reference
        // resolution does.
        EXPECT_NE(r.err.find(file.string() + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(readAll(dir / "settings.json"), progress) << "nothing of the progress is touched";
        // Without this the next case on the same scene would start from a file that is already
        // broken.
        writeAll(file, original);
    }
}

TEST_F(GameCopy, AScriptTheGameQuitsInTheMiddleOfFailsAtItsFirstUnplayedLine) {
    const std::string toTheQuestion =
        "wait 0.2\n"
        "tap Canvas/MenuToggle\n"
        "wait 0.3\n"
        "tap Canvas/Extras/Exit\n"
        "wait 0.3\n"
        "tap Canvas/ExitPanel/Yes\n";
    Run cut = run(toTheQuestion + "wait 1\nexpect-scene Selection\n", "--scene MainMenu");
    EXPECT_EQ(cut.code, 3);
    EXPECT_NE(cut.err.find((dir / "play.txt").string() + ":7: not played: the game quit before this line"),
              std::string::npos)
        << cut.err;
    // The same script without the two extra lines leaves nothing unplayed, so the same quit counts
    // as success.
    Run whole = run(toTheQuestion, "--scene MainMenu");
    EXPECT_EQ(whole.code, 0) << "quitting on the last line plays the whole script\n" << whole.err;
}
