// The washroom's behaviours on small rooms built in code: station timings, the bin's hand-over
// at once, the glass piece and its frame, the toilet close-up in its order (a tool out of turn
// changes nothing), the close-up's 3 s close, the pickers and the room's buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/fx/animator.h"
#include "engine/input/input.h"
#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/rooms/washroom/washroom_controller.h"
#include "game/rooms/washroom/washroom_stations.h"
#include "game/rooms/washroom/washroom_toilet.h"
#include "game/shell/scene_flow.h"
#include "game/tools/world_drag.h"
#include "tests/game/new_player.h"
#include "tests/game/stations/station_fixture.h"
#include "tests/game/ui_rects.h"

using namespace game;

namespace {

// Shared by the washroom tests below: a bare room whose controller fields each test fills with
// just the objects its chain needs. The tests then move tools, let game time run, and read the
// result from active flags, colliders and the static counters.
class WashroomRoom : public game::testing::RoomWorld {
public:
    WashrromScript* w = nullptr;

    // The base goes first, because the world, the hint maker and the shared effect used here come
    // from it.
    void SetUp() override {
        RoomWorld::SetUp();
        w = &world.createObject("Washroom").addComponent<WashrromScript>();
        // Each of the eight hint lists gets eleven entries, so a chain may light the hint after
        // its last target without running off the list; the spray test reads index 9 after nine
        // spots.
        for (auto* list : {&w->WebIndiactions, &w->CleanIndications, &w->BrushIndications, &w->BroomIndications,
                           &w->ScrubIndiactions, &w->MachineIndiactions, &w->HandIndications, &w->ComodIndications})
            for (int i = 0; i < 11; ++i) list->push_back(&hint("Hint"));
        // The pickers' fixture gives the same effect to LastParticles, so one particle system
        // answers for both fields.
        w->FinalParticles = room->Effect;
    }
    // The stations count in static fields, which outlive this test's world; a count left over
    // would start the next test in the middle of a chain.
    void TearDown() override {
        resetRoomStations<WashrromScript>();
    }

    // `count` targets tagged `tag` at the origin, only the first collider on, each with `layers`
    // child layers, and a tidy end (no picture, no collider).
    std::vector<eng::GameObject*> targets(const std::string& tag, int count, const std::vector<std::string>& layers = {}) {
        // The list holds count + 1 entries: targets("Web1", 4) gives Web10 to Web13 and then Done.
        // The extra one gives a chain something to step to after its last real target.
        std::vector<eng::GameObject*> list;
        // All targets share one spot, so only the first may be touchable; the others wait until
        // the chain switches their collider on, and a tool standing still at the origin works
        // through them one by one.
        for (int i = 0; i < count; ++i) list.push_back(&target(tag + std::to_string(i), tag, {0, 0, 0}, i == 0, 1, layers));
        list.push_back(&world.createObject("Done"));
        return list;
    }
    // Pass false for things the room itself is expected to switch on, so that finding them active
    // later proves the hand-over.
    eng::GameObject& object(const std::string& name, bool active = true) {
        auto& o = world.createObject(name);
        o.setActive(active);
        return o;
    }
    float layerAlpha(eng::GameObject& target, int child) { return target.child(static_cast<std::size_t>(child))->getComponent<eng::Graphic>()->alpha(); }
    // Both ends are inclusive and each active object adds 1, so shown(list, 0, 8) looks at nine
    // entries. The range must lie inside the list.
    int shown(const std::vector<eng::GameObject*>& list, int from, int to) {
        int n = 0;
        for (int i = from; i <= to; ++i) n += list[static_cast<std::size_t>(i)]->activeSelf();
        return n;
    }
};

}  // namespace

// ---- how long a target takes under its tool ----

struct WashroomRub {
    const char* what;
    // Lays out the tool and its chain; returns the first target.
    std::function<eng::GameObject*(WashroomRoom&)> setUp;
    // Spray leaves its foam in view for the towel that follows, so an inactive target would never
    // be seen there; the collider is the sign to wait for.
    bool rubIn;  // done when its collider goes off (it stays shown); otherwise when it goes
    // Game time of steady overlap, compared within 0.05 s.
    float seconds;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const WashroomRub& c, std::ostream* os) { *os << c.what; }

// The room fixture already derives from the GoogleTest base, so only the parameter interface is
// added; TestWithParam would bring in a second base.
class WashroomRubTime : public WashroomRoom, public ::testing::WithParamInterface<WashroomRub> {};

TEST_P(WashroomRubTime, TargetNeedsItsOverlapTime) {
    // The layout runs in the test body, not in the table, because it needs the live room that
    // SetUp has just built.
    eng::GameObject* first = GetParam().setUp(*this);
    // The wait ends at the first sign of completion for this kind of tool, and the time it took is
    // the measurement.
    float t = secondsUntil([&] { return GetParam().rubIn ? !colliderOn(*first) : !first->activeSelf(); });
    EXPECT_NEAR(t, GetParam().seconds, 0.05f);
}

