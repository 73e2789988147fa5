// Presentation costs per frame: several particle effects at once, and many animators posing
// their tracks. Figures only; nothing here is asserted.
#include <benchmark/benchmark.h>

#include "engine/scene/world.h"
#include "engine/fx/animator.h"
#include "engine/fx/particles.h"

using namespace eng;

namespace {

// `effects` looping effects, each keeping about rate * lifetime = 200 particles alive.
void particleFrames(benchmark::State& state) {
    World world;
    const int effects = static_cast<int>(state.range(0));
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < effects; ++i) {
        auto& effect = world.createObject("Effect").addComponent<ParticleSystem>();
        effect.rate = 200;
        effect.lifetime = 1;
        effect.loop = true;
        effect.gravity = 9.8f;
        systems.push_back(&effect);
    }
    world.step(1 / 60.f);
    for (auto* effect : systems) effect->play();
    for (int i = 0; i < 120; ++i) world.step(1 / 60.f);  // up to a steady population
    for (auto _ : state) world.step(1 / 60.f);
    std::size_t alive = 0;
    for (auto* effect : systems) alive += effect->particles().size();
    state.counters["particles"] = static_cast<double>(alive);
}
BENCHMARK(particleFrames)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// `count` animators, each moving, scaling and fading itself over a looping clip with an event.
struct Listener : Component {
    int calls = 0;
    void Tick() { ++calls; }
};

void animatorFrames(benchmark::State& state) {
    World world;
    world.types().add<Listener>("BenchListener").method("Tick", &Listener::Tick);
    AnimationClip clip;
    clip.name = "Bob";
    clip.length = 0.5f;
    clip.tracks.push_back({"", AnimationTrack::Property::LocalPosition,
                           {{0, {0, 0, 0}, nullptr}, {0.25f, {0, 1, 0}, nullptr}, {0.5f, {0, 0, 0}, nullptr}}});
    clip.tracks.push_back({"", AnimationTrack::Property::LocalScale,
                           {{0, {1, 1, 1}, nullptr}, {0.5f, {1.2f, 1.2f, 1}, nullptr}}});
    AnimationEvent tick;
    tick.time = 0.25f;
    tick.method = "Tick";
    clip.events.push_back(tick);
    for (int i = 0; i < state.range(0); ++i) {
        auto& object = world.createObject("Toy");
        object.setActive(false);
        object.addComponent<Listener>();
        object.addComponent<Animator>().clips = {clip};
        object.setActive(true);
    }
    world.step(1 / 60.f);
    for (auto _ : state) world.step(1 / 60.f);
}
BENCHMARK(animatorFrames)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
