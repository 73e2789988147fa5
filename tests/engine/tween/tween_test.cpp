// Tweens driven through World::step, as the game drives them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/scene/world.h"
#include "engine/render/graphic.h"
#include "engine/tween/tween.h"

using namespace eng;

namespace {

// Runs `action` once, in its first update: a tween created there is created "during a frame".
struct OnFirstUpdate : Component {
    // Empty means there is nothing to do, either because it has run or because it was not set.
    // Whatever the function captures by reference must still exist when the first update comes.
    std::function<void()> action;
    void update() override {
        if (!action) return;
        // Taken out and cleared before it runs, so a further update cannot run it again. The
        // explicit nullptr is needed because a moved-from std::function is left in an unspecified
        // state and might still test as set.
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

void steps(World& world, int count, float dt) {
    for (int i = 0; i < count; ++i) world.step(dt);
}

}  // namespace

// ---- timing ----

struct TimingCase {
    float dt;
    float duration;
    float delay;
    long long completionFrame;  // frame index; the tween is created in frame 0's update
};
// GoogleTest uses this operator to print the parameter when a case fails; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const TimingCase& c) {
    return out << "dt " << c.dt << ", duration " << c.duration << ", delay " << c.delay;
}

class TweenTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(TweenTiming, MoveCompletesInTheFirstUpdateThatReachesDelayPlusDuration) {
    const TimingCase c = GetParam();
    World world;
    auto& target = world.createObject("Target");
    std::vector<long long> completedIn;
    std::vector<Vec3> positionAtCompletion;
    // Creating the tween inside an update makes frame 0 count: the tween receives that frame's
    // time step as well. With 1/60 s steps and 0.5 s to run, the 30 updates needed are therefore
    // frames 0 to 29.
    target.addComponent<OnFirstUpdate>().action = [&] {
        world.tweens()
            .move(target, {4, -2, 0}, c.duration)
            .delay(c.delay)
            .onComplete([&] {
                completedIn.push_back(world.time().frameCount);
                positionAtCompletion.push_back(target.position());
            });
    };
    // 400 frames run well past the latest expected completion, frame 149, so a second completion
    // would add another entry to the list.
    for (int frame = 0; frame < 400; ++frame) {
        world.step(c.dt);
        // Looks at the position after the frame just before the expected one. For completion in
        // frame 0 there is no such frame, so the condition does not match and that case relies on
        // the checks after the loop.
        if (frame + 1 == c.completionFrame) {
            EXPECT_NE(target.position(), (Vec3{4, -2, 0})) << "arrived a frame early";
        }
    }
    // Comparing the whole list checks the frame and also that the callback ran once. It is an
    // ASSERT because element 0 of the other list is read next.
    ASSERT_EQ(completedIn, (std::vector<long long>{c.completionFrame}));
    EXPECT_EQ(positionAtCompletion[0], (Vec3{4, -2, 0}));
    EXPECT_EQ(world.tweens().count(), 0u);
}

// The expected index is the number of steps needed to cover delay plus duration, minus one,
// because counting starts at frame 0. For example, 2 s + 1 s at 0.02 s is 150 steps, so frame 149.
// The second case expects frame 24 although its sum is a hair short, so completion has to tolerate
// rounding instead of waiting one more frame.
INSTANTIATE_TEST_SUITE_P(Frames, TweenTiming,
                         testing::Values(TimingCase{1 / 60.f, 0.5f, 0, 29},  // 30 frames
                                         TimingCase{0.02f, 0.5f, 0, 24},     // 0.02f summed falls just short of 0.5
                                         TimingCase{0.02f, 1, 2, 149},
                                         TimingCase{0.03f, 1, 0.5f, 49},
                                         TimingCase{0.1f, 0.5f, 1, 14},
                                         TimingCase{0.05f, 0.12f, 0, 2},    // 0.15 is the first sum past 0.12
                                         TimingCase{1 / 60.f, 0, 0, 0},     // a zero-length tween lands the same frame
                                         TimingCase{1 / 60.f, 0, 0.5f, 29}));

TEST(Tween, StartValueIsCapturedWhenTheDelayEnds) {
    World world;
    auto& target = world.createObject("Target");
    world.tweens().move(target, {10, 0, 0}, 1).delay(0.5f).ease(Ease::Linear);
    steps(world, 3, 0.1f);
    target.setPosition({4, 0, 0});  // moved by someone else while the tween waits
    world.step(0.1f);
    EXPECT_EQ(target.position(), (Vec3{4, 0, 0})) << "a waiting tween must not touch its target";
    // Fifth step of 0.1 s: the 0.5 s delay is used up with no time left over for movement. From
    // here half a second of linear motion covers half of 4 to 10, hence the 7 below. A start
    // captured at creation would have given 5.
    world.step(0.1f);  // delay over: starts from 4
    EXPECT_NEAR(target.position().x, 4, 1e-4);
    steps(world, 5, 0.1f);
    EXPECT_NEAR(target.position().x, 7, 1e-4);
    steps(world, 5, 0.1f);
    EXPECT_EQ(target.position(), (Vec3{10, 0, 0}));
}

TEST(Tween, MovesAreInWorldOrParentSpaceAndDefaultEaseIsOutQuad) {
    World world;
    auto& parent = world.createObject("Parent");
    // An offset and scaled parent makes the two spaces differ. World {110, 20} is local {(110 -
    // 100) / 2, 20 / 2} = {5, 10}, and local {10, 20} is world {100 + 10 * 2, 20 * 2} = {120, 40}.
    // The final checks read each object in the space its tween did not use.
    parent.setLocalPosition({100, 0, 0});
    parent.setLocalScale({2, 2, 1});
    auto& worldMover = world.createObject("World", &parent);
    auto& localMover = world.createObject("Local", &parent);
    world.tweens().move(worldMover, {110, 20, 0}, 1);
    world.tweens().localMove(localMover, {10, 20, 0}, 1);
    steps(world, 5, 0.1f);
    // Out-quad at half time is three quarters of the way.
    EXPECT_NEAR(worldMover.position().x, 107.5f, 1e-3);
    EXPECT_NEAR(localMover.localPosition().y, 15, 1e-3);
    steps(world, 5, 0.1f);
    EXPECT_NEAR(worldMover.localPosition().x, 5, 1e-4);
    EXPECT_NEAR(worldMover.localPosition().y, 10, 1e-4);
    EXPECT_NEAR(localMover.position().x, 120, 1e-3);
    EXPECT_NEAR(localMover.position().y, 40, 1e-3);
}

TEST(Tween, ScaleRotateAndValueReachTheirEnds) {
    World world;
    auto& target = world.createObject("Target");
    float value = 0;
    world.tweens().scale(target, {0.5f, 0.5f, 0.5f}, 0.3f);
    world.tweens().rotate(target, 90, 0.3f).relative();
    world.tweens().value(target, 2, 8, 0.3f, [&](float v) { value = v; });
    // Set after the tweens were created but before the first step. The relative rotation takes its
    // start when it begins to run, so it ends at 30 + 90 = 120 and not at 90.
    target.setLocalRotation(30);
    // 0.3 s is 18 frames at this rate; the two spare frames let the ends be checked after
    // completion.
    steps(world, 20, 1 / 60.f);
    EXPECT_EQ(target.localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(target.localRotation(), 120) << "relative: the start plus 90";
    EXPECT_FLOAT_EQ(value, 8);
}

// ---- loops ----

struct LoopCase {
    LoopType type;
    float xAfterOneAndAQuarterLoops;
    float xAtTheEnd;
};
std::ostream& operator<<(std::ostream& out, const LoopCase& c) { return out << "loop type " << static_cast<int>(c.type); }

class TweenLoops : public testing::TestWithParam<LoopCase> {};

// Steps of 0.05 s put the checks at 1.25 s, 2.95 s and 3 s, so the run is seen a quarter into the
// second loop, one step before the end and exactly at the end.
TEST_P(TweenLoops, ThreeLoopsStepCompleteThreeTimesAndCompleteOnce) {
    const LoopCase c = GetParam();
    World world;
    auto& target = world.createObject("Target");
    int stepCompletes = 0, completes = 0;
    world.tweens()
        .localMove(target, {10, 0, 0}, 1)
        .ease(Ease::Linear)
        .loops(3, c.type)
        .onStepComplete([&] { ++stepCompletes; })
        .onComplete([&] {
            ++completes;
            // Fixes the callback order: the third step callback has already run by the time
            // completion is reported.
            EXPECT_EQ(stepCompletes, 3) << "the last step completes before the tween does";
        });
    steps(world, 25, 0.05f);
    EXPECT_NEAR(target.localPosition().x, c.xAfterOneAndAQuarterLoops, 1e-4);
    EXPECT_EQ(stepCompletes, 1);
    steps(world, 34, 0.05f);
    EXPECT_EQ(completes, 0) << "three loops of 1 s end at 3 s";
    steps(world, 1, 0.05f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(stepCompletes, 3);
    EXPECT_NEAR(target.localPosition().x, c.xAtTheEnd, 1e-4);
    // Two more seconds, longer than a loop, to show that a finished tween does not fire its
    // callbacks again.
    steps(world, 40, 0.05f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(stepCompletes, 3);
}

// A quarter into the second loop, Restart is at 2.5 again, Yoyo is on its way back at 10 - 2.5 =
// 7.5, and Incremental has added to the first loop's 10 to reach 12.5. Yoyo still ends at 10
// because its third loop runs forwards; with an even loop count it would end at the start.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         testing::Values(LoopCase{LoopType::Restart, 2.5f, 10}, LoopCase{LoopType::Yoyo, 7.5f, 10},
                                         LoopCase{LoopType::Incremental, 12.5f, 30}));

TEST(Tween, LoopsForeverStepCompleteEveryLoopAndNeverComplete) {
    World world;
    auto& target = world.createObject("Target");
    int stepCompletes = 0, completes = 0;
    Tween tween = world.tweens()
                      .localMove(target, {1, 0, 0}, 0.5f)
                      .loops(-1, LoopType::Yoyo)
                      .onStepComplete([&] { ++stepCompletes; })
                      .onComplete([&] { ++completes; });
    steps(world, 300, 1 / 60.f);  // 5 s
    // 5 s divided into loops of 0.5 s, with the tenth ending on the very last frame stepped.
    EXPECT_EQ(stepCompletes, 10);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tween.playing());
}

// ---- control ----

TEST(Tween, PausePlayAndKill) {
    World world;
    auto& target = world.createObject("Target");
    int completes = 0;
    Tween tween = world.tweens().localMove(target, {10, 0, 0}, 1).ease(Ease::Linear).onComplete([&] { ++completes; });
    steps(world, 2, 0.1f);
    tween.pause();
    // The two paused seconds are longer than the whole tween. They must not be made up later, so
    // one step after play moves x from 2 to 3 only.
    steps(world, 20, 0.1f);
    EXPECT_NEAR(target.localPosition().x, 2, 1e-4);
    EXPECT_FALSE(tween.playing());
    tween.play();
    world.step(0.1f);
    EXPECT_NEAR(target.localPosition().x, 3, 1e-4);

    // With true, the tween jumps to its end value and runs its completion callback inside the
    // call; no step is taken before the checks.
    tween.kill(true);
    EXPECT_EQ(target.localPosition(), (Vec3{10, 0, 0}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.alive());
    tween.kill(true);  // harmless on a dead tween
    // A handle may outlive its tween, but restart does not bring a killed one back, so the
    // completion count stays at 1.
    tween.restart();
    EXPECT_EQ(completes, 1);

    int otherCompletes = 0;
    Tween other = world.tweens().localMove(target, {0, 0, 0}, 1).onComplete([&] { ++otherCompletes; });
    // Without the argument the tween just stops: no jump to the end and no callback. The 80 frames
    // that follow last about 1.33 s, enough for it to have finished had it still been alive.
    other.kill();
    steps(world, 80, 1 / 60.f);
    EXPECT_EQ(otherCompletes, 0);
    EXPECT_EQ(target.localPosition(), (Vec3{10, 0, 0}));
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST(Tween, RestartReturnsToTheCapturedStartAndWaitsTheDelayAgain) {
    World world;
    auto& target = world.createObject("Target");
    target.setLocalPosition({1, 0, 0});
    Tween tween = world.tweens().localMove(target, {5, 0, 0}, 1).delay(0.2f).ease(Ease::Linear);
    // 0.2 s of delay and 0.5 s of movement: 1 + (5 - 1) * 0.5 = 3.
    steps(world, 7, 0.1f);  // half way
    EXPECT_NEAR(target.localPosition().x, 3, 1e-4);
    // The position returns to the captured start at once, even though the delay then runs again.
    // Two steps later the object is still at 1, and ten more complete the move.
    tween.restart();
    EXPECT_EQ(target.localPosition(), (Vec3{1, 0, 0}));
    steps(world, 2, 0.1f);
    EXPECT_NEAR(target.localPosition().x, 1, 1e-4) << "the delay runs again";
    steps(world, 10, 0.1f);
    EXPECT_EQ(target.localPosition(), (Vec3{5, 0, 0}));
}

// ---- colour ----

TEST(Tween, FadeWritesOnlyAlpha) {
    World world;
    auto& object = world.createObject("Sprite");
    auto& sprite = object.addComponent<SpriteRenderer>();
    sprite.setColor({0.2f, 0.4f, 0.6f, 1});
    world.tweens().fade(sprite, 0, 1).ease(Ease::Linear);
    steps(world, 5, 0.1f);
    EXPECT_NEAR(sprite.alpha(), 0.5f, 1e-4);
    EXPECT_EQ(sprite.color().r, 0.2f);
    // Changes the tint half way and passes the current alpha back in. The fade has to leave the
    // new tint alone, so the end colour is this tint with alpha 0.
    sprite.setColor({0.9f, 0.8f, 0.7f, sprite.alpha()});  // a station tints it meanwhile
    steps(world, 5, 0.1f);
    EXPECT_EQ(sprite.color(), (Color{0.9f, 0.8f, 0.7f, 0}));
}

TEST(Tween, ColorReachesEveryChannel) {
    World world;
    auto& image = world.createObject("Image").addComponent<Image>();
    image.setColor({1, 1, 1, 0});
    world.tweens().color(image, {0.1f, 0.2f, 0.3f, 1}, 0.5f);
    // 30 frames at 1/60 s are exactly the 0.5 s duration, so the end colour is due on the last
    // step.
    steps(world, 30, 1 / 60.f);
    EXPECT_EQ(image.color(), (Color{0.1f, 0.2f, 0.3f, 1}));
}

// ---- lifetimes ----

TEST(TweenLifetime, DiesWithItsTargetWithoutCallback) {
    World world;
    auto& parent = world.createObject("Parent");
    auto& target = world.createObject("Child", &parent);
    int completes = 0;
    world.tweens().move(target, {5, 5, 0}, 1).onComplete([&] { ++completes; });
    world.tweens().rotate(target, 90, 1).onComplete([&] { ++completes; });
    steps(world, 10, 1 / 60.f);
    world.destroy(parent);  // the child goes with it
    world.step(1 / 60.f);
    // A single step is enough to destroy the child along with its parent and to remove both of its
    // tweens. The 120 frames after that would have covered their full second, so a surviving tween
    // would show up as a completion.
    EXPECT_EQ(world.tweens().count(), 0u);
    steps(world, 120, 1 / 60.f);
    EXPECT_EQ(completes, 0);
}

TEST(TweenLifetime, TargetDestroyedInsideAnotherTweensCallback) {
    World world;
    auto& trigger = world.createObject("Trigger");
    auto& doomed = world.createObject("Doomed");
    int doomedCompletes = 0, doomedSteps = 0;
    // The trigger finishes after 0.1 s, long before the 0.5 s at which the doomed object's tweens
    // would report anything. The destroy call therefore comes in the middle of the tween update,
    // while two other tweens still refer to that object.
    world.tweens().localMove(trigger, {1, 0, 0}, 0.1f).onComplete([&] { world.destroy(doomed); });
    world.tweens()
        .scale(doomed, {3, 3, 3}, 0.5f)
        .loops(2)
        .onStepComplete([&] { ++doomedSteps; })
        .onComplete([&] { ++doomedCompletes; });
    world.tweens().fade(doomed.addComponent<SpriteRenderer>(), 0, 0.5f).onComplete([&] { ++doomedCompletes; });
    steps(world, 120, 1 / 60.f);
    EXPECT_EQ(world.find("Doomed"), nullptr);
    EXPECT_EQ(doomedCompletes, 0);
    EXPECT_EQ(doomedSteps, 0);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST(TweenLifetime, FadeDiesWithItsGraphicWhileTheObjectStays) {
    World world;
    auto& object = world.createObject("Sprite");
    auto& sprite = object.addComponent<SpriteRenderer>();
    int fadeCompletes = 0, moveCompletes = 0;
    world.tweens().fade(sprite, 0, 1).onComplete([&] { ++fadeCompletes; });
    world.tweens().localMove(object, {1, 0, 0}, 1).onComplete([&] { ++moveCompletes; });
    world.step(0.1f);
    // Removes the component and keeps the object. A fade depends on its graphic, so it ends
    // without a callback, whereas the move depends on the object and carries on to its end.
    world.destroy(sprite);
    steps(world, 20, 0.1f);
    EXPECT_EQ(fadeCompletes, 0);
    EXPECT_EQ(moveCompletes, 1);
    EXPECT_EQ(object.localPosition(), (Vec3{1, 0, 0}));
}

// ---- callbacks that change tweens ----

TEST(TweenCallbacks, CompletionStartsTheNextTweenWhichBeginsNextFrame) {
    World world;
    auto& tool = world.createObject("Tool");
    long long secondCompletedIn = -1;
    world.tweens().localMove(tool, {2, 0, 0}, 0.1f).ease(Ease::Linear).onComplete([&] {
        // Completes in frame 1; the hand-over sends the tool on from where it is.
        world.tweens().localMove(tool, {2, 4, 0}, 0.1f).ease(Ease::Linear).onComplete([&] {
            secondCompletedIn = world.time().frameCount;
        });
    });
    // Frames 0 and 1 finish the first tween. The second is created during frame 1 but gets none of
    // that frame's time, so it is alive with y still 0. It reaches 2 in frame 2 and completes in
    // frame 3.
    world.step(0.05f);
    world.step(0.05f);
    EXPECT_EQ(tool.localPosition(), (Vec3{2, 0, 0}));
    EXPECT_EQ(world.tweens().count(), 1u);
    world.step(0.05f);
    EXPECT_NEAR(tool.localPosition().y, 2, 1e-4);
    EXPECT_NEAR(tool.localPosition().x, 2, 1e-4);
    world.step(0.05f);
    EXPECT_EQ(secondCompletedIn, 3);
    EXPECT_EQ(tool.localPosition(), (Vec3{2, 4, 0}));
}

TEST(TweenCallbacks, TweensRestartAndKillThemselvesAndEachOther) {
    World world;
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    auto& c = world.createObject("C");

    int restarterCompletes = 0;
    // The handle is stored before the callback is attached, because the lambda captures it by
    // reference and uses it to restart its own tween. Restarting from the first two completions
    // gives three in total.
    Tween restarter = world.tweens().localMove(a, {1, 0, 0}, 0.1f);
    restarter.onComplete([&] {
        if (++restarterCompletes < 3) restarter.restart();
    });

    int selfKillerSteps = 0, selfKillerCompletes = 0;
    Tween selfKiller = world.tweens().localMove(b, {1, 0, 0}, 0.1f).loops(5);
    selfKiller.onStepComplete([&] {
        // Killed from its own step callback in the second of five loops, so neither a third step
        // nor a completion may follow.
        if (++selfKillerSteps == 2) selfKiller.kill();
    }).onComplete([&] { ++selfKillerCompletes; });

    // Both end in the same update; the first kills the second before it runs.
    int victimCompletes = 0;
    // Declared empty first so that the killing tween's lambda can refer to it; the real handle is
    // assigned before any step runs.
    Tween victim;
    world.tweens().localMove(c, {1, 0, 0}, 0.2f).onComplete([&] { victim.kill(); });
    victim = world.tweens().localMove(c, {0, 1, 0}, 0.2f).onComplete([&] { ++victimCompletes; });

    // Three seconds, far more than any of these tweens needs, so the exact counts below would also
    // reveal a tween that kept running.
    steps(world, 60, 0.05f);
    EXPECT_EQ(restarterCompletes, 3);
    EXPECT_EQ(a.localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(selfKillerSteps, 2);
    EXPECT_EQ(selfKillerCompletes, 0);
    EXPECT_EQ(victimCompletes, 0);
    EXPECT_EQ(world.tweens().count(), 0u);
}
