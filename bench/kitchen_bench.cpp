// The kitchen: its scene loaded with every texture decoded, and its walkthrough played
// headless through the real input path, timing each frame's update (logic, physics, tweens,
// particles, animation). Targets: load at most 30 ms; a frame's update at most 1 ms median;
// the walkthrough at least 500 times faster than real time.
#include "bench/room_bench.h"

namespace {

void BM_KitchenLoadWithTextures(benchmark::State& state) { roombench::loadWithTextures(state, "Kitchen"); }
BENCHMARK(BM_KitchenLoadWithTextures)->Unit(benchmark::kMillisecond);

void BM_KitchenWalkthrough(benchmark::State& state) { roombench::playWalkthrough(state, "Kitchen", "kitchen.play"); }
BENCHMARK(BM_KitchenWalkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
