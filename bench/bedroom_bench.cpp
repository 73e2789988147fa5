// The bedroom: its scene loaded with every texture of its first screen decoded, its walkthrough
// played in the process through the real input path (each frame's update timed), and the same
// walkthrough as a whole headless process of the built program, from start to exit. Targets:
// load at most 30 ms; a frame's update at most 1 ms median; the walkthrough at least 500 times
// faster than real time, also as a whole process.
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

#include "bench/room_bench.h"

namespace {

namespace fs = std::filesystem;

void BM_BedroomLoadWithTextures(benchmark::State& state) { roombench::loadWithTextures(state, "Bedroom"); }
BENCHMARK(BM_BedroomLoadWithTextures)->Unit(benchmark::kMillisecond);

void BM_BedroomWalkthrough(benchmark::State& state) { roombench::playWalkthrough(state, "Bedroom", "bedroom.play"); }
BENCHMARK(BM_BedroomWalkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// The program beside this benchmark, run headless on the walkthrough; x_real_time is the
// walkthrough's game time over the process's wall time.
void BM_BedroomWalkthroughProcess(benchmark::State& state) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "tidyhouse";
    const fs::path prefs = fs::temp_directory_path() / "th_bedroom_bench_prefs.json";
    const fs::path dump = fs::temp_directory_path() / "th_bedroom_bench_dump.json";
    const std::string command = "\"" + program.string() + "\" --headless --scene Bedroom --content \"" +
                                roombench::kContent + "\" --play \"" + roombench::kContent +
                                "/walkthroughs/bedroom.play\" --prefs \"" + prefs.string() + "\" --dump \"" +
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
BENCHMARK(BM_BedroomWalkthroughProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
