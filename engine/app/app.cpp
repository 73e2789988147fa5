// The program. Set-up order matters: the input script is parsed first (a bad line costs
// nothing), then the world gets its log file, the game's types, the content folder, the scene
// list, the settings (logging into the world's log) and its seed, lets the game prepare for its
// own options (AppConfig::prepareWorld), and loads the first scene.
//
// The run: headless, frames of exactly 1/60 s (or --hz, evened or not by --jitter) as fast as the machine allows, no window and no
// audio device; in a window, real frame times, at most one frame per refresh of the display
// (FramePacer waits out the rest when vsync is not honoured), no stepping while the window is
// paused and no drawing while it is hidden. Before
// each frame the script player pushes that frame's pointer actions. The run ends after
// --seconds of frame time, when the script ends (plus one frame) if there is no --seconds,
// after 10 s headless with neither, or when the game quits or the window closes. A scene file
// that fails its checks stops the run with exit 2 (the world has logged it) at the start and at
// any load headless; in a window a later load that fails leaves the game where it was. A
// script that the game quits in the middle of fails with exit 3, naming its first unplayed line.
#include "engine/core/files.h"
#include "engine/core/numbers.h"
#include "engine/app/app.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "engine/app/frame_pacer.h"
#include "engine/app/page.h"
#include "engine/app/script.h"
#include "engine/app/window.h"
#include "engine/audio/audio.h"
#include "engine/net/web.h"
#include "engine/scene/snapshot.h"
#include "engine/scene/world.h"
#include "engine/render/renderer.h"
#include "engine/scene/dump.h"
#include "engine/scene/loader.h"
#include "engine/core/platform.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace eng {
namespace {

constexpr double kMinHz = 1, kMaxHz = 1000;
constexpr double kDefaultHeadlessSeconds = 10;
constexpr Uint32 kHiddenPollMs = 50;  // how often a hidden window looks for its return
constexpr Uint32 kPausedPollMs = 16;

const char* const kUsage =
    "usage: tidyhouse [--headless] [--seconds S] [--scene NAME] [--prefs FILE] [--content DIR]\n"
    "                 [--play FILE] [--dump FILE] [--screenshot FILE] [--seed N] [--log FILE] [--web]\n"
    "                 [--ads FILE] [--hz N] [--jitter F] [--help]";

const char* const kHelp =
    "Plays Tidy House in a window, or without one for tests and tools.\n"
    "\n"
    "  --headless         no window and no sound device; frames of 1/60 s as fast as possible,\n"
    "                     the same run every time for a seed\n"
    "  --hz N             headless frames of 1/N s (1 to 1000; default 60)\n"
    "  --jitter F         headless frames of random length within +-F of 1/N (0 to 0.9),\n"
    "                     drawn from the seed\n"
    "  --seconds S        stop after S seconds of play, at most 86400 (headless without --seconds\n"
    "                     or --play: 10)\n"
    "  --scene NAME       start in this scene (default: the first of content/scenes/scenes.json)\n"
    "  --prefs FILE       the settings file (default: settings.json in the per-user data folder)\n"
    "  --content DIR      the content folder\n"
    "  --play FILE        play an input script; without --seconds the run ends with the script\n"
    "  --dump FILE        at exit, write the state as JSON\n"
    "  --screenshot FILE  at exit, write what the screen shows as PNG\n"
    "  --seed N           seed the random numbers (default: 1 headless, random in a window)\n"
    "  --log FILE         copy the debug log to FILE\n"
    "  --web              headless, make web requests too (otherwise they fail at once)\n"
    "  --ads FILE         how the local test ad networks answer (JSON; see docs/ads.md)\n"
    "  --help             this text\n"
    "\n"
    "Exit codes: 0 done; 1 the window or an output file failed; 2 bad command line, settings\n"
    "path, scene list or scene file; 3 the input script is missing, bad, failed or not played\n"
    "to its end.\n";


// Headless runs stay off the network unless asked (--web), so they are the same every time; an
// address to open goes to the system's browser in a window and to the log headless.
void setUpWeb(World& world, const AppOptions& options) {
    Web& web = world.web();
    web.setOnline(!options.headless || options.web);
    if (options.headless) {
        web.setOpener([&world](const std::string& address) { world.log().line("open address " + address); });
    } else {
        web.setOpener([&world](const std::string& address) {
            if (SDL_OpenURL(address.c_str()) != 0)
                world.log().line("address " + address + " would not open: " + SDL_GetError());
        });
    }
}

std::string defaultPrefsFile() {
    char* folder = SDL_GetPrefPath("TidyHouse", "TidyHouse");
    if (!folder) return "";
    std::string path = std::string(folder) + "settings.json";
    SDL_free(folder);
    return path;
}

// When the run stops on its own (the window closing and the game quitting aside).
struct RunLimit {
    std::optional<double> seconds;  // of frame time
    bool untilScriptEnds = false;
};

RunLimit limitFor(const AppOptions& options) {
    RunLimit limit;
    limit.seconds = options.seconds;
    if (!options.seconds && !options.playFile.empty()) limit.untilScriptEnds = true;
    if (!options.seconds && options.playFile.empty() && options.headless) limit.seconds = kDefaultHeadlessSeconds;
    return limit;
}

enum class FrameOutcome { Go, Stop, Quit, ScriptFailed, SceneFailed };

// What the loop does around one world step, the same headless and in a window.
class Runner {
public:
    Runner(World& world, std::optional<ScriptPlayer>& player, RunLimit limit)
        : world_(world), player_(player), limit_(limit) {}

