// The child's-play pieces on tiny scenes built in code: one hint at a time, tool first and then
// the target, items to their places, the idle nudge, the celebration, locked and newly
// unlocked cards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/scene/dump.h"
#include "game/shell/child_play.h"
#include "game/tools/world_drag.h"
#include "tests/game/child_play_checks.h"
#include "tests/game/shell/shell_fixture.h"

using namespace game;

namespace {

// A fresh fixture is built for each test, so hints, settings and pending input never carry over.
// Tests build their scene with hint() and draggable(), then step the world, because the guide's
// choice is checked only after a frame has run.
class ChildPlay : public ::testing::Test {
public:
    eng::World world;
    shelltest::Clips clips;
    // These three pointers refer to components that live on objects in the world. They are null
    // until SetUp has run.
    eng::Camera* camera = nullptr;
    SoundManager* sounds = nullptr;
    HintGuide* guide = nullptr;

    void SetUp() override {
        registerChildPlayTypes(world.types());
        auto& eye = world.createObject("Camera");
        eye.setPosition({0, 0, -10});
        camera = &eye.addComponent<eng::Camera>();
        sounds = &shelltest::addSoundManager(world, clips);
        guide = &world.createObject("HintGuide").addComponent<HintGuide>();
    }

    // A hint at `at` with a hidden hand child (a world sprite 1 unit wide).
    Hint& hint(const std::string& name, eng::Vec3 at, int priority = 0) {
        // The new hint joins the end of the guide's list, so the order of the calls to this helper
        // settles ties between hints of equal priority. The hand starts inactive, so a test that
        // finds it showing knows the guide or the hint turned it on.
        auto& object = world.createObject(name);
        object.setPosition(at);
        auto& hand = world.createObject("Hand", &object);
        hand.addComponent<eng::SpriteRenderer>().size = {1, 1};
        hand.setActive(false);
        auto& h = object.addComponent<Hint>();
        h.Priority = priority;
        guide->Hints.push_back(&h);
        return h;
    }
    // The collider matters beyond dragging: the items test disables it to stand for an item that
    // has already been placed.
    eng::GameObject& draggable(const std::string& name, eng::Vec3 at) {
        auto& object = world.createObject(name);
        object.setPosition(at);
        object.addComponent<eng::BoxCollider2D>();
        object.addComponent<Drag1>();
        return object;
    }
    void frame() { world.step(1 / 60.f); }
    // Takes a world position, turns it into the screen position that input events carry, and runs
    // one frame. The caller can therefore check the result straight away without a frame() of its
    // own.
    void finger(eng::PointerAction::Kind kind, eng::Vec3 at) {
        eng::Vec3 screen = camera->worldToScreenPoint(at);
        world.input().push({kind, {screen.x, screen.y}});
        frame();
    }
    // Where the hand is drawn, less its bob (the hand only ever bobs upwards, by Bob at most).
    eng::Vec3 handAt(Hint& h) { return h.hand()->position(); }
    // The height is a range because of the bob: for a target at y = 2 the hand may be anywhere
    // from 2 to 2 + Bob, give or take 0.001. A failed ASSERT here leaves only this helper, and the
    // calling test carries on.
    void expectHandNear(Hint& h, eng::Vec3 at) {
        ASSERT_TRUE(h.shown());
        EXPECT_NEAR(handAt(h).x, at.x, 1e-3f);
        EXPECT_GE(handAt(h).y, at.y - 1e-3f);
        EXPECT_LE(handAt(h).y, at.y + h.Bob + 1e-3f);
    }
};

}  // namespace

TEST_F(ChildPlay, OneHandAtATimeAndNoneUnderAnOverlay) {
    Hint& low = hint("Low", {-2, 0, 0});
    Hint& high = hint("High", {2, 0, 0}, 1);
    Hint& early = hint("Early", {0, 1, 0});  // as high as Low, but later in the guide's list
    frame();
    EXPECT_TRUE(high.shown());
    EXPECT_FALSE(low.shown());
    EXPECT_FALSE(early.shown());
    EXPECT_FALSE(low.hand()->activeSelf());

    // The room hides the chosen hint: the next one takes over, the earlier of two equals.
    high.gameObject().setActive(false);
    frame();
    EXPECT_TRUE(low.shown());
    EXPECT_FALSE(early.shown());

    auto& dialog = world.createObject("Dialog");
    // The dialog is active when it joins the list, so the next frame must hide the hand.
    // Deactivating it is enough to bring the hint back; it stays in Overlays.
    guide->Overlays.push_back(&dialog);
    frame();
    EXPECT_FALSE(low.shown());
    EXPECT_FALSE(low.hand()->activeSelf());
    dialog.setActive(false);
    frame();
    EXPECT_TRUE(low.shown());

    // The state dump must agree with the live objects, since the walkthrough tests judge hints
    // from the dump alone.
    nlohmann::json dump = eng::stateDump(world);
    EXPECT_TRUE(test::childPlayProblems(dump).empty());
    ASSERT_EQ(test::shownHints(dump).size(), 1u);
    EXPECT_EQ(test::shownHints(dump)[0].path, "Low");
}

