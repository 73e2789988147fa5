// Tweens: timed interpolations of a position (world or local), a scale, a rotation, a colour or
// an alpha, or any float through a setter. They advance with scaled frame time; a tween
// captures its start value when it starts (after its delay), calls onStepComplete at the end of
// each loop and onComplete after delay + duration (times the loops). A tween dies with its
// target object. The default ease is out-quad.
//
//   world().service<Tweens>().localMove(brush, {-16, 0.71f, 0}, 0.5f).delay(1).onComplete([this] { handOver(); });
//
// Timing: a tween created before the tween update of a frame (in update, a physics event, a
// routine) is first advanced by that frame's tween update; one created inside a tween callback
// is first advanced by the next frame's. It completes in the first update where its elapsed
// time reaches delay + duration * loops.
//
// Callbacks may create, kill or restart any tween (their own included) and destroy objects.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class SceneTree;
class Graphic;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine,
                  InOutSine, InBack, OutBack, InOutBack, OutBounce, OutElastic };
enum class LoopType { Restart, Yoyo, Incremental };

float applyEase(Ease ease, float t);

class Tweens;

// A handle to a tween; harmless to use after the tween has ended.
class Tween {
public:
    Tween() = default;
    Tween(Tweens* owner, std::uint64_t id) : owner_(owner), id_(id) {}

    Tween& delay(float seconds);
    Tween& ease(Ease e);
    Tween& loops(int count, LoopType type = LoopType::Restart);  // -1: forever
    Tween& onComplete(std::function<void()> callback);
    Tween& onStepComplete(std::function<void()> callback);
    Tween& id(std::string tweenId);
    Tween& relative(bool on = true);  // end value is start + the given value
    // A kept tween stays at its end when it completes, so that restart() can play it again;
    // it still dies with its target.
    Tween& keepAfterCompletion(bool keep = true);

    bool alive() const;
    bool playing() const;
    void pause();
    void play();
    void restart();                   // from the captured start value, delay included
    void kill(bool complete = false); // complete: jump to the end and run onComplete
    std::uint64_t handle() const { return id_; }

private:
    Tweens* owner_ = nullptr;
    std::uint64_t id_ = 0;
};

class Tweens {
public:
    explicit Tweens(SceneTree& world);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    Tween move(GameObject& target, Vec3 to, float duration);       // world position
    Tween localMove(GameObject& target, Vec3 to, float duration);
    Tween scale(GameObject& target, Vec3 to, float duration);      // local scale
    Tween rotate(GameObject& target, float toDegrees, float duration);  // local z rotation
    Tween fade(Graphic& target, float toAlpha, float duration);    // alpha only: r, g, b stay
    Tween color(Graphic& target, Color to, float duration);
    // Any float, through a setter; dies with `owner`.
    Tween value(GameObject& owner, float from, float to, float duration, std::function<void(float)> setter);

    void update(float dt);
    void killTarget(const GameObject& target, bool complete = false);
    std::size_t count() const;  // live tweens

    // For a scene that is about to be kept: plays every running tween that ends to its end at
    // once, callbacks included (those may start more: they are played out too). Endless loops
    // and paused tweens are left.
    void finishRunning();
    // Whether a tween that will end is still playing (its callbacks have yet to run).
    bool finishing() const;
    // Where each endless loop rests: the value it started from, which the loop returns to.
    struct Rest {
        enum class What { Position, LocalPosition, Scale, Rotation, Alpha, Tint };
        GameObject* object = nullptr;
        Graphic* graphic = nullptr;  // Alpha, Tint
        What what = What::Position;
        float value[4] = {0, 0, 0, 0};  // x, y, z; or r, g, b, a; or the angle or alpha in [0]
    };
    std::vector<Rest> endlessRests() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    SceneTree& world_;
    std::unique_ptr<Impl> impl_;
};

// A tween placed on an object in the scene data, addressed by its id. It is created when first
// played or restarted (or at start with autoPlay) and kept after it completes, so the game can
// restart it again and again from the start value it captured the first time.
class AuthoredTween : public Component {
public:
    enum class Kind { Move, LocalMove, Scale, Rotate, Fade, Color };
    std::string id;
    Kind kind = Kind::LocalMove;
    Vec3 to{};            // Move, LocalMove, Scale
    float angle = 0;      // Rotate: local z rotation in degrees
    float endAlpha = 1;   // Fade: of the object's sprite or image
    Color endColor{};     // Color: of the object's sprite or image
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;        // -1: forever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool autoPlay = false;  // start when the object first becomes active

    void start() override;
    void onDestroy() override;

    void restart();  // starts it if it never ran
    void pause();
    void play();     // starts it if it never ran

    // Every authored tween of `object` that carries `id`.
    static void restartById(GameObject& object, const std::string& id);
    static void pauseById(GameObject& object, const std::string& id);
    static void playById(GameObject& object, const std::string& id);

private:
    Tween create();
    Tween tween_;
};

void registerTweenTypes(class TypeRegistry& types);

}  // namespace eng
