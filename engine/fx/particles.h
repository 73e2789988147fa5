// Particle effects: bursts and continuous emission of small sprites with a start speed, a
// spread, gravity, and size and colour over their life. Particles are emitted at the object's
// world position and then live in world space (canvas pixels for an effect on a canvas), so
// moving the object does not drag the live ones along.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace eng {

struct Sprite;

class ParticleSystem : public Component {
public:
    const Sprite* sprite = nullptr;
    int burst = 20;             // particles emitted at once when played (and at each loop)
    float rate = 0;             // particles per second while playing (0: burst only)
    float duration = 1;         // seconds of emission; the effect stops emitting after it
    bool loop = false;          // emit again after `duration`
    float lifetime = 1;         // seconds a particle lives
    float startSpeed = 3;       // world units (or canvas pixels) per second
    float speedJitter = 0.5f;   // fraction of the speed varied at random
    float direction = 90;       // degrees, 90 = up
    float spread = 360;         // degrees around `direction`
    float gravity = 0;          // units per second squared, downwards
    float startSize = 0.3f, endSize = 0.0f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    bool playOnAwake = false;
    int sortingOrder = 100;

    static constexpr int kMaxBurst = 10000;
    static constexpr float kMaxRate = 10000;

    void play();                // restarts emission: a burst, then `rate` for `duration`
    void stop();                // stops emitting; live particles finish their lives
    bool isPlaying() const;     // emitting or particles alive
    bool isEmitting() const { return emitting_; }

    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // What the renderer draws for a particle: size and colour at its age.
    float sizeOf(const Particle& p) const { return lerp(startSize, endSize, lifeFraction(p)); }
    Color colorOf(const Particle& p) const { return lerp(startColor, endColor, lifeFraction(p)); }

    // Advances by `dt` game seconds (update() does this with the frame's delta).
    void simulate(float dt);

    void update() override;
    void onEnable() override;

private:
    static float lifeFraction(const Particle& p) { return p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f; }
    void emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitClock_ = 0, emitCarry_ = 0;
};

void registerFxTypes(class TypeRegistry& types);

}  // namespace eng
