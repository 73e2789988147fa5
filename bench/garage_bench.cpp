// The garage: its scene loaded with the textures of its first screen decoded, and its
// walkthrough played headless through the real input path, timing each frame's update.
// Targets: load at most 30 ms; a frame's update at most 1 ms median; the walkthrough at least
// 500 times faster than real time (as a whole process too: see docs/room-garage.md).
#include "bench/room_bench.h"

namespace {

void BM_GarageLoadWithTextures(benchmark::State& state) { roombench::loadWithTextures(state, "Garage"); }
BENCHMARK(BM_GarageLoadWithTextures)->Unit(benchmark::kMillisecond);

void BM_GarageWalkthrough(benchmark::State& state) { roombench::playWalkthrough(state, "Garage", "garage.play"); }
BENCHMARK(BM_GarageWalkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
