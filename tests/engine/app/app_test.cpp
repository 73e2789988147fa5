// The program end to end: the built tidyhouse binary on the small content folders in tests/data.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void writeAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct RunResult {
    int code = -1;
    std::string out, err;
};

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("th_app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs tidyhouse with `args` (settings kept in the temp dir unless --prefs is given).
    RunResult run(const std::string& args) {
        std::string prefs = args.find("--prefs") == std::string::npos ? " --prefs '" + (dir / "settings.json").string() + "'" : "";
        std::string command = std::string("'") + TH_BINARY + "'" + prefs + " " + args + " >'" + (dir / "out.txt").string() +
                              "' 2>'" + (dir / "err.txt").string() + "'";
        int status = std::system(command.c_str());
        RunResult r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readAll(dir / "out.txt");
        r.err = readAll(dir / "err.txt");
        return r;
    }
    std::string content(const std::string& name) { return std::string(" --content '") + TH_TEST_DATA + "/" + name + "'"; }
    // Writes an input script; each call gets its own file, play1.txt, play2.txt...
    std::string script(const std::string& text) {
        scriptFile = dir / ("play" + std::to_string(++scripts) + ".txt");
        writeAll(scriptFile, text);
        return " --play '" + scriptFile.string() + "'";
    }
    std::string dumpTo(const std::string& name) { return " --dump '" + (dir / name).string() + "'"; }
    Json dump(const std::string& name) { return Json::parse(readAll(dir / name)); }

    fs::path dir;
    fs::path scriptFile;
    int scripts = 0;
};

const Json* findObject(const Json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace

TEST_F(Program, HeadlessRunDumpsTheSceneState) {
    RunResult r = run("--headless --seconds 5" + content("basic") + dumpTo("dump.json"));
    ASSERT_EQ(r.code, 0) << r.err;
    Json d = dump("dump.json");
    EXPECT_EQ(d["scene"], "Start");
    EXPECT_EQ(d["time"], 5.0);
    EXPECT_TRUE(d["settings"].is_object());
    EXPECT_TRUE(d["log"].is_array());
    EXPECT_TRUE(d["statics"].is_object());

    std::vector<std::string> paths;
    for (auto& o : d["objects"]) paths.push_back(o["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Root", "Root/Child", "Root/Hidden", "Root/Twin[0]", "Root/Twin[1]",
                                               "Floor"}));
    const Json* child = findObject(d, "Root/Child");
    const Json* hidden = findObject(d, "Root/Hidden");
    ASSERT_TRUE(child && hidden);
    EXPECT_EQ((*child)["position"], Json::array({11.0, 22.0, 0.0}));
    EXPECT_EQ((*child)["localPosition"], Json::array({1.0, 2.0, 0.0}));
    EXPECT_EQ((*findObject(d, "Root"))["tag"], "Room");
    EXPECT_EQ((*hidden)["active"], false);
    EXPECT_EQ((*hidden)["activeInHierarchy"], false);
    EXPECT_EQ((*child)["name"], "Child");
    EXPECT_TRUE((*child)["components"].is_array());
}

TEST_F(Program, SameContentScriptAndSeedGiveTheSameDump) {
    std::string args = "--headless --seed 7" + content("basic") +
                       script("press 100 100\nmove 300 200 0.5\nhold 0.2\nrelease\nwait 1\n");
    ASSERT_EQ(run(args + dumpTo("a.json")).code, 0);
    ASSERT_EQ(run(args + dumpTo("b.json")).code, 0);
    EXPECT_EQ(readAll(dir / "a.json"), readAll(dir / "b.json"));
}

TEST_F(Program, ScriptEndsTheRunOneFrameAfterItsLastCommand) {
    RunResult r = run("--headless" + content("basic") +
                script("# walk\nexpect-scene Start\nexpect-active Root/Twin[1]\nwait 2\n") + dumpTo("dump.json"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(dump("dump.json")["time"], 2.0167);  // 120 frames of waiting, then one more
}

TEST_F(Program, BadRunsExitWithTheirCodeAndAMessage) {
    struct Case {
        const char* what;
        std::string args;
        int code;
        std::string message;
    };
    std::string broken = std::string(TH_TEST_DATA) + "/broken/scenes/Bad.json";
    const std::vector<Case> cases = {
        {"unknown option", "--headles", 2, "unknown option \"--headles\"\nusage: tidyhouse"},
        {"bad seconds", "--headless --seconds soon", 2, "--seconds needs a number"},
        {"missing value", "--headless --seed", 2, "--seed needs a value"},
        {"unknown scene", "--headless --scene Nowhere" + content("basic"), 2, "scene \"Nowhere\" not found"},
        {"broken scene", "--headless" + content("broken"), 2,
         broken + ": object \"Root\" component 0: unknown component type \"NoSuchType\""},
        {"bad script line", "--headless" + content("basic") + script("wait 1\n\njump 3\n"), 3,
         scriptFile.string() + ":3: unknown command \"jump\""},
        {"missing object", "--headless" + content("basic") + script("wait 0.1\ntap Root/Nope\n"), 3,
         scriptFile.string() + ":2: no object \"Root/Nope\""},
        {"inactive object", "--headless" + content("basic") + script("expect-active Root/Hidden\n"), 3,
         scriptFile.string() + ":1: object \"Root/Hidden\" is not active in the hierarchy"},
        {"wrong scene", "--headless" + content("basic") + script("expect-scene Empty\n"), 3,
         ":1: expected scene \"Empty\", but the scene is \"Start\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(Program, CorruptSettingsAreMovedAsideAndTheRunGoesOn) {
    fs::path prefs = dir / "settings.json";
    writeAll(prefs, "{\"BGSound\": 1,");
    RunResult r = run("--headless --seconds 0.5 --prefs '" + prefs.string() + "'" + content("basic") + dumpTo("dump.json"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "settings.json.corrupt"));
    EXPECT_EQ(readAll(dir / "settings.json.corrupt"), "{\"BGSound\": 1,") << "the bad file is kept, not overwritten";
    Json d = dump("dump.json");
    EXPECT_TRUE(d["settings"].empty());
    bool logged = false;
    for (auto& line : d["log"]) logged = logged || line.get<std::string>().find("moved aside") != std::string::npos;
    EXPECT_TRUE(logged) << d["log"].dump();
}
