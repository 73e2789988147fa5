/*
 * Plays the three station families, rub, bin and reveal, in small worlds and checks what a tool or
 * item does to what it overlaps. A station here is a class with a constexpr row of settings, and
 * the fixture puts it on a tool or slot, places tagged targets under it and steps the world.
 * Results are read back from alphas, colliders, sounds, the log and the station's counter. Those
 * counters are static and outlive a world, so a test that relies on one resets it first. Some
 * tests place objects directly, others push finger events through the input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/shell/child_play.h"
#include "engine/tween/tween.h"
#include "game/stations/bin_station.h"
#include "game/stations/reveal_station.h"
#include "game/stations/rub_station.h"
#include "tests/game/stations/demo/station_demo.h"
#include "game/tools/world_drag.h"
#include "tests/game/stations/station_fixture.h"

using namespace game;
using game::testing::StationWorld;
using game::testing::TestRoom;

namespace {

// The string is the name a log line gives when an index runs past the list, as in "Targets[1] is
// past the end of the list"; the member pointer says which of the room's lists is walked.
constexpr RoomList<TestRoom> kTargets{"Targets", &TestRoom::Targets};
constexpr RoomList<TestRoom> kHints{"Hints", &TestRoom::Hints};

// A rub station with the family, rate and threshold of a row; it counts its overlap steps.
template <Rub Family, float Rate, float Threshold>
class TimedRub : public RubStation<TimedRub<Family, Rate, Threshold>, TestRoom> {
public:
    // 99 steps is far more than the single target a measurement uses, so the completion never runs
    // and cannot disturb the timing. The template arguments make a separate class, with its own
    // row, for each timing case.
    static constexpr RubRow<TestRoom> row{.guard = {"Tool", "Dirt"},
                                          .family = Family,
                                          .rate = Rate,
                                          .threshold = Threshold,
                                          .loop = 2,
                                          .targets = kTargets,
                                          .hints = kHints,
                                          .steps = 99};
    int overlapSteps = 0;

protected:
    // Runs while the tool works a target; the total times the fixed step length is the overlap
    // time that secondsToRetire returns.
    void whileOverlapping(TestRoom&) override { ++overlapSteps; }
    void complete(TestRoom&) override {}
};

// The usual step of two targets: its completion moves the tool (to where it stands, so that it
// keeps overlapping) and hands over; both are counted.
class Wiper : public RubStation<Wiper, TestRoom> {
public:
    // At one alpha per second, a target going from 1 to 0.1 takes 0.9 s, which is what the run
    // lengths in the tests below are built on.
    static constexpr RubRow<TestRoom> row{.guard = {"Tool", "Dirt"},
                                          .family = Rub::Out,
                                          .rate = -1.0f,
                                          .threshold = 0.1f,
                                          .loop = 3,
                                          .targets = kTargets,
                                          .hints = kHints,
                                          .steps = 2,
                                          .reset = CounterReset::AtHandOver};
    int completions = 0, handOvers = 0;
    // Taken inside complete(), because by the time a test could look from outside, later frames
    // might have changed the lists' objects.
    bool nextTargetOnAtCompletion = false, nextHintShownAtCompletion = false;

protected:
    // With two steps, index 2 is the third entry: the one the lists must already have moved on to
    // when the completion is called. A null target or hint leaves its flag false.
    void complete(TestRoom& room) override {
        ++completions;
        nextTargetOnAtCompletion = target(2) && target(2)->getComponent<eng::BoxCollider2D>()->enabled();
        nextHintShownAtCompletion = hint(2) && hint(2)->activeSelf();
        // Long enough that the tool works the third target before the hand-over.
        exitLocal(&gameObject(), gameObject().localPosition(), 0.5f, 2, [this](TestRoom&) { ++handOvers; });
        (void)room;
    }
};

class Binner : public BinStation<Binner, TestRoom> {
public:
    // Three steps while a test drops one item at most, so the count stays at 1 for the test to
    // read instead of completing and being reset.
    static constexpr BinRow row{.guard = {"Bin", kBinItemTag}, .fallIn = kRoomFallIn, .steps = 3};

protected:
    void complete(TestRoom&) override {}
};

// A slot that takes any item with its own tag, tests its count on every entry and keeps to the
// once-rule by the given way; the counter resets only at a hand-over that never comes.
template <Once Way> class OnceSlot : public RevealStation<OnceSlot<Way>, TestRoom> {
public:
    // One item reaches the count of 1, and with no hand-over it stays there. As the count is
    // tested on every entry, a second entry meets a full count again, and the once-rule alone
    // keeps the completion from running twice.
    static constexpr RevealRow row{.sitsOn = SitsOn::Slot,
                                   .reveal = Reveal::WhiteAtOnce,
                                   .steps = 1,
                                   .reset = CounterReset::AtHandOver,
                                   .test = CountTest::EveryEvent,
                                   .once = Way};
    int completions = 0;

protected:
    void complete(TestRoom&) override { ++completions; }
};

class CupPlacing : public RevealStation<CupPlacing, TestRoom> {
public:
    // A pair holds the item's tag, the slot's tag and the id of the slot's waiting tween, which
    // must come to rest when the item is taken.
    static constexpr RevealPair pairs[] = {{"Cup", "CupSlot", "wait"}};
    // Five steps, so that placing the one cup leaves the counter at 1 and no completion follows.
    static constexpr RevealRow row{.pairs = pairs, .sitsOn = SitsOn::Item, .reveal = Reveal::FadeIn, .steps = 5};

protected:
    void complete(TestRoom&) override {}
};

}  // namespace

class RubStations : public StationWorld {
public:
    void SetUp() override {
        StationWorld::SetUp();
        // Static counts left by an earlier test would shift which list entry counts as next, so
        // they go back to zero before a station is made.
        resetStationCounters<TimedRub<Rub::Out, -0.3f, 0.1f>, TimedRub<Rub::Out, -0.3f, 0.0f>,
                             TimedRub<Rub::In, 0.4f, 0.9f>, Wiper>();
    }

    // Overlap seconds until the station retires a target at alpha `from`; the tested layer's
    // final alpha and colour in `layer`.
    template <class S> float secondsToRetire(float from, eng::Color& layer) {
        // The two families retire a target differently: rub-in leaves it active and only switches
        // its collider off, rub-out deactivates the whole object.
        bool rubIn = S::row.family == Rub::In;
        auto& dirt = target("Dirt", "Dirt", {0, 0, 0}, true, from);
        room->Targets = {&dirt};
        auto& station = tool<S>("Tool", {0, 0, 0});
        // At most 600 frames, ten seconds, so a fade that never ends fails on its time instead of
        // hanging the test.
        for (int frame = 0; frame < 60 * 10; ++frame) {
            world.step(1 / 60.f);
            bool retired = rubIn ? !colliderOn(dirt) : !dirt.activeSelf();
            if (retired) break;
        }
        layer = dirt.getComponent<eng::Graphic>()->color();
        // Counts overlap steps and not frames, so frames before the first contact are not part of
        // the measured time.
        return station.overlapSteps * eng::Time::kFixedDeltaTime;
    }
};

TEST_F(RubStations, FadeTakesTheTimeOfRateAndThreshold) {
    // The expected time is the alpha distance over the rate: (1 - 0.1) / 0.3 = 3 s, 1 / 0.3 = 3.33
    // s and 0.9 / 0.4 = 2.25 s.
    struct Case {
        const char* name;
        float from, threshold, expectedSeconds;
        // The station type is a template argument and cannot be stored in a table, so a lambda per
        // case fixes it and hides it behind one signature.
        std::function<float(RubStations&, float, eng::Color&)> measure;
    };
    const Case cases[] = {
        {"out -0.3/s to <= 0.1", 1, 0.1f, 3.0f,
         [](RubStations& t, float from, eng::Color& c) { return t.secondsToRetire<TimedRub<Rub::Out, -0.3f, 0.1f>>(from, c); }},
        {"out -0.3/s to <= 0", 1, 0.0f, 10.0f / 3,
         [](RubStations& t, float from, eng::Color& c) { return t.secondsToRetire<TimedRub<Rub::Out, -0.3f, 0.0f>>(from, c); }},
        {"in +0.4/s to >= 0.9", 0, 0.9f, 2.25f,
         [](RubStations& t, float from, eng::Color& c) { return t.secondsToRetire<TimedRub<Rub::In, 0.4f, 0.9f>>(from, c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RubStations& fixture = *this;
        eng::Color layer;
        float seconds = c.measure(fixture, c.from, layer);
        // The threshold is tested once per step, so the time can be up to one step off; the small
        // extra is for float rounding.
        EXPECT_NEAR(seconds, c.expectedSeconds, eng::Time::kFixedDeltaTime + 1e-4f);
        // Opaque white with the new alpha; not clamped, so at most one step past the threshold.
        EXPECT_EQ(layer.r, 1);
        EXPECT_EQ(layer.g, 1);
        EXPECT_EQ(layer.b, 1);
        // Allows 0.6 of alpha per second over one step, which also covers the fastest case, whose
        // single step moves the alpha by 0.4 per second.
        EXPECT_NEAR(layer.a, c.threshold, 0.3f * eng::Time::kFixedDeltaTime * 2);
        // The cases share one world, and an old tool or target left at the origin would overlap
        // those of the next case.
        world.forEachObject([&](eng::GameObject& o) {
            if (o.name() == "Dirt" || o.name() == "Tool") world.destroy(o);
        });
        world.step(1 / 60.f);
    }
}

TEST_F(RubStations, TargetWithItsColliderOffIsLeftAlone) {
    // The target lies right under the tool, so only the collider being off can keep it from being
    // worked.
    auto& dirt = target("Dirt", "Dirt", {0, 0, 0}, /*colliderOn=*/false);
    tool<TimedRub<Rub::Out, -0.3f, 0.1f>>("Tool", {0, 0, 0});
    run(1);
    EXPECT_FALSE(loopPlaying(2));
    EXPECT_EQ(alphaOf(dirt), 1);
    EXPECT_TRUE(dirt.activeSelf());
}

