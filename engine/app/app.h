// The program: reads the command line, sets up a world (types, content, settings, scenes) and
// runs it, in a window or headless, then writes what was asked for at exit.
//
//   tidyhouse [--headless] [--seconds S] [--scene NAME] [--prefs FILE] [--content DIR]
//             [--play FILE] [--dump FILE] [--screenshot FILE] [--seed N] [--log FILE] [--web] [--help]
//
// Exit codes: 0 done; 1 the window or an output file failed; 2 bad command line, scene list or
// scene file; 3 the input script is bad or failed.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class TypeRegistry;

struct AppConfig {
    std::string title = "Tidy House";
    std::string contentDir;                              // used unless --content is given
    std::function<void(TypeRegistry&)> registerTypes;    // the game's component types
};

struct AppOptions {
    bool help = false;
    bool headless = false;
    bool web = false;        // headless runs make web requests only when asked
    std::optional<double> seconds;
    std::string scene;       // empty: the scene list's first
    std::string prefsFile;   // empty: the per-user data folder
    std::string contentDir;  // empty: AppConfig::contentDir
    std::string playFile;
    std::string dumpFile;
    std::string screenshotFile;
    std::optional<std::uint64_t> seed;
    std::string logFile;
};

// False with a message for an unknown option, a missing value or a bad number.
bool parseCommandLine(const std::vector<std::string>& args, AppOptions& options, std::string& error);

int runApp(int argc, char** argv, const AppConfig& config);

}  // namespace eng
