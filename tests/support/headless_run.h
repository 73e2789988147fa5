// Runs the built program headless from a test, the way a player's walkthrough would run:
// a fresh folder for the settings file and the dump, the exit code, and both read back.
#pragma once
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace test {

namespace fs = std::filesystem;

inline fs::path repoRoot() { return fs::path(TH_TEST_DATA).parent_path().parent_path(); }
inline fs::path contentDir() { return repoRoot() / "content"; }

struct HeadlessRun {
    int code = -1;
    std::string command;
    nlohmann::json dump;      // the state dump at exit (discarded when unreadable)
    nlohmann::json settings;  // the settings file at exit
};

inline nlohmann::json readJsonFile(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// A folder of its own for one test's runs. Tests run in parallel processes, and some run several
// programs at once: the process id and a count keep their folders apart.
inline fs::path freshRunFolder() {
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    static std::atomic<int> runs{0};
    const fs::path dir = fs::temp_directory_path() / ("tidyhouse-run-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(runs++) + "-" + std::to_string(stamp));
    fs::create_directories(dir);
    return dir;
}

// Plays `script` in `program` with the settings file (and whatever else the game keeps beside
// it) in `dir`, which is left as it is: a second run there is the same player opening the game
// again.
inline HeadlessRun playProgramInFolder(const std::string& program, const fs::path& dir, const fs::path& content,
                                       const fs::path& script, const std::string& extra = "") {
    HeadlessRun run;
    // Appended piece by piece: one long chain of + trips a false -Wrestrict in GCC 12 at -O3.
    auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
    run.command = quoted(program);
    run.command += " --headless --content " + quoted(content.string());
    run.command += " --prefs " + quoted((dir / "settings.json").string());
    run.command += " --play " + quoted(script.string());
    run.command += " --dump " + quoted((dir / "dump.json").string());
    run.command += " " + extra;
    int status = std::system(run.command.c_str());
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.dump = readJsonFile(dir / "dump.json");
    run.settings = readJsonFile(dir / "settings.json");
    return run;
}

// Plays `script` on `content` headless in `program` with a fresh settings file (holding
// `settings` when given, e.g. the progress of a player who has finished the kitchen); `extra` is
// appended to the command line (for example "--scene Kitchen").
inline HeadlessRun playHeadlessIn(const std::string& program, const fs::path& content, const fs::path& script,
                                  const std::string& extra = "", const nlohmann::json& settings = nullptr) {
    const fs::path dir = freshRunFolder();
    if (!settings.is_null()) std::ofstream(dir / "settings.json") << settings.dump();
    HeadlessRun run = playProgramInFolder(program, dir, content, script, extra);
    fs::remove_all(dir);
    return run;
}

// The same in the game's own program.
inline HeadlessRun playHeadless(const fs::path& content, const fs::path& script, const std::string& extra = "",
                                const nlohmann::json& settings = nullptr) {
    return playHeadlessIn(TH_BINARY, content, script, extra, settings);
}

}  // namespace test