TEST_F(ChildPlay, AToolFirstThenItsTargetAndNothingBeforeTheToolIsOut) {
    auto& tool = draggable("Brush", {-3, -2, 0});
    tool.setActive(false);
    auto& web = world.createObject("Web");
    web.setPosition({3, 2, 0});
    web.addComponent<eng::BoxCollider2D>().setEnabled(false);
    Hint& h = hint("WebHint", {3, 2, 0});
    h.Tools = {&tool};
    h.Target = &web;

    frame();
    EXPECT_FALSE(h.shown()) << "no tool out yet";
    tool.setActive(true);
    frame();
    EXPECT_FALSE(h.shown()) << "the web cannot be cleaned yet";
    web.getComponent<eng::BoxCollider2D>()->setEnabled(true);
    frame();
    expectHandNear(h, {-3, -2, 0});

    finger(eng::PointerAction::Kind::Down, {-3, -2, 0});
    finger(eng::PointerAction::Kind::Move, {0, 0, 0});
    expectHandNear(h, {3, 2, 0});  // not riding on the held brush
    finger(eng::PointerAction::Kind::Up, {0, 0, 0});
    expectHandNear(h, {-3, -2, 0});

    // Used up where it stands: its picture fades away, and the hand does not point at nothing.
    auto& picture = tool.addComponent<eng::SpriteRenderer>();
    picture.setAlpha(0);
    frame();
    EXPECT_FALSE(h.shown()) << "the brush has faded away";
    picture.setAlpha(1);
    frame();
    EXPECT_TRUE(h.shown());

    web.setActive(false);  // cleaned: the hint leaves with it
    frame();
    EXPECT_FALSE(h.shown());

    web.setActive(true);
    frame();
    ASSERT_TRUE(h.shown());
    world.destroy(web);  // a target taken away for good takes its hand along, tool out or not
    frame();
    frame();
    EXPECT_FALSE(h.shown());
}

TEST_F(ChildPlay, ItemsOneAfterAnotherEachToItsOwnPlace) {
    auto& apple = draggable("Apple", {-4, -3, 0});
    auto& milk = draggable("Milk", {-2, -3, 0});
    auto& appleSlot = world.createObject("AppleSlot");
    appleSlot.setPosition({1, 2, 0});
    auto& milkSlot = world.createObject("MilkSlot");
    milkSlot.setPosition({3, 2, 0});
    Hint& h = hint("Items", {0, 0, 0});
    h.Items = {&apple, &milk};
    // Items and ItemTargets pair up by index: the apple goes with (1, 2) and the milk with (3, 2).
    h.ItemTargets = {&appleSlot, &milkSlot};

    frame();
    expectHandNear(h, {-4, -3, 0});
    // With nothing held the hand sat on the apple, the first in the list. Holding the milk
    // overrides that order, so the hand must point to the milk's slot at (3, 2), not the apple's.
    finger(eng::PointerAction::Kind::Down, {-2, -3, 0});  // the child picks the milk first
    expectHandNear(h, {3, 2, 0});
    finger(eng::PointerAction::Kind::Up, {-2, -3, 0});

    // An item counts as done either when its collider is disabled, as here, or when its object is
    // inactive, as with the milk below. The hint moves on to the next item and goes away after the
    // last.
    apple.getComponent<eng::BoxCollider2D>()->setEnabled(false);  // taken by its slot
    frame();
    expectHandNear(h, {-2, -3, 0});
    milk.setActive(false);
    frame();
    EXPECT_FALSE(h.shown()) << "nothing left to carry";
}

TEST_F(ChildPlay, NudgesAfterAFewIdleSecondsAndCalmsWhenTheChildActs) {
    auto& tool = draggable("Sponge", {-3, 0, 0});
    Hint& h = hint("Spot", {3, 0, 0});
    h.Tools = {&tool};
    // The two advances bracket this limit: 1.5 s idle is too early, 2.5 s is past it.
    guide->NudgeAfter = 2;

    shelltest::advance(world, 1.5);
    EXPECT_FALSE(guide->nudging());
    shelltest::advance(world, 1.0);
    EXPECT_TRUE(guide->nudging());
    // Gliding: somewhere between the sponge and the spot, and bigger.
    shelltest::advance(world, 0.1);
    // The sponge is at x = -3 and the spot at x = 3, so the hand must be between -2.5 and 2.5,
    // clear of both ends, 2.6 s into the test.
    EXPECT_GT(handAt(h).x, -3 + 0.5f);
    EXPECT_LT(handAt(h).x, 3 - 0.5f);
    EXPECT_GT(h.hand()->localScale().x, 1.1f);

    // One press has to end the nudge and put the hand back to its normal size within the same
    // frame.
    finger(eng::PointerAction::Kind::Down, {-3, 0, 0});
    EXPECT_FALSE(guide->nudging());
    EXPECT_FLOAT_EQ(h.hand()->localScale().x, 1);
}

