// The kitchen: its scene loaded with every texture decoded, and its walkthrough played
// headless through the real input path, timing each frame's update (logic, physics, tweens,
// particles, animation). Targets: load at most 30 ms; a frame's update at most 1 ms median;
// the walkthrough at least 500 times faster than real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/core/files.h"
#include "engine/scene/world.h"
#include "engine/render/renderer.h"
#include "engine/scene/loader.h"
#include "game/register.h"

namespace {

const std::string kContent = TH_CONTENT_DIR;

void prepare(eng::World& world) {
    world.log().setEcho(false);
    world.setContentDir(kContent);
    game::registerGameTypes(world.types());
    std::vector<std::string> scenes;
    std::string error;
    eng::readSceneList(kContent, scenes, error);
    world.setSceneList(scenes);
    world.setSceneSource(std::make_unique<eng::SceneLoader>());
}

void BM_KitchenLoadWithTextures(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>();
        prepare(*world);
        auto renderer = eng::Renderer::createSoftware(world->screen().width, world->screen().height);
        state.ResumeTiming();
        if (!world->loadSceneNow("Kitchen")) state.SkipWithError(world->fatalError().c_str());
        renderer->draw(*world);  // decodes every texture the first screen shows
        state.PauseTiming();
        renderer.reset();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KitchenLoadWithTextures)->Unit(benchmark::kMillisecond);

void BM_KitchenWalkthrough(benchmark::State& state) {
    std::string text;
    const std::string file = kContent + "/walkthroughs/kitchen.play";
    if (!eng::readTextFile(file, text)) {
        state.SkipWithError("no kitchen walkthrough");
        return;
    }
    for (auto _ : state) {
        eng::World world;
        prepare(world);
        world.loadSceneNow("Kitchen");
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
        std::sort(frames.begin(), frames.end());
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["update_median_us"] = frames.empty() ? 0 : frames[frames.size() / 2];
        state.counters["update_p99_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
        state.counters["x_real_time"] = wall > 0 ? world.time().time / wall : 0;
        if (!player.error().empty()) state.SkipWithError(player.error().c_str());
    }
}
BENCHMARK(BM_KitchenWalkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
