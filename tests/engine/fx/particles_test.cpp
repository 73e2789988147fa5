/*
 * Drives ParticleSystem through World steps and checks how many particles live, where they are and
 * how they look. The shared pattern is to add the component, step the world once so it starts, set
 * its fields, then call play() and step on in fixed frames. Counts stand for emission because
 * lifetimes are chosen either to outlast the run or to end inside it. Only the size and colour
 * test works on a bare effect with a hand-made particle and no world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"
#include "engine/fx/particles.h"

using namespace eng;

namespace {

// A power of two, so sums of frames are exact in float: sixteen steps make exactly 1 s, and a
// duration of 0.5 or 1 ends right on a frame.
constexpr float kFrame = 1 / 16.0f;

class ParticlesTest : public ::testing::Test {
protected:
    // An effect on "Parent/Effect" at world (3, 4), ready to play.
    ParticleSystem& makeEffect() {
        auto& parent = world.createObject("Parent");
        parent.setLocalPosition({1, 1, 0});
        auto& object = world.createObject("Effect", &parent);
        object.setLocalPosition({2, 3, 0});
        auto& effect = object.addComponent<ParticleSystem>();
        world.step(kFrame);  // started
        return effect;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame instead of cutting down: 0.125 s gives 2
        // steps, 0.25 s gives 4.
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) world.step(kFrame);
    }

    World world;
};

}  // namespace

TEST_F(ParticlesTest, PlayEmitsTheBurstAtTheObjectsWorldPosition) {
    auto& effect = makeEffect();
    effect.burst = 25;
    effect.play();
    ASSERT_EQ(effect.particles().size(), 25u);
    for (auto& p : effect.particles()) EXPECT_EQ(p.position, Vec2(3, 4));
    EXPECT_TRUE(effect.isPlaying());
}

TEST_F(ParticlesTest, ContinuousEmissionLastsForTheDurationUnlessLooping) {
    struct Case { bool loop; std::size_t afterTwoSeconds; };
    for (Case c : {Case{false, 10}, Case{true, 20}}) {
        World fresh;
        auto& effect = fresh.createObject("Effect").addComponent<ParticleSystem>();
        effect.burst = 0;
        effect.rate = 10;
        effect.duration = 1;
        // Longer than the two seconds run, so no particle dies and the count equals the number
        // emitted: 10 in the first second, then 10 more only when looping.
        effect.lifetime = 5;
        effect.loop = c.loop;
        fresh.step(kFrame);
        effect.play();
        for (int i = 0; i < 16; ++i) fresh.step(kFrame);
        EXPECT_EQ(effect.particles().size(), 10u) << "loop " << c.loop;
        for (int i = 0; i < 16; ++i) fresh.step(kFrame);
        EXPECT_EQ(effect.particles().size(), c.afterTwoSeconds) << "loop " << c.loop;
        EXPECT_EQ(effect.isEmitting(), c.loop);
    }
}

TEST_F(ParticlesTest, LoopingEffectBurstsAgainEachCycle) {
    auto& effect = makeEffect();
    effect.burst = 5;
    effect.duration = 0.5f;
    effect.lifetime = 10;
    effect.loop = true;
    effect.play();
    run(1.0f);
    // 5 at play(), 5 at 0.5 s and 5 at 1.0 s; the cycle that begins on the very last frame counts
    // too.
    EXPECT_EQ(effect.particles().size(), 15u);
}

TEST_F(ParticlesTest, ParticlesDieAtTheirLifetimeAndStopLetsThemFinish) {
    auto& effect = makeEffect();
    effect.burst = 8;
    effect.rate = 100;
    effect.duration = 10;
    effect.lifetime = 0.5f;
    effect.play();
    run(0.25f);
    effect.stop();
    const std::size_t alive = effect.particles().size();
    EXPECT_GT(alive, 8u);
    // The burst is now 0.375 s old, under the 0.5 s lifetime, and stop() has ended emission, so
    // the count must not move.
    run(0.125f);
    EXPECT_EQ(effect.particles().size(), alive) << "none has reached its lifetime yet";
    // At 0.625 s the burst has expired, while particles emitted shortly before the stop at 0.25 s
    // are still alive.
    run(0.25f);
    EXPECT_LT(effect.particles().size(), alive);
    // At 0.875 s even the youngest are about 0.625 s old.
    run(0.25f);
    EXPECT_TRUE(effect.particles().empty());
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticlesTest, ParticlesFlyInWorldSpaceUnderGravity) {
    auto& effect = makeEffect();
    effect.burst = 1;
    // With no spread and no jitter the single particle leaves along +x at exactly 2 units a
    // second, so its path can be computed by hand.
    effect.spread = 0;
    effect.speedJitter = 0;
    effect.direction = 0;
    effect.startSpeed = 2;
    effect.gravity = 4;
    effect.lifetime = 10;
    effect.play();
    run(0.5f);
    effect.gameObject().setLocalPosition({100, 100, 0});  // live particles stay where they are
    run(0.5f);
    const auto& p = effect.particles().at(0);
    EXPECT_NEAR(p.position.x, 3 + 2 * 1.0f, 1e-4);
    EXPECT_NEAR(p.position.y, 4 - 0.5f * 4 * 1.0f, 0.15f);  // stepped integration, close to the curve
    EXPECT_NEAR(p.velocity.y, -4, 1e-4);
}

TEST_F(ParticlesTest, SizeAndColourFollowTheParticlesLife) {
    ParticleSystem effect;
    effect.startSize = 1;
    effect.endSize = 0;
    effect.startColor = {1, 0, 0, 1};
    effect.endColor = {0, 0, 1, 0};
    ParticleSystem::Particle p;
    p.life = 2;
    p.age = 0.5f;
    // Age 0.5 of life 2 is a quarter of the way: size goes from 1 to 0.75, and each colour channel
    // moves a quarter towards its end value.
    EXPECT_FLOAT_EQ(effect.sizeOf(p), 0.75f);
    EXPECT_EQ(effect.colorOf(p), (Color{0.75f, 0, 0.25f, 0.75f}));
}

TEST_F(ParticlesTest, SameSeedDrawsTheSameParticles) {
    auto positions = [](std::uint64_t seed) {
        World w;
        // Seeded before the effect exists, so every draw it causes comes from the chosen sequence.
        w.random().reseed(seed);
        auto& effect = w.createObject("Effect").addComponent<ParticleSystem>();
        effect.rate = 30;
        w.step(kFrame);
        effect.play();
        for (int i = 0; i < 10; ++i) w.step(kFrame);
        std::vector<float> out;
        for (auto& p : effect.particles()) out.insert(out.end(), {p.position.x, p.position.y});
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

TEST_F(ParticlesTest, EffectOnAnInactiveObjectDoesNotPlay) {
    auto& effect = makeEffect();
    effect.gameObject().setActive(false);
    effect.play();
    EXPECT_FALSE(effect.isPlaying());
}