    FrameOutcome frame(float seconds) {
        if (world_.quitRequested()) return FrameOutcome::Quit;
        if (stopAfterThisFrame_) return FrameOutcome::Stop;
        if (limit_.seconds && playedSeconds_ + seconds * 0.5 > *limit_.seconds) return FrameOutcome::Stop;
        if (player_) {
            // The finger keeps the game's clock: a long frame (a load, a hitch in a window) gives
            // the game at most Time::kMaxDeltaTime, and a script that counted the whole frame
            // would run ahead of the room it plays.
            const float gameSeconds = std::min(seconds, Time::kMaxDeltaTime);
            if (!player_->beforeFrame(world_, gameSeconds)) return FrameOutcome::ScriptFailed;
            if (limit_.untilScriptEnds && player_->finished()) stopAfterThisFrame_ = true;
        }
        world_.step(seconds);
        playedSeconds_ += seconds;
        if (!world_.fatalError().empty()) return FrameOutcome::SceneFailed;
        return FrameOutcome::Go;
    }

private:
    World& world_;
    std::optional<ScriptPlayer>& player_;
    RunLimit limit_;
    double playedSeconds_ = 0;
    bool stopAfterThisFrame_ = false;
};

int exitCodeFor(FrameOutcome outcome, const std::optional<ScriptPlayer>& player) {
    switch (outcome) {
        case FrameOutcome::ScriptFailed:
            std::fprintf(stderr, "%s\n", player->error().c_str());
            return 3;
        case FrameOutcome::SceneFailed: return 2;  // the world has logged the message
        case FrameOutcome::Quit:
            // A script the game quit in the middle of did not pass: say where it stopped.
            if (player && player->firstUnplayedLine() != 0) {
                std::fprintf(stderr, "%s:%d: not played: the game quit before this line\n",
                             player->fileName().c_str(), player->firstUnplayedLine());
                return 3;
            }
            return 0;
        default: return 0;
    }
}

FrameOutcome runHeadless(Runner& runner, HeadlessFrames frames) {
    while (true) {
        FrameOutcome outcome = runner.frame(frames.next());
        if (outcome != FrameOutcome::Go) return outcome;
    }
}

// An output file is written to a temporary file beside it, synced and renamed over it only when
// the whole of it was written: a full disk or a folder in the way leaves no empty or half file
// (an earlier file of that name stays as it was). `write` fills the file it is given. Returns
// "" or why the file was not written.
std::string writeThroughTemporary(const std::string& path, const std::function<bool(const std::string&)>& write) {
    const std::string target = followLinks(path);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(target, ec);
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return "it is not a regular file";
    const std::string tmp = target + ".tmp";
    std::string why;
    if (!write(tmp)) why = "the write failed";
    if (why.empty()) {
        const int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) why = std::strerror(errno);
        if (fd >= 0) ::close(fd);
    }
    if (why.empty() && std::filesystem::file_size(tmp, ec) == 0) why = "nothing was written";
    if (why.empty() && std::rename(tmp.c_str(), target.c_str()) != 0) why = std::strerror(errno);
    if (!why.empty()) std::filesystem::remove(tmp, ec);
    return why;
}

