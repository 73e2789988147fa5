// The living room: its scene loaded with the textures of its first screen, its walkthrough
// played headless through the real input path (in the process, and as a whole headless run of
// the program), and a frame's update with both close-ups (the lantern and the aquarium) open at
// once. Targets: load at most 30 ms; a frame's update at most 1 ms median; the walkthrough at
// least 500 times faster than real time, as a whole process too.
#include "bench/room_bench.h"
#include "bench/walkthrough_process.h"

namespace {

void BM_LivingRoomLoadWithTextures(benchmark::State& state) {
    roombench::loadWithTextures(state, "LivingRoom");
}
BENCHMARK(BM_LivingRoomLoadWithTextures)->Unit(benchmark::kMillisecond);

void BM_LivingRoomWalkthrough(benchmark::State& state) { roombench::playWalkthrough(state, "LivingRoom", "living.play"); }
BENCHMARK(BM_LivingRoomWalkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both close-ups shown over the dirty room, their tools and the second bowl out, for 10 s of
// frames.
void BM_LivingRoomFrameWithBothCloseUps(benchmark::State& state) {
    for (auto _ : state) {
        eng::World world;
        roombench::prepare(world);
        if (!world.loadSceneNow("LivingRoom")) {
            state.SkipWithError(world.fatalError().c_str());
            return;
        }
        for (const char* path : {"Canvas/OpenLantern", "Canvas/OpenLantern/Towel", "Canvas/Aquarium", "Canvas/Aquarium/Towel",
                                 "Canvas/Aquarium/Bowl2"})
            if (eng::GameObject* object = world.find(path)) object->setActive(true);
        std::vector<double> frames;
        for (int k = 0; k < 600; ++k) {
            auto before = std::chrono::steady_clock::now();
            world.step(1 / 60.f);
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count());
        }
        roombench::reportFrames(state, frames);
    }
}
BENCHMARK(BM_LivingRoomFrameWithBothCloseUps)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LivingRoomWalkthroughProcess(benchmark::State& state) {
    roombench::playWalkthroughProcess(state, "LivingRoom", "living.play");
}
BENCHMARK(BM_LivingRoomWalkthroughProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
