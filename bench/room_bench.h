// What every room's benchmarks share: a world set up as the game sets it up, a room's scene
// loaded with every texture of its first screen decoded, and a walkthrough played through the
// real input path with each frame's update timed (logic, physics, tweens, particles, animation).
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/core/files.h"
#include "engine/render/renderer.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "game/register.h"

namespace roombench {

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

inline void loadWithTextures(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>();
        prepare(*world);
        auto renderer = eng::Renderer::createSoftware(world->screen().width, world->screen().height);
        state.ResumeTiming();
        if (!world->loadSceneNow(scene)) state.SkipWithError(world->fatalError().c_str());
        renderer->draw(*world);  // decodes every texture the first screen shows
        state.PauseTiming();
        renderer.reset();
        world.reset();
        state.ResumeTiming();
    }
}

// Plays content/walkthroughs/<walkthrough> from `scene`; counters: frames, the median and 99th
// percentile of a frame's update in microseconds, and game time over wall time. With `watch`
// (an object's path), the frames while that object is active are also counted apart, as
// watched_frames and watched_median_us (a close-up, say).
inline void playWalkthrough(benchmark::State& state, const std::string& scene, const std::string& walkthrough,
                            const std::string& watch = "") {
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
        std::vector<double> frames, watched;
        frames.reserve(20000);
        const float dt = 1 / 60.f;
        auto started = std::chrono::steady_clock::now();
        while (!player.finished() && player.beforeFrame(world, dt)) {
            auto before = std::chrono::steady_clock::now();
            world.step(dt);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
            frames.push_back(us);
            if (!watch.empty())
                if (const eng::GameObject* object = world.find(watch); object && object->activeInHierarchy())
                    watched.push_back(us);
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        reportFrames(state, frames);
        if (!watch.empty()) {
            std::sort(watched.begin(), watched.end());
            state.counters["watched_frames"] = static_cast<double>(watched.size());
            state.counters["watched_median_us"] = watched.empty() ? 0 : watched[watched.size() / 2];
        }
        state.counters["x_real_time"] = wall > 0 ? world.time().time / wall : 0;
        if (!player.error().empty()) state.SkipWithError(player.error().c_str());
    }
}

}  // namespace roombench
