// What the rooms' benchmarks share: a world set up like the program's, a scene loaded with the
// textures of its first screen, a walkthrough played headless through the real input path
// with each frame's update timed, and the same walkthrough as a whole headless process.
#pragma once
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/core/files.h"
#include "engine/render/renderer.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "game/register.h"

namespace bench {

inline const std::string kContent = TH_CONTENT_DIR;

inline void prepare(eng::World& world) {
    world.log().setEcho(false);
    world.setContentDir(kContent);
    game::registerGameTypes(world.types());
    std::vector<std::string> scenes;
    std::string error;
    eng::readSceneList(kContent, scenes, error);
    world.setSceneList(scenes);
    world.setSceneSource(std::make_unique<eng::SceneLoader>());
}

// Frame times in microseconds: their count, median and 99th percentile as counters.
inline void reportFrames(benchmark::State& state, std::vector<double>& frames) {
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["update_median_us"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["update_p99_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
}

// One timed iteration: the scene loaded, then its first screen drawn (which decodes every
// texture it shows).
inline void loadWithTextures(benchmark::State& state, const std::string& scene) {
    state.PauseTiming();
    auto world = std::make_unique<eng::World>();
    prepare(*world);
    auto renderer = eng::Renderer::createSoftware(world->screen().width, world->screen().height);
    state.ResumeTiming();
    if (!world->loadSceneNow(scene)) state.SkipWithError(world->fatalError().c_str());
    renderer->draw(*world);
    state.PauseTiming();
    renderer.reset();
    world.reset();
    state.ResumeTiming();
}

// Plays content/walkthroughs/<walkthrough> on `scene` once per iteration: frame times and how
// many times faster than real time it ran.
inline void playWalkthrough(benchmark::State& state, const std::string& scene, const std::string& walkthrough) {
    std::string text;
    const std::string file = kContent + "/walkthroughs/" + walkthrough;
    if (!eng::readTextFile(file, text)) {
        state.SkipWithError(("no walkthrough " + file).c_str());
        return;
    }
    for (auto _ : state) {
        eng::World world;
        prepare(world);
        world.loadSceneNow(scene);
        eng::ParsedScript script = eng::parseScript(text, file);
        eng::ScriptPlayer player(script.commands, file);
        std::vector<double> frames;
        frames.reserve(20000);
        const float dt = 1 / 60.f;
        auto started = std::chrono::steady_clock::now();
        while (!player.finished() && player.beforeFrame(world, dt)) {
            auto before = std::chrono::steady_clock::now();
            world.step(dt);
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count());
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        reportFrames(state, frames);
        state.counters["x_real_time"] = wall > 0 ? world.time().time / wall : 0;
        if (!player.error().empty()) state.SkipWithError(player.error().c_str());
    }
}

// The program beside the benchmark run headless on content/walkthroughs/<walkthrough>, from
// start to exit, once per iteration; x_real_time is the walkthrough's game time (from the dump)
// over the process's wall time.
inline void playWalkthroughProcess(benchmark::State& state, const std::string& scene, const std::string& walkthrough) {
    namespace fs = std::filesystem;
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "tidyhouse";
    const fs::path prefs = fs::temp_directory_path() / ("th_bench_prefs_" + scene + ".json");
    const fs::path dump = fs::temp_directory_path() / ("th_bench_dump_" + scene + ".json");
    const std::string command = "\"" + program.string() + "\" --headless --scene " + scene + " --content \"" + kContent +
                                "\" --play \"" + kContent + "/walkthroughs/" + walkthrough + "\" --prefs \"" +
                                prefs.string() + "\" --dump \"" + dump.string() + "\" > /dev/null 2>&1";
    double gameSeconds = 0;
    for (auto _ : state) {
        fs::remove(prefs);
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("the headless run failed: " + command).c_str());
            break;
        }
        state.PauseTiming();
        std::string text;
        eng::readTextFile(dump.string(), text);
        gameSeconds = nlohmann::json::parse(text, nullptr, false).value("time", 0.0);
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = gameSeconds;
    state.counters["x_real_time"] =
        benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    fs::remove(prefs);
    fs::remove(dump);
}

}  // namespace bench
