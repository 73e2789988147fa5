#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/core/registry.h"

using namespace eng;

namespace {

using Lines = std::vector<std::string>;

// Writes "<label> enter|stay|exit <other object>" for every trigger event it hears.
struct TriggerLog : Component {
    Lines* lines;
    std::string label;
    // Optional, and called after the line is written, so a hook that destroys or disables
    // something can't lose the event that triggered it.
    std::function<void(BoxCollider2D&)> onEnter, onStay;
    TriggerLog(Lines* l, std::string name) : lines(l), label(std::move(name)) {}
    void onTriggerEnter(BoxCollider2D& other) override {
        lines->push_back(label + " enter " + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void onTriggerStay(BoxCollider2D& other, float dt) override {
        // Stays must get the fixed step as their time, even where a test advances the world by
        // frames of another length.
        EXPECT_FLOAT_EQ(dt, Time::kFixedDeltaTime);
        lines->push_back(label + " stay " + other.gameObject().name());
        if (onStay) onStay(other);
    }
    void onTriggerExit(BoxCollider2D& other) override { lines->push_back(label + " exit " + other.gameObject().name()); }
};

// Members are destroyed in reverse order of declaration, so the world goes first and the log is
// still there for its last events.
class Triggers : public ::testing::Test {
protected:
    Lines lines;  // declared before the world, which sends exits into it while tearing down
    World world;

    // An object at `at` with a unit box collider and a TriggerLog labelled with its name.
    BoxCollider2D& body(const std::string& name, Vec3 at, bool trigger = true, GameObject* parent = nullptr) {
        GameObject& object = world.createObject(name, parent);
        object.setLocalPosition(at);
        auto& collider = object.addComponent<BoxCollider2D>();
        collider.setTrigger(trigger);
        object.addComponent<TriggerLog>(&lines, name);
        return collider;
    }
    // The collider's object must carry a TriggerLog, as those made by body() do; the pointer is
    // dereferenced without a check.
    TriggerLog& logOf(BoxCollider2D& collider) { return *collider.getComponent<TriggerLog>(); }
    // One frame of exactly one fixed step.
    Lines frame() {
        // Cleared first, so that count() afterwards sees this frame alone. The returned copy stays
        // intact when a later frame clears the log again.
        lines.clear();
        world.step(Time::kFixedDeltaTime);
        return lines;
    }
    // Matches whole lines, so "Station stay Tool" doesn't count lines labelled "Station.off".
    std::size_t count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
};

}  // namespace

// Quarter units are exact in floating point, so the touching positions are hit exactly. At i = 8
// the tool is at x = -1 and its right edge meets the station's left edge at -0.5; i = 16 puts it
// at x = 1, still touching; i = 17 at 1.25 is the first step apart.
TEST_F(Triggers, MoveThroughTriggerSendsEnterStaysThenExit) {
    auto& station = body("Station", {0, 0, 0});
    auto& tool = body("Tool", {-3, 0, 0}, /*trigger=*/false);
    Lines seen;
    // 0.25 units a step: overlapping from x = -1 to x = 1 inclusive (closed boxes), 9 steps.
    for (int i = 0; i <= 24; ++i) {
        tool.gameObject().setPosition({-3 + 0.25f * static_cast<float>(i), 0, 0});
        // Gathered frame by frame, because frame() empties the log each time.
        Lines step = frame();
        seen.insert(seen.end(), step.begin(), step.end());
        if (i == 8) {
            EXPECT_EQ(step, (Lines{"Station enter Tool", "Tool enter Station", "Station stay Tool", "Tool stay Station"}));
        }
        // The step that ends a contact sends no stay with the exit.
        if (i == 17) {
            EXPECT_EQ(step, (Lines{"Station exit Tool", "Tool exit Station"}));
        }
    }
    // Put back into the fixture's log because count() searches there.
    lines = seen;
    EXPECT_EQ(count("Station enter Tool"), 1u);
    EXPECT_EQ(count("Tool enter Station"), 1u);
    EXPECT_EQ(count("Station stay Tool"), 9u);
    EXPECT_EQ(count("Tool stay Station"), 9u);
    EXPECT_EQ(count("Station exit Tool"), 1u);
    EXPECT_EQ(count("Tool exit Station"), 1u);
    (void)station;
}

// 150 stays in 3 seconds means a fixed step of 0.02 s. A frame of 1/60 s is shorter than that, so
// some frames run no step at all, and stays must follow the steps and not the 180 frames.
TEST_F(Triggers, ThreeSecondsOfOverlapAre150StaysToEveryComponent) {
    auto& station = body("Station", {0, 0, 0});
    body("Tool", {0.5f, 0, 0}, /*trigger=*/false);
    // A disabled component of the object hears the events too.
    station.gameObject().addComponent<TriggerLog>(&lines, "Station.off").setEnabled(false);
    lines.clear();
    // Steps the world directly, since frame() would clear the log and advance by a whole fixed
    // step.
    for (int i = 0; i < 180; ++i) world.step(1 / 60.f);
    EXPECT_EQ(count("Station stay Tool"), 150u);
    EXPECT_EQ(count("Station.off stay Tool"), 150u);
    EXPECT_EQ(count("Tool stay Station"), 150u);
    EXPECT_EQ(count("Station.off enter Tool"), 1u);
}

// The boxes overlap by half a unit, but with both solid the pair is ignored. One trigger is enough
// for events on both sides, as the station and tool tests show.
TEST_F(Triggers, NeedsAtLeastOneTrigger) {
    body("A", {0, 0, 0}, false);
    body("B", {0.5f, 0, 0}, false);
    EXPECT_TRUE(frame().empty());
}

TEST_F(Triggers, DisablingOrDeactivatingEndsContactsAtTheNextStep) {
    struct Case {
        const char* what;
        // Both actions take the collider and the parent, so that one signature serves switching at
        // each level: component, object or ancestor.
        std::function<void(BoxCollider2D& station, GameObject& stationParent)> end, undo;
    };
    const Case cases[] = {
        {"disable collider", [](BoxCollider2D& c, GameObject&) { c.setEnabled(false); },
         [](BoxCollider2D& c, GameObject&) { c.setEnabled(true); }},
        {"deactivate object", [](BoxCollider2D& c, GameObject&) { c.gameObject().setActive(false); },
         [](BoxCollider2D& c, GameObject&) { c.gameObject().setActive(true); }},
        {"deactivate parent", [](BoxCollider2D&, GameObject& p) { p.setActive(false); },
         [](BoxCollider2D&, GameObject& p) { p.setActive(true); }},
    };
    // Each way of switching off gets a new world and log, and runs the full cycle: contact, end,
    // quiet step, fresh contact.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines log;
        World w;
        GameObject& parent = w.createObject("Room");
        GameObject& stationObject = w.createObject("Station", &parent);
        // Left at its default, which is a trigger. The tool is made solid below, so the contact
        // depends on this box being one.
        auto& station = stationObject.addComponent<BoxCollider2D>();
        stationObject.addComponent<TriggerLog>(&log, "Station");
        GameObject& toolObject = w.createObject("Tool");
        toolObject.addComponent<BoxCollider2D>().setTrigger(false);
        toolObject.addComponent<TriggerLog>(&log, "Tool");
        // Starts the contact; its enters and stays are dropped so that the log shows just what the
        // switch causes.
        w.step(Time::kFixedDeltaTime);
        log.clear();

        c.end(station, parent);
        EXPECT_TRUE(log.empty());  // nothing until the step
        w.step(Time::kFixedDeltaTime);
        // Both sides get the exit, including the station that was switched off.
        EXPECT_EQ(log, (Lines{"Station exit Tool", "Tool exit Station"}));
        log.clear();
        // A further step must be silent: the exit is sent once, and the pair isn't taken up again
        // while it is off.
        w.step(Time::kFixedDeltaTime);
        EXPECT_TRUE(log.empty());

        // Switching back on starts a new contact with its own enter; the old one isn't resumed
        // with a stay.
        c.undo(station, parent);
        w.step(Time::kFixedDeltaTime);
        EXPECT_EQ(log, (Lines{"Station enter Tool", "Tool enter Station", "Station stay Tool", "Tool stay Station"}));
    }
}

TEST_F(Triggers, DestroyingEndsContactsWithExitToTheSurvivorAtEndOfFrame) {
    struct Case {
        const char* what;
        std::function<void(World&, BoxCollider2D& dirt)> destroy;
    };
    // In the first case the dirt's object and its log outlive the collider, yet the expected lines
    // are the same: the side whose collider is destroyed hears no exit.
    const Case cases[] = {
        {"collider", [](World& w, BoxCollider2D& d) { w.destroy(d); }},
        {"object", [](World& w, BoxCollider2D& d) { w.destroy(d.gameObject()); }},
        {"parent", [](World& w, BoxCollider2D& d) { w.destroy(*d.gameObject().parent()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines log;
        World w;
        GameObject& stain = w.createObject("Stain");
        GameObject& dirtObject = w.createObject("Dirt", &stain);
        auto& dirt = dirtObject.addComponent<BoxCollider2D>();
        // Kept by reference so that its hook can be set once the tool exists as well.
        auto& dirtLog = dirtObject.addComponent<TriggerLog>(&log, "Dirt");
        GameObject& toolObject = w.createObject("Tool");
        auto& tool = toolObject.addComponent<BoxCollider2D>();
        toolObject.addComponent<TriggerLog>(&log, "Tool");
        // The dirt goes on its first stay; the tool's stay of the same event still comes.
        dirtLog.onStay = [&](BoxCollider2D&) { c.destroy(w, dirt); };
        w.step(Time::kFixedDeltaTime);
        // The exit appears within the same call to step(), after both stays, so destruction asked
        // for during an event waits until the events are delivered.
        EXPECT_EQ(log, (Lines{"Dirt enter Tool", "Tool enter Dirt", "Dirt stay Tool", "Tool stay Dirt", "Tool exit Dirt"}));
        // The contact and the collider must be gone from physics by the end of the frame, leaving
        // the tool's collider alone.
        EXPECT_EQ(w.physics().contactCount(), 0u);
        EXPECT_EQ(w.physics().colliderCount(), 1u);
        EXPECT_TRUE(tool.enabled());
        log.clear();
        // The survivor already had its exit, so the next step must not send another.
        w.step(Time::kFixedDeltaTime);
        EXPECT_TRUE(log.empty());
    }
}

// The four boxes at the origin all overlap, which gives six possible pairs. Four of them join an
// ancestor and a descendant (Tool with each of the others, Head with Bristle), which leaves Head
// with Sibling and Bristle with Sibling.
TEST_F(Triggers, NeverPairsWithOwnAncestorsOrDescendants) {
    auto& tool = body("Tool", {0, 0, 0});
    auto& head = body("Head", {0.2f, 0, 0}, true, &tool.gameObject());
    body("Bristle", {0.1f, 0, 0}, true, &head.gameObject());
    body("Sibling", {0, 0.3f, 0}, true, &tool.gameObject());
    // Starts far off so that the first frame shows the tool's own boxes alone.
    auto& target = body("Target", {5, 0, 0});
    (void)tool;
    Lines step = frame();
    // Only the line of ancestors is one body: siblings and cousins pair.
    EXPECT_EQ(step, (Lines{"Head enter Sibling", "Sibling enter Head", "Bristle enter Sibling", "Sibling enter Bristle",
                           "Head stay Sibling", "Sibling stay Head", "Bristle stay Sibling", "Sibling stay Bristle"}));

    // Re-parenting a collider under the head ends its contacts with its new ancestors.
    target.gameObject().setPosition({0, 0, 0});
    frame();
    EXPECT_EQ(count("Target enter Tool"), 1u);
    EXPECT_EQ(count("Target enter Head"), 1u);
    // The boxes still overlap after this, so the exits below come from the new hierarchy and not
    // from distance.
    target.gameObject().setParent(&head.gameObject());
    frame();
    EXPECT_EQ(count("Target exit Tool"), 1u);
    EXPECT_EQ(count("Target exit Head"), 1u);
    EXPECT_EQ(count("Target stay Bristle"), 1u);  // now its sibling
    EXPECT_EQ(count("Target stay Sibling"), 1u);  // now its cousin
}

TEST_F(Triggers, RotatedAndScaledBoxesOverlapExactly) {
    // Placement of one box, with defaults for an unturned unit box, so that a table row names just
    // what it varies.
    struct Side {
        Vec3 at;
        float degrees = 0;
        Vec3 scale{1, 1, 1};
        Vec2 size{1, 1};
        Vec2 offset{0, 0};
    };
    struct Case {
        const char* what;
        Side a, b;
        Vec3 parentScale{1, 1, 1};  // a's parent
        bool overlap;
    };
    // A unit box turned by 45 degrees reaches 0.707 from its centre. Against a straight box
    // reaching 0.5 the limit is 1.207, so 1.2 overlaps and 1.25 doesn't. Two such diamonds at (1,
    // 1) are 1.414 apart along their facing sides, more than 0.5 + 0.5; at (0.6, 0.6) they are
    // 0.849 apart and overlap. The mirrored box still leans along 30 degrees, so it meets a box at
    // (0.8, 0.5) and misses one at (0.8, -0.5).
    const Case cases[] = {
        {"apart", {{0, 0}}, {{1.5f, 0}}, {1, 1, 1}, false},
        {"edges touch", {{0, 0}}, {{1, 0}}, {1, 1, 1}, true},
        {"diamond corner reaches in", {{0, 0}}, {{1.2f, 0}, 45}, {1, 1, 1}, true},
        {"diamond corner short", {{0, 0}}, {{1.25f, 0}, 45}, {1, 1, 1}, false},
        // Bounding boxes meet, the boxes do not.
        {"diamonds along their diagonal", {{0, 0}, 45}, {{1, 1}, 45}, {1, 1, 1}, false},
        {"diamonds nearer", {{0, 0}, 45}, {{0.6f, 0.6f}, 45}, {1, 1, 1}, true},
        {"stretched reaches", {{0, 0}, 0, {3, 1, 1}}, {{1.9f, 0}}, {1, 1, 1}, true},
        {"stretched short", {{0, 0}, 0, {3, 1, 1}}, {{2.1f, 0}}, {1, 1, 1}, false},
        {"size and rotation", {{0, 0}, 90, {1, 1, 1}, {4, 0.5f}}, {{0, 1.9f}, 0, {1, 1, 1}, {0.2f, 0.2f}}, {1, 1, 1}, true},
        {"offset follows rotation", {{0, 0}, 90, {1, 1, 1}, {1, 1}, {2, 0}}, {{0, 2}}, {1, 1, 1}, true},
        {"offset not left behind", {{0, 0}, 90, {1, 1, 1}, {1, 1}, {2, 0}}, {{2, 0}}, {1, 1, 1}, false},
        // Under a parent stretched on x a 45 degree child is a rhombus reaching x = +-1.41.
        {"sheared misses", {{0, 0}, 45}, {{1.0f, 0.3f}, 0, {1, 1, 1}, {0.1f, 0.1f}}, {2, 1, 1}, false},
        {"sheared hits", {{0, 0}, 45}, {{1.0f, 0.1f}, 0, {1, 1, 1}, {0.1f, 0.1f}}, {2, 1, 1}, true},
        {"mirrored along its length", {{0, 0}, 30, {-2, 1, 1}}, {{0.8f, 0.5f}, 0, {1, 1, 1}, {0.2f, 0.2f}}, {1, 1, 1}, true},
        {"mirrored across", {{0, 0}, 30, {-2, 1, 1}}, {{0.8f, -0.5f}, 0, {1, 1, 1}, {0.2f, 0.2f}}, {1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        GameObject& parent = w.createObject("Parent");
        parent.setLocalScale(c.parentScale);
        auto place = [&](const Side& s, GameObject* under) -> BoxCollider2D& {
            GameObject& o = w.createObject("Box", under);
            o.setLocalPosition(s.at);
            o.setLocalRotation(s.degrees);
            o.setLocalScale(s.scale);
            auto& collider = o.addComponent<BoxCollider2D>();
            collider.setSize(s.size);
            collider.setOffset(s.offset);
            return collider;
        };
        // Only the first box goes under the scaled parent; the second stands at the root, so
        // parentScale can't affect it.
        place(c.a, &parent);
        place(c.b, nullptr);
        w.step(Time::kFixedDeltaTime);
        // Judged by the contact count, as no logs are attached. A pair counts once, although its
        // events go to both sides.
        EXPECT_EQ(w.physics().contactCount(), c.overlap ? 1u : 0u);
    }
}

TEST_F(Triggers, EventThatDisablesAColliderStopsItsEventsForTheStep) {
    auto& station = body("Station", {0, 0, 0});
    // First and Second overlap each other too, but both are solid, so the station's two contacts
    // are the only ones.
    auto& first = body("First", {0.2f, 0, 0}, false);
    auto& second = body("Second", {-0.2f, 0, 0}, false);
    // The station switches Second off when First arrives, and on again at First's next stay.
    logOf(station).onEnter = [&](BoxCollider2D& other) {
        // First was created before Second, so its enter is delivered first and Second's is still
        // waiting when this runs.
        if (&other == &first) second.setEnabled(false);
    };
    Lines step = frame();
    // Second's enter and stay are both dropped, although the pair overlapped when the step began.
    EXPECT_EQ(step, (Lines{"Station enter First", "First enter Station", "Station stay First", "First stay Station"}));

    // Disabled during the last step, off at this one: it never entered, so it gets no exit.
    step = frame();
    EXPECT_EQ(step, (Lines{"Station stay First", "First stay Station"}));

    // The enter hook is still set but reacts to First alone, whose contact is already running, so
    // Second stays on.
    second.setEnabled(true);
    step = frame();
    EXPECT_EQ(step, (Lines{"Station enter Second", "Second enter Station", "Station stay First", "First stay Station",
                           "Station stay Second", "Second stay Station"}));

    // Switched off in the middle of its contact: its stay is skipped, the exit follows.
    logOf(station).onStay = [&](BoxCollider2D& other) {
        // Runs during First's stay, which comes before Second's in the same step.
        if (&other == &first) second.setEnabled(false);
    };
    step = frame();
    EXPECT_EQ(step, (Lines{"Station stay First", "First stay Station"}));
    logOf(station).onStay = nullptr;
    step = frame();
    // This contact had entered, so unlike the earlier one it owes an exit, and Second hears it
    // although its collider is off.
    EXPECT_EQ(step, (Lines{"Station exit Second", "Second exit Station", "Station stay First", "First stay Station"}));
}

TEST_F(Triggers, EnterSkippedByAPassingSwitchComesNextStep) {
    auto& station = body("Station", {0, 0, 0});
    auto& first = body("First", {0.2f, 0, 0}, false);
    auto& second = body("Second", {-0.2f, 0, 0}, false);
    // Off just before Second's enter, on again just after: the step's state at its start is
    // the same as at the next step's, yet the pair must still be settled.
    logOf(station).onEnter = [&](BoxCollider2D& other) {
        if (&other == &first) second.setEnabled(false);
    };
    logOf(station).onStay = [&](BoxCollider2D& other) {
        if (&other == &first) second.setEnabled(true);
    };
    Lines step = frame();
    // Second is on again by the time its stay would come, but its enter was skipped, and a stay
    // without an enter must not be sent.
    EXPECT_EQ(step, (Lines{"Station enter First", "First enter Station", "Station stay First", "First stay Station"}));
    step = frame();
    // The missed enter comes now, although no box has moved or changed since the last step ended.
    EXPECT_EQ(step, (Lines{"Station enter Second", "Second enter Station", "Station stay First", "First stay Station",
                           "Station stay Second", "Second stay Station"}));
}

TEST_F(Triggers, DeliveryOrderFollowsCreationNotMemory) {
    // Make a free slot so the newest collider reuses the first one's memory slot.
    auto& scrap = body("Scrap", {50, 0, 0});
    auto& late = body("Late", {0, 0, 0});
    auto& early = body("Early", {0.3f, 0, 0});
    world.destroy(scrap.gameObject());
    // Carries out the destruction, which frees the slot, and also starts the contact between Late
    // and Early, so the next frame has just stays for that pair.
    frame();
    auto& newest = body("Newest", {-0.3f, 0, 0});
    // Confirms the slot really is reused; otherwise the order checked below would prove nothing.
    EXPECT_EQ(newest.physicsSlot, 0);
    Lines step = frame();
    // Newest sits in the first slot but comes last in each pair and after the older pairs. Going
    // by slot would put it ahead of Late and Early.
    EXPECT_EQ(step, (Lines{"Late enter Newest", "Newest enter Late", "Early enter Newest", "Newest enter Early",
                           "Late stay Early", "Early stay Late", "Late stay Newest", "Newest stay Late",
                           "Early stay Newest", "Newest stay Early"}));
    // Exits come before enters and stays.
    late.gameObject().setPosition({40, 0, 0});
    // Unit boxes at 40 and 41 share an edge, which counts as overlap, so Late and Early stay in
    // contact while both leave Newest.
    early.gameObject().setPosition({41, 0, 0});
    step = frame();
    EXPECT_EQ(step, (Lines{"Late exit Newest", "Newest exit Late", "Early exit Newest", "Newest exit Early",
                           "Late stay Early", "Early stay Late"}));
}

TEST_F(Triggers, HundredsOfMeetingsInOneStepComeInCreationOrder) {
    // Enough at once that the pairs are sorted in bulk, and colliders past 2^11 so that the
    // sort takes more than one pass over them. Each station meets two tools, one on either
    // side; the tools are made from the far end and moved onto their stations in yet another
    // order, the second of each two first, so neither memory nor the order of the moves nor
    // the tools' own order gives the order of the events.
    constexpr int kStations = 800;
    auto x = [](int i, float side) { return 3.f * static_cast<float>(i) + 0.6f * side; };
    std::vector<BoxCollider2D*> first(kStations), second(kStations);
    for (int i = 0; i < kStations; ++i) body("S" + std::to_string(i), {x(i, 0), 0, 0});
    for (int i = kStations - 1; i >= 0; --i) {
        first[i] = &body("A" + std::to_string(i), {x(i, -1), 50, 0});
        second[i] = &body("B" + std::to_string(i), {x(i, 1), 50, 0});
    }
    frame();
    for (int k = 0; k < kStations; ++k) {
        int i = (k * 7) % kStations;
        second[i]->gameObject().setPosition({x(i, 1), 0.5f, 0});
        first[i]->gameObject().setPosition({x(i, -1), 0.5f, 0});
    }
    auto linesOf = [&](std::initializer_list<const char*> kinds) {
        Lines lines;
        for (const char* kind : kinds)
            for (int i = 0; i < kStations; ++i)
                for (const char* tool : {"A", "B"}) {
                    lines.push_back("S" + std::to_string(i) + kind + tool + std::to_string(i));
                    lines.push_back(tool + std::to_string(i) + kind + "S" + std::to_string(i));
                }
        return lines;
    };
    EXPECT_EQ(frame(), linesOf({" enter ", " stay "}));
    // Every third station's tools nudged, still on it: their meetings are found afresh and
    // the others kept, and the stays still come in creation order.
    for (int i = 0; i < kStations; i += 3) {
        first[i]->gameObject().setPosition({x(i, -1), 0.4f, 0});
        second[i]->gameObject().setPosition({x(i, 1), 0.6f, 0});
    }
    EXPECT_EQ(frame(), linesOf({" stay "}));
}

// No step runs in this test, so the query must work from the colliders' present state and not from
// what a step left behind.
TEST_F(Triggers, CollidersAtFindsEnabledBoxesUnderThePoint) {
    auto& back = body("Back", {0, 0, 0});
    auto& diamond = body("Diamond", {0, 0, 0});
    diamond.gameObject().setLocalRotation(45);
    auto& off = body("Off", {0, 0, 0});
    off.setEnabled(false);
    auto& hidden = body("Hidden", {0, 0, 0});
    hidden.gameObject().setActive(false);

    // The disabled collider and the one on an inactive object cover this point too and must be
    // left out. The others come in order of creation.
    EXPECT_EQ(world.physics().collidersAt({0.1f, 0.1f}), (std::vector<BoxCollider2D*>{&back, &diamond}));
    EXPECT_EQ(world.physics().collidersAt({0.6f, 0}), (std::vector<BoxCollider2D*>{&diamond}));  // the tip
    // The diamond holds points where |x| + |y| is at most 0.707; here the sum is 0.9, while the
    // straight box reaches 0.5 on both axes.
    EXPECT_EQ(world.physics().collidersAt({0.45f, 0.45f}), (std::vector<BoxCollider2D*>{&back}));  // a corner
    // Moved this frame, before any step: the query sees where it is now.
    back.gameObject().setPosition({10, 0, 0});
    EXPECT_EQ(world.physics().collidersAt({10.4f, 0.4f}), (std::vector<BoxCollider2D*>{&back}));
}

TEST(BoxCollider2DType, RegistersFieldsAndDumpsEnabled) {
    World world;
    const TypeInfo* type = world.types().find("BoxCollider2D");
    // Stops the test here if the type is unknown, because the lines below dereference the pointer.
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->field("size"), nullptr);
    EXPECT_NE(type->field("offset"), nullptr);
    EXPECT_NE(type->field("isTrigger"), nullptr);
    GameObject& object = world.createObject("A");
    auto& collider = object.addComponent<BoxCollider2D>();
    EXPECT_EQ(collider.typeName(), "BoxCollider2D");
    Json record = Json::object();
    type->dump(collider, record);
    // The dump stores the enabled state under the key "collider". The same record is used again
    // below, so the second dump must overwrite it.
    EXPECT_EQ(record["collider"], true);
    collider.setEnabled(false);
    type->dump(collider, record);
    EXPECT_EQ(record["collider"], false);
}

namespace {

// A handler it inherits, and one that hears exits alone.
struct InheritedLog : TriggerLog {
    using TriggerLog::TriggerLog;
};
struct ExitLog : Component {
    Lines* lines;
    // The default lets the type registry build one without arguments; the pointer must then be set
    // before an exit arrives.
    explicit ExitLog(Lines* l = nullptr) : lines(l) {}
    void onTriggerExit(BoxCollider2D& other) override { lines->push_back("exit " + other.gameObject().name()); }
};

}  // namespace

// Events go only where a component handles them, so however a component is made it must be
// known to handle what its type handles.
TEST_F(Triggers, EveryWayAComponentIsMadeHearsWhatItsTypeHandles) {
    // Must come before the cases run, since the last one looks the type up by this name.
    world.types().add<ExitLog>("ExitLog");
    struct Case {
        const char* what;
        std::function<void(GameObject&, Lines&)> add;
        Lines expected;  // over three steps of overlap, then one apart
    };
    // The tool carries no log, so just the station's side is written: one enter, three stays and
    // one exit.
    const Lines all = {"Station enter Tool", "Station stay Tool", "Station stay Tool", "Station stay Tool", "Station exit Tool"};
    const Case cases[] = {
        {"handler inherited", [](GameObject& o, Lines& l) { o.addComponent<InheritedLog>(&l, "Station"); }, all},
        {"type unknown", [](GameObject& o, Lines& l) { o.addComponent(std::make_unique<TriggerLog>(&l, "Station")); }, all},
        {"made from its registration",
         [this](GameObject& o, Lines& l) {
             // create() gives a pointer to the base type, hence the cast, and a component whose
             // log pointer is still null.
             auto made = world.types().find("ExitLog")->create();
             static_cast<ExitLog&>(*made).lines = &l;
             o.addComponent(std::move(made));
         },
         {"exit Tool"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines log;
        GameObject& station = world.createObject("Station");
        station.addComponent<BoxCollider2D>();
        c.add(station, log);
        GameObject& tool = world.createObject("Tool");
        tool.addComponent<BoxCollider2D>().setTrigger(false);
        for (int i = 0; i < 3; ++i) world.step(Time::kFixedDeltaTime);
        tool.setPosition({5, 0, 0});
        world.step(Time::kFixedDeltaTime);
        EXPECT_EQ(log, c.expected);
        // Both objects are gone after the step below, while this round's log still exists. The
        // world is shared between rounds, so leftovers would also meet the next round's boxes at
        // the origin.
        world.destroy(station);
        world.destroy(tool);
        world.step(Time::kFixedDeltaTime);
    }
}

// A collider switched off ends its contacts; its object still hears the exit, though it
// no longer takes part in physics.
TEST_F(Triggers, AnExitOnlyHandlerHearsTheExitOfItsDeactivatedObject) {
    GameObject& station = world.createObject("Station");
    station.addComponent<BoxCollider2D>();
    // Writes to the same log as the tool's component but without a label, which tells the two
    // apart in the expected lines.
    station.addComponent<ExitLog>(&lines);
    body("Tool", {0.5f, 0, 0}, false);
    frame();
    station.setActive(false);
    // The stopped object hears its exit first, as it was created first, and the tool hears its own
    // as usual.
    EXPECT_EQ(frame(), (Lines{"exit Tool", "Tool exit Station"}));
}

// Physics hears of an object's moves for each of its colliders, however many it has and
// however many it has had.
TEST_F(Triggers, EveryColliderOfAMovedObjectFollowsIt) {
    body("Station", {0, 0, 0});
    GameObject& tool = world.createObject("Tool");
    tool.setLocalPosition({10, 0, 0});
    auto& left = tool.addComponent<BoxCollider2D>();
    // With the other offset this puts the boxes 1.2 apart, so they don't touch each other, yet at
    // the origin each still reaches into the station.
    left.setOffset({-0.6f, 0});
    auto& right = tool.addComponent<BoxCollider2D>();
    right.setOffset({0.6f, 0});
    frame();
    tool.setLocalPosition({0, 0, 0});
    frame();
    // Contacts belong to colliders and not to objects, so one move of the tool brings two enters.
    EXPECT_EQ(count("Station enter Tool"), 2u);

    // Removing one of two colliders must not cut the other off from the object's moves, which the
    // trips away and back then check.
    world.destroy(left);
    frame();  // the exit for the left box
    tool.setLocalPosition({10, 0, 0});
    EXPECT_EQ(frame(), (Lines{"Station exit Tool"}));
    tool.setLocalPosition({0, 0, 0});
    EXPECT_EQ(frame(), (Lines{"Station enter Tool", "Station stay Tool"}));
}

TEST_F(Triggers, ASlotTakenOverByANewColliderFollowsOnlyItsNewObject) {
    body("Station", {0, 0, 0});
    BoxCollider2D& old = body("Old", {10, 0, 0});
    frame();
    GameObject& leaver = old.gameObject();
    world.destroy(old);
    frame();
    BoxCollider2D& next = body("Next", {20, 0, 0});  // takes the place the old box left
    frame();

    leaver.setLocalPosition({0, 0, 0});  // no collider of its own any more
    EXPECT_EQ(frame(), Lines{});
    next.gameObject().setLocalPosition({0, 0, 0});
    EXPECT_EQ(frame(), (Lines{"Station enter Next", "Next enter Station", "Station stay Next", "Next stay Station"}));
    next.gameObject().setLocalPosition({20, 0, 0});
    EXPECT_EQ(frame(), (Lines{"Station exit Next", "Next exit Station"}));
}