// A PNG writer may not notice a write that failed on the way (a full disk): a whole PNG ends with
// its IEND chunk.
bool isWholePng(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() < 12) return false;
    static const char kEnd[] = "IEND\xae\x42\x60\x82";
    char tail[8];
    in.seekg(-8, std::ios::end);
    return in.read(tail, 8) && std::equal(tail, tail + 8, kEnd);
}

// Writes the screenshot and the dump; returns 1 if one of them could not be written.
int writeOutputs(World& world, const AppOptions& options, Renderer* windowRenderer) {
    int code = 0;
    if (!options.screenshotFile.empty()) {
        std::unique_ptr<Renderer> software;
        Renderer* renderer = windowRenderer;
        if (!renderer) {
            software = Renderer::createSoftware(world.screen().width, world.screen().height);
            renderer = software.get();
        }
        if (renderer) renderer->draw(world);
        const std::string why = writeThroughTemporary(options.screenshotFile, [&](const std::string& file) {
            return renderer && renderer->saveScreenshot(world, file) && isWholePng(file);
        });
        if (!why.empty()) {
            std::fprintf(stderr, "tidyhouse: cannot write the screenshot to %s: %s\n", options.screenshotFile.c_str(),
                         why.c_str());
            code = 1;
        }
    }
    if (!options.dumpFile.empty()) {
        std::string error;
        const std::string why = writeThroughTemporary(
            options.dumpFile, [&](const std::string& file) { return writeStateDump(world, file, error); });
        if (!why.empty()) {
            std::fprintf(stderr, "tidyhouse: cannot write the state dump to %s: %s\n", options.dumpFile.c_str(), why.c_str());
            code = 1;
        }
    }
    return code;
}

using Clock = std::chrono::steady_clock;