// In every case the tool is created at the origin, on top of its targets, so the overlap begins
// without any movement and the measured time is rubbing time alone. The chain's list is filled
// before the tool exists.
INSTANTIATE_TEST_SUITE_P(
    Washroom, WashroomRubTime,
    ::testing::Values(
        WashroomRub{"WebUnderTheBrush", [](WashroomRoom& f) {
                    f.w->SpiderWeb = f.targets("Web1", 4);
                    f.tool<BathWebRemoval>("WebBrush", {0, 0, 0});
                    return f.w->SpiderWeb[0];
                }, false, 3.0f},
        WashroomRub{"RoomFoamUnderTheSpray", [](WashroomRoom& f) {
                    f.w->SprayWork = f.targets("Bubble1", 9, {"Foam"});
                    f.tool<WashroomBubble>("SprayBottle", {0, 0, 0});
                    return f.w->SprayWork[0];
                }, true, 1.8f},
        WashroomRub{"RoomSpotUnderTheTowel", [](WashroomRoom& f) {
                    // The towel works on the same list as the spray before it, but here the spot
                    // itself must go, hence rubIn is false for this case.
                    f.w->SprayWork = f.targets("Bubble1", 9, {"Foam"});
                    f.tool<TowelCleaner>("Towel", {0, 0, 0});
                    return f.w->SprayWork[0];
                }, false, 1.5f},
        WashroomRub{"DropUnderTheScrubHead", [](WashroomRoom& f) {
                    f.w->ScrubWork = f.targets("WaterDrop1", 4);
                    f.tool<FloorClean>("Collide", {0, 0, 0});
                    return f.w->ScrubWork[0];
                }, false, 3.33f},
        WashroomRub{"ToiletFoamUnderTheSpray", [](WashroomRoom& f) {
                    f.w->SprayWork2 = f.targets("Machinebubble", 4, {"Foam"});
                    f.tool<ComodScript>("SprayBottle2", {0, 0, 0});
                    return f.w->SprayWork2[0];
                }, true, 2.25f},
        WashroomRub{"ToiletSpotUnderTheTowel", [](WashroomRoom& f) {
                    f.w->SprayWork2 = f.targets("Machinebubble", 4, {"Foam"});
                    f.tool<ComodCleaner>("Towel", {0, 0, 0});
                    return f.w->SprayWork2[0];
                }, false, 2.22f}),
    [](const ::testing::TestParamInfo<WashroomRub>& info) { return std::string(info.param.what); });

// ---- the tools that take away their own collider when done ----

// The brush and the broom hear no leave once their collider is gone, so their hum must stop
// with their last target, not play on for the rest of the room.
struct SilentAfterLast {
    const char* what;
    std::function<void(WashroomRoom&)> setUp;  // the tool over its whole chain at the origin
    // Index of the tool's hum among the sound manager's tool loops.
    int loop;
    // Number of real targets, without the closing Done object: targets("Paint1", 3) makes four
    // entries but three steps.
    int steps;
};

void PrintTo(const SilentAfterLast& c, std::ostream* os) { *os << c.what; }

class WashroomToolFallsSilent : public WashroomRoom, public ::testing::WithParamInterface<SilentAfterLast> {};

TEST_P(WashroomToolFallsSilent, WhenItsLastTargetIsDone) {
    GetParam().setUp(*this);
    // Long enough for the rubbing to start, short enough that the chain is still under way.
    // Without hearing the loop here, the silence checked at the end would prove nothing.
    run(0.5f);
    EXPECT_TRUE(loopPlaying(GetParam().loop)) << "heard while it rubs";
    int counted = 0;
    // Only one of the two tools exists in a case, so the other counter adds 0 and the sum is the
    // count of the tool under test. The reading that ended the wait is kept in counted; if 15 s
    // pass first, it falls short of steps and the next check fails.
    secondsUntil([&] { return (counted = Station<PaintingWashroom, Washroom>::counter + Station<BroomWorking, Washroom>::counter) == GetParam().steps; }, 15);
    EXPECT_EQ(counted, GetParam().steps);
    run(0.1f);
    EXPECT_FALSE(loopPlaying(GetParam().loop)) << "still humming after the last target";
}

