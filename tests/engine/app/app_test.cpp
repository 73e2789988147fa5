// The program end to end: the built tidyhouse binary on the small content folders in tests/data.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/app.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using test::readAll;
using test::writeAll;

// code is the exit status, or -1 when the command did not end by exiting, as after a signal.
struct RunResult {
    int code = -1;
    std::string out, err;
};

// content, script and dumpTo return pieces of a command line for the tests to join with +, each
// opening with a space so that they can follow one another directly.
class Program : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests that run at once in separate processes out
        // of each other's folder.
        dir = fs::temp_directory_path() /
              ("th_app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs tidyhouse with `args` (settings kept in the temp dir unless --prefs is given), after
    // `environment` ("NAME=value ...") when given.
    RunResult run(const std::string& args, const std::string& environment = "") {
        // A mention of --prefs in args turns the default off, so the option is not given twice.
        // The default path is the same for the whole test, so two runs in one test share it.
        std::string prefs = args.find("--prefs") == std::string::npos ? " --prefs '" + (dir / "settings.json").string() + "'" : "";
        // environment is put in front unquoted, so it can be an assignment or whole shell
        // statements ending in a semicolon. Paths stand in single quotes to survive spaces; a
        // quote inside a path would break the command. Both output files are overwritten by the
        // next run, so their text is copied into the result.
        std::string command = environment + " '" + TH_BINARY + "'" + prefs + " " + args + " >'" + (dir / "out.txt").string() +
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
        // BadRunsExitWithTheirCodeAndAMessage builds its whole table before its first run, so one
        // shared name would leave its rows with the last script written.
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

// The pointer leads into dump, so the document must outlive it and a temporary must not be passed.
// nullptr means that no object has this path.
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
    // Comparing vectors checks the order as well. The same-named siblings carry an index, the
    // others none, and the inactive Root/Hidden is listed too.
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
    // The raw text is compared, not the parsed JSON, so key order and number formatting must
    // repeat too.
    EXPECT_EQ(readAll(dir / "a.json"), readAll(dir / "b.json"));
}

TEST_F(Program, ScriptEndsTheRunOneFrameAfterItsLastCommand) {
    RunResult r = run("--headless" + content("basic") +
                script("# walk\nexpect-scene Start\nexpect-active Root/Twin[1]\nwait 2\n") + dumpTo("dump.json"));
    ASSERT_EQ(r.code, 0) << r.err;
    // The comment line and the two expect commands add no frames: 121 / 60 = 2.01667, which is
    // expected here rounded to four decimals.
    EXPECT_EQ(dump("dump.json")["time"], 2.0167);  // 120 frames of waiting, then one more
}

TEST_F(Program, WaitsLastTheirFramesAtAnyLengthAndAByteOrderMarkIsSkipped) {
    // S seconds are round(S x 60) frames of waiting, then one more; a float clock once played
    // 1,674 too many at 10,000 s and never ended past 2^19 s. 86,400 s is the longest wait.
    struct Case {
        const char* seconds;
        double frames;
    };
    for (const Case& c : {Case{"10000", 600000}, Case{"86400", 5184000}}) {
        SCOPED_TRACE(c.seconds);
        // The mark's last hex escape ends at the w, which is no hex digit; a command beginning
        // with a to f would be read as part of it.
        RunResult r = run("--headless" + content("basic") + script("\xEF\xBB\xBFwait " + std::string(c.seconds) + "\n") +
                          dumpTo("dump.json"));
        ASSERT_EQ(r.code, 0) << r.err;
        // 1.0f / 60 is about 8.7e-10 above the true 1/60. Over 5,184,001 frames that adds up to
        // some 0.0045 s, more than the 1e-3 allowed, so the expected time is built from the float
        // step.
        EXPECT_NEAR(dump("dump.json")["time"].get<double>(), (c.frames + 1) * static_cast<double>(1.0f / 60), 1e-3);
    }
}

TEST_F(Program, HeadlessFramesFollowTheRateAndTheScriptKeepsTheGamesClock) {
    // A script waits in the game's time: a frame longer than the game's longest step (5 Hz) moves
    // both by that step, so the wait still ends where the room is 1 s further on.
    struct Case {
        const char* frames;
        double time;  // of `wait 1`, then one frame more
    };
    // At 5 Hz a frame lasts 0.2 s but the game moves by 0.1 s: ten steps for the wait and one more
    // give 1.1. At 30 Hz it takes 31 frames, about 1.0333 s.
    for (const Case& c : {Case{"--hz 30", 1 + 1.0 / 30}, Case{"--hz 144", 1 + 1.0 / 144}, Case{"--hz 5", 1.1}}) {
        SCOPED_TRACE(c.frames);
        RunResult r = run("--headless " + std::string(c.frames) + content("basic") + script("wait 1\n") + dumpTo("dump.json"));
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NEAR(dump("dump.json")["time"].get<double>(), c.time, 1e-3);
    }
}

TEST(HeadlessFrames, StayWithinTheirJitterAndRepeatForASeed) {
    // The arguments are the rate, the jitter as a part of a frame, and the seed; with no jitter
    // the frame is the plain 1 / 120 s.
    eng::HeadlessFrames steady(120, 0, 5);
    EXPECT_FLOAT_EQ(steady.next(), 1.0f / 120);
    // a and b share every argument, while other differs by its seed alone. The loop draws from all
    // three once a pass, so they stay in step.
    eng::HeadlessFrames a(60, 0.5, 3), b(60, 0.5, 3), other(60, 0.5, 4);
    double sum = 0, low = 1, high = 0;
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        const float frame = a.next();
        EXPECT_EQ(frame, b.next());
        if (frame != other.next()) differs = true;
        sum += frame;
        low = std::min(low, static_cast<double>(frame));
        high = std::max(high, static_cast<double>(frame));
    }
    EXPECT_TRUE(differs) << "another seed gives other frames";
    // With a jitter of 0.5 a frame lasts from 0.5 / 60 to 1.5 / 60 s; the 1e-6 allows for float
    // rounding.
    EXPECT_GE(low, 0.5 / 60 - 1e-6);
    EXPECT_LE(high, 1.5 / 60 + 1e-6);
    // Some draw must fall in the lowest twentieth of the range and, on the next line, one in the
    // highest. The seed is fixed, so the draws are the same at each run.
    EXPECT_LT(low, 0.55 / 60) << "the whole range is used";
    EXPECT_GT(high, 1.45 / 60);
    EXPECT_NEAR(sum / 10000, 1.0 / 60, 0.01 / 60) << "on average the rate asked for";
}

