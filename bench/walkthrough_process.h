// A room's walkthrough played by the program itself: the tidyhouse binary beside the benchmark,
// run headless on content/walkthroughs/<walkthrough> from start to exit, once per iteration.
// x_real_time is the walkthrough's game time (read from the run's dump) over the wall time of
// the whole process.
#pragma once
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/files.h"

namespace roombench {

inline void playWalkthroughProcess(benchmark::State& state, const std::string& scene, const std::string& walkthrough) {
    namespace fs = std::filesystem;
    const std::string content = TH_CONTENT_DIR;
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "tidyhouse";
    const fs::path prefs = fs::temp_directory_path() / ("th_bench_prefs_" + scene + ".json");
    const fs::path dump = fs::temp_directory_path() / ("th_bench_dump_" + scene + ".json");
    const std::string command = "\"" + program.string() + "\" --headless --scene " + scene + " --content \"" + content +
                                "\" --play \"" + content + "/walkthroughs/" + walkthrough + "\" --prefs \"" +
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

}  // namespace roombench
