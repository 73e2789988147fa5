// The washroom: its scene loaded with every texture of its first screen decoded; its
// walkthrough played in the process through the real input path, each frame's update timed, over
// the whole room and over the frames with the toilet close-up open; and the same walkthrough as a
// whole headless process of the built program. Targets: load at most 30 ms; a frame's update at
// most 1 ms median with the close-up open; the walkthrough at least 500 times faster than real
// time as a whole process.
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

#include "bench/room_bench.h"

namespace {

namespace fs = std::filesystem;
using roombench::kContent;
const std::string kWalkthrough = kContent + "/walkthroughs/washroom.play";

double percentile(std::vector<double>& values, int p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() * static_cast<std::size_t>(p) / 100];
}

void BM_WashroomLoadWithTextures(benchmark::State& state) { roombench::loadWithTextures(state, "Bathroom"); }
BENCHMARK(BM_WashroomLoadWithTextures)->Unit(benchmark::kMillisecond);

void BM_WashroomWalkthrough(benchmark::State& state) {
    std::string text;
    if (!eng::readTextFile(kWalkthrough, text)) {
        state.SkipWithError("no washroom walkthrough");
        return;
    }
    for (auto _ : state) {
        eng::World world;
        roombench::prepare(world);
        world.loadSceneNow("Bathroom");
        eng::ParsedScript script = eng::parseScript(text, kWalkthrough);
        eng::ScriptPlayer player(script.commands, kWalkthrough);
        std::vector<double> frames, closeUp;
        frames.reserve(12000);
        const float dt = 1 / 60.f;
        auto started = std::chrono::steady_clock::now();
        while (!player.finished() && player.beforeFrame(world, dt)) {
            auto before = std::chrono::steady_clock::now();
            world.step(dt);
            double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
            frames.push_back(us);
            const eng::GameObject* comod = world.find("Room/Comod");
            if (comod && comod->activeInHierarchy()) closeUp.push_back(us);
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["update_median_us"] = percentile(frames, 50);
        state.counters["update_p99_us"] = percentile(frames, 99);
        state.counters["closeup_frames"] = static_cast<double>(closeUp.size());
        state.counters["closeup_median_us"] = percentile(closeUp, 50);
        state.counters["x_real_time"] = wall > 0 ? world.time().time / wall : 0;
        if (!player.error().empty()) state.SkipWithError(player.error().c_str());
    }
}
BENCHMARK(BM_WashroomWalkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// The program beside this benchmark, run headless on the walkthrough; x_real_time is the
// walkthrough's game time over the process's wall time.
void BM_WashroomWalkthroughProcess(benchmark::State& state) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "tidyhouse";
    const fs::path prefs = fs::temp_directory_path() / "th_washroom_bench_prefs.json";
    const fs::path dump = fs::temp_directory_path() / "th_washroom_bench_dump.json";
    const std::string command = "\"" + program.string() + "\" --headless --scene Bathroom --content \"" + kContent +
                                "\" --play \"" + kWalkthrough + "\" --prefs \"" + prefs.string() + "\" --dump \"" +
                                dump.string() + "\" > /dev/null 2>&1";
    double gameSeconds = 0;
    for (auto _ : state) {
        fs::remove(prefs);
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the headless run failed");
            break;
        }
        state.PauseTiming();
        std::string text;
        eng::readTextFile(dump.string(), text);
        gameSeconds = nlohmann::json::parse(text, nullptr, false).value("time", 0.0);
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = gameSeconds;
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    fs::remove(prefs);
    fs::remove(dump);
}
BENCHMARK(BM_WashroomWalkthroughProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
