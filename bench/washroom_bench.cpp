// The washroom: its scene loaded with every texture of its first screen decoded; its
// walkthrough played in the process through the real input path, each frame's update timed, over
// the whole room and over the frames with the toilet close-up open; and the same walkthrough as a
// whole headless process of the built program. Targets: load at most 30 ms; a frame's update at
// most 1 ms median with the close-up open; the walkthrough at least 500 times faster than real
// time as a whole process.
#include "bench/room_bench.h"
#include "bench/walkthrough_process.h"

namespace {

void BM_WashroomLoadWithTextures(benchmark::State& state) { roombench::loadWithTextures(state, "Bathroom"); }
BENCHMARK(BM_WashroomLoadWithTextures)->Unit(benchmark::kMillisecond);

// watched_*: the frames with the toilet close-up open.
void BM_WashroomWalkthrough(benchmark::State& state) {
    roombench::playWalkthrough(state, "Bathroom", "washroom.play", "Room/Comod");
}
BENCHMARK(BM_WashroomWalkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WashroomWalkthroughProcess(benchmark::State& state) {
    roombench::playWalkthroughProcess(state, "Bathroom", "washroom.play");
}
BENCHMARK(BM_WashroomWalkthroughProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
