// A tiny room for station tests: a camera, a sound manager with six looping children, a room
// controller with a target list and a hint list, and helpers to lay out tools and targets.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/world.h"
#include "engine/fx/particles.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "game/register.h"
#include "game/shell/sound_manager.h"

namespace game::testing {

class TestRoom : public eng::Component {
public:
    static inline TestRoom* instance = nullptr;
    std::vector<eng::GameObject*> Targets, Hints;
    eng::ParticleSystem* Effect = nullptr;
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

class StationWorld : public ::testing::Test {
public:
    eng::AudioClip loopClip{"loop", 1.0f, nullptr};
    eng::AudioClip toolClip{"tool", 0.5f, nullptr};
    eng::World world;
    TestRoom* room = nullptr;
    SoundManager* sounds = nullptr;

    void SetUp() override {
        fileEveryStation();
        auto& camera = world.createObject("Camera");
        camera.setPosition({0, 0, -10});
        camera.addComponent<eng::Camera>();

        auto& manager = world.createObject("SoundManager");
        manager.addComponent<eng::AudioSource>();
        for (int k = 0; k < SoundManager::kToolLoops; ++k) {
            auto& loop = world.createObject("Loop" + std::to_string(k), &manager).addComponent<eng::AudioSource>();
            loop.clip = &loopClip;
            loop.loop = true;
        }
        sounds = &manager.addComponent<SoundManager>();
        sounds->ToolSound = {&toolClip};

        room = &world.createObject("Room").addComponent<TestRoom>();
        room->Effect = &world.createObject("Effect").addComponent<eng::ParticleSystem>();
    }

    // A target: a tagged box with a sprite at alpha `alpha`, its collider on or off, and children
    // named `layers` with sprites of their own (at alpha 0), as the rows name them.
    eng::GameObject& target(const std::string& name, const std::string& tag, eng::Vec3 at, bool colliderOn = true,
                            float alpha = 1, const std::vector<std::string>& layers = {}) {
        auto& object = world.createObject(name);
        object.setTag(tag);
        object.setPosition(at);
        object.addComponent<eng::SpriteRenderer>().setColor({0.5f, 0.2f, 0.1f, alpha});
        object.addComponent<eng::BoxCollider2D>().setEnabled(colliderOn);
        for (const std::string& layer : layers)
            world.createObject(layer, &object)
                .addComponent<eng::SpriteRenderer>()
                .setAlpha(0);
        return object;
    }
    // A tool named `name` with a trigger box and the station S.
    template <class S> S& tool(const std::string& name, eng::Vec3 at) {
        auto& object = world.createObject(name);
        object.setPosition(at);
        object.addComponent<eng::BoxCollider2D>();
        return object.addComponent<S>();
    }
    // A list of `count` targets tagged `tag` at the origin, only the first collider on, each with
    // `layers` child layers.
    std::vector<eng::GameObject*> targets(const std::string& tag, int count, const std::vector<std::string>& layers = {}) {
        std::vector<eng::GameObject*> list;
        for (int i = 0; i < count; ++i) list.push_back(&target(tag + std::to_string(i), tag, {0, 0, 0}, i == 0, 1, layers));
        return list;
    }
    // Seconds of game time until `done` says so (at most `limit`).
    float secondsUntil(const std::function<bool()>& done, float limit = 10) {
        float t = 0;
        while (!done() && t < limit) {
            world.step(1 / 60.f);
            t += 1 / 60.f;
        }
        return t;
    }
    eng::GameObject& hint(const std::string& name) {
        auto& object = world.createObject(name);
        object.setActive(false);
        return object;
    }

    // The rooms' controllers reset what is filed under them by registration, as in the game.
    static void fileEveryStation() {
        static const bool filed = [] {
            eng::TypeRegistry types;
            game::registerGameTypes(types);
            return true;
        }();
        (void)filed;
    }

    bool loopPlaying(int k) { return sounds->toolLoop(k)->isPlaying(); }
    float alphaOf(eng::GameObject& object) { return object.getComponent<eng::Graphic>()->alpha(); }
    bool colliderOn(eng::GameObject& object) { return object.getComponent<eng::BoxCollider2D>()->enabled(); }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void run(float seconds) {
        for (int i = 0, frames = static_cast<int>(seconds * 60 + 0.5f); i < frames; ++i) world.step(1 / 60.f);
    }
    // The finger pressed, moved or lifted at a world point, for one frame.
    void finger(eng::PointerAction::Kind kind, eng::Vec3 at) {
        world.input().push({kind, eng::Camera::main->worldToScreenPoint(at).xy()});
        world.step(1 / 60.f);
    }
    // How many one-shots of the clip named `clip` were played.
    int heard(const std::string& clip) {
        int n = 0;
        for (const auto& e : world.audio().events())
            if (e.kind == eng::SoundEvent::Kind::OneShot && e.clip == clip) ++n;
        return n;
    }
    bool logged(const std::string& part) const {
        for (auto& line : const_cast<eng::World&>(world).log().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

// The finger for a drag event sent by hand in these worlds, which have no camera: the origin.
inline const eng::FingerPoint kNoCameraFinger{};

// A room's test world: the station world with the room's one-shot sounds (every Sound a short
// click, one longer win sound), as the room controllers ask for them.
class RoomWorld : public StationWorld {
public:
    eng::AudioClip click{"click", 0.3f, nullptr};
    eng::AudioClip win{"win", 2.0f, nullptr};

    void SetUp() override {
        StationWorld::SetUp();
        sounds->Sound.assign(18, &click);
        sounds->WinSound = {&win};
    }
    // How many times Sound[index] was asked for.
    int soundsAsked(int index) {
        int n = 0;
        for (const auto& e : world.audio().events())
            if (e.kind == eng::SoundEvent::Kind::OneShot && e.index == index) ++n;
        return n;
    }
};

}  // namespace game::testing
