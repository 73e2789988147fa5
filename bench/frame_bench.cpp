// Every room's walkthrough played as a window plays it, each frame updated and then drawn in
// software (SDL's software renderer, as on a machine without a graphics device), with the
// scene's pictures decoded ahead of need as in a window. Per room: the worst frame and the
// frames over 4.17 ms (update and draw together; a 16.7 ms frame on a phone four times slower),
// the 99.9th percentile, and the median of the update alone. Targets, printed in each line's
// label: p99.9 at most 4.17 ms and the worst at most 8 ms. Each figure is given twice: in wall
// time, and in the CPU time of the thread that updates and draws, which a busy shared machine
// does not stretch by taking the core away (the `cpu_` counters). The frames are not paced, so
// the decoding thread has less time between them than a window gives it; only a frame that
// leaves the last one up while its pictures decode (a scene's first) is paced to 1/60 s, as a
// window would show it, so that a room does not play on unseen (`waiting_frames` counts them).
//
// With TH_SLOW_FRAMES=N in the environment, each room also prints its N slowest frames: when,
// in which scene, at which walkthrough line, and the update's share of it. With TH_CHECK_FRAMES=1,
// every frame drawn only where it changed is drawn again in full and compared pixel for pixel
// (`frames_unlike_full` counts those that differ; the timings are then not the game's).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <string>
#include <thread>
#include <ctime>
#include <vector>

#include "bench/room_bench.h"
#include "engine/render/draw_list.h"

namespace {

constexpr double kOverMs = 4.17;

struct SlowFrame {
    double ms = 0, updateMs = 0;
    long index = 0;
    double seconds = 0;
    int line = 0;
    std::string scene;
};

// The `count` slowest of a room's frames, slowest first, on standard error.
void printSlowest(const char* room, std::vector<SlowFrame> slow, std::size_t count) {
    count = std::min(count, slow.size());
    std::partial_sort(slow.begin(), slow.begin() + static_cast<long>(count), slow.end(),
                      [](const SlowFrame& a, const SlowFrame& b) { return a.ms > b.ms; });
    for (std::size_t i = 0; i < count; ++i) {
        const SlowFrame& f = slow[i];
        std::fprintf(stderr, "%-10s %6.2f ms (update %5.2f)  frame %6ld  t %7.2f s  %-12s line %d\n", room, f.ms,
                     f.updateMs, f.index, f.seconds, f.scene.c_str(), f.line);
    }
}

void BM_RoomFrames(benchmark::State& state, const char* scene, const char* walkthrough) {
    std::string text;
    const std::string file = roombench::kContent + "/walkthroughs/" + walkthrough;
    if (!eng::readTextFile(file, text)) {
        state.SkipWithError(("no walkthrough " + file).c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    auto threadMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    std::vector<double> frames, cpuFrames, updates;
    const char* slowEnv = std::getenv("TH_SLOW_FRAMES");
    const std::size_t slowCount = slowEnv ? static_cast<std::size_t>(std::max(0, std::atoi(slowEnv))) : 0;
    std::vector<SlowFrame> slow;
    long waiting = 0;
    const bool check = std::getenv("TH_CHECK_FRAMES") != nullptr;
    eng::DrawList::checkAgainstFullDrawing(check);
    const long unlikeBefore = eng::DrawList::framesUnlikeFullDrawing();
    for (auto _ : state) {
        eng::World world;
        roombench::prepare(world);
        auto renderer = eng::Renderer::createSoftware(world.screen().width, world.screen().height);
        renderer->setDecodeAhead(true);
        const std::string start = *scene ? scene : world.sceneList().front();  // the shell: from the splash
        if (!world.loadSceneNow(start)) {
            state.SkipWithError(("cannot load " + start).c_str());
            return;
        }
        eng::ParsedScript script = eng::parseScript(text, file);
        eng::ScriptPlayer player(script.commands, file);
        frames.clear();
        cpuFrames.clear();
        updates.clear();
        slow.clear();
        waiting = 0;
        const float dt = 1 / 60.f;
        while (!player.finished() && player.beforeFrame(world, dt)) {
            const Clock::time_point started = Clock::now();
            const double cpuStarted = threadMs();
            world.step(dt);
            updates.push_back(threadMs() - cpuStarted);
            renderer->draw(world);
            frames.push_back(msSince(started));
            cpuFrames.push_back(threadMs() - cpuStarted);
            if (slowCount && frames.back() > kOverMs)
                slow.push_back({frames.back(), updates.back(), static_cast<long>(frames.size()) - 1,
                                world.time().time, player.firstUnplayedLine(), world.sceneName()});
            if (renderer->waitingForPictures()) {
                ++waiting;
                std::this_thread::sleep_until(started + std::chrono::microseconds(16667));
            }
        }
        if (!player.error().empty()) state.SkipWithError(player.error().c_str());
    }
    if (frames.empty()) return;
    if (slowCount) printSlowest(scene && *scene ? scene : "MainMenu", slow, slowCount);
    auto figures = [&](std::vector<double>& ms, const std::string& prefix) {
        const auto over = std::count_if(ms.begin(), ms.end(), [](double f) { return f > kOverMs; });
        std::sort(ms.begin(), ms.end());
        state.counters[prefix + "worst_ms"] = ms.back();
        state.counters[prefix + "p999_ms"] = ms[std::min(ms.size() - 1, ms.size() * 999 / 1000)];
        state.counters[prefix + "over_4.17ms"] = static_cast<double>(over);
    };
    figures(frames, "");
    figures(cpuFrames, "cpu_");
    std::sort(updates.begin(), updates.end());
    if (check)
        state.counters["frames_unlike_full"] = static_cast<double>(eng::DrawList::framesUnlikeFullDrawing() - unlikeBefore);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["waiting_frames"] = static_cast<double>(waiting);
    state.counters["update_median_us"] = updates[updates.size() / 2] * 1000;
    state.SetLabel("targets: p999 <= 4.17 ms, worst <= 8 ms");
}

}  // namespace

BENCHMARK_CAPTURE(BM_RoomFrames, MainMenu, "", "shell.play")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomFrames, Kitchen, "Kitchen", "kitchen.play")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomFrames, Bedroom, "Bedroom", "bedroom.play")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomFrames, LivingRoom, "LivingRoom", "living.play")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomFrames, Bathroom, "Bathroom", "washroom.play")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomFrames, Garage, "Garage", "garage.play")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RoomFrames, Garden, "Garden", "garden.play")->Unit(benchmark::kMillisecond)->Iterations(1);