TEST_F(RubStations, LeavingStopsTheLoopAndComingBackResumesTheFade) {
    auto& dirt = target("Dirt", "Dirt", {0, 0, 0});
    auto& station = tool<TimedRub<Rub::Out, -0.3f, 0.1f>>("Tool", {0, 0, 0});
    run(1);
    EXPECT_TRUE(loopPlaying(2));
    float halfway = alphaOf(dirt);
    // One second at 0.3 per second brings the alpha to about 0.7, so 0.8 proves real progress with
    // room for a late first contact.
    EXPECT_LT(halfway, 0.8f);

    station.gameObject().setPosition({5, 0, 0});
    run(1);
    EXPECT_FALSE(loopPlaying(2));
    // Exact equality on purpose: away from the tool the alpha must neither go on falling nor be
    // restored.
    EXPECT_EQ(alphaOf(dirt), halfway);

    station.gameObject().setPosition({0, 0, 0});
    run(0.5f);
    EXPECT_TRUE(loopPlaying(2));
    EXPECT_LT(alphaOf(dirt), halfway);
    // Half a second takes off about 0.15. The limit of 0.18 shows that the fade went on from where
    // it stopped at the same rate, without catching up on the time away.
    EXPECT_GT(alphaOf(dirt), halfway - 0.3f * 0.6f);
}

