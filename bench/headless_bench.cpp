// A headless run of an empty scene for 600 s of game time (36,000 frames of 1/60 s). Target:
// at least 5,000 times faster than real time, i.e. at most 120 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/world.h"
#include "engine/scene/loader.h"

namespace {

namespace fs = std::filesystem;

void BM_HeadlessEmptySceneTenMinutes(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / "th_headless_bench";
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Empty.json") << R"({"objects": []})";
    const int frames = 600 * 60;
    for (auto _ : state) {
        eng::World world;
        world.log().setEcho(false);
        world.setContentDir(dir.string());
        world.setSceneList({"Empty"});
        world.setSceneSource(std::make_unique<eng::SceneLoader>());
        world.loadSceneNow("Empty");
        for (int i = 0; i < frames; ++i) world.step(1.0f / 60.0f);
        benchmark::DoNotOptimize(world.time().time);
    }
    state.counters["frames"] = frames;
    fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessEmptySceneTenMinutes)->Unit(benchmark::kMillisecond);

}  // namespace