INSTANTIATE_TEST_SUITE_P(
    Washroom, WashroomToolFallsSilent,
    ::testing::Values(
        SilentAfterLast{"PaintBrush", [](WashroomRoom& f) {
                            f.w->Paints = f.targets("Paint1", 3);
                            // The controller is given the tool's object as well as its targets, so
                            // the end of the chain can reach the tool.
                            f.w->BrushPaint = &f.tool<PaintingWashroom>("Brush", {0, 0, 0}).gameObject();
                        }, 5, 3},
        SilentAfterLast{"Broom", [](WashroomRoom& f) {
                            f.w->Brooms = f.targets("Finish", 2);
                            f.w->Broom = &f.tool<BroomWorking>("Collider", {0, 0, 0}).gameObject();
                        }, 3, 2}),
    [](const ::testing::TestParamInfo<SilentAfterLast>& info) { return std::string(info.param.what); });

// ---- the room's chain ----

TEST_F(WashroomRoom, TenthItemOpensTheFirstWebAtOnceWhileTheBinLeaves) {
    w->SpiderWeb = targets("Web1", 4);
    // The target helper switches the first collider on; it must be off here, or the hand-over by
    // the tenth item could not be seen.
    w->SpiderWeb[0]->getComponent<eng::BoxCollider2D>()->setEnabled(false);
    w->DustBin = &object("DustBin");
    w->WebBrush = &object("WebBrush", false);
    // The head is a child of the bin, so whatever is attached to it is carried along and hidden
    // with the bin.
    auto& head = world.createObject("BinHead", w->DustBin);
    head.addComponent<eng::BoxCollider2D>();
    head.addComponent<BinWork>();
    std::vector<eng::GameObject*> items;
    for (int i = 0; i < 10; ++i) {
        // Each item appears right on the bin's head, as if just dropped. Items 0 to 8 must leave
        // the web closed; item 9, the tenth, must open it within the same 0.05 s.
        items.push_back(&target("Item" + std::to_string(i), "DustbinWork", {0, 0, 0}));
        run(0.05f);
        EXPECT_EQ(colliderOn(*w->SpiderWeb[0]), i == 9) << "item " << i;
    }
    EXPECT_TRUE(w->WebIndiactions[0]->activeSelf());
    EXPECT_TRUE(w->DustBin->activeSelf()) << "still leaving";
    for (auto* item : items) EXPECT_EQ(item->parent(), &head) << "it leaves with the bin";
    // Time for the bin to finish leaving; only then does the web brush appear, although the first
    // web has been open since the tenth item.
    run(1.6f);
    EXPECT_FALSE(w->DustBin->activeSelf());
    EXPECT_TRUE(w->WebBrush->activeSelf());
    // The count is back at zero once the chain is over, ready for another visit.
    EXPECT_EQ(BinWork::counter, 0);
}

TEST_F(WashroomRoom, SprayHidesEveryHintBeforeTheNextAndTheTowelKeepsTheLastOne) {
    w->SprayWork = targets("Bubble1", 9, {"Foam"});
    auto& bottle = tool<WashroomBubble>("SprayBottle", {0, 0, 0});
    w->SprayBottle = &bottle.gameObject();
    w->Towel = &object("Towel", false);
    for (int k = 0; k < 9; ++k) {
        eng::GameObject* spot = w->SprayWork[static_cast<std::size_t>(k)];
        spot->setPosition({0, 0, 0});
        secondsUntil([&] { return !colliderOn(*spot); });
        // The range covers the nine spots' own hints. After spot 0 only hint 1 may be lit, and so
        // on up to hint 8 after spot 7; after spot 8 none is left.
        EXPECT_EQ(shown(w->CleanIndications, 0, 8), k < 8 ? 1 : 0) << "after spot " << k;
        if (k < 8) {
            EXPECT_TRUE(w->CleanIndications[static_cast<std::size_t>(k + 1)]->activeSelf());
        }
    }
    EXPECT_FALSE(w->CleanIndications[9]->activeSelf()) << "the completion hides the ninth";
    // The towel takes over within this time, and the chain starts again on the same spots: first
    // hint lit and first collider back on.
    run(3.1f);
    EXPECT_TRUE(w->Towel->activeSelf());
    EXPECT_TRUE(w->CleanIndications[0]->activeSelf());
    EXPECT_TRUE(colliderOn(*w->SprayWork[0]));
}

// ---- the mirror ----

class MirrorRepair : public WashroomRoom {
public:
    eng::GameObject* frame = nullptr;
    eng::GameObject* piece = nullptr;

