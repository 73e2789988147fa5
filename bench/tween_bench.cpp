// Tween update cost: 10,000 live move tweens, one frame each iteration (target: 0.5 ms).
#include <benchmark/benchmark.h>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"

using namespace eng;

namespace {

// Yoyo forever, so every tween stays live however long the benchmark runs.
void startMoves(World& world, int count, bool underParents) {
    GameObject* parent = underParents ? &world.createObject("Parent") : nullptr;
    for (int i = 0; i < count; ++i) {
        auto& object = world.createObject("Item", parent);
        object.setLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        world.tweens()
            .move(object, {static_cast<float>(i % 100) + 5, static_cast<float>(i / 100) - 3, 0}, 1.5f)
            .delay(static_cast<float>(i % 7) * 0.01f)
            .loops(-1, LoopType::Yoyo)
            .onStepComplete([] {});
    }
    world.tweens().update(0.1f);  // past every delay: start values captured
}

void updateMoves(benchmark::State& state, bool underParents) {
    World world;
    const int count = static_cast<int>(state.range(0));
    startMoves(world, count, underParents);
    for (auto _ : state) world.tweens().update(1 / 60.f);
    state.counters["tweens"] = static_cast<double>(world.tweens().count());
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_TweenUpdate_WorldMoves(benchmark::State& state) { updateMoves(state, false); }
void BM_TweenUpdate_WorldMovesUnderAParent(benchmark::State& state) { updateMoves(state, true); }

}  // namespace

BENCHMARK(BM_TweenUpdate_WorldMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdate_WorldMovesUnderAParent)->Arg(10000)->Unit(benchmark::kMicrosecond);