// A touch on the wrong thing: the hand glides once from there to what its hint is about, then
// rests there; the glide is not a nudge and puts the nudge off.
TEST_F(ChildPlay, AskedToGlideFromAPointTheHandGlidesOnceFromThereToItsHint) {
    Hint& h = hint("Spot", {3, 0, 0});
    guide->NudgeAfter = 2;
    shelltest::advance(world, 1.5);
    HintGuide::glideFrom(world, {-3, 0, 0});
    frame();
    EXPECT_LT(handAt(h).x, -3 + 0.5f) << "it starts where the child was";
    EXPECT_FALSE(guide->nudging());
    shelltest::advance(world, 0.6);
    EXPECT_GT(handAt(h).x, -3 + 0.5f);
    EXPECT_LT(handAt(h).x, 3 - 0.5f);
    shelltest::advance(world, 1.3);
    expectHandNear(h, {3, 0, 0});
    EXPECT_FLOAT_EQ(h.hand()->localScale().x, 1);
    EXPECT_FALSE(guide->nudging()) << "the idle time starts again after the glide";

    eng::World other;
    HintGuide::glideFrom(other, {-3, 0, 0});  // another world's guide is not this one
    frame();
    expectHandNear(h, {3, 0, 0});
}

TEST_F(ChildPlay, TheCelebrationPlaysOnceAndThenLeadsOn) {
    auto& star = world.createObject("Star");
    star.setActive(false);
    auto& party = world.createObject("Party").addComponent<Celebration>();
    party.Star = &star;
    party.Seconds = 2;
    auto& next = world.createObject("Next").addComponent<ShowObject>();
    auto& shown = world.createObject("Shown");
    shown.setActive(false);
    next.Target = &shown;
    party.Then = {eng::MethodBinding{&next, world.types().find("ShowObject")->method("Show"), {}}};

    party.Play();
    party.Play();
    EXPECT_TRUE(star.activeSelf());
    EXPECT_TRUE(sounds->oneShotPlaying()) << "a happy sound";
    shelltest::advance(world, 1.9);
    EXPECT_FALSE(shown.activeSelf());
    shelltest::advance(world, 0.2);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(star.activeSelf()) << "the party goes as the room leads on, not left over the next screen";
}

TEST_F(ChildPlay, ALockedCardWigglesAndSettlesStraight) {
    auto& card = world.createObject("Card");
    // The component sits on the lock, but the card above it is what turns, so the checks read the
    // parent's rotation.
    auto& cover = world.createObject("Lock", &card).addComponent<LockedCard>();
    cover.Wiggle();
    EXPECT_TRUE(sounds->oneShotPlaying());
    shelltest::advance(world, 0.1);
    // The absolute value allows a swing to either side. By 0.6 s in all the card must be back
    // within 0.001 of straight.
    EXPECT_GT(std::abs(card.localRotation()), 1);
    shelltest::advance(world, 0.5);
    EXPECT_NEAR(card.localRotation(), 0, 1e-3);
}

TEST_F(ChildPlay, ANewlyUnlockedCardGreetsOnlyTheFirstTime) {
    world.settings().setInt("Bedroom", 1);
    // Each call builds another card with the same keys in the same world. Only the settings link
    // the two: the first card stores SeenBedroom as 1, and the second finds it there and must not
    // greet. The frame inside lets the component act before the caller looks at it.
    auto make = [&] {
        auto& card = world.createObject("Card");
        auto& badge = world.createObject("New", &card);
        badge.setActive(false);
        auto& greet = card.addComponent<NewlyUnlocked>();
        greet.Key = "Bedroom";
        greet.Value = 1;
        greet.SeenKey = "SeenBedroom";
        greet.Greeting = &badge;
        frame();
        return &greet;
    };
    NewlyUnlocked* first = make();
    EXPECT_TRUE(first->greeted());
    EXPECT_TRUE(first->Greeting->activeSelf());
    EXPECT_EQ(world.settings().getInt("SeenBedroom"), 1);
    EXPECT_FALSE(make()->greeted());
}
