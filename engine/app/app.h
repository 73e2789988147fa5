// The program: reads the command line, sets up a world (types, content, settings, scenes) and
// runs it, in a window or headless, then writes what was asked for at exit.
//
//   tidyhouse [--headless] [--seconds S] [--scene NAME] [--prefs FILE] [--content DIR]
//             [--play FILE] [--dump FILE] [--screenshot FILE] [--seed N] [--log FILE] [--web]
//             [--ads FILE] [--hz N] [--jitter F] [--help]
//
// Exit codes: 0 done; 1 the window or an output file failed; 2 bad command line, settings path,
// scene list or scene file; 3 the input script is missing, bad, failed or not played to its end.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace eng {

class TypeRegistry;
class World;
struct AppOptions;

struct AppConfig {
    std::string title = "Tidy House";
    std::string contentDir;                              // used unless --content is given
    std::function<void(TypeRegistry&)> registerTypes;    // the game's component types
    // Called once the world has its types, content and settings, before the first scene
    // loads: the game sets up what its own options ask for. False (with a message) stops
    // the program with exit 2.
    std::function<bool(World&, const AppOptions&, std::string& error)> prepareWorld;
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
    std::string adsFile;     // how the local ad networks answer (read by the game)
    // Headless frames last 1/hz s, each stretched or shrunk by a random part of up to
    // `jitter` (drawn from a generator of its own, seeded like the world's).
    double hz = 60;
    double jitter = 0;
};

// The lengths of a headless run's frames: steady at 1/hz, or uneven within +-jitter of it.
class HeadlessFrames {
public:
    static constexpr double kMaxJitter = 0.9;  // a frame never shrinks to nothing

    HeadlessFrames(double hz, double jitter, std::uint64_t seed);
    float next();

private:
    float period_;
    float jitter_;
    Random random_;
};

// False with a message for an unknown option, a missing value or a bad number.
bool parseCommandLine(const std::vector<std::string>& args, AppOptions& options, std::string& error);

int runApp(int argc, char** argv, const AppConfig& config);

}  // namespace eng