TEST_F(RubStations, AnyColliderLeavingStopsTheLoop) {
    // Its tag fails the row's guard, so this station never starts a loop for it. The loop is
    // started by hand below, and the stranger's leaving must still stop it.
    auto& stranger = target("Stranger", "Other", {0, 0, 0});
    tool<TimedRub<Rub::Out, -0.3f, 0.1f>>("Tool", {0, 0, 0});
    run(0.1f);
    SoundManager::startToolLoop(2);  // as another tool's station would
    stranger.setPosition({5, 0, 0});
    run(0.1f);
    EXPECT_FALSE(loopPlaying(2));
    EXPECT_EQ(alphaOf(stranger), 1);
}

// A step of one target that takes its own collider away when done: no leave comes.
class LastStroke : public RubStation<LastStroke, TestRoom> {
public:
    static constexpr RubRow<TestRoom> row{.guard = {"Tool", "Dirt"}, .family = Rub::Out, .rate = -1.0f,
                                          .threshold = 0.1f, .loop = 3, .steps = 1,
                                          .once = Once::RemoveOwnCollider};

protected:
    void complete(TestRoom&) override {}
};

TEST_F(RubStations, AStationThatTakesItsOwnColliderAwayStopsItsLoopToo) {
    target("Dirt", "Dirt", {0, 0, 0});
    auto& station = tool<LastStroke>("Tool", {0, 0, 0});
    // The fade needs 0.9 s: at 0.5 s the tool is still rubbing and humming, and the next second
    // takes it past the end.
    run(0.5f);
    EXPECT_TRUE(loopPlaying(3));
    run(1);  // done: the collider goes, and with it any leave
    EXPECT_EQ(station.gameObject().getComponent<eng::BoxCollider2D>(), nullptr);
    EXPECT_FALSE(loopPlaying(3)) << "the hum would play on for the rest of the room";
}

