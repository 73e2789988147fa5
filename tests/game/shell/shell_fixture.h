// Small scenes for the shell tests, built in code: a scene source that builds named scenes
// from lambdas and records every load asked of it, and a sound manager with short clips
// (sound runs on the simulated clock in tests, so "is playing" lasts a clip's length).
#pragma once
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/world.h"
#include "game/shell/sound_manager.h"

namespace shelltest {

class ScriptedScenes : public eng::SceneSource {
public:
    std::map<std::string, std::function<void(eng::SceneTree&)>> scenes;
    std::vector<std::string> requested;

    eng::SceneBuild prepare(eng::SceneTree&, const std::string& name) override {
        requested.push_back(name);
        eng::SceneBuild out;
        auto it = scenes.find(name);
        if (it == scenes.end()) return out;  // NotFound: the world logs it and stays
        out.status = eng::SceneBuild::Status::Ok;
        out.build = it->second;
        return out;
    }
};

// Installs a ScriptedScenes on the world and returns it.
inline ScriptedScenes& scriptScenes(eng::World& world) {
    auto owned = std::make_unique<ScriptedScenes>();
    ScriptedScenes& ref = *owned;
    world.setSceneSource(std::move(owned));
    return ref;
}

// Clips that outlive the worlds that play them.
struct Clips {
    std::vector<std::unique_ptr<eng::AudioClip>> owned;
    eng::AudioClip* make(const std::string& name, float seconds = 0.5f) {
        owned.push_back(std::make_unique<eng::AudioClip>());
        owned.back()->name = name;
        owned.back()->length = seconds;
        return owned.back().get();
    }
    std::vector<eng::AudioClip*> list(const std::string& prefix, int count) {
        std::vector<eng::AudioClip*> out;
        for (int i = 0; i < count; ++i) out.push_back(make(prefix + std::to_string(i)));
        return out;
    }
};

// A scene's sound manager: the one-shot source, 18 sounds, 4 win and 4 tool sounds, and six
// looping children. Lifecycle runs as the components are added (the object is active).
inline game::SoundManager& addSoundManager(eng::SceneTree& world, Clips& clips) {
    auto& object = world.createObject("SoundManager");
    for (int k = 0; k < game::SoundManager::kToolLoops; ++k) {
        auto& loop = world.createObject("Loop" + std::to_string(k), &object);
        auto& source = loop.addComponent<eng::AudioSource>();
        source.clip = clips.make("loop" + std::to_string(k), 2);
        source.loop = true;
    }
    object.addComponent<eng::AudioSource>();
    auto& manager = object.addComponent<game::SoundManager>();
    manager.Sound = clips.list("sound", 18);
    manager.WinSound = clips.list("win", 4);
    manager.ToolSound = clips.list("tool", 4);
    return manager;
}

// Frames of 1/60 s for `seconds` of game time.
inline void advance(eng::World& world, double seconds) {
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) world.step(1 / 60.f);
}

inline bool logHas(eng::World& world, const std::string& text) {
    for (auto& line : world.log().lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace shelltest