    void SetUp() override {
        WashroomRoom::SetUp();
        w->Mirror = &object("Mirror");
        w->BrokenMirror = &object("BrokenMirror");
        w->ComodBtn = &object("ComodBtn");
        // The button starts disabled so that its being enabled can only come from the finished
        // repair.
        w->ComodBtn->addComponent<eng::Button>().setEnabled(false);
        // The frame waits at alpha 0.3, a faint outline, and carries the same tag as the loose
        // piece; a repaired frame is told by its alpha reaching 1.
        frame = &target("FrameGlass", "MirrorGlass", {0, 0, 0}, true, 0.3f);
        frame->setParent(w->Mirror);
        piece = &target("Glass", "MirrorGlass", {5, 0, 0});
        piece->addComponent<Drag1>();
        piece->addComponent<GlassFix>();
        // Frame and piece both hang under the mirror close-up, so they move and hide with it.
        piece->setParent(w->Mirror);
    }
    // Drags in ten equal moves, so the piece passes through the places between instead of jumping:
    // from x = 5 to x = 0 it goes 4.5, 4.0 and so on to 0.
    void carry(eng::Vec3 from, eng::Vec3 to) {
        finger(eng::PointerAction::Kind::Down, from);
        for (int i = 1; i <= 10; ++i) finger(eng::PointerAction::Kind::Move, from + (to - from) * (i / 10.f));
        // The piece is still held during this pause, which gives the overlap time to register
        // before the finger lifts.
        run(0.1f);
        finger(eng::PointerAction::Kind::Up, to);
    }
};

TEST_F(MirrorRepair, PieceLetGoAwayFromItsFrameGoesBackAndNothingHappens) {
    // Something to land on that has a collider but the wrong tag, so the test covers a drop on a
    // foreign target and not merely on empty space.
    auto& other = target("Web", "Web1", {5, 5, 0});
    (void)other;
    carry({5, 0, 0}, {5, 5, 0});
    run(0.5f);
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(piece->position(), (eng::Vec3{5, 0, 0})) << "home again";
    EXPECT_NEAR(alphaOf(*frame), 0.3f, 1e-4) << "another tag leaves the frame untouched";
    EXPECT_EQ(w->Mirror->position(), (eng::Vec3{0, 0, 0}));
    EXPECT_FALSE(w->ComodBtn->getComponent<eng::Button>()->enabled());
}

