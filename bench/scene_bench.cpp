// Loading a generated 1,000-object scene file: parse and check (prepare), then build. Target:
// at most 10 ms a load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/world.h"
#include "engine/scene/loader.h"
#include "engine/core/registry.h"

namespace {

namespace fs = std::filesystem;

struct BenchProbe : eng::Component {
    float speed = 0;
    eng::GameObject* target = nullptr;
    std::vector<eng::GameObject*> items;
};

// 10 rooms of 99 objects each (one a tenth of them nested a level deeper), every object with
// a component holding a number, a reference to its previous sibling and a list of three.
std::string generatedScene() {
    eng::Json rooms = eng::Json::array();
    for (int r = 0; r < 10; ++r) {
        eng::Json children = eng::Json::array();
        for (int i = 0; i < 99; ++i) {
            std::string room = "Room" + std::to_string(r);
            std::string previous = room + "/Item" + std::to_string(i > 0 ? i - 1 : 0);
            eng::Json probe = {{"type", "BenchProbe"},
                               {"speed", i * 0.5},
                               {"target", previous},
                               {"items", {room, previous, "Room0/Item0"}}};
            children.push_back({{"name", "Item" + std::to_string(i)},
                                {"tag", "Dirt"},
                                {"position", {i, r, 0}},
                                {"active", i % 7 != 0},
                                {"components", {probe}}});
        }
        rooms.push_back({{"name", "Room" + std::to_string(r)}, {"children", children}});
    }
    return eng::Json{{"objects", rooms}}.dump();
}

void BM_LoadThousandObjectScene(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / "th_scene_bench";
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Big.json") << generatedScene();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>();
        world->log().setEcho(false);
        world->types()
            .add<BenchProbe>("BenchProbe")
            .field("speed", &BenchProbe::speed)
            .field("target", &BenchProbe::target)
            .field("items", &BenchProbe::items);
        world->setContentDir(dir.string());
        world->setSceneList({"Big"});
        world->setSceneSource(std::make_unique<eng::SceneLoader>());
        state.ResumeTiming();
        bool loaded = world->loadSceneNow("Big");
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = 1000;
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadThousandObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
