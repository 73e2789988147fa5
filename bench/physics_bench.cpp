// Trigger physics step cost. N unit-sized trigger boxes scattered over a square (about one
// box per four square units, so most have a neighbour or two), of which one in twenty moves
// a little every step, as tools do while the rest of a room stands still. Each iteration moves
// the movers and runs one physics step; events go to components that do nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/scene/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace {

struct Mover {
    eng::GameObject* object;
    eng::Vec2 velocity;
};

void BM_TriggerStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float side = 2.0f * std::sqrt(static_cast<float>(count));
    eng::World world;
    eng::Random random(7);
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        eng::GameObject& object = world.createObject("Box");
        object.setLocalPosition({random.range(0.f, side), random.range(0.f, side), 0});
        object.setLocalRotation(random.range(0, 4) == 0 ? random.range(0.f, 90.f) : 0.f);
        auto& collider = object.addComponent<eng::BoxCollider2D>();
        collider.size = {random.range(0.6f, 1.4f), random.range(0.6f, 1.4f)};
        if (i % 20 == 0) movers.push_back({&object, {random.range(-0.1f, 0.1f), random.range(-0.1f, 0.1f)}});
    }
    eng::Physics& physics = world.physics();
    physics.step(eng::Time::kFixedDeltaTime);  // the first step computes every box

    for (auto _ : state) {
        for (Mover& m : movers) {
            eng::Vec3 p = m.object->localPosition();
            if (p.x < 0 || p.x > side) m.velocity.x = -m.velocity.x;
            if (p.y < 0 || p.y > side) m.velocity.y = -m.velocity.y;
            m.object->setLocalPosition({p.x + m.velocity.x, p.y + m.velocity.y, 0});
        }
        physics.step(eng::Time::kFixedDeltaTime);
    }
    state.counters["contacts"] = static_cast<double>(physics.contactCount());
    state.counters["moving"] = static_cast<double>(movers.size());
}

}  // namespace

BENCHMARK(BM_TriggerStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
