// Trigger physics step cost on the boxes of trigger_boxes.h, ours beside Box2D's (2.4, used
// here only, never by the game) on the same boxes, so the ratio reads off one run. Each
// iteration moves the movers and runs one step. Targets: ours at most 0.5 ms at 10,000 boxes,
// at most 12 times that at 100,000, and faster than Box2D at every size.
//
// Ours delivers enter, stay and exit events to components that do nothing. Box2D gets the
// boxes as sensor fixtures on zero-gravity dynamic bodies; movers are placed with SetTransform
// and woken (a sleeping body's contacts are not updated), the rest may fall asleep as usual.
// Both play kWarmUpSteps steps before the timing starts, so that Box2D's bodies standing still
// have fallen asleep (after half a second) and each side is timed in its steady state.
//
// Each run remembers its time per step, so that the lines print their ratios beside the
// targets: ours at 100,000 against ours at 10,000, and Box2D's against ours at the same size.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/trigger_boxes.h"
#include "engine/scene/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace {

constexpr float kDegToRadians = 3.14159265358979f / 180;
constexpr int kWarmUpSteps = 40;  // Box2D puts a body to sleep after 0.5 s (25 steps) at rest
constexpr int kScaleFrom = 10000, kScaleTo = 100000;
constexpr double kMostScaling = 12;  // ours at kScaleTo, as a multiple of ours at kScaleFrom

std::map<long, double> ourMicroseconds;  // per step, by number of boxes

// Runs the timed steps; returns the wall time of one step in microseconds.
template <class Step>
double timeSteps(benchmark::State& state, Step&& step) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) step();
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return state.iterations() > 0 ? spent.count() / static_cast<double>(state.iterations()) : 0;
}

std::string printed(const char* format, double value) {
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void BM_TriggerStep(benchmark::State& state) {
    bench::TriggerBoxes layout(static_cast<int>(state.range(0)));
    eng::World world;
    std::vector<std::pair<bench::TriggerBox*, eng::GameObject*>> movers;
    for (bench::TriggerBox& b : layout.boxes) {
        eng::GameObject& object = world.createObject("Box");
        object.setLocalPosition({b.x, b.y, 0});
        object.setLocalRotation(b.degrees);
        object.addComponent<eng::BoxCollider2D>().setSize({b.width, b.height});
        if (b.moves) movers.push_back({&b, &object});
    }
    eng::Physics& physics = world.physics();
    world.step(eng::Time::kFixedDeltaTime);    // components start, as in a room
    physics.step(eng::Time::kFixedDeltaTime);  // every box computed
    auto step = [&] {
        for (auto& [box, object] : movers) {
            layout.advance(*box);
            object->setLocalPosition({box->x, box->y, 0});
        }
        physics.step(eng::Time::kFixedDeltaTime);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();

    const long boxes = state.range(0);
    ourMicroseconds[boxes] = timeSteps(state, step);
    if (boxes == kScaleTo && ourMicroseconds.contains(kScaleFrom) && ourMicroseconds[kScaleFrom] > 0) {
        double scaling = ourMicroseconds[boxes] / ourMicroseconds[kScaleFrom];
        state.SetLabel(printed("%.1f x the 10,000 step (target at most 12 x)", scaling) +
                       (scaling <= kMostScaling ? "" : " OVER"));
    }
    state.counters["contacts"] = static_cast<double>(physics.contactCount());
    state.counters["moving"] = static_cast<double>(movers.size());
}

void BM_TriggerStepBox2D(benchmark::State& state) {
    bench::TriggerBoxes layout(static_cast<int>(state.range(0)));
    b2World world(b2Vec2(0, 0));
    std::vector<std::pair<bench::TriggerBox*, b2Body*>> movers;
    for (bench::TriggerBox& b : layout.boxes) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(b.x, b.y);
        def.angle = b.degrees * kDegToRadians;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(b.width * 0.5f, b.height * 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = true;
        fixture.density = 1;
        body->CreateFixture(&fixture);
        if (b.moves) movers.push_back({&b, body});
    }
    world.Step(eng::Time::kFixedDeltaTime, 8, 3);
    auto step = [&] {
        for (auto& [box, body] : movers) {
            layout.advance(*box);
            body->SetTransform(b2Vec2(box->x, box->y), body->GetAngle());
            body->SetAwake(true);
        }
        world.Step(eng::Time::kFixedDeltaTime, 8, 3);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();

    const double box2d = timeSteps(state, step);
    if (auto ours = ourMicroseconds.find(state.range(0)); ours != ourMicroseconds.end() && ours->second > 0) {
        double faster = box2d / ours->second;
        state.SetLabel(printed("ours %.1f x faster (target: faster)", faster) + (faster > 1 ? "" : " OVER"));
    }
    int awake = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() ? 1 : 0;
    state.counters["awake"] = awake;
    int touching = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
    state.counters["contacts"] = touching;
    state.counters["moving"] = static_cast<double>(movers.size());
}

}  // namespace

// One size at a time, ours then Box2D's, so each pair prints together.
BENCHMARK(BM_TriggerStep)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStepBox2D)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStep)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStepBox2D)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStep)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStepBox2D)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStep)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStepBox2D)->Arg(100000)->Unit(benchmark::kMicrosecond);