TEST_F(RubStations, NthTargetAdvancesTheListsBeforeTheCompletionWhichRunsOnce) {
    // The three targets lie within 0.4 of each other and the tool stands in the middle, touching
    // them without moving. Which one is worked therefore depends only on which collider the
    // station has switched on.
    auto& first = target("Dirt0", "Dirt", {0, 0, 0});
    auto& second = target("Dirt1", "Dirt", {0.2f, 0, 0}, false);
    auto& third = target("Dirt2", "Dirt", {0.4f, 0, 0}, false);
    room->Targets = {&first, &second, &third};
    room->Hints = {&hint("Hint0"), &hint("Hint1"), &hint("Hint2")};
    auto& wiper = tool<Wiper>("Tool", {0.2f, 0, 0});

    run(1.2f);  // the first target is gone: the second is on, its hint shown
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(colliderOn(second));
    EXPECT_TRUE(room->Hints[1]->activeSelf());
    EXPECT_EQ(Wiper::counter, 1);

    secondsUntil([&] { return wiper.completions == 1; });
    EXPECT_TRUE(wiper.nextTargetOnAtCompletion);
    EXPECT_TRUE(wiper.nextHintShownAtCompletion);
    // The tool stays on the third target, which the completion left workable, while it leaves:
    // the step is closed until the hand-over, so nothing more is worked, counted or sounded.
    const int toolSounds = heard("tool");
    // Long enough to rub out a whole target, which takes 0.9 s, and still before the hand-over, as
    // the counter standing at 2 shows.
    run(1.5f);
    EXPECT_EQ(alphaOf(third), 1);
    EXPECT_EQ(Wiper::counter, 2);
    EXPECT_EQ(heard("tool"), toolSounds);
    secondsUntil([&] { return wiper.handOvers == 1; });
    EXPECT_EQ(wiper.completions, 1);
    EXPECT_EQ(Wiper::counter, 0);  // reset by the hand-over
}

TEST_F(RubStations, AnIndexPastAListsEndIsLoggedWithTheListsName) {
    auto& only = target("Dirt", "Dirt", {0, 0, 0});
    // One target and no hints for a step of two: after the first target the station asks both
    // lists for index 1. It must log that and keep its count.
    room->Targets = {&only};
    room->Hints = {};
    tool<Wiper>("Tool", {0, 0, 0});
    run(1.2f);
    EXPECT_FALSE(only.activeSelf());
    EXPECT_EQ(Wiper::counter, 1);
    EXPECT_TRUE(logged("Targets[1] is past the end of the list (1 entries)"));
    EXPECT_TRUE(logged("Hints[1] is past the end of the list (0 entries)"));
}

namespace {
// rub-in on the target's "Foam", hiding its "Dirt", with a second layer "Shine" at a fixed amount
// per step, and a tool that looks dirtier after each target.
class Foamer : public RubStation<Foamer, TestRoom> {
public:
    // The main layer's rate is per second, while the second layer, being perStep, gains 0.01 at
    // every overlap step whatever the step's length.
    static constexpr RubRow<TestRoom> row{.guard = {"Tool", "Dirt"},
                                          .family = Rub::In,
                                          .rate = 0.5f,
                                          .threshold = 0.9f,
                                          .loop = 1,
                                          .layer = "Foam",
                                          .secondLayer = {.child = "Shine", .rate = 0.01f, .perStep = true},
                                          .hideTargetChild = "Dirt",
                                          .overlapEffect = &TestRoom::Effect,
                                          .dirtierTool = 0.4f,
                                          .steps = 9};

protected:
    void complete(TestRoom&) override {}
};
}  // namespace

