// Scene files: <content>/scenes/<Name>.json, a tree of objects with their components, and the
// scene list <content>/scenes/scenes.json ({"scenes": ["Splash", "MainMenu", ...]}).
//
//   {"objects": [{"name": "Canvas", "tag": "Untagged", "active": true,
//                 "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//                 "components": [{"type": "Canvas", "enabled": true, ...fields}],
//                 "children": [...]}]}
//
// Only "name" is required. References name objects by path from the scene root, siblings of
// the same name as "Name[k]" (as GameObject::path() prints them), and components as
// "path#Type". The loader is the world's SceneSource and works in two passes: prepare parses
// and checks the whole file without touching the world, collecting every problem; build
// creates all objects, then reads all fields with references resolved.
#pragma once
#include <nlohmann/json.hpp>

#include <future>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"

namespace eng {

class SceneLoader : public SceneSource {
public:
    ~SceneLoader() override;
    SceneBuild prepare(SceneTree& world, const std::string& sceneName) override;
    // Prepares the scene on a thread; prepare takes what it made (waiting for the rest). It
    // reads only what does not change once the world is set up: its content folder, its scene
    // list, its types and the files.
    void prepareAhead(SceneTree& world, const std::string& sceneName) override;

private:
    std::string aheadName_;
    std::future<SceneBuild> ahead_;
};

// The file a scene is read from.
std::string sceneFilePath(const std::string& contentDir, const std::string& sceneName);

// Parses JSON as scene files are: a key given twice in one object (only the last would count)
// and nesting past what any file needs are refused, not taken. False with why; `out` is
// discarded unless the text was valid JSON (a key twice: `out` holds it, for messages).
bool parseJsonRefusingDuplicates(const std::string& text, nlohmann::json& out, std::string& error);

// Reads <content>/scenes/scenes.json. False with a message naming the file when it is
// missing or malformed.
bool readSceneList(const std::string& contentDir, std::vector<std::string>& names, std::string& error);

}  // namespace eng