TEST_F(Program, BadRunsExitWithTheirCodeAndAMessage) {
    // message is a part of the expected error output, so it may stop short of the full text. The
    // exit codes group the causes: 1 for a window or an output that fails, 2 for options, scenes
    // and content, 3 for the input script.
    struct Case {
        const char* what;
        std::string args;
        int code;
        std::string message;
        std::string environment = "";
    };
    std::string broken = std::string(TH_TEST_DATA) + "/broken/scenes/Bad.json";
    // Opening a FIFO for reading normally blocks until a writer comes, so its row would hang if
    // the program opened the script before looking at its kind.
    const fs::path fifo = dir / "fifo.play", huge = dir / "huge.play";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(huge).close();
    // 5 MiB is 5,242,880 bytes, above the 4,194,304 limit. The stream above has to create the file
    // first, as resize_file needs an existing one.
    fs::resize_file(huge, 5 * 1024 * 1024);
    // Order matters within a row: a braced list is evaluated left to right, so script() in args
    // sets scriptFile before message reads it. With message ahead of args, the text would name the
    // previous script.
    const std::vector<Case> cases = {
        {"unknown option", "--headles", 2, "unknown option \"--headles\"\nusage: tidyhouse"},
        {"bad seconds", "--headless --seconds soon", 2, "--seconds needs a number"},
        {"missing value", "--headless --seed", 2, "--seed needs a value"},
        {"unknown scene", "--headless --scene Nowhere" + content("basic"), 2, "scene \"Nowhere\" not found"},
        {"broken scene", "--headless" + content("broken"), 2,
         broken + ": object \"Root\" component 0: unknown component type \"NoSuchType\""},
        {"no window", "--seconds 0.1" + content("basic"), 1,
         "window: SDL video would not start: nowhere not available\ntidyhouse: the window could not open; --headless runs without one",
         "SDL_VIDEODRIVER=nowhere"},
        {"dump into a folder", "--headless --seconds 0.1" + content("basic") + " --dump '" + dir.string() + "'", 1,
         "tidyhouse: cannot write the state dump to " + dir.string()},
        {"screenshot into a folder", "--headless --seconds 0.1" + content("basic") + " --screenshot '" + dir.string() + "'", 1,
         "tidyhouse: cannot write the screenshot to " + dir.string()},
        {"bad script line", "--headless" + content("basic") + script("wait 1\n\njump 3\n"), 3,
         scriptFile.string() + ":3: unknown command \"jump\""},
        {"missing object", "--headless" + content("basic") + script("wait 0.1\ntap Root/Nope\n"), 3,
         scriptFile.string() + ":2: no object \"Root/Nope\""},
        {"inactive object", "--headless" + content("basic") + script("expect-active Root/Hidden\n"), 3,
         scriptFile.string() + ":1: object \"Root/Hidden\" is not active in the hierarchy"},
        {"wrong scene", "--headless" + content("basic") + script("expect-scene Empty\n"), 3,
         ":1: expected scene \"Empty\", but the scene is \"Start\""},
        {"script is a folder", "--headless" + content("basic") + " --play '" + dir.string() + "'", 3,
         dir.string() + ":0: is a folder, not an input script"},
        {"script is a FIFO", "--headless" + content("basic") + " --play '" + fifo.string() + "'", 3,
         fifo.string() + ":0: is not a regular file, not an input script"},
        {"script is a device", "--headless" + content("basic") + " --play /dev/zero", 3,
         "/dev/zero:0: is not a regular file, not an input script"},
        {"script too large", "--headless" + content("basic") + " --play '" + huge.string() + "'", 3,
         huge.string() + ":0: is 5242880 bytes, more than an input script's 4194304"},
        {"script is missing", "--headless" + content("basic") + " --play '" + (dir / "nope.txt").string() + "'", 3,
         (dir / "nope.txt").string() + ":0: no such input script"},
        {"index past any list", "--headless" + content("basic") + script("wait 0.1\ntap Root/Twin[99999999999]\n"), 3,
         scriptFile.string() + ":2: index [99999999999] in \"Root/Twin[99999999999]\" is past any list"},
        {"wait too long to play", "--headless" + content("basic") + script("wait 600000\n"), 3,
         scriptFile.string() + ":1: wait needs SECONDS (a number from 0 to 86400)"},
        {"move too long to play", "--headless" + content("basic") + script("press 10 10\nmove Root 1e9\n"), 3,
         scriptFile.string() + ":2: move PATH SECONDS: SECONDS must be from 0 to 86400"},
        {"point not finite", "--headless" + content("basic") + script("press nan 3\n"), 3,
         scriptFile.string() + ":1: press X Y: X and Y must be finite numbers, not \"nan 3\""},
        {"point past the float range", "--headless" + content("basic") + script("press 1 1\nmove 5 1e39 0.5\n"), 3,
         scriptFile.string() + ":2: move X Y: X and Y must be finite numbers, not \"5 1e39\""},
        {"rate of none", "--headless --hz 0", 2, "--hz needs a number of frames a second from 1 to 1000, not \"0\""},
        {"rate not a number", "--headless --hz fast", 2, "--hz needs a number of frames a second"},
        {"jitter of whole frames", "--headless --jitter 1", 2, "--jitter needs a part of a frame from 0 to 0.9, not \"1\""},
        {"jitter below nothing", "--headless --jitter -0.1", 2, "--jitter needs a part of a frame"},
        {"rate in a window", "--hz 120" + content("basic"), 2, "--hz and --jitter set the frames of a headless run"},
        {"run too long to play", "--headless --seconds 1e300" + content("basic"), 2,
         "--seconds needs a number of seconds above 0 and at most 86400, not \"1e300\""},
        {"point far off the screen", "--headless" + content("basic") + script("press 100 100\nmove 99999 100\n"), 3,
         scriptFile.string() + ":2: point (99999, 100) is far off the 1280x720 screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = run(c.args, c.environment);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(Program, BrokenSettingsKeepWhatTheyCanAndTheRunGoesOn) {
    struct Case {
        const char* what;
        std::string text;
        Json kept;             // the settings of the run, and the file left at exit
        const char* logged;
    };
    // 4294967300 is 2^32 + 4, which would wrap to 4 in 32 bits; the row expects the key gone and
    // its neighbours kept. In the second row the pair before the cut survives, and the third keeps
    // nothing.
    const std::vector<Case> cases = {
        {"one key out of range", R"({"Bedroom":1,"Living":2,"BGSound":4294967300})", {{"Bedroom", 1}, {"Living", 2}},
         "key \"BGSound\" dropped"},
        {"cut after a pair", "{\"BGSound\": 1,", {{"BGSound", 1}}, "cut short"},
        {"not JSON", "BGSound=1", Json::object(), "moved aside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts with an empty folder, so no settings or .corrupt file of the row before
        // can affect it.
        fs::remove_all(dir / "prefs");
        fs::create_directories(dir / "prefs");
        fs::path prefs = dir / "prefs" / "settings.json";
        writeAll(prefs, c.text);
        RunResult r = run("--headless --seconds 0.5 --prefs '" + prefs.string() + "'" + content("basic") + dumpTo("dump.json"));
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(readAll(dir / "prefs" / "settings.json.corrupt"), c.text) << "the bad file is kept, not overwritten";
        Json d = dump("dump.json");
        EXPECT_EQ(d["settings"], c.kept);
        // With nothing kept, the bad file has been moved away and no new one is left at exit.
        if (c.kept.empty()) EXPECT_FALSE(fs::exists(prefs));
        else EXPECT_EQ(Json::parse(readAll(prefs)), c.kept);
        bool logged = false;
        for (auto& line : d["log"]) logged = logged || line.get<std::string>().find(c.logged) != std::string::npos;
        EXPECT_TRUE(logged) << d["log"].dump();
    }
}

// A bad settings file is moved aside to a .corrupt name, but a folder must not be, so both its
// content and the absence of prefs.d.corrupt are checked.
TEST_F(Program, SettingsPathThatIsAFolderStopsTheRunAndTouchesNothing) {
    fs::create_directories(dir / "prefs.d");
    writeAll(dir / "prefs.d" / "keep.txt", "kept");
    RunResult r = run("--headless --seconds 0.5 --prefs '" + (dir / "prefs.d").string() + "'" + content("basic"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("the settings file " + (dir / "prefs.d").string() + " is a folder"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_directory(dir / "prefs.d"));
    EXPECT_EQ(readAll(dir / "prefs.d" / "keep.txt"), "kept");
    EXPECT_FALSE(fs::exists(dir / "prefs.d.corrupt"));
}

// A screenshot or a dump that cannot be written whole exits 1 and leaves no empty or half file:
// an earlier file of that name is kept as it was.
TEST_F(Program, OutputsThatCannotBeWrittenWholeExitOneAndLeaveNoFile) {
    // Past the size limit the system refuses the writes, as a full disk would.
    const std::string fullDisk = "trap '' XFSZ; ulimit -f 1;";
    struct Case {
        const char* what;
        std::string option;
        std::string file;
        std::string environment;
        std::string message;
        const char* earlier = nullptr;  // a file already there
    };
    const std::string shot = (dir / "shot.png").string(), state = (dir / "state.json").string();
    const std::vector<Case> cases = {
        {"screenshot on a full disk", "--screenshot", shot, fullDisk, "cannot write the screenshot to " + shot + ": "},
        {"dump on a full disk", "--dump", state, fullDisk, "cannot write the state dump to " + state + ": "},
        {"screenshot over an earlier one", "--screenshot", shot, fullDisk, "cannot write the screenshot to ", "earlier"},
        {"screenshot to a device", "--screenshot", "/dev/full", "", "cannot write the screenshot to /dev/full: it is not a regular file"},
        {"dump to a device", "--dump", "/dev/full", "", "cannot write the state dump to /dev/full: it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool device = c.file.rfind("/dev/", 0) == 0;
        // Two rows use the same screenshot path, so a file from an earlier row is cleared first. A
        // device must not be removed.
        if (!device) fs::remove(c.file);
        if (c.earlier) writeAll(c.file, c.earlier);
        // The environment text runs in the shell that starts the program, so the size limit and
        // the ignored signal pass on to it and end with that shell. As the signal is ignored, a
        // write past the limit fails with an error that the program can report, instead of killing
        // it. err.txt falls under the same limit, so the message has to fit in it.
        RunResult r = run("--headless --seconds 0.1" + content("basic") + " " + c.option + " '" + c.file + "'", c.environment);
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(c.file + ".tmp"));
        // The path must still be a character device, not a regular file put in its place.
        if (device) EXPECT_TRUE(fs::is_character_file(c.file));
        else if (c.earlier) EXPECT_EQ(readAll(c.file), c.earlier);
        else EXPECT_FALSE(fs::exists(c.file)) << "no empty or half file";
    }
}

TEST_F(Program, OutputsAreWrittenThroughALinkToItsTarget) {
    fs::create_directories(dir / "real");
    // The link's target does not exist yet, so the run must create it through the link.
    fs::create_symlink(dir / "real" / "shot.png", dir / "shot.png");
    RunResult r = run("--headless --seconds 0.1" + content("basic") + " --screenshot '" + (dir / "shot.png").string() + "'" +
                      dumpTo("state.json"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "shot.png")) << "the link stays a link";
    // A PNG file starts with one non-ASCII byte and then the letters PNG, hence the offset of 1.
    EXPECT_EQ(readAll(dir / "real" / "shot.png").substr(1, 3), "PNG");
    EXPECT_FALSE(dump("state.json").is_null());
}