TEST_F(MirrorRepair, PieceInItsFrameLightsItAndTheCloseUpSlidesAway) {
    carry({5, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_EQ(heard("tool"), 0) << "the repair has no tool sound";
    run(1.0f);
    EXPECT_NEAR(alphaOf(*frame), 1.0f, 0.02f) << "faded in over 1 s";
    EXPECT_TRUE(w->Mirror->activeSelf()) << "the close-up waits 2 s, then moves for 1 s";
    // With the second above this makes 3.1 s, just past the 2 s wait and 1 s slide.
    run(2.1f);
    EXPECT_FALSE(w->Mirror->activeSelf());
    EXPECT_FALSE(w->BrokenMirror->activeSelf());
    EXPECT_TRUE(w->ComodBtn->getComponent<eng::Button>()->enabled());
    EXPECT_TRUE(w->HandIndications[1]->activeSelf());
}

// ---- the toilet close-up ----

class ToiletCloseUp : public WashroomRoom {
public:
    eng::GameObject* bowl = nullptr;
    eng::GameObject* dish = nullptr;
    eng::Animator* animator = nullptr;
    ComodAnim* toilet = nullptr;
    eng::Button* flush = nullptr;
    // A hand-made method entry that lets the flush button call Anim1 as a scene's wired button
    // would. The cast holds only for a ComodAnim target, which is what the click entry below pairs
    // it with. It is a member because the button keeps its address.
    eng::MethodInfo anim1{"Anim1", eng::MethodArg::Kind::None,
                          [](eng::Component& c, const eng::MethodArg&) { static_cast<ComodAnim&>(c).Anim1(); }, ""};

    void SetUp() override {
        WashroomRoom::SetUp();
        w->Comod = &object("Comod");
        w->DirtComod = &object("DirtComod");
        w->MainScroll = &object("MainScroll", false);
        w->Flowers = &object("Flowers", false);
        w->Dirt = &object("Dirt");
        w->SprayWork2 = targets("Machinebubble", 4, {"Foam"});
        // Moved off the origin, where the bowl stands, so that a tool on the toilet does not touch
        // the foam as well.
        for (auto* spot : w->SprayWork2) spot->setPosition({0, 5, 0});
        bowl = &target("ToiletBowl", "Toilet", {0, 0, 0});
        animator = &bowl->addComponent<eng::Animator>();
        // Whether this component is enabled is how the tests tell a running toilet from one that
        // waits.
        animator->setEnabled(false);
        toilet = &bowl->addComponent<ComodAnim>();
        dish = &target("SoapDish", "Soap", {10, 0, 0});
        w->FlushButton = &object("FlushButton");
        flush = &w->FlushButton->addComponent<eng::Button>();
        flush->setEnabled(false);
        flush->onClick.push_back({toilet, &anim1, {}});
        // Cleaner and soap run the same script and differ by tag alone: "Toilet" for the cleaner,
        // "SoapBar" for the soap. Both start at x = -10, clear of bowl, foam and dish.
        w->Harpic = &tool<ComodCleaner>("Harpic", {-10, 0, 0}).gameObject();
        w->Harpic->setTag("Toilet");
        w->Soap = &tool<ComodCleaner>("Soap", {-10, -5, 0}).gameObject();
        w->Soap->setTag("SoapBar");
        w->Soap->addComponent<eng::SpriteRenderer>();
        // The soap must stay away until the second stop of the toilet's animation, so it starts
        // hidden.
        w->Soap->setActive(false);
        run(0.1f);
    }
};

TEST_F(ToiletCloseUp, ToolsOutOfTurnChangeNothing) {
    // The flush before the cleaner: its button is still off.
    flush->click();
    run(0.2f);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(w->Dirt->activeSelf());
    // The cleaner on the soap's dish and on a foam spot: neither is the toilet.
    w->Harpic->setPosition({10, 0, 0});
    // Contact is noticed as the world steps, not when the position is set, so each move needs some
    // time before the checks.
    run(0.2f);
    w->Harpic->setPosition({0, 5, 0});
    run(0.2f);
    EXPECT_TRUE(w->Harpic->activeSelf());
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(w->Soap->activeSelf()) << "no soap before the flush";
    EXPECT_FALSE(w->Flowers->activeSelf());
}

TEST_F(ToiletCloseUp, CleanerStartsTheToiletWhichWaitsForTheFlushBeforeTheSoap) {
    w->Harpic->setPosition({0, 0, 0});
    run(0.05f);
    EXPECT_FALSE(w->Harpic->activeSelf()) << "gone the moment it touches the toilet";
    EXPECT_TRUE(animator->enabled());

    toilet->stop();  // the animation's first stop
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(flush->enabled());
    EXPECT_TRUE(w->HandIndications[2]->activeSelf());
    EXPECT_FALSE(w->Soap->activeSelf()) << "only the flush goes on";

    flush->click();
    EXPECT_TRUE(animator->enabled());
    // The test calls water and stop2 itself, in the order the animation would, so no clip is
    // needed: the dirt goes with the water, the soap comes with the second stop.
    toilet->water();
    EXPECT_FALSE(w->Dirt->activeSelf());
    toilet->stop2();
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(w->Soap->activeSelf());
}

TEST_F(ToiletCloseUp, SoapOnItsDishClosesTheCloseUpThreeSecondsLater) {
    // Switched on by hand to skip the cleaner and the flush, which have their own test.
    w->Soap->setActive(true);
    w->Soap->setPosition({0, 0, 0});  // on the toilet: not its place
    run(0.3f);
    EXPECT_FALSE(w->Flowers->activeSelf());
    w->Soap->setPosition({10, 0, 0});
    run(0.05f);
    EXPECT_FLOAT_EQ(alphaOf(*w->Soap), 0) << "the soap vanishes at once";
    EXPECT_TRUE(w->Flowers->activeSelf());
    // Adds up to 2.95 s since the soap was placed, still under the 3 s close; the 0.15 s further
    // down brings it to 3.10 s, just over.
    run(2.9f);
    EXPECT_TRUE(w->Comod->activeSelf()) << "still open at 2.9 s";
    run(0.15f);
    EXPECT_FALSE(w->Comod->activeSelf());
    EXPECT_FALSE(w->DirtComod->activeSelf());
    EXPECT_TRUE(w->MainScroll->activeSelf());
    EXPECT_TRUE(w->Flowers->activeSelf()) << "the flowers stay";
}

TEST_F(ToiletCloseUp, SprayHidesItsHintsAndNoToiletToolIsHeard) {
    auto& bottle = tool<ComodScript>("SprayBottle2", {0, 5, 0});
    w->SprayBottle2 = &bottle.gameObject();
    w->Towel2 = &object("Towel", false);
    // The first hint is lit by hand, as nothing before the spray runs here; the spray then has a
    // hint to put out at its first spot.
    w->ComodIndications[0]->setActive(true);
    for (int k = 0; k < 4; ++k) {
        eng::GameObject* spot = w->SprayWork2[static_cast<std::size_t>(k)];
        secondsUntil([&] { return !colliderOn(*spot); });
        EXPECT_EQ(shown(w->ComodIndications, 0, 3), k < 3 ? 1 : 0) << "after spot " << k;
        // Every tool loop is checked, not one chosen index, so a hum started under a wrong number
        // is caught too.
        for (int loop = 0; loop < SoundManager::kToolLoops; ++loop) EXPECT_FALSE(loopPlaying(loop));
        EXPECT_FALSE(sounds->oneShotPlaying()) << "no tool sound";
    }
    EXPECT_FALSE(w->ComodIndications[4]->activeSelf());
    run(3.1f);
    EXPECT_FALSE(w->SprayBottle2->activeSelf());
    EXPECT_TRUE(w->Towel2->activeSelf());
    EXPECT_TRUE(colliderOn(*w->SprayWork2[0]));
    EXPECT_EQ(ComodScript::counter, 0);
    EXPECT_FALSE(w->ComodIndications[0]->activeSelf()) << "the towel's first spot has no hint of the chain";
}

// ---- counters, pickers and buttons ----

TEST_F(WashroomRoom, WakingStartsEveryCounterAgain) {
    // Values such as an unfinished visit would leave behind.
    BinWork::counter = 7;
    TowelCleaner::counter = 3;
    ComodScript::counter = 2;
    ComodCleaner::counter = 1;
    // The fixture's own controller woke before these values were set, so a second one is created
    // to make the reset happen now.
    world.createObject("NextVisit").addComponent<WashrromScript>();
    EXPECT_EQ(BinWork::counter, 0);
    EXPECT_EQ(TowelCleaner::counter, 0);
    EXPECT_EQ(ComodScript::counter, 0);
    EXPECT_EQ(ComodCleaner::counter, 0);
}

TEST_F(WashroomRoom, DecorationShowsExactlyOneScroller) {
    for (int k = 0; k < 3; ++k) w->ScrollItems.push_back(&object("Scroller"));
    // Out of order on purpose: going from 2 to 0 and then to 1 needs the previous scroller hidden
    // in both directions, which a plain 0, 1, 2 would not show.
    for (int k : {2, 0, 1}) {
        w->Decoration(k);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w->ScrollItems[static_cast<std::size_t>(i)]->activeSelf(), i == k);
    }
}

class WashroomPickers : public WashroomRoom {
public:
    // Two sprites of clearly different size, so a picture's size tells whether the native size was
    // taken. They are fixture members because images and lists keep only their addresses.
    eng::Sprite plain{"plain", nullptr, 40, 30}, pretty{"pretty", nullptr, 200, 250};
    eng::Image* picture(const std::string& name) {
        auto& image = world.createObject(name).addComponent<eng::Image>();
        image.sprite = &plain;
        return &image;
    }
    void SetUp() override {
        WashroomRoom::SetUp();
        w->BasinRefer = picture("Basin");
        w->MirrorRefer = picture("MirrorRefer");
        w->RugRefer = picture("Mat");
        // The three pickers share one two-entry list: index 0 is the picture already shown, index
        // 1 a visible change, and anything from 2 up is past the end.
        w->Basins = w->Glasses = w->Mats = {&plain, &pretty};
        w->Mirror2 = &object("Mirror2");
        w->NextButton = &object("NextButton", false);
        w->LastParticles = room->Effect;
        for (int k = 0; k < 3; ++k) {
            auto& category = world.createObject("Category").addComponent<eng::Button>();
            // Only the first category is open; a basin pick opens index 1 and a mirror pick index
            // 2, so each step of the order can be seen.
            category.setEnabled(k == 0);
            w->MainScrollerItems.push_back(&category);
        }
    }
};

TEST_F(WashroomPickers, MatPickWritesTheGarageAtOnceAndShowsNext) {
    w->Rugs(1);
    EXPECT_EQ(world.settings().getInt("Garage"), 4);
    EXPECT_EQ(w->RugRefer->sprite, &pretty);
    EXPECT_EQ(w->RugRefer->size, (eng::Vec2{200, 250})) << "native size";
    EXPECT_TRUE(w->NextButton->activeSelf());
}

TEST_F(WashroomPickers, MirrorPickRestoresTheScaleBeforeTheNativeSize) {
    // A scale left at 0.4 would draw the 200 by 250 sprite at 80 by 100, even with the right size
    // set.
    w->MirrorRefer->gameObject().setLocalScale({0.4f, 0.4f, 1});
    w->Mirrors(1);
    EXPECT_FALSE(w->Mirror2->activeSelf());
    EXPECT_EQ(w->MirrorRefer->gameObject().localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(w->MirrorRefer->size, (eng::Vec2{200, 250}));
    EXPECT_TRUE(w->MainScrollerItems[2]->enabled());
}

// A pick past its sprite list keeps the picture, logs the list, and does all the rest.
struct PickPastTheEnd {
    const char* what;
    // A member pointer lets one test body drive all three pickers, which share the signature.
    void (WashrromScript::*pick)(int);
    // Name of the sprite list that must appear in the log.
    const char* list;
    // What the pick still has to do without a sprite. It takes the fixture because the table is
    // built before any room exists.
    std::function<void(WashroomPickers&)> check;
};

void PrintTo(const PickPastTheEnd& c, std::ostream* os) { *os << c.what; }

class WashroomPickPastItsSprites : public WashroomPickers, public ::testing::WithParamInterface<PickPastTheEnd> {};

TEST_P(WashroomPickPastItsSprites, KeepsThePictureAndDoesTheRest) {
    // Index 7 is well past the two sprites each list holds.
    std::invoke(GetParam().pick, w, 7);
    EXPECT_TRUE(logged(GetParam().list));
    // All three pictures are checked, so a pick that writes to another picker's image fails as
    // well.
    for (eng::Image* image : {w->BasinRefer, w->MirrorRefer, w->RugRefer}) EXPECT_EQ(image->sprite, &plain);
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Washroom, WashroomPickPastItsSprites,
    ::testing::Values(
        PickPastTheEnd{"Basin", &WashrromScript::Basin, "Basins",
                   [](WashroomPickers& f) { EXPECT_TRUE(f.w->MainScrollerItems[1]->enabled()); }},
        PickPastTheEnd{"Mirror", &WashrromScript::Mirrors, "Glasses",
                   [](WashroomPickers& f) {
                       EXPECT_TRUE(f.w->MainScrollerItems[2]->enabled());
                       EXPECT_FALSE(f.w->Mirror2->activeSelf());
                   }},
        PickPastTheEnd{"Mat", &WashrromScript::Rugs, "Mats",
                   [](WashroomPickers& f) {
                       EXPECT_EQ(f.world.settings().getInt("Garage"), 4);
                       EXPECT_TRUE(f.w->NextButton->activeSelf());
                   }}),
    [](const ::testing::TestParamInfo<PickPastTheEnd>& info) { return std::string(info.param.what); });

// A pick while a click still sounds shows its particles but plays no win sound over it; the
// same pick in silence plays one.
struct PickOverAClick {
    const char* what;
    void (WashrromScript::*pick)(int);
};

void PrintTo(const PickOverAClick& c, std::ostream* os) { *os << c.what; }

class WashroomPickOverAClick : public WashroomPickers, public ::testing::WithParamInterface<PickOverAClick> {};

TEST_P(WashroomPickOverAClick, ShowsItsParticlesButNoWinSound) {
    eng::ParticleSystem* effect = w->FinalParticles;  // LastParticles too, in this room
    std::invoke(GetParam().pick, w, 0);
    run(1.0f);
    EXPECT_TRUE(sounds->oneShotPlaying()) << "the 2 s win sound, in silence";
    // Three seconds after the first pick the 2 s win sound is over, so the second pick meets
    // nothing but the click.
    run(2);
    // Stopped so that emission seen after the second pick must come from that pick.
    effect->stop();
    SoundManager::playSound(0);  // a 0.3 s click
    std::invoke(GetParam().pick, w, 1);
    EXPECT_TRUE(effect->isEmitting());
    // By now the 0.3 s click has ended, while a 2 s win sound would still be playing; any sound
    // heard here would be the unwanted one.
    run(1.0f);
    EXPECT_FALSE(sounds->oneShotPlaying()) << "no win sound over the click";
}

INSTANTIATE_TEST_SUITE_P(Washroom, WashroomPickOverAClick,
                         ::testing::Values(PickOverAClick{"Basin", &WashrromScript::Basin},
                                           PickOverAClick{"Mirror", &WashrromScript::Mirrors},
                                           PickOverAClick{"Mat", &WashrromScript::Rugs}),
                         [](const ::testing::TestParamInfo<PickOverAClick>& info) { return std::string(info.param.what); });

TEST_F(WashroomRoom, HomeAndReplayClickAndHideTheButtonsNextIsSilent) {
    w->ButtonParent = &object("ButtonParent");
    w->LoadingObj = &object("LoadingObj", false);
    auto& loading = w->LoadingObj->addComponent<LoadingScript>();

    // The silent button goes first: after Home or Replay a click would still be sounding and the
    // silence could not be checked.
    w->NextScene();
    EXPECT_EQ(loading.LoadNextScene, "Selection");
    EXPECT_FALSE(sounds->oneShotPlaying());
    EXPECT_TRUE(w->ButtonParent->activeSelf());

    w->HomeBtn();
    EXPECT_EQ(loading.LoadNextScene, "MainMenu");
    EXPECT_TRUE(sounds->oneShotPlaying());
    EXPECT_FALSE(w->ButtonParent->activeSelf());

    // Home has hidden the buttons; they are shown again so that Replay's own hiding can be seen.
    w->ButtonParent->setActive(true);
    w->ReplayBtn();
    EXPECT_EQ(loading.LoadNextScene, "Bathroom");
    EXPECT_FALSE(w->ButtonParent->activeSelf());
    EXPECT_TRUE(w->LoadingObj->activeSelf());
}

// In the room itself, where the finger's drag lifts what it holds to the top of the canvas for
// the gesture: the rubbish dropped into the bin goes into the bin's opening and stays there after
// the finger lets go, and leaves with the bin.
namespace {

// The real room, and a finger on it.
class WashroomScene : public ::testing::Test {
protected:
    eng::World world;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests need not check
        // for a missing scene themselves.
        ASSERT_TRUE(test::loadContentScene(world, "Bathroom"));
        world.step(1 / 60.f);
    }
    void finger(eng::PointerAction::Kind kind, eng::Vec2 at) {
        // One action per frame, so a press and its release are never handled in the same step.
        world.input().push({kind, at});
        world.step(1 / 60.f);
    }
    void tap(eng::GameObject& o) {
        // The object must have a point on screen, since the result is dereferenced unchecked. It
        // is read once, so press and release land on the same spot even if the object moves in
        // between.
        eng::Vec2 at = *world.input().screenPointOf(o);
        finger(eng::PointerAction::Kind::Down, at);
        finger(eng::PointerAction::Kind::Up, at);
        for (int i = 0; i < 5; ++i) world.step(1 / 60.f);
    }
};

}  // namespace

TEST_F(WashroomScene, RubbishDroppedInTheBinGoesIntoItsHeadAndLeavesWithIt) {
    eng::GameObject* head = world.find("Room/DustBin/BinHead");
    eng::GameObject* rubbish = world.find("Room/Rubbish");
    ASSERT_TRUE(head && rubbish);
    // A copy of the list: each drop moves an item to another parent, which would otherwise change
    // the children while the loop walks them.
    std::vector<eng::GameObject*> items = rubbish->children();
    for (eng::GameObject* item : items) {
        // Both points are read afresh for each item, while it still lies in the rubbish.
        eng::Vec2 from = *world.input().screenPointOf(*item), to = *world.input().screenPointOf(*head);
        finger(eng::PointerAction::Kind::Down, from);
        for (int i = 1; i <= 12; ++i) finger(eng::PointerAction::Kind::Move, from + (to - from) * (i / 12.f));
        finger(eng::PointerAction::Kind::Up, to);
        // The drag gives back its hold on the item when the finger lifts; these frames let that
        // settle, so the parent read next is the lasting one.
        for (int i = 0; i < 10; ++i) world.step(1 / 60.f);
        EXPECT_EQ(item->parent(), head) << item->name() << " after the gesture";
    }
    EXPECT_EQ(BinWork::counter, 10);
    // Two seconds of frames, more than the bin needs to leave.
    for (int i = 0; i < 120; ++i) world.step(1 / 60.f);
    EXPECT_FALSE(world.find("Room/DustBin")->activeSelf());
    // The items need not be switched off themselves; being under the hidden bin is enough, so the
    // check goes through the hierarchy.
    for (eng::GameObject* item : items) EXPECT_FALSE(item->activeInHierarchy()) << item->name() << " left with the bin";
}

// The room's buttons fold under a menu button at the top left, as in the other rooms: folded at
// the start, opened and closed by the menu, folded again by a leave dialog's cross, and clear of
// both close-ups' frames (the toilet's panel once had the replay button on its corner).
TEST_F(WashroomScene, ButtonsFoldAtTheTopLeftClearOfTheCloseUps) {
    eng::GameObject* menu = world.find("Room/Menu");
    eng::GameObject* fold = world.find("Room/ButtonParent");
    ASSERT_TRUE(menu && fold);
    EXPECT_FALSE(fold->activeSelf());
    tap(*menu);
    ASSERT_TRUE(fold->activeSelf());

    eng::ScreenRect corner = test::rectOf(*menu);
    // Screen y grows upwards, so a small x with a large y means the top left corner.
    EXPECT_LT(corner.centre.x, 160);
    EXPECT_GT(corner.centre.y, 560);
    std::vector<eng::GameObject*> buttons = fold->children();
    // The menu button is not a child of the fold, so it is added by hand: four folded buttons and
    // the menu make the five checked below.
    buttons.push_back(menu);
    ASSERT_EQ(buttons.size(), 5u);
    for (const char* path : {"Room/Comod/CloseUp", "Room/Mirror/CloseUp"}) {
        eng::GameObject* frame = world.find(path);
        ASSERT_TRUE(frame) << path;
        for (eng::GameObject* b : buttons) {
            // The rectangles are compared while the fold is open, the only time all five buttons
            // can cover a close-up.
            EXPECT_FALSE(test::overlaps(test::rectOf(*b), test::rectOf(*frame))) << b->name() << " on " << path;
        }
    }

    tap(*menu);
    EXPECT_FALSE(fold->activeSelf());
    // Opened once more because Home lies inside the fold and can only be tapped while it shows.
    tap(*menu);
    tap(*world.find("Room/ButtonParent/Home"));
    ASSERT_TRUE(world.find("Dialogs/LeaveHome/Panel")->activeSelf());
    tap(*world.find("Dialogs/LeaveHome/Panel/No"));
    EXPECT_FALSE(world.find("Dialogs/LeaveHome/Panel")->activeSelf());
    EXPECT_FALSE(fold->activeSelf());
    EXPECT_EQ(world.sceneName(), "Bathroom");
}
