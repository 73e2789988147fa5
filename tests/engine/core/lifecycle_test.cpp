#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

// The list is borrowed, not owned, and teardown callbacks write to it as well, so it must be
// declared before the world.
struct Recorder : Component {
    std::vector<std::string>* calls;
    std::string id;
    Recorder(std::vector<std::string>* l, std::string i) : calls(l), id(std::move(i)) {}
    void awake() override { calls->push_back(id + ".awake"); }
    void onEnable() override { calls->push_back(id + ".enable"); }
    void start() override { calls->push_back(id + ".start"); }
    void update() override { calls->push_back(id + ".update"); }
    void onDisable() override { calls->push_back(id + ".disable"); }
    void onDestroy() override { calls->push_back(id + ".destroy"); }
};

using Calls = std::vector<std::string>;

struct Plain : Component {};

// Holds references of each kind a scene file can give.
struct Holder : Component {
    GameObject* target = nullptr;
    Plain* part = nullptr;
    std::vector<GameObject*> items;
};

}  // namespace

TEST(Lifecycle, AwakeEnableThenStartBeforeFirstUpdate) {
    Calls calls;  // outlives the world, which records into it while tearing down
    World world;
    auto& obj = world.createObject("A");
    obj.addComponent<Recorder>(&calls, "a");
    // Waking and enabling happen inside addComponent; start waits for the first step, just ahead
    // of the first update.
    EXPECT_EQ(calls, (Calls{"a.awake", "a.enable"}));
    world.step(1 / 60.f);
    EXPECT_EQ(calls, (Calls{"a.awake", "a.enable", "a.start", "a.update"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    Calls calls;  // outlives the world, which records into it while tearing down
    World world;
    auto& parent = world.createObject("P");
    auto& child = world.createObject("C", &parent);
    parent.setActive(false);
    child.addComponent<Recorder>(&calls, "c");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    EXPECT_EQ(calls, (Calls{"c.awake", "c.enable"}));
    parent.setActive(false);
    parent.setActive(true);
    // Waking happens once. Later switches of the parent only disable and enable the child's
    // component.
    EXPECT_EQ(calls, (Calls{"c.awake", "c.enable", "c.disable", "c.enable"}));
}

TEST(Lifecycle, DestroyIsDeferredToEndOfFrame) {
    Calls calls;  // outlives the world, which records into it while tearing down
    World world;
    auto& obj = world.createObject("A");
    obj.addComponent<Recorder>(&calls, "a");
    world.step(0.016f);
    // Drops the startup calls so that the list holds just the last frame.
    calls.clear();
    world.destroy(obj);
    EXPECT_NE(world.find("A"), nullptr) << "still there until the frame ends";
    world.step(0.016f);
    // The object still gets its update in the frame it was destroyed in, and is disabled before
    // onDestroy runs.
    EXPECT_EQ(calls, (Calls{"a.update", "a.disable", "a.destroy"}));
    EXPECT_EQ(world.find("A"), nullptr);
}

TEST(Lifecycle, DisabledComponentAwakesButDoesNotStart) {
    Calls calls;  // outlives the world, which records into it while tearing down
    World world;
    auto& obj = world.createObject("A");
    // The object is off while the component is added, so the component can be disabled before it
    // ever wakes.
    obj.setActive(false);
    auto& r = obj.addComponent<Recorder>(&calls, "a");
    r.setEnabled(false);
    obj.setActive(true);
    world.step(0.016f);
    // Activation wakes even a disabled component, but enable and start are held back until it is
    // switched on.
    EXPECT_EQ(calls, (Calls{"a.awake"}));
    r.setEnabled(true);
    world.step(0.016f);
    EXPECT_EQ(calls, (Calls{"a.awake", "a.enable", "a.start", "a.update"}));
}

// The update order is the hierarchy's, and follows every change to it from the next phase.
TEST(Lifecycle, UpdatesFollowTheHierarchyAsItChanges) {
    Calls calls;  // outlives the world, which records into it while tearing down
    World world;
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    auto& c = world.createObject("C");
    a.addComponent<Recorder>(&calls, "a");
    auto& rb = b.addComponent<Recorder>(&calls, "b");
    // A component made outside addComponent<T> is assumed to have every hook.
    c.addComponent(std::make_unique<Recorder>(&calls, "c"));
    auto updatesOfAFrame = [&] {
        world.step(1 / 60.f);
        Calls updates;
        for (const std::string& call : calls)
            if (call.ends_with(".update")) updates.push_back(call);
        calls.clear();
        return updates;
    };
    EXPECT_EQ(updatesOfAFrame(), (Calls{"a.update", "b.update", "c.update"}));
    a.setParent(&c);
    EXPECT_EQ(updatesOfAFrame(), (Calls{"b.update", "c.update", "a.update"}));
    rb.setEnabled(false);
    EXPECT_EQ(updatesOfAFrame(), (Calls{"c.update", "a.update"}));
    rb.setEnabled(true);
    EXPECT_EQ(updatesOfAFrame(), (Calls{"b.update", "c.update", "a.update"}));
    world.dontDestroyOnLoad(b);  // kept roots come after the scene's
    EXPECT_EQ(updatesOfAFrame(), (Calls{"c.update", "a.update", "b.update"}));
    c.setActive(false);
    auto& d = world.createObject("D", &b);
    d.addComponent<Recorder>(&calls, "d");
    EXPECT_EQ(updatesOfAFrame(), (Calls{"b.update", "d.update"}));
    world.destroy(d);  // at the end of the frame, so it is updated once more
    EXPECT_EQ(updatesOfAFrame(), (Calls{"b.update", "d.update"}));
    EXPECT_EQ(updatesOfAFrame(), (Calls{"b.update"}));
}

TEST(Routines, StopWhenObjectDeactivatedButScheduledCallsGoOn) {
    World world;
    auto& obj = world.createObject("A");
    auto& c = obj.addComponent<Plain>();
    int resumed = 0, called = 0;
    // Keep this lambda in a named local: the coroutine reaches its captures through the closure
    // object, which must still exist when it resumes.
    auto routine = [&]() -> Routine {
        co_await WaitForSeconds(0.5);
        ++resumed;
    };
    c.startCoroutine(routine());
    c.invoke([&] { ++called; }, 0.5f);
    obj.setActive(false);
    // One second of frames, twice the delay, so both would have fired if deactivation stopped
    // neither.
    for (int i = 0; i < 60; ++i) world.step(1 / 60.f);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(called, 1);
}

TEST(Routines, WaitsGameSecondsAndFrames) {
    World world;
    auto& obj = world.createObject("A");
    auto& c = obj.addComponent<Plain>();
    std::vector<long long> frames;
    auto routine = [&]() -> Routine {
        frames.push_back(world.time().frameCount);
        co_await NextFrame();
        frames.push_back(world.time().frameCount);
        co_await WaitForSeconds(1.0);
        frames.push_back(world.time().frameCount);
    };
    c.startCoroutine(routine());
    for (int i = 0; i < 90; ++i) world.step(1 / 60.f);
    ASSERT_EQ(frames.size(), 3u);
    // No step has run yet at frame 0: startCoroutine runs the body at once up to its first
    // co_await.
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(frames[1], 1);
    // One second is 60 frames of 1/60 s; the tolerance of one frame allows for rounding in the
    // summed time.
    EXPECT_NEAR(static_cast<double>(frames[2] - frames[1]), 60.0, 1.0);
}

TEST(Transform, ReparentKeepsWorldPositionOrLocal) {
    World world;
    auto& a = world.createObject("A");
    a.setLocalPosition({10, 0, 0});
    a.setLocalScale({2, 2, 1});
    auto& b = world.createObject("B");
    b.setLocalPosition({4, 2, 0});
    b.setParent(&a, true);
    EXPECT_NEAR(b.position().x, 4, 1e-5);
    // The parent sits at 10 with scale 2, so staying at world 4 needs a local x of (4 - 10) / 2 =
    // -3.
    EXPECT_NEAR(b.localPosition().x, -3, 1e-5);
    auto& c = world.createObject("C");
    c.setLocalPosition({1, 1, 0});
    c.setParent(&a, false);
    // Here the local position is kept instead, so the world x becomes 10 + 2 * 1 = 12.
    EXPECT_NEAR(c.position().x, 12, 1e-5);
    EXPECT_EQ(c.path(), "A/C");
}

TEST(Transform, PathsNameSiblingsByIndex) {
    World world;
    auto& p = world.createObject("P");
    world.createObject("Item", &p);
    auto& second = world.createObject("Item", &p);
    // Indices count from zero among siblings of the same name, so the second Item is [1] and [2]
    // finds nothing.
    EXPECT_EQ(second.path(), "P/Item[1]");
    EXPECT_EQ(world.find("P/Item[1]"), &second);
    EXPECT_EQ(world.find("P/Item[2]"), nullptr);
}

// A destroyed object reads null in the fields that named it, from the end of its frame on, as
// the scripts expect; list entries keep their places so fixed indices still mean the same.
TEST(Lifecycle, ReferencesToDestroyedThingsReadNull) {
    World world;
    world.types().add<Plain>("Plain");
    // Registering the fields by member pointer gives the type registry a way to reach the
    // references inside a Holder.
    world.types().add<Holder>("Holder").field("target", &Holder::target).field("part", &Holder::part).field(
        "items", &Holder::items);
    auto& box = world.createObject("Box");
    auto& lid = world.createObject("Lid", &box);
    auto& spare = world.createObject("Spare");
    auto& holder = world.createObject("Holder").addComponent<Holder>();
    auto& part = spare.addComponent<Plain>();
    holder.target = &lid;
    holder.part = &part;
    holder.items = {&spare, &lid, &box};

    world.destroy(box);  // and the lid with it
    // Just the component goes, not its object, so the Spare entry in the list has to survive.
    world.destroy(part);
    EXPECT_EQ(holder.target, &lid) << "still there until the frame ends";
    world.step(1 / 60.f);

    EXPECT_EQ(holder.target, nullptr);
    EXPECT_EQ(holder.part, nullptr);
    // The list keeps its length of three: the lid and the box turn null in place, and Spare stays
    // at index 0.
    EXPECT_EQ(holder.items, (std::vector<GameObject*>{&spare, nullptr, nullptr}));
}