TEST_F(RubStations, LayersOnChildrenAndPerTargetExtras) {
    // Foamer is declared after the fixture, so SetUp does not reset it and the test does so
    // itself.
    Foamer::resetCounter();
    // Named in another order than the row lists them: the row finds them by name.
    auto& spot = target("Spot", "Dirt", {0, 0, 0}, true, 1, {"Dirt", "Shine", "Foam"});
    auto& foamer = tool<Foamer>("Tool", {0, 0, 0});
    world.createObject("Grime", &foamer.gameObject()).addComponent<eng::SpriteRenderer>().setAlpha(0.2f);

    run(0.5f);
    EXPECT_TRUE(room->Effect->isEmitting());
    run(1.5f);  // 0.9 / 0.5 = 1.8 s
    EXPECT_TRUE(spot.activeSelf());  // rub-in leaves the target in place
    EXPECT_FALSE(colliderOn(spot));
    EXPECT_EQ(alphaOf(spot), 1);  // its own sprite is not the faded layer
    EXPECT_GE(alphaOf(*spot.findChild("Foam")), 0.9f);
    EXPECT_FALSE(spot.findChild("Dirt")->activeSelf());
    // 1.8 s of foam at 90 steps gives 90 x 0.01 = 0.9; the tolerance lets the count be one step
    // off.
    EXPECT_NEAR(alphaOf(*spot.findChild("Shine")), 0.01f * 90, 0.011f);  // 90 overlap steps
    // The child started at alpha 0.2 and the one retired target added the row's 0.4.
    EXPECT_NEAR(alphaOf(*foamer.gameObject().child(0)), 0.6f, 1e-5f);
    EXPECT_FALSE(room->Effect->isEmitting());  // stopped when the retired target left
}

// ---- the early answer ----

// Three targets in a row, only the first live; the tool a held wiper, a hint on the first.
class EarlyAnswers : public game::testing::RoomWorld {
public:
    eng::GameObject *first = nullptr, *second = nullptr, *third = nullptr, *wiper = nullptr;
    Hint* hand = nullptr;

    void SetUp() override {
        RoomWorld::SetUp();
        Wiper::resetCounter();
        // Four units apart, so the tool touches one target at a time until a test moves them
        // closer. Only the first has its collider on, as a room's list starts out.
        first = &target("Dirt0", "Dirt", {-4, 0, 0});
        second = &target("Dirt1", "Dirt", {0, 0, 0}, false);
        third = &target("Dirt2", "Dirt", {4, 0, 0}, false);
        room->Targets = {first, second, third};
        room->Hints = {&hint("Hint0"), &hint("Hint1"), &hint("Hint2")};
        // Parked three units above the third target, clear of the whole row; Drag1 lets the finger
        // carry it.
        wiper = &tool<Wiper>("Tool", {4, 3, 0}).gameObject();
        wiper->addComponent<Drag1>();

        auto& pointing = world.createObject("WipeHere");
        pointing.setPosition(first->position());
        world.createObject("Hand", &pointing).addComponent<eng::SpriteRenderer>().size = {1, 1};
        hand = &pointing.addComponent<Hint>();
        // The hint starts out pointing at the first target, the one the station expects next, so
        // the hand's x tells where it is on its way: 4 at the third target, -4 at the first.
        hand->Target = first;
        world.createObject("Guide").addComponent<HintGuide>().Hints = {hand};
    }
    float handX() { return hand->hand()->position().x; }
};

TEST_F(EarlyAnswers, ALaterTargetUnderTheHeldToolWigglesWithTheChimeAndTheHandGlidesToTheNext) {
    // Placed by code with no finger down: touching an early target must be answered only while the
    // tool is held.
    wiper->setPosition(third->position());
    run(0.5f);
    EXPECT_EQ(soundsAsked(Sfx::ChimeSoft), 0) << "a tool lying there is not the child's";

    finger(eng::PointerAction::Kind::Down, third->position());
    run(0.1f);
    EXPECT_EQ(soundsAsked(Sfx::ChimeSoft), 1);
    EXPECT_NE(third->localRotation(), 0) << "it wiggles";
    // The third target is at 4 and the next one at -4, so an x above 2 this early means the hand
    // set out from the touched target.
    EXPECT_GT(handX(), 2) << "the hand starts from it";
    run(0.9f);  // held there: one answer per touch
    EXPECT_EQ(soundsAsked(Sfx::ChimeSoft), 1);
    EXPECT_NEAR(third->localRotation(), 0, 1e-4f) << "and settles at its own angle";
    run(1);
    EXPECT_NEAR(handX(), first->position().x, 1e-3f) << "and ends on the next target";

    // Goes back up first, so that the tool leaves the third target before it reaches the second
    // and the new contact counts as a touch of its own.
    finger(eng::PointerAction::Kind::Move, {4, 3, 0});
    finger(eng::PointerAction::Kind::Move, second->position());
    run(0.1f);
    EXPECT_EQ(soundsAsked(Sfx::ChimeSoft), 2) << "the next touch, on another early target";
    EXPECT_EQ(alphaOf(*second), 1);
    EXPECT_EQ(alphaOf(*third), 1);
    EXPECT_EQ(Wiper::counter, 0) << "nothing early is worked or counted";
    EXPECT_FALSE(colliderOn(*third));

    // On the next target the tool works as ever, and the answer stays with the later ones.
    finger(eng::PointerAction::Kind::Move, first->position());
    // The 0.9 s fade fits in, so the first target is retired and the second becomes the next one.
    run(1.2f);
    EXPECT_EQ(Wiper::counter, 1);
    EXPECT_EQ(soundsAsked(Sfx::ChimeSoft), 2);

    // Working the next one with a later one under the tool as well: the work is the answer.
    third->setPosition({0.6f, 0, 0});
    // Halfway between the second target at 0 and the third, now at 0.6, so the tool touches both
    // at once.
    finger(eng::PointerAction::Kind::Move, {0.3f, 0, 0});
    // Shorter than the 0.9 s fade, so the second target is still being worked when the sounds are
    // counted.
    run(0.5f);
    EXPECT_EQ(soundsAsked(Sfx::ChimeSoft), 2);
    EXPECT_LT(alphaOf(*second), 1);
}

