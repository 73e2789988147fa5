// Scene memory: a scene that carries a SceneMemory component is kept when it is left before its
// end and given back as it was when it is opened again.
//
// A snapshot holds what the game's state lives in: each object's active flag, local transform,
// parent and place among its siblings; each component's enabled flag (colliders included) and
// every registered field that can be read back (colours, fills, sprites, references, lists);
// which objects and components were destroyed; and every registered static (the station
// counters). The overlays it names are kept closed. Before a leave is kept, tweens and animation
// passes that will end are played to their end (their callbacks and events included), so what is
// kept is where they were going; an endless loop is kept at the value it returns to.
//
// Objects are named by the path they had when the scene was built, so reparenting in play does
// not lose them. The snapshot is restored right after the scene is built, before anything starts
// or is drawn.
//
// Files: <settings folder>/<Scene>.snapshot.json, written as the settings file is (temporary
// file, rename, folder synced). It is saved when the scene is left and every few seconds of play
// while nothing is moving on its own and no finger is down, when it was played since the last. A visit is over, and its file deleted, when the scene is
// left for itself (the replay button) or with its `Finished` object shown. A file that does not
// fit the scene file (its hash differs), is cut short or fails its checks is moved aside to
// FILE.corrupt[.N] with a log line and the scene starts fresh.
#pragma once
#include <cstdint>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

class World;

class SceneMemory : public Component {
public:
    // Shown once the visit is finished (the celebration): leaving then starts the next visit fresh.
    GameObject* Finished = nullptr;
    // Shown over the room for a moment (the leave questions, loading screens, the settings):
    // kept closed, so that the room comes back to play rather than to the question that left it.
    std::vector<GameObject*> Overlays;
    float saveEvery = 4;  // seconds of play between saves

    void lateUpdate() override;

    // The path each object had when the scene was built, by object id.
    std::unordered_map<std::uint64_t, std::string> builtPaths;
    double lastSave = 0;
    std::uint64_t changesAtSave = 0;  // the world's hierarchy changes at the last save
    bool played = false;              // a finger down or the room changed since the last save
    std::future<std::string> writing;  // a save being written off the frame: its problem, or ""
};

// Where the picture of a finished `sceneName` is kept: the room as the child decorated it, taken
// as the finished visit is left (after its celebration), overlays put away.
std::string picturePath(const std::string& settingsPath, const std::string& sceneName);

// Where the snapshot of `sceneName` lives for the settings at `settingsPath` ("" when the
// settings are in memory only: nothing is kept).
std::string snapshotPath(const std::string& settingsPath, const std::string& sceneName);

// The snapshot of the world's current scene as the file's text (see above), tweens left as they are.
std::string snapshotText(World& world, const SceneMemory& memory);
// Applies a snapshot to the freshly built scene. False with the reason, touching nothing, when
// it does not fit (another scene, another scene file, an unknown object or component, a value
// of the wrong kind).
bool restoreSnapshot(World& world, SceneMemory& memory, const Json& snapshot, std::string& problem);

// Saves the current scene's snapshot now when it has a SceneMemory (its tweens played out
// first), or deletes it when the visit is over. Used when the program ends.
void keepCurrentScene(World& world);

// Hooks scene memory into the world's scene loads.
void installSceneMemory(World& world);
void registerSceneMemoryTypes(TypeRegistry& types);

}  // namespace eng
