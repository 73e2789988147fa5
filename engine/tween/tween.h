// Tweens: timed interpolations of a position (world or local), a scale, a rotation, a colour or
// an alpha, or any float through a setter. They advance with scaled frame time; a tween
// captures its start value when it starts (after its delay), calls onStepComplete at the end of
// each loop and onComplete after delay + duration (times the loops). A tween dies with its
// target object. The default ease is out-quad.
//
//   world.tweens().localMove(brush, {-16, 0.71f, 0}, 0.5f).delay(1).onComplete([this] { handOver(); });
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class World;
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

    bool alive() const;
    bool playing() const;
    void pause();
    void play();
    void restart();                   // from the beginning, delay included
    void kill(bool complete = false); // complete: jump to the end and run onComplete
    std::uint64_t handle() const { return id_; }

private:
    Tweens* owner_ = nullptr;
    std::uint64_t id_ = 0;
};

class Tweens {
public:
    explicit Tweens(World& world);
    ~Tweens();

    Tween move(GameObject& target, Vec3 to, float duration);       // world position
    Tween localMove(GameObject& target, Vec3 to, float duration);
    Tween scale(GameObject& target, Vec3 to, float duration);      // local scale
    Tween rotate(GameObject& target, float toDegrees, float duration);  // local z rotation
    Tween fade(Graphic& target, float toAlpha, float duration);
    Tween color(Graphic& target, Color to, float duration);
    // Any float, through a setter; dies with `owner`.
    Tween value(GameObject& owner, float from, float to, float duration, std::function<void(float)> setter);

    void update(float dt);
    void killTarget(const GameObject& target, bool complete = false);
    std::size_t count() const;  // live tweens

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    World& world_;
    std::unique_ptr<Impl> impl_;
};

// A tween placed on an object in the scene data, addressed by its id.
class AuthoredTween : public Component {
public:
    enum class Kind { Move, LocalMove, Scale, Rotate, Fade, Color };
    std::string id;
    Kind kind = Kind::LocalMove;
    Vec3 to{};            // position or scale; rotation in to.z... see `angle`
    float angle = 0;      // Rotate
    float endAlpha = 1;   // Fade
    Color endColor{};     // Color
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool autoPlay = false;  // start when the object first becomes active

    void start() override;

    void restart();
    void pause();
    void play();

    // Every authored tween of `object` that carries `id`.
    static void restartById(GameObject& object, const std::string& id);
    static void pauseById(GameObject& object, const std::string& id);
    static void playById(GameObject& object, const std::string& id);

private:
    Tween tween_;
};

void registerTweenTypes(class TypeRegistry& types);

}  // namespace eng