class BinStations : public StationWorld {
public:
    void SetUp() override {
        StationWorld::SetUp();
        Binner::resetCounter();
    }
    eng::Vec2 screenOf(eng::GameObject& object) { return *world.input().screenPointOf(object); }
    // Pushes one event and steps one frame, so that drag and overlap code sees the pointer at each
    // place in turn and not only at the last.
    void finger(eng::PointerAction::Kind kind, eng::Vec2 at) {
        world.input().push({kind, at});
        world.step(1 / 60.f);
    }
};

TEST_F(BinStations, AnItemDroppedWhileHeldIsTakenAndNotReturned) {
    auto& bin = tool<Binner>("Bin", {3, 0, 0});
    auto& item = world.createObject("Peel");
    item.setTag(kBinItemTag);
    item.setPosition({-3, 0, 0});
    item.addComponent<eng::BoxCollider2D>().setTrigger(false);
    item.addComponent<Drag1>();
    auto& fall = item.addComponent<eng::AuthoredTween>();
    fall.id = "MoveObj";
    fall.kind = eng::AuthoredTween::Kind::LocalMove;
    // Ends away from both the item's home at (-3, 0) and the bin at (3, 0), so the final position
    // tells the fall-in from a return home or a plain drop.
    fall.to = {3, -1, 0};
    fall.duration = 0.5f;

    eng::Vec2 from = screenOf(item), to = screenOf(bin.gameObject());
    finger(eng::PointerAction::Kind::Down, from);
    // Ten small moves, a frame each, carry the item across as a finger would, without one jump
    // onto the bin.
    for (int i = 1; i <= 10; ++i) finger(eng::PointerAction::Kind::Move, from + (to - from) * (i / 10.f));
    // Already counted before the finger lifts: the bin takes the item on contact, and the release
    // below must not count it again.
    EXPECT_EQ(Binner::counter, 1);
    finger(eng::PointerAction::Kind::Up, to);
    run(1);

    EXPECT_EQ(Binner::counter, 1);
    EXPECT_EQ(item.getComponent<WorldDrag>(), nullptr);
    EXPECT_EQ(item.getComponent<eng::BoxCollider2D>(), nullptr);
    // Not back home: the fall-in tween carried it from the bin to its end point.
    EXPECT_NEAR(item.position().x, 3, 1e-3f);
    EXPECT_NEAR(item.position().y, -1, 1e-3f);
}

TEST_F(BinStations, OnlyTheBinsItemsAreTaken) {
    tool<Binner>("Bin", {0, 0, 0});
    auto& stone = target("Stone", "Untagged", {0, 0, 0});
    stone.addComponent<Drag1>();
    run(0.2f);
    EXPECT_EQ(Binner::counter, 0);
    // Only Drag1 was added, so this also shows that it is found as a WorldDrag, which gives the
    // null check in the test above its meaning.
    EXPECT_NE(stone.getComponent<WorldDrag>(), nullptr);
    EXPECT_TRUE(colliderOn(stone));
}

class RevealStations : public StationWorld {};

