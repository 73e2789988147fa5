/*
 * Drives Animator frame by frame through a real World and watches what a clip does: the events it
 * fires, the poses and sprites its tracks set, and where its time stands. The fixture registers
 * EventLog's methods by name, since an event names its method as text, and the log keeps the calls
 * in the order they came. makeAnimator builds an object with both components, and run steps the
 * world by whole frames. The last two tests cover the scene form, with FakeScene in the place of a
 * loaded scene while clips are checked and read from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/fx/animator.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"

using namespace eng;

namespace {

constexpr float kFrame = 1 / 16.0f;  // exact in binary, so event times compare exactly

// Records the animation events it receives; Halt and Hide stop the animation from inside one.
struct EventLog : Component {
    std::vector<std::string> calls;
    void Ping(int n) { calls.push_back("Ping" + std::to_string(n)); }
    // Halt and Switch use the Animator on the same object without asking whether there is one, so
    // send them only to an EventLog that sits beside one. An EventLog alone can take Ping.
    void Halt() { calls.push_back("Halt"); getComponent<Animator>()->setEnabled(false); }
    void Hide() { calls.push_back("Hide"); gameObject().setActive(false); }
    void Switch() { calls.push_back("Switch"); getComponent<Animator>()->play("Other"); }
};

// A negative arg means the event carries no argument, so an event for Ping, which takes an int,
// needs 0 or more here.
AnimationEvent event(float time, const std::string& method, int arg = -1) {
    AnimationEvent e;
    e.time = time;
    e.method = method;
    if (arg >= 0) {
        e.arg.kind = MethodArg::Kind::Int;
        e.arg.i = arg;
    }
    return e;
}

AnimationClip clip(const std::string& name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}

using Calls = std::vector<std::string>;

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        world.log().setEcho(false);
        world.types()
            .add<EventLog>("EventLog")
            .method("Ping", &EventLog::Ping)
            .method("Halt", &EventLog::Halt)
            .method("Hide", &EventLog::Hide)
            .method("Switch", &EventLog::Switch);
    }
    // "Toy" with an event log and an animator holding `clips`; it plays once the object shows.
    Animator& makeAnimator(std::vector<AnimationClip> clips) {
        auto& toy = world.createObject("Toy");
        // Hidden while it is built, so that clips is already filled when the object shows and the
        // animator picks the clip to play.
        toy.setActive(false);
        // Points at the newest toy's log, so after a second makeAnimator call the earlier toy's
        // calls are no longer seen through it.
        log = &toy.addComponent<EventLog>();
        auto& animator = toy.addComponent<Animator>();
        animator.clips = std::move(clips);
        toy.setActive(true);
        return animator;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }

    World world;
    EventLog* log = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, EventsFireAtTheirTimesOncePerPassInTimeOrder) {
    auto& animator = makeAnimator({clip("Spin", 1, true, {event(0.25f, "Ping", 1), event(0.5f, "Ping", 2), event(1, "Ping", 3)})});
    EXPECT_EQ(animator.currentClip(), "Spin");
    // Three frames reach 0.1875, just short of the first event; the fourth lands on 0.25 exactly,
    // which counts as reached.
    run(3);
    EXPECT_EQ(log->calls, (Calls{}));
    run(1);  // 0.25
    EXPECT_EQ(log->calls, (Calls{"Ping1"}));
    run(12);  // 1.0: the end of the pass
    EXPECT_EQ(log->calls, (Calls{"Ping1", "Ping2", "Ping3"}));
    animator.speed = 16;  // one frame now covers a whole pass and jumps over every event
    run(1);
    EXPECT_EQ(log->calls, (Calls{"Ping1", "Ping2", "Ping3", "Ping1", "Ping2", "Ping3"}));
}

TEST_F(AnimatorTest, SpeedZeroFreezesTimeAndEvents) {
    auto& animator = makeAnimator({clip("Spin", 1, true, {event(0, "Ping", 0), event(0.25f, "Ping", 1)})});
    animator.speed = 0;
    // Even the event at time 0 waits: it fires in the first frame that moves time, not when the
    // clip starts.
    run(20);
    EXPECT_EQ(animator.clipTime(), 0);
    EXPECT_TRUE(log->calls.empty());
    animator.speed = 1;
    run(1);
    EXPECT_EQ(log->calls, (Calls{"Ping0"}));
}

TEST_F(AnimatorTest, DisablingPausesAndEnablingResumesWhereItStood) {
    auto& animator = makeAnimator({clip("Spin", 1, true, {event(0.5f, "Ping", 1)})});
    run(4);
    animator.setEnabled(false);
    run(20);
    EXPECT_EQ(animator.clipTime(), 0.25f);
    // Three frames from 0.25 reach 0.4375 and the fourth 0.5. Had enabling started the clip again,
    // four frames would give only 0.25 and no event.
    animator.setEnabled(true);
    run(3);
    EXPECT_TRUE(log->calls.empty());
    run(1);
    EXPECT_EQ(log->calls, (Calls{"Ping1"}));
    EXPECT_EQ(animator.clipTime(), 0.5f);
}

TEST_F(AnimatorTest, NonLoopingClipStopsAtItsEndHavingFiredItsLastEventOnce) {
    auto& animator = makeAnimator({clip("Once", 0.5f, false, {event(0.5f, "Ping", 9)})});
    // An empty target means the animator's own object. The clip ends after 8 of the 30 frames, so
    // a last event that fired again would show in the other 22.
    animator.clips[0].tracks.push_back({"", AnimationTrack::Property::LocalPosition,
                                        {{0, {0, 0, 0}, nullptr}, {0.5f, {4, 2, 0}, nullptr}}});
    run(30);
    EXPECT_EQ(log->calls, (Calls{"Ping9"}));
    EXPECT_FALSE(animator.isPlaying());
    EXPECT_EQ(animator.clipTime(), 0.5f);
    EXPECT_EQ(animator.gameObject().localPosition(), Vec3(4, 2, 0));
    animator.gameObject().setLocalPosition({7, 7, 0});
    run(2);
    EXPECT_EQ(animator.gameObject().localPosition(), Vec3(7, 7, 0)) << "a stopped clip no longer poses";
    // No frame runs after this, so play() itself must set the pose of the first key without
    // waiting for a step.
    animator.play("Once");
    EXPECT_TRUE(animator.isPlaying());
    EXPECT_EQ(animator.gameObject().localPosition(), Vec3(0, 0, 0)) << "play() starts from 0";
}

TEST_F(AnimatorTest, TracksInterpolateKeysAndSpriteTracksStep) {
    const Sprite open{"open"}, shut{"shut"};
    AnimationClip c = clip("Blink", 1, true);
    // At 0.25 the position is a quarter of the way, (0.5, 1, 0), the rotation 90 * 0.25 = 22.5 and
    // the scale 1 + 2 * 0.25 = 1.5. Alpha and rotation are given in the x of a key's value. Alpha
    // has no key before 0.5, so it holds 1 until then and is half way to 0 at 0.75.
    c.tracks.push_back({"", AnimationTrack::Property::LocalPosition, {{0, {0, 0, 0}, nullptr}, {1, {2, 4, 0}, nullptr}}});
    c.tracks.push_back({"Lid", AnimationTrack::Property::Alpha, {{0.5f, {1, 0, 0}, nullptr}, {1, {0, 0, 0}, nullptr}}});
    c.tracks.push_back({"Lid", AnimationTrack::Property::Sprite, {{0, {}, &open}, {0.5f, {}, &shut}}});
    c.tracks.push_back({"Lid", AnimationTrack::Property::Rotation, {{0, {0, 0, 0}, nullptr}, {1, {90, 0, 0}, nullptr}}});
    c.tracks.push_back({"Lid", AnimationTrack::Property::LocalScale, {{0, {1, 1, 1}, nullptr}, {1, {3, 3, 1}, nullptr}}});

    auto& animator = makeAnimator({c});
    // Made after the animator has picked its clip, so the "Lid" tracks must find their child by
    // name later than that.
    auto& lid = world.createObject("Lid", &animator.gameObject());
    auto& renderer = lid.addComponent<SpriteRenderer>();
    run(4);  // 0.25
    EXPECT_EQ(animator.gameObject().localPosition(), Vec3(0.5f, 1, 0));
    EXPECT_EQ(renderer.alpha(), 1) << "held at the first key before it";
    EXPECT_EQ(renderer.sprite, &open);
    EXPECT_FLOAT_EQ(lid.localRotation(), 22.5f);
    EXPECT_EQ(lid.localScale(), Vec3(1.5f, 1.5f, 1));
    run(3);  // 0.4375: still the first sprite
    EXPECT_EQ(renderer.sprite, &open);
    run(1);  // 0.5
    EXPECT_EQ(renderer.sprite, &shut);
    run(4);  // 0.75
    EXPECT_FLOAT_EQ(renderer.alpha(), 0.5f);
}

TEST_F(AnimatorTest, EventThatStopsTheAnimatorHoldsBackTheRestOfTheFrame) {
    struct Case { const char* method; void (*restart)(Animator&); };
    const std::vector<Case> cases = {
        {"Halt", [](Animator& a) { a.setEnabled(true); }},
        {"Hide", [](Animator& a) { a.gameObject().setActive(true); }},
    };
    for (const Case& c : cases) {
        auto& animator = makeAnimator({clip("Spin", 1, true, {event(0.25f, "Ping", 1), event(0.5f, c.method), event(0.75f, "Ping", 2)})});
        // One frame covers the whole second, but it stops inside the event at 0.5, so Ping2 at
        // 0.75 is not called. The frame after the restart runs from 0.5 to 1.5: it does not repeat
        // the event it stopped at, calls Ping2, and in the next pass calls Ping1 and then the
        // stopping event again.
        animator.speed = 16;
        run(1);
        EXPECT_EQ(log->calls, (Calls{"Ping1", c.method})) << c.method;
        EXPECT_EQ(animator.clipTime(), 0.5f) << c.method;
        c.restart(animator);
        run(1);
        EXPECT_EQ(log->calls, (Calls{"Ping1", c.method, "Ping2", "Ping1", c.method})) << c.method;
        // The old toy stays in the world, so it gives up the name that the next case uses again.
        animator.gameObject().setName("Done");
    }
}

TEST_F(AnimatorTest, EventThatPlaysAnotherClipEndsTheOldClipsEvents) {
    auto& animator = makeAnimator({clip("Spin", 1, true, {event(0.25f, "Switch"), event(0.5f, "Ping", 1)}),
                                   clip("Other", 1, true, {event(0.5f, "Ping", 2)})});
    // The frame would reach both 0.25 and 0.5. Switch fires first and replaces the clip, so Ping1
    // is dropped, and the rest of the frame is not passed on to Other, whose time is still 0. One
    // more frame takes it to 0.5 and Ping2.
    animator.speed = 8;  // half a pass a frame
    run(1);
    EXPECT_EQ(log->calls, (Calls{"Switch"}));
    EXPECT_EQ(animator.currentClip(), "Other");
    EXPECT_EQ(animator.clipTime(), 0);
    run(1);
    EXPECT_EQ(log->calls, (Calls{"Switch", "Ping2"}));
}

TEST_F(AnimatorTest, DefaultClipPicksTheFirstPlayedAndUnknownNamesAreLogged) {
    // Built by hand because defaultClip has to be set before the object shows, and makeAnimator
    // shows it before it returns.
    auto& toy = world.createObject("Toy");
    toy.setActive(false);
    auto& animator = toy.addComponent<Animator>();
    animator.clips = {clip("Idle", 1, true), clip("Wave", 1, true)};
    animator.defaultClip = "Wave";
    toy.setActive(true);
    EXPECT_EQ(animator.currentClip(), "Wave");
    animator.play("Dance");
    EXPECT_EQ(animator.currentClip(), "Wave");
    ASSERT_FALSE(world.log().lines().empty());
    EXPECT_NE(world.log().lines().back().find("no clip \"Dance\""), std::string::npos);
}

TEST_F(AnimatorTest, EventWithoutAMethodOnTheObjectIsLoggedOnceAndSkipped) {
    // Both events share the time 0.125 and Vanish comes first, so Ping4 also shows that a failed
    // event does not hold up the next. Eight frames are two passes: two failures, one log line.
    makeAnimator({clip("Spin", 0.25f, true, {event(0.125f, "Vanish"), event(0.125f, "Ping", 4)})});
    run(8);
    EXPECT_EQ(log->calls, (Calls{"Ping4", "Ping4"}));
    int mentions = 0;
    for (auto& line : world.log().lines()) mentions += line.find("\"Vanish\"") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(AnimatorTest, EventNamingATargetCallsThatComponentElsewhere) {
    auto& room = world.createObject("Room");
    auto& controller = room.addComponent<EventLog>();
    AnimationEvent ping = event(0.125f, "Ping", 7);
    // The toy has an EventLog too, so a call that ignored the target would show up in log.
    ping.target = &controller;
    makeAnimator({clip("Arrive", 0.25f, false, {ping})});
    run(4);
    EXPECT_EQ(controller.calls, (Calls{"Ping7"}));
    EXPECT_EQ(log->calls, Calls{}) << "not the animated object's own component";
}

// ---- the scene form ----

namespace {

// Serves as both contexts, for checking and for reading. The checks find objects, components and
// audio clips under whatever name, so such a name alone causes no error; sprites are the
// exception, with kitchen/web as the one known name.
struct FakeScene : CheckContext, ReadContext {
    std::vector<std::string> errors;
    std::vector<std::string> sprites{"kitchen/web"};
    Sprite web{"kitchen/web"};
    // self() dereferences this, so a test sets it before it calls read; a test that only checks
    // leaves it null.
    GameObject* selfObject = nullptr;

    void error(const std::string& m) override { errors.push_back(m); }
    bool objectExists(const std::string&) override { return true; }
    bool componentExists(const std::string&, const std::string&) override { return true; }
    bool spriteExists(const std::string& n) override { return n == "kitchen/web"; }
    bool clipExists(const std::string&) override { return true; }
    GameObject* object(const std::string&) override { return nullptr; }
    Component* component(const std::string&) override { return nullptr; }
    const Sprite* sprite(const std::string& n) override { return n == "kitchen/web" ? &web : nullptr; }
    AudioClip* clip(const std::string&) override { return nullptr; }
    GameObject& self() override { return *selfObject; }
};

// Keys and events stand out of time order, so reading has to sort them. [1, 2] leaves out z, which
// is read as 0, and the alpha value is a bare number.
const char* kGoodClips = R"([{"name": "Wipe", "length": 1, "loop": false,
    "tracks": [{"target": "Head", "property": "localPosition",
                "keys": [{"time": 0.5, "value": [1, 2]}, {"time": 0, "value": [0, 0, 0]}]},
               {"property": "sprite", "keys": [{"time": 0, "sprite": "kitchen/web"}]},
               {"property": "alpha", "keys": [{"time": 1, "value": 0}]}],
    "events": [{"time": 1, "method": "Halt"}, {"time": 0.5, "method": "Ping", "arg": 3}]}])";

}  // namespace

TEST_F(AnimatorTest, SceneClipsReadIntoTimeOrderedKeysAndEvents) {
    const TypeInfo* type = world.types().find("Animator");
    ASSERT_NE(type, nullptr);
    const FieldInfo* field = type->field("clips");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(type->field("defaultClip"), nullptr);
    ASSERT_NE(type->field("speed"), nullptr);

    FakeScene scene;
    const Json clips = Json::parse(kGoodClips);
    field->check(clips, scene);
    EXPECT_EQ(scene.errors, std::vector<std::string>{});

    auto& object = world.createObject("Toy");
    auto& animator = object.addComponent<Animator>();
    scene.selfObject = &object;
    field->read(animator, clips, scene);
    ASSERT_EQ(animator.clips.size(), 1u);
    const AnimationClip& c = animator.clips[0];
    EXPECT_EQ(c.name, "Wipe");
    EXPECT_FALSE(c.loop);
    ASSERT_EQ(c.tracks.size(), 3u);
    EXPECT_EQ(c.tracks[0].target, "Head");
    EXPECT_EQ(c.tracks[0].keys[0].value, Vec3(0, 0, 0));
    EXPECT_EQ(c.tracks[0].keys[1].value, Vec3(1, 2, 0));
    EXPECT_EQ(c.tracks[1].property, AnimationTrack::Property::Sprite);
    EXPECT_EQ(c.tracks[1].keys[0].sprite, &scene.web);
    EXPECT_EQ(c.tracks[2].keys[0].value.x, 0);
    ASSERT_EQ(c.events.size(), 2u);
    EXPECT_EQ(c.events[0].method, "Ping");
    EXPECT_EQ(c.events[0].arg.kind, MethodArg::Kind::Int);
    EXPECT_EQ(c.events[0].arg.i, 3);
    EXPECT_EQ(c.events[1].method, "Halt");
}

TEST_F(AnimatorTest, BadSceneClipsAreErrorsThatSayWhere) {
    struct Case { const char* json; const char* error; };
    // error is a part of the message that must appear, often with the place in front, such as
    // clips[1] for the second clip. The method cases depend on what the fixture registers: Fly is
    // on no type, and Ping takes an int, so leaving out arg is refused.
    const std::vector<Case> cases = {
        {R"({"name": "A"})", "expected a list of clips"},
        {R"([{"length": 1}])", "clips[0]: expected \"name\""},
        {R"([{"name": "A", "length": 0}])", "clips[0] (\"A\"): expected \"length\", a positive number"},
        {R"([{"name": "A", "length": 1}, {"name": "A", "length": 1}])", "clips[1] (\"A\"): a second clip of that name"},
        {R"([{"name": "A", "length": 1, "speed": 2}])", "unknown key \"speed\""},
        {R"([{"name": "A", "length": 1, "tracks": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]}])",
         "clips[0] (\"A\").tracks[0]: expected \"property\""},
        {R"([{"name": "A", "length": 1, "tracks": [{"property": "alpha", "keys": []}]}])", "a list of at least one key"},
        {R"([{"name": "A", "length": 1, "tracks": [{"property": "alpha", "keys": [{"time": 2, "value": 1}]}]}])",
         "tracks[0].keys[0]: expected \"time\", a number from 0 to the clip's length"},
        {R"([{"name": "A", "length": 1, "tracks": [{"property": "localScale", "keys": [{"time": 0, "value": 1}]}]}])",
         "keys[0]: expected \"value\", [x, y, z] or [x, y]"},
        {R"([{"name": "A", "length": 1, "tracks": [{"property": "sprite", "keys": [{"time": 0, "sprite": "nope"}]}]}])",
         "keys[0]: no sprite \"nope\""},
        {R"([{"name": "A", "length": 1, "events": [{"time": 0.5, "method": "Fly"}]}])",
         "events[0]: no component type has a bindable method \"Fly\""},
        {R"([{"name": "A", "length": 1, "events": [{"time": 0.5, "method": "Ping"}]}])",
         "events[0]: no bindable method \"Ping\" takes this argument"},
        {R"([{"name": "A", "length": 1, "events": [{"time": 0.5, "method": "Ping", "arg": [1]}]}])",
         "\"arg\" must be an integer or a string"},
        {R"([{"name": "A", "length": 1, "events": [{"time": 0.5, "method": "Halt", "target": "Room"}]}])",
         "events[0]: expected \"target\" as \"path#Type\""},
        {R"([{"name": "A", "length": 1, "events": [{"time": 0.5, "method": "Ping", "arg": 1, "target": "Room#Animator"}]}])",
         "events[0]: Animator has no bindable method \"Ping\" that takes this argument"},
        {R"([{"name": "A", "length": 0.45, "events": [{"time": 0.45, "method": "Halt"}]}])", nullptr},
    };
    const FieldInfo* field = world.types().find("Animator")->field("clips");
    for (const Case& c : cases) {
        FakeScene scene;
        field->check(Json::parse(c.json), scene);
        // A null error means the clips must pass. That case puts an event at the very end of a
        // clip 0.45 long. As a float 0.45 is about 0.44999999, so comparing a double time with a
        // float length would put the event past the end.
        if (!c.error) {
            EXPECT_EQ(scene.errors, std::vector<std::string>{}) << c.json;
            continue;
        }
        bool found = false;
        for (auto& e : scene.errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.json << "\n  wanted: " << c.error << "\n  got: " << ::testing::PrintToString(scene.errors);
    }
}