long millisecondsSince(Clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Everything a run keeps until it ends.
struct Session {
    std::optional<ScriptPlayer> player;
    World world;
    std::optional<Runner> runner;
};

// The run in a window, one pass of the loop per displayed frame (the browser calls step() from
// its own frame callback, so nothing here may wait for long).
class WindowLoop {
public:
    WindowLoop(std::unique_ptr<Session> session, AppOptions options, Clock::time_point started)
        : session_(std::move(session)), options_(std::move(options)), started_(started) {}

    bool open(const std::string& title) {
        World& world = session_->world;
        if (!window_.open(world, title)) return false;  // open() has said why
        // A child in front of a window is better served by staying where they are than by a
        // crash: a later scene that fails its checks is logged and the game stays in the current one.
        world.setInvalidSceneStops(false);
        world.audio().openDevice();
        frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
        origin_ = last_ = SDL_GetPerformanceCounter();
        pacer_.emplace(window_.refreshRate());
        return true;
    }

    // One frame; false once the run is over.
    bool step() {
        World& world = session_->world;
        if (!window_.pump(world)) return false;
        Uint64 now = SDL_GetPerformanceCounter();
        float seconds = static_cast<float>(static_cast<double>(now - last_) / frequency_);
        last_ = now;
        // The music and the tool sounds wait with the game while it is minimised or unfocused.
        if (window_.paused() != soundPaused_) {
            soundPaused_ = window_.paused();
            world.audio().setPaused(soundPaused_);
        }
        if (!window_.visible()) {
            pause(kHiddenPollMs);  // nothing to draw until the window comes back
            return true;
        }
        if (window_.paused()) {
            // The picture does not change; draw it again only when the system asks.
            if (window_.takeRedrawRequest()) {
                window_.renderer().draw(world);
                window_.present();
            }
            pause(kPausedPollMs);
            return true;
        }
        outcome_ = session_->runner->frame(seconds);
        window_.renderer().draw(world);
        Uint64 presenting = SDL_GetPerformanceCounter();
        window_.present();
        double presentSeconds = secondsSince(presenting);
        ++framesDrawn_;
        if (framesDrawn_ == 1)
            world.log().line("window: first frame shown " + std::to_string(millisecondsSince(started_)) +
                             " ms after start");
        double wait = pacer_->afterPresent(presentSeconds, secondsSince(origin_));
        if (wait >= 0.0005) pause(static_cast<Uint32>(std::lround(wait * 1000)));
        return outcome_ == FrameOutcome::Go;
    }

    // The closing log line and the outputs; the exit code.
    int finish() {
        World& world = session_->world;
        char summary[200];
        std::snprintf(summary, sizeof summary, "window: %ld frames drawn in %.1f s, presents of %.1f ms (%s)",
                      framesDrawn_, secondsSince(origin_), pacer_->presentAverage() * 1000,
                      pacer_->vsyncInEffect() ? "paced by vsync" : "paced by waiting");
        world.log().line(summary);
        int code = exitCodeFor(outcome_, session_->player);
        int outputs = writeOutputs(world, options_, &window_.renderer());
        keepCurrentScene(world);  // the window closed: a room left open continues next time
        return code ? code : outputs;
    }

private:
    double secondsSince(Uint64 from) const {
        return static_cast<double>(SDL_GetPerformanceCounter() - from) / frequency_;
    }
    // The browser paces the frames itself and must not be kept waiting.
    static void pause(Uint32 milliseconds) {
        if constexpr (!kInBrowser) SDL_Delay(milliseconds);
    }

    std::unique_ptr<Session> session_;
    AppOptions options_;
    Clock::time_point started_;
    Window window_;
    std::optional<FramePacer> pacer_;
    FrameOutcome outcome_ = FrameOutcome::Go;
    double frequency_ = 1;
    Uint64 origin_ = 0;
    Uint64 last_ = 0;
    bool soundPaused_ = false;
    long framesDrawn_ = 0;
};

// `started`: when the program began, for the first-frame log line.
int run(const AppOptions& options, const AppConfig& config, Clock::time_point started) {
    // Kept on the heap: in the browser the frames go on after this function has returned.
    auto session = std::make_unique<Session>();
    if (!options.playFile.empty()) {
        ParsedScript script = readScript(options.playFile);
        if (!script.error.empty()) {
            std::fprintf(stderr, "%s\n", script.error.c_str());
            return 3;
        }
        session->player.emplace(std::move(script.commands), options.playFile);
    }

    World& world = session->world;
    if (!options.logFile.empty() && !world.log().openFile(options.logFile)) {
        std::fprintf(stderr, "tidyhouse: cannot write the log file %s\n%s\n", options.logFile.c_str(), kUsage);
        return 2;
    }
    if (config.registerTypes) config.registerTypes(world.types());
    world.setContentDir(options.contentDir.empty() ? config.contentDir : options.contentDir);

    std::vector<std::string> scenes;
    std::string error;
    if (!readSceneList(world.contentDir(), scenes, error)) {
        std::fprintf(stderr, "tidyhouse: %s\n", error.c_str());
        return 2;
    }
    world.setSceneList(scenes);
    std::unique_ptr<SceneSource> sceneSource = std::make_unique<SceneLoader>();
    if constexpr (kInBrowser) {
        sceneSource = sceneFilesFromThePage(world, std::move(sceneSource));
        soundsFromThePage(world);
    }
    world.setSceneSource(std::move(sceneSource));

    std::string prefs = options.prefsFile.empty() ? defaultPrefsFile() : options.prefsFile;
    if (prefs.empty()) {
        world.log().line("settings: no per-user data folder; settings last only this run");
    } else if (std::string problem = Settings::pathProblem(prefs); !problem.empty()) {
        // Never rename or write over something that is not ours: say so and stop.
        std::fprintf(stderr, "tidyhouse: the settings file %s %s\n", prefs.c_str(), problem.c_str());
        return 2;
    } else {
        world.setSettings(Settings(prefs, [&world](const std::string& line) { world.log().line(line); }));
    }

    const std::uint64_t seed = options.seed ? *options.seed : options.headless ? 1 : std::random_device{}();
    world.random().reseed(seed);
    setUpWeb(world, options);

    if (config.prepareWorld && !config.prepareWorld(world, options, error)) {
        std::fprintf(stderr, "tidyhouse: %s\n", error.c_str());
        return 2;
    }

    std::string first = options.scene.empty() ? scenes.front() : options.scene;
    if (!world.loadSceneNow(first)) {
        // The world has logged why: not found, or the file's problems.
        if (world.fatalError().empty())
            std::fprintf(stderr, "tidyhouse: cannot start in scene \"%s\"\n", first.c_str());
        return 2;
    }

    session->runner.emplace(world, session->player, limitFor(options));
    if (options.headless) {
        HeadlessFrames frames(options.hz, options.jitter, seed);
        int code = exitCodeFor(runHeadless(*session->runner, frames), session->player);
        int outputs = writeOutputs(world, options, nullptr);
        keepCurrentScene(world);
        return code ? code : outputs;
    }

    auto loop = std::make_shared<WindowLoop>(std::move(session), options, started);
    if (!loop->open(config.title)) {
        // open() has logged why; say what it means for the run and what works without a screen.
        std::fprintf(stderr, "tidyhouse: the window could not open; --headless runs without one\n");
        return 1;
    }
    if constexpr (kInBrowser) answerThePage(world);
    return runFrames([loop] { return loop->step(); }, [loop] { return loop->finish(); });
}

bool parseSeconds(const std::string& text, double& out) {
    return parseDecimal(text, out) && out > 0 && out <= ScriptPlayer::kMaxSeconds;
}

bool parseSeed(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseHz(const std::string& text, double& out) {
    return parseDecimal(text, out) && out >= kMinHz && out <= kMaxHz;
}

bool parseJitter(const std::string& text, double& out) {
    return parseDecimal(text, out) && out >= 0 && out <= HeadlessFrames::kMaxJitter;
}

}  // namespace

HeadlessFrames::HeadlessFrames(double hz, double jitter, std::uint64_t seed)
    : period_(static_cast<float>(1 / hz)), jitter_(static_cast<float>(jitter)), random_(seed) {}

float HeadlessFrames::next() {
    if (jitter_ <= 0) return period_;
    return period_ * (1 + random_.range(-jitter_, jitter_));
}

bool parseCommandLine(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
    bool framesGiven = false;  // a window's frames are the display's to set
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") { options.help = true; continue; }
        if (arg == "--headless") { options.headless = true; continue; }
        if (arg == "--web") { options.web = true; continue; }

        std::string* text = nullptr;
        if (arg == "--scene") text = &options.scene;
        else if (arg == "--prefs") text = &options.prefsFile;
        else if (arg == "--content") text = &options.contentDir;
        else if (arg == "--play") text = &options.playFile;
        else if (arg == "--dump") text = &options.dumpFile;
        else if (arg == "--screenshot") text = &options.screenshotFile;
        else if (arg == "--log") text = &options.logFile;
        else if (arg == "--ads") text = &options.adsFile;
        else if (arg != "--seconds" && arg != "--seed" && arg != "--hz" && arg != "--jitter") {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (arg == "--hz" || arg == "--jitter") framesGiven = true;
        if (text) {
            *text = value;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!parseSeconds(value, s)) {
                error = "--seconds needs a number of seconds above 0 and at most " +
                        std::to_string(static_cast<int>(ScriptPlayer::kMaxSeconds)) + ", not \"" + value + "\"";
                return false;
            }
            options.seconds = s;
        } else if (arg == "--hz") {
            if (!parseHz(value, options.hz)) {
                error = "--hz needs a number of frames a second from 1 to 1000, not \"" + value + "\"";
                return false;
            }
        } else if (arg == "--jitter") {
            if (!parseJitter(value, options.jitter)) {
                error = "--jitter needs a part of a frame from 0 to 0.9, not \"" + value + "\"";
                return false;
            }
        } else {
            std::uint64_t seed = 0;
            if (!parseSeed(value, seed)) {
                error = "--seed needs a whole number 0 or more, not \"" + value + "\"";
                return false;
            }
            options.seed = seed;
        }
    }
    if (framesGiven && !options.headless) {
        error = "--hz and --jitter set the frames of a headless run: add --headless";
        return false;
    }
    return true;
}

int runApp(int argc, char** argv, const AppConfig& config) {
    const auto started = std::chrono::steady_clock::now();
#if defined(__GLIBC__)
    // Pictures are large and come and go with the scenes. A fixed threshold gives each one
    // memory of its own, handed back when it is freed; glibc's moving one soon puts them in
    // heaps that keep what they once held.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    AppOptions options;
    std::string error;
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    if (!parseCommandLine(args, options, error)) {
        std::fprintf(stderr, "tidyhouse: %s\n%s\n", error.c_str(), kUsage);
        return 2;
    }
    if (options.help) {
        std::printf("%s\n\n%s", kUsage, kHelp);
        return 0;
    }
    try {
        return run(options, config, started);
    } catch (const std::exception& e) {
        // Nothing should throw this far; if something does, stop with a message, not a crash.
        std::fprintf(stderr, "tidyhouse: stopped by an unexpected error: %s\n", e.what());
        return 1;
    }
}

}  // namespace eng
