/*
 * Drives eng::Settings against real files in a temporary folder and checks both what it keeps in
 * memory and what it leaves on disk. Most damage tests go through readBroken, which writes a text,
 * loads it and returns the kept values, the file as it now stands, the copy set aside and the log.
 * Other tests write through setInt and open a second Settings on the same path, so that the values
 * must come from disk. Two tests fork a child, one to kill it during saves and one to give it a
 * file size limit that the test process must not inherit.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/settings.h"

namespace fs = std::filesystem;
using eng::Settings;

namespace {

// A fresh folder for the running test, removed at the end of the scope. The path depends only on
// the seed and the test's name, so a second TempDir alive in the same test has the same path and
// wipes the first one's files. It can only be made inside a test, because current_test_info() is
// null elsewhere.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("th-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left this folder behind, and its files would change what
        // the test sees.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// A missing file reads as "", the same as an empty one, so callers that care check for existence
// first.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file when this
// returns.
void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(Settings, MissingKeyReadsZeroAndWritesPersistAtOnce) {
    TempDir dir;
    // The folder "sub" does not exist yet; the first write has to create it.
    auto file = (dir.path / "sub" / "settings.json").string();
    {
        Settings s(file);
        EXPECT_EQ(s.getInt("Bedroom"), 0);
        s.setInt("Bedroom", 1);
        s.setInt("GameSounds", 1);
        EXPECT_TRUE(fs::exists(file)) << "saved on every write, folder created";
        EXPECT_FALSE(fs::exists(file + ".tmp")) << "the temporary file is renamed away";
    }
    // A second object on the same path can only know these values from the file.
    Settings again(file);
    EXPECT_EQ(again.getInt("Bedroom"), 1);
    EXPECT_EQ(again.getInt("GameSounds"), 1);
    EXPECT_EQ(again.getInt("Garage"), 0);
}

TEST(Settings, SeededFileIsReadAsIs) {
    TempDir dir;
    auto file = dir.path / "settings.json";
    writeFile(file, R"({"Living": 2, "Bath": 3})");
    Settings s(file.string());
    EXPECT_EQ(s.getInt("Living"), 2);
    EXPECT_EQ(s.getInt("Bath"), 3);
}

using Values = std::map<std::string, int>;

// Reads `text` as a settings file beside an earlier casualty, and says what was kept, what
// the file on disk now holds and what was set aside.
struct Outcome {
    Values kept;
    std::string onDisk;    // "" when there is no file
    std::string aside;     // the new FILE.corrupt.1, "" when none
    std::vector<std::string> log;
};

// Loads the text in its own TempDir and gathers the results while the folder still exists. The log
// lines are captured by reference, so out is declared before the Settings that writes to it.
Outcome readBroken(const std::string& text) {
    TempDir dir;
    auto file = dir.path / "settings.json";
    // This takes the plain .corrupt name, which forces the new copy on to .corrupt.1 and shows
    // that an older copy survives.
    writeFile(dir.path / "settings.json.corrupt", "an earlier casualty");
    writeFile(file, text);
    Outcome out;
    Settings s(file.string(), [&](const std::string& line) { out.log.push_back(line); });
    out.kept = s.all();
    if (fs::exists(file)) out.onDisk = readFile(file);
    if (fs::exists(dir.path / "settings.json.corrupt.1")) out.aside = readFile(dir.path / "settings.json.corrupt.1");
    EXPECT_EQ(readFile(dir.path / "settings.json.corrupt"), "an earlier casualty") << "never overwritten";
    // With nothing kept there is no file to read back. Otherwise a second load must give the same
    // values, so cleaning a file once is enough.
    if (!out.onDisk.empty()) {
        EXPECT_EQ(Settings(file.string()).all(), out.kept) << "the cleaned file reads back as what was kept";
    }
    return out;
}

// Ends each line with a newline, so a searched phrase cannot match across the end of one line and
// the start of the next.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST(Settings, BadValuesCostOnlyTheirOwnKeys) {
    struct Case {
        const char* what;
        std::string text;
        Values kept;
        std::vector<std::string> logged;  // each appears in the log
    };
    // The numbers sit at the edges where a narrowing cast would go wrong quietly: 4294967300 is
    // 2^32 + 4 and would turn into 4, and 18446744073709551615 would turn into -1. -2147483648
    // still fits an int and stays, one less does not. A key given twice with the same value keeps
    // it; with two different values neither can be preferred, so the key goes.
    const std::vector<Case> cases = {
        {"past the 32-bit range", R"({"Bedroom":1,"Living":2,"BGSound":4294967300})",
         {{"Bedroom", 1}, {"Living", 2}}, {"key \"BGSound\" dropped: its value is 4294967300, outside the 32-bit"}},
        {"past the 64-bit signed range", R"({"Garage": 18446744073709551615, "Bath": 3})", {{"Bath", 3}},
         {"key \"Garage\" dropped: its value is 18446744073709551615"}},
        {"below the 32-bit range", R"({"Garage": -2147483649, "Bath": -2147483648})", {{"Bath", -2147483648}},
         {"key \"Garage\" dropped"}},
        {"wrong types", R"({"Bedroom": "1", "Living": 2, "Bath": null, "Garage": [4], "BGSound": true,
                            "GameSounds": 1.5, "Extra": {"a": 1}})",
         {{"Living", 2}},
         {"\"Bedroom\" dropped: its value is a string", "\"Bath\" dropped: its value is null", "\"Garage\" dropped: its value is a list",
          "\"BGSound\" dropped", "\"GameSounds\" dropped: its value is 1.5, not a whole number", "\"Extra\" dropped"}},
        {"whole numbers written with a point or an exponent", R"({"Bedroom": 1.0, "Living": 2e0, "Bath": 3.5, "Garage": 4e9})",
         {{"Bedroom", 1}, {"Living", 2}},
         {"key \"Bath\" dropped: its value is 3.5, not a whole number", "key \"Garage\" dropped: its value is 4e9, outside the 32-bit"}},
        {"duplicate keys", R"({"Bedroom": 1, "Living": 2, "Bedroom": 1, "Living": 0})", {{"Bedroom", 1}},
         {"key \"Living\" dropped: given twice, as 2 and 0"}},
        {"a good file after a cut", "{\"Bedroom\": 1, \"Living\": 2,", {{"Bedroom", 1}, {"Living", 2}},
         {"cut short or broken"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome out = readBroken(c.text);
        EXPECT_EQ(out.kept, c.kept);
        EXPECT_EQ(out.aside, c.text) << "the original is copied aside for support";
        EXPECT_FALSE(out.onDisk.empty()) << "the file now holds what was kept";
        // Only a part of the message is compared, so its wording can grow around these phrases;
        // the full log is printed on a mismatch.
        for (auto& part : c.logged) EXPECT_NE(joined(out.log).find(part), std::string::npos) << part << "\n" << joined(out.log);
        EXPECT_NE(joined(out.log).find("copied to"), std::string::npos) << joined(out.log);
    }
}

// Damage in the middle of the file costs only the pair it hits: reading goes on at the next key.
TEST(Settings, DamageCostsOnlyThePairItHits) {
    struct Case {
        const char* what;
        std::string text;
        Values kept;
        std::string logged;
    };
    // What survives depends on whether a value can be told from the damage. In 1 "Bath" the next
    // key's quote ends the number, so both pairs stay, but 3x and 4 4 leave the number itself in
    // doubt and lose the pair. A broken key takes its value along, since 3 can no longer be
    // assigned to a name.
    const std::vector<Case> cases = {
        {"a byte that is not text", "{\"Bedroom\": 1, \"X\": \"\xff\", \"Bath\": 3, \"Garage\": 4}",
         {{"Bedroom", 1}, {"Bath", 3}, {"Garage", 4}}, "key \"X\" lost"},
        {"a lost comma", R"({"Bedroom": 1 "Bath": 3, "Garage": 4})", {{"Bedroom", 1}, {"Bath", 3}, {"Garage", 4}},
         "unexpected string literal"},
        {"a letter in a number", R"({"Bedroom": 1, "Bath": 3x, "Garage": 4})", {{"Bedroom", 1}, {"Garage", 4}},
         "key \"Bath\" lost"},
        {"a lost colon", R"({"Bedroom": 1, "Bath" 3, "Garage": 4})", {{"Bedroom", 1}, {"Garage", 4}}, "key \"Bath\" lost"},
        {"damage in two places", R"({"A": 1, "B": ?, "C": 3, "D": 4 4, "E": 5})", {{"A", 1}, {"C", 3}, {"E", 5}},
         "key \"D\" lost"},
        {"a broken first brace", R"(x"Bedroom": 1, "Bath": 3})", {{"Bedroom", 1}, {"Bath", 3}}, "(byte 1)"},
        {"a broken key", "{\"Bedroom\": 1, \"Ba\x01th\": 3, \"Garage\": 4}", {{"Bedroom", 1}, {"Garage", 4}},
         "cut short or broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome out = readBroken(c.text);
        EXPECT_EQ(out.kept, c.kept) << joined(out.log);
        EXPECT_EQ(out.aside, c.text) << "the original is copied aside for support";
        EXPECT_NE(joined(out.log).find(c.logged), std::string::npos) << joined(out.log);
    }
}

// Any one byte of a file the game wrote, changed to any of a few likely bytes, costs at most
// the pair holding it (its key, its value and the comma or brace after it).
TEST(Settings, AnyOneBadByteKeepsEveryOtherPair) {
    TempDir dir;
    const auto file = (dir.path / "written.json").string();
    // std::map iterates in key order, and the spans below rely on the written file listing its
    // pairs in that same order.
    const Values all = {{"BGSound", 0}, {"Bath", 3}, {"Bedroom", 1}, {"Garage", 40}, {"Living", -12}};
    {
        Settings s(file);
        for (auto& [key, value] : all) s.setInt(key, value);
    }
    const std::string whole = readFile(file);
    // Each pair's bytes: from its key's quote to its comma, the first from the brace, the last to the end.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    // The quotes are part of the search, so a key is found only as a whole name. The end is a
    // placeholder until the next pair's start is known.
    for (auto& [key, value] : all) spans.push_back({whole.find("\"" + key + "\""), 0});
    for (std::size_t i = 0; i < spans.size(); ++i)
        spans[i].second = i + 1 < spans.size() ? spans[i + 1].first - 1 : whole.size();
    // With the first span starting at 0 and the last ending at the file's size, the spans leave no
    // gap: each byte belongs to one pair, and both ends are inclusive.
    spans.front().first = 0;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // Some of these changes still give a valid file, such as a 7 in place of a 3 or a space
        // for a line break. That is why only the other pairs are checked here, not the copy aside
        // or the log.
        for (char bad : {'\xff', 'x', '"', ',', '7', '\0', ' '}) {
            if (whole[at] == bad) continue;
            std::string text = whole;
            text[at] = bad;
            // Through unsigned char the byte 0xff prints as 255, where a signed char would give
            // -1.
            SCOPED_TRACE("byte " + std::to_string(at) + " made " + std::to_string(static_cast<unsigned char>(bad)));
            // This makes a TempDir with the same path as dir and so empties it; the written file
            // is already in memory as whole.
            Outcome out = readBroken(text);
            std::size_t pair = 0;
            for (auto& [key, value] : all) {
                const bool hit = at >= spans[pair].first && at <= spans[pair].second;
                // Stepped before the continue, so that the index stays level with the map's
                // iteration.
                ++pair;
                if (hit) continue;
                auto it = out.kept.find(key);
                EXPECT_TRUE(it != out.kept.end() && it->second == value) << key << " lost from\n" << text;
            }
        }
    }
}

TEST(Settings, FilesWithNothingToKeepAreMovedAsideAndReadAsEmpty) {
    // The list and the bare number are valid JSON but hold no keys, and the lone brace opens an
    // object that never gets a pair.
    for (const char* text : {"", "not json", "[1, 2, 3]", "42", "{"}) {
        SCOPED_TRACE(text);
        Outcome out = readBroken(text);
        EXPECT_TRUE(out.kept.empty());
        EXPECT_EQ(out.onDisk, "") << "moved away, so the next write makes a fresh file";
        EXPECT_EQ(out.aside, text);
        ASSERT_EQ(out.log.size(), 1u);
        EXPECT_NE(out.log[0].find("moved aside"), std::string::npos) << out.log[0];
    }
}

TEST(Settings, AFileCutAtAnyByteKeepsEveryPairCompletedBeforeTheCut) {
    const std::string whole = "{\n  \"BGSound\": 0,\n  \"Bedroom\": 1,\n  \"Living\": 12\n}\n";
    const Values all = {{"BGSound", 0}, {"Bedroom", 1}, {"Living", 12}};
    // The last round, with cut equal to the size, is the untouched file.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        const std::string text = whole.substr(0, cut);
        SCOPED_TRACE("cut at byte " + std::to_string(cut) + ": " + text);
        // A pair counts once the comma or brace after it is in: "Living": 1 is not "Living": 12.
        Values expected;
        // The text holds bytes 0 to cut - 1, so a comma at index i is in only when cut > i. The
        // first comma is at 16: a cut at 16 ends right after the 0 and keeps nothing, a cut at 17
        // keeps BGSound.
        if (cut > whole.find(",", whole.find("BGSound"))) expected["BGSound"] = 0;
        if (cut > whole.find(",", whole.find("Bedroom"))) expected["Bedroom"] = 1;
        if (cut > whole.find("}")) expected["Living"] = 12;
        Outcome out = readBroken(text);
        EXPECT_EQ(out.kept, expected);
        // This is true once the closing brace is in, so a file that lacks only its final newline
        // still counts as whole.
        if (expected == all) {
            EXPECT_EQ(out.aside, "") << "a whole file is not touched";
            EXPECT_EQ(out.onDisk, text);
        } else {
            EXPECT_EQ(out.aside, text) << "the bad file is kept";
            // A cleaned file is written exactly when at least one pair was kept.
            EXPECT_EQ(out.onDisk.empty(), expected.empty());
        }
    }
}

TEST(Settings, AFailedSaveNamesTheFileAndTheRealCauseAndKeepsTheOldFile) {
    TempDir dir;
    // A folder that is really a file cannot take the temporary file, whoever runs the test.
    writeFile(dir.path / "blocked", "a file, not a folder");
    auto file = (dir.path / "blocked" / "settings.json").string();
    std::vector<std::string> logged;
    Settings s(file, [&](const std::string& line) { logged.push_back(line); });
    s.setInt("Bedroom", 1);
    EXPECT_EQ(s.getInt("Bedroom"), 1) << "kept in memory for the session";
    // One failed save gives one line, and loading from the path that cannot exist logged nothing
    // before it.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("could not save " + file + ": creating " + file + ".tmp: Not a directory"),
              std::string::npos)
        << logged[0];
    EXPECT_EQ(readFile(dir.path / "blocked"), "a file, not a folder");
}

TEST(Settings, AReadOnlyFolderKeepsTheFileAsItIs) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    TempDir dir;
    auto file = dir.path / "settings.json";
    // The out-of-range value matters: loading wants to copy this file aside and rewrite it, so the
    // load as well as the save runs into the folder's permissions.
    const std::string text = R"({"Bedroom": 1, "BGSound": 4294967300})";
    writeFile(file, text);
    // Read and execute allow files to be opened and read, but none to be created, renamed or
    // removed here. Until the permissions are back, use EXPECT and not ASSERT: an early return
    // would leave a folder that TempDir cannot empty.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<std::string> logged;
    {
        Settings s(file.string(), [&](const std::string& line) { logged.push_back(line); });
        EXPECT_EQ(s.all(), (Values{{"Bedroom", 1}}));
        s.setInt("Living", 2);
        EXPECT_EQ(s.getInt("Living"), 2);
    }
    fs::permissions(dir.path, fs::perms::owner_all);
    EXPECT_EQ(readFile(file), text) << "nothing on disk changed";
    EXPECT_NE(joined(logged).find("Permission denied"), std::string::npos) << joined(logged);
}

TEST(Settings, AFolderIsNeverTakenForTheFile) {
    TempDir dir;
    EXPECT_NE(Settings::pathProblem(dir.path.string()), "");
    EXPECT_EQ(Settings::pathProblem((dir.path / "settings.json").string()), "");
    writeFile(dir.path / "inside", "kept");
    // Both loading and saving get a folder as their path here. Neither may move it aside or
    // replace it, and the file inside shows that its contents survive.
    Settings s(dir.path.string());
    s.setInt("Bedroom", 1);
    EXPECT_TRUE(fs::is_directory(dir.path));
    EXPECT_EQ(readFile(dir.path / "inside"), "kept");
    EXPECT_FALSE(fs::exists(dir.path.string() + ".corrupt"));
}

// A save killed at any moment leaves the old file or the new one, both whole.
TEST(Settings, KillsDuringSavesLeaveAWholeFile) {
    TempDir dir;
    auto file = (dir.path / "settings.json").string();
    writeFile(file, R"({"Bedroom": 1, "n": 0})");
    // The fixed seed repeats the same waits on each run, though where in a save a kill lands still
    // varies.
    std::mt19937 random(12345);
    int lastSeen = 0;
    for (int kill = 0; kill < 200; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child stays in its loop until it is killed, so it never returns into the test or
        // runs TempDir's destructor.
        if (child == 0) {
            Settings s(file);
            // Counting goes on from the number on disk, so n climbs across all the children and a
            // fall would mean that an older file came back.
            for (int i = s.getInt("n") + 1;; ++i) s.setInt("n", i);
        }
        ::usleep(std::uniform_int_distribution<int>(200, 12000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for, so nothing writes any more. With exceptions off, broken
        // JSON gives a discarded value, which fails is_object() below.
        auto doc = nlohmann::json::parse(readFile(file), nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "after kill " << kill << ": " << readFile(file);
        ASSERT_EQ(doc.value("Bedroom", 0), 1) << readFile(file);
        ASSERT_TRUE(doc["n"].is_number_integer()) << readFile(file);
        // Equal is allowed, because a child can be killed before its first save is complete.
        EXPECT_GE(doc["n"].get<int>(), lastSeen) << "never an older file than before";
        lastSeen = doc["n"].get<int>();
    }
    std::vector<std::string> logged;
    Settings after(file, [&](const std::string& line) { logged.push_back(line); });
    EXPECT_EQ(after.getInt("Bedroom"), 1);
    EXPECT_FALSE(fs::exists(file + ".tmp")) << "a temporary file left by a kill goes at the next start";
    EXPECT_FALSE(fs::exists(file + ".corrupt"));
    EXPECT_GT(lastSeen, 0) << "the saves did run between kills";
}

TEST(Settings, AStaleTemporaryFileDoesNotHideTheRealOne) {
    // A crash between writing the temporary file and renaming it leaves both behind.
    TempDir dir;
    // The real file is whole and the temporary one is cut short; the load must take the first, and
    // the next save must work although the temporary name is taken.
    auto file = dir.path / "settings.json";
    writeFile(file, R"({"Bedroom": 1})");
    writeFile(dir.path / "settings.json.tmp", R"({"Bed)");
    Settings s(file.string());
    EXPECT_EQ(s.getInt("Bedroom"), 1);
    s.setInt("Living", 2);
    Settings again(file.string());
    EXPECT_EQ(again.getInt("Bedroom"), 1);
    EXPECT_EQ(again.getInt("Living"), 2);
}

TEST(Settings, AFullDiskLeavesNoEmptyCopyAside) {
    TempDir dir;
    auto file = (dir.path / "settings.json").string();
    // A bad file longer than the size limit below: its copy aside fails part way, as on a full disk.
    const std::string text = R"({"Bedroom": 1, "Bath": "three", "Pad": ")" + std::string(3000, 'x') + "\"}";
    writeFile(file, text);
    // The size limit applies to a whole process, and a lowered hard limit cannot normally be
    // raised again, so it is set in a child.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // 1024 bytes is less than the 3000 of padding, so the copy fails midway. With SIGXFSZ
        // ignored the write returns an error instead of ending the child.
        struct rlimit limit {1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::string> logged;
        Settings s(file, [&](const std::string& line) { logged.push_back(line); });
        // The result travels as the exit status, since a failed EXPECT in the child would not
        // reach the parent. _exit skips the destructors, or TempDir would delete the folder that
        // the parent still has to check.
        const bool told = joined(logged).find("could not be copied aside") != std::string::npos;
        ::_exit(s.getInt("Bedroom") == 1 && told ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the good key read and the failed copy logged";
    EXPECT_FALSE(fs::exists(file + ".corrupt")) << "no empty or half copy";
    // The cleaned file would be small enough to fit under the limit, so this shows that the
    // rewrite is held back because the copy failed, not because of its own size.
    EXPECT_EQ(readFile(file), text) << "without a copy the original stays as it is";
}

TEST(Settings, ALinkIsWrittenThroughToTheFileItNames) {
    TempDir dir;
    fs::create_directories(dir.path / "real");
    const auto real = dir.path / "real" / "settings.json", link = dir.path / "settings.json";
    writeFile(real, R"({"Bedroom": 1})");
    // The target is relative, so it has to be resolved from the link's folder and not from the
    // current directory.
    fs::create_symlink(fs::path("real") / "settings.json", link);
    {
        // A rename onto the link's own name would replace the link with a plain file and leave the
        // real one out of date.
        Settings s(link.string());
        s.setInt("Bath", 3);
    }
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(Settings(real.string()).all(), (Values{{"Bedroom", 1}, {"Bath", 3}}));
    EXPECT_FALSE(fs::exists(dir.path / "settings.json.tmp"));

    // A file with nothing to keep is moved aside beside its target, and the link still leads to the next one.
    writeFile(real, "not json");
    {
        Settings s(link.string());
        s.setInt("Bath", 4);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(dir.path / "real" / "settings.json.corrupt"), "not json");
    // Bedroom is gone because the unreadable text replaced it, so only the value set after the
    // move remains.
    EXPECT_EQ(Settings(real.string()).all(), (Values{{"Bath", 4}}));
}
