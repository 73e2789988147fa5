// Keeping a room: taking its snapshot (every few seconds of play, and when it is left), writing
// it the safe way (temporary file, sync, rename, folder sync), and reading it back into the
// freshly loaded room. Target: the snapshot and its write well under a frame (16 ms) on a
// desktop, so a periodic save is not felt; the write dominates and depends on the disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench/room_bench.h"
#include "engine/core/settings.h"
#include "engine/scene/snapshot.h"

namespace {

namespace fs = std::filesystem;
const char* const kRooms[] = {"Kitchen", "Bedroom", "LivingRoom", "Bathroom", "Garage"};

eng::SceneMemory* memoryOf(eng::World& world) {
    eng::SceneMemory* found = nullptr;
    world.forEachObject([&](eng::GameObject& object) {
        if (!found) found = object.getComponent<eng::SceneMemory>();
    });
    return found;
}

// `room` loaded as a player finds it; its SceneMemory, or nullptr.
eng::SceneMemory* loadRoom(eng::World& world, const char* room) {
    roombench::prepare(world);
    world.loadSceneNow(room);
    return memoryOf(world);
}

void BM_SnapshotTake(benchmark::State& state) {
    eng::World world;
    eng::SceneMemory* memory = loadRoom(world, kRooms[state.range(0)]);
    if (!memory) return state.SkipWithError("no SceneMemory");
    std::size_t bytes = 0;
    for (auto _ : state) bytes = snapshotText(world, *memory).size();
    state.SetLabel(kRooms[state.range(0)]);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SnapshotTake)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_SnapshotWrite(benchmark::State& state) {
    eng::World world;
    eng::SceneMemory* memory = loadRoom(world, kRooms[state.range(0)]);
    if (!memory) return state.SkipWithError("no SceneMemory");
    const std::string text = snapshotText(world, *memory);
    const fs::path dir = fs::temp_directory_path() / ("th-snapshot-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string problem;
    for (auto _ : state) eng::writeFileSafely((dir / "Room.snapshot.json").string(), text, problem);
    fs::remove_all(dir);
    state.SetLabel(kRooms[state.range(0)]);
}
BENCHMARK(BM_SnapshotWrite)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_SnapshotRestore(benchmark::State& state) {
    const char* room = kRooms[state.range(0)];
    eng::Json snapshot;
    {
        eng::World world;
        snapshot = eng::Json::parse(snapshotText(world, *loadRoom(world, room)));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>();
        eng::SceneMemory* memory = loadRoom(*world, room);
        state.ResumeTiming();
        std::string problem;
        if (!restoreSnapshot(*world, *memory, snapshot, problem)) state.SkipWithError(problem.c_str());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetLabel(room);
}
BENCHMARK(BM_SnapshotRestore)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The picture a finished room leaves for its card: one software draw of the room (its textures
// decoded) and the PNG written, on the frame its next button shows.
void BM_RoomPicture(benchmark::State& state) {
    const char* room = kRooms[state.range(0)];
    const fs::path dir = fs::temp_directory_path() / ("th-picture-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>();
        roombench::prepare(*world);
        world->loadSceneNow(room);
        state.ResumeTiming();
        auto renderer = eng::Renderer::createSoftware(world->screen().width, world->screen().height);
        renderer->draw(*world);
        renderer->saveScreenshot(*world, (dir / "Room.picture.png").string());
        state.PauseTiming();
        renderer.reset();
        world.reset();
        state.ResumeTiming();
    }
    fs::remove_all(dir);
    state.SetLabel(room);
}
BENCHMARK(BM_RoomPicture)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
