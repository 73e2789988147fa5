// Particle effects.
//
// play() emits `burst` particles at once, then `rate` particles a second for `duration`
// seconds (fractions carry over from frame to frame); a looping effect starts a new cycle,
// burst included, each time `duration` runs out. Each particle leaves the object's world
// position at `startSpeed` (varied by `speedJitter`) in a direction within `spread` degrees
// around `direction`, falls under `gravity`, and dies at `lifetime`. Size and colour are
// interpolated over its life when drawn.
//
// The particles are one flat vector of plain structs. Its capacity is reserved when the effect
// plays, and a dead particle is swapped with the last one and popped, so a steady effect
// allocates nothing frame to frame. Randomness comes from world.random(), so a headless run
// with a seed draws the same particles every time.
#include "engine/fx/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/core/registry.h"

namespace eng {

namespace {
// A looping effect with a tiny duration must not spin through thousands of cycles in a frame.
constexpr int kMaxCyclesPerStep = 16;
}  // namespace

void ParticleSystem::play() {
    if (!isActiveAndEnabled()) return;  // an effect on a hidden object shows nothing
    emitting_ = true;
    emitClock_ = 0;
    emitCarry_ = 0;
    const int burstCount = std::clamp(burst, 0, kMaxBurst);
    const float perSecond = std::clamp(rate, 0.0f, kMaxRate);
    const float life = std::max(lifetime, 0.0f);
    const float cycles = loop && duration > 0 ? std::ceil(life / duration) + 1 : 1;
    const float expected = burstCount * cycles + std::ceil(perSecond * life) + 1;
    particles_.reserve(static_cast<std::size_t>(std::min(expected, 4.0f * kMaxBurst)));
    emit(burstCount);
}

void ParticleSystem::stop() { emitting_ = false; }

bool ParticleSystem::isPlaying() const { return emitting_ || !particles_.empty(); }

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    Random& random = world().random();
    const Vec2 origin = gameObject().position().xy();
    const float halfSpread = std::max(spread, 0.0f) / 2;
    const float jitter = std::max(speedJitter, 0.0f);
    for (int i = 0; i < count; ++i) {
        const float angle = (direction + random.range(-halfSpread, halfSpread)) * kDegToRad;
        const float speed = startSpeed * (1 + random.range(-jitter, jitter));
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.life = std::max(lifetime, 0.0f);
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        ++i;
    }

    if (!emitting_) return;
    if (duration <= 0) {  // a burst and nothing more
        emitting_ = false;
        return;
    }
    const float perSecond = std::clamp(rate, 0.0f, kMaxRate);
    float left = dt;
    for (int cycle = 0; emitting_ && left > 0 && cycle < kMaxCyclesPerStep;) {
        const float toEnd = std::max(duration - emitClock_, 0.0f);
        const bool reachesEnd = left >= toEnd;
        const float span = reachesEnd ? toEnd : left;
        emitCarry_ += perSecond * span;
        const int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        emit(count);
        if (!reachesEnd) {
            emitClock_ += span;
            break;
        }
        left -= toEnd;
        if (loop) {
            emitClock_ = 0;
            emit(std::clamp(burst, 0, kMaxBurst));
            ++cycle;
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::update() { simulate(world().time().deltaTime); }

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

namespace {

// Numbers that must lie in a range, with an error naming the range.
template <class V>
void rangedField(TypeBuilder<ParticleSystem>& builder, const std::string& name, V ParticleSystem::*member,
                 V lo, V hi) {
    const std::string kind = std::string(FieldCodec<V>::kind) + " from " + std::to_string(lo) + " to " +
                             std::to_string(hi);
    builder.custom(
        name, kind,
        [kind, lo, hi](const Json& v, CheckContext& ctx) {
            FieldCodec<V>::check(v, ctx);
            if (v.is_number() && (v.get<double>() < lo || v.get<double>() > hi)) ctx.error("expected " + kind);
        },
        [member](ParticleSystem& ps, const Json& v, ReadContext& ctx) { FieldCodec<V>::read(ps.*member, v, ctx); });
}

}  // namespace

void registerFxTypes(TypeRegistry& types) {
    auto builder = types.add<ParticleSystem>("ParticleSystem");
    builder.field("sprite", &ParticleSystem::sprite);
    rangedField(builder, "burst", &ParticleSystem::burst, 0, ParticleSystem::kMaxBurst);
    rangedField(builder, "rate", &ParticleSystem::rate, 0.0f, ParticleSystem::kMaxRate);
    rangedField(builder, "duration", &ParticleSystem::duration, 0.0f, 3600.0f);
    builder.field("loop", &ParticleSystem::loop);
    rangedField(builder, "lifetime", &ParticleSystem::lifetime, 0.0f, 3600.0f);
    builder.field("startSpeed", &ParticleSystem::startSpeed)
        .field("speedJitter", &ParticleSystem::speedJitter)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("gravity", &ParticleSystem::gravity)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("sortingOrder", &ParticleSystem::sortingOrder);
}

}  // namespace eng