TEST_F(RevealStations, EveryEntryTestedCompletionRunsOnce) {
    struct Case {
        const char* name;
        std::function<int(RevealStations&)> completionsAfterTwoEntries;
    };
    // The argument is a null pointer that is never followed; it only carries the slot's type into
    // the lambda, which returns the scenario for that type.
    auto scenario = [](auto* tag) {
        using Slot = std::remove_pointer_t<decltype(tag)>;
        return [](RevealStations& t) {
            Slot::resetCounter();
            auto& slot = t.tool<Slot>("Slot", {0, 0, 0});
            // The row has no pairs, so the slot takes an item whose tag equals its own.
            slot.gameObject().setTag("Cup");
            slot.gameObject().template addComponent<eng::SpriteRenderer>().setAlpha(0.2f);
            t.target("Cup", "Cup", {0, 0, 0});      // taken: the count reaches N
            t.run(0.1f);
            t.target("Spoon", "Spoon", {0, 0, 0});  // fails the guard, but the count is tested again
            t.run(0.1f);
            EXPECT_EQ(t.alphaOf(slot.gameObject()), 1);
            return slot.completions;
        };
    };
    // The two ways stop the second completion at different points: the flag refuses it when the
    // count is tested again, while a slot without a collider no longer gets the entry at all.
    const Case cases[] = {
        {"started flag", scenario(static_cast<OnceSlot<Once::StartedFlag>*>(nullptr))},
        {"own collider removed", scenario(static_cast<OnceSlot<Once::RemoveOwnCollider>*>(nullptr))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.completionsAfterTwoEntries(*this), 1);
        // Both cases use the same names and place, so a leftover cup would be taken by the next
        // slot before its own.
        world.forEachObject([&](eng::GameObject& o) {
            if (o.name() == "Slot" || o.name() == "Cup" || o.name() == "Spoon") world.destroy(o);
        });
        world.step(1 / 60.f);
    }
}

TEST_F(RevealStations, ItemTakenOnlyByTheSlotOfItsPair) {
    CupPlacing::resetCounter();
    // The cup starts on this slot, whose tag is not in its pair, so the overlap alone must not
    // place it.
    auto& wrong = target("PlateSlotObj", "PlateSlot", {0, 0, 0}, true, 0.2f);
    auto& right = target("CupSlotObj", "CupSlot", {5, 0, 0}, true, 0.2f);
    auto& waiting = right.addComponent<eng::AuthoredTween>();
    waiting.id = "wait";
    waiting.kind = eng::AuthoredTween::Kind::Scale;
    waiting.to = {1.2f, 1.2f, 1};
    // Loops without end, so the slot's scale keeps changing until something stops the tween; that
    // makes the later comparison of scales a real test.
    waiting.loops = -1;
    waiting.autoPlay = true;
    auto& cup = tool<CupPlacing>("Cup", {0, 0, 0});
    run(0.2f);
    EXPECT_EQ(CupPlacing::counter, 0);
    EXPECT_TRUE(cup.gameObject().activeSelf());

    cup.gameObject().setPosition({5, 0, 0});
    run(0.1f);
    EXPECT_EQ(CupPlacing::counter, 1);
    EXPECT_FALSE(cup.gameObject().activeSelf());
    eng::Vec3 pausedScale = right.localScale();
    // The cup is already inactive here, yet the slot must still fade in to 1: the reveal may not
    // depend on the item staying active.
    run(1.2f);
    EXPECT_EQ(alphaOf(right), 1);
    EXPECT_EQ(alphaOf(wrong), 0.2f);
    EXPECT_EQ(right.localScale(), pausedScale);
}

TEST(StationCounters, RoomStartZeroesItsCounters) {
    DemoBin::counter = 3;
    DemoWebRemoval::counter = 1;
    DemoFoamSpray::counter = 2;
    DemoPlacing::counter = 1;
    // The flag is static like the counters, so without a reset a new visit would start with the
    // completion marked as begun.
    DemoPlacing::completionStarted = true;
    eng::World world;
    // No frame is stepped: adding the component to an active object runs its awake at once, and
    // the zeroing has to happen there, before any station can count.
    world.createObject("Demo").addComponent<StationDemoController>();
    EXPECT_EQ(DemoBin::counter, 0);
    EXPECT_EQ(DemoWebRemoval::counter, 0);
    EXPECT_EQ(DemoFoamSpray::counter, 0);
    EXPECT_EQ(DemoPlacing::counter, 0);
    EXPECT_FALSE(DemoPlacing::completionStarted);
}
