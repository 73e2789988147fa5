// The bedroom: its scene loaded with every texture of its first screen decoded, its walkthrough
// played in the process through the real input path (each frame's update timed), and the same
// walkthrough as a whole headless process of the built program, from start to exit. Targets:
// load at most 30 ms; a frame's update at most 1 ms median; the walkthrough at least 500 times
// faster than real time, also as a whole process.
#include "bench/room_bench.h"
#include "bench/walkthrough_process.h"

namespace {

void BM_BedroomLoadWithTextures(benchmark::State& state) { roombench::loadWithTextures(state, "Bedroom"); }
BENCHMARK(BM_BedroomLoadWithTextures)->Unit(benchmark::kMillisecond);

void BM_BedroomWalkthrough(benchmark::State& state) { roombench::playWalkthrough(state, "Bedroom", "bedroom.play"); }
BENCHMARK(BM_BedroomWalkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BedroomWalkthroughProcess(benchmark::State& state) {
    roombench::playWalkthroughProcess(state, "Bedroom", "bedroom.play");
}
BENCHMARK(BM_BedroomWalkthroughProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
