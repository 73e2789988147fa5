// The bedroom's behaviours on small rooms built in code: how long each target takes, what the
// bin does to an item, the spray's single hint, the towel getting dirtier, the scrub's
// animation, the mud that stays, each step's completion running once, Drag2's hint, the
// decoration pickers (also past the end of their sprites) and the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/fx/animator.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"
#include "game/rooms/bedroom/bedroom_controller.h"
#include "game/rooms/bedroom/bedroom_drag.h"
#include "game/rooms/bedroom/bedroom_stations.h"
#include "game/shell/scene_flow.h"
#include "tests/game/stations/station_fixture.h"

using namespace game;

namespace {

// Fixture for every test here: a RoomWorld with one BedroomScript whose lists and objects each
// test fills with just what its step needs. The tests then step the world and read the outcome
// from active flags, colliders, alphas, the static counters and the sound events.
class BedroomRoom : public game::testing::RoomWorld {
public:
    BedroomScript* b = nullptr;

    // The base runs first because both the world and room->Effect are used right after it. The two
    // particle fields share that one effect.
    void SetUp() override {
        RoomWorld::SetUp();
        b = &world.createObject("Bedroom").addComponent<BedroomScript>();
        b->CleanParticles = room->Effect;
        b->FinalParticles = room->Effect;
        // Nine hints per list make indexes 0 to 8 valid, so a step that shows the hint for its
        // next target stays inside the list.
        for (auto* list : {&b->Webindiaction, &b->SprayIndications, &b->ScrubIndications, &b->PaintIndications})
            for (int i = 0; i < 9; ++i) list->push_back(&hint("Hint" + std::to_string(i)));
    }
    // The stations count in static members such as DustBinWorking::counter, which outlive a test's
    // world, so the reset here keeps one test's count out of the next.
    void TearDown() override { resetRoomStations<BedroomScript>(); }

    // The same helper as for the hints, under a name that reads better for tools and panels which
    // a step is expected to switch on.
    eng::GameObject& inactive(const std::string& name) { return hint(name); }
    // The one-shot sounds asked for since `from`, by their index.
    std::vector<int> oneShots(std::size_t from = 0) {
        // Walks the event log from position `from` and keeps the one-shots in order, so a test can
        // compare the exact sequence as well as count. Loop starts and stops are skipped.
        std::vector<int> out;
        const auto& events = world.audio().events();
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i].kind == eng::SoundEvent::Kind::OneShot) out.push_back(events[i].index);
        return out;
    }
    // The present length of the event log. Take it before an action and pass it to oneShots() to
    // see just the sounds that action caused.
    std::size_t soundMark() { return world.audio().events().size(); }
    // Counts by each object's own active flag, so a hidden parent makes no difference to the
    // result.
    int visible(const std::vector<eng::GameObject*>& list) {
        int n = 0;
        for (auto* o : list) n += o->activeSelf() ? 1 : 0;
        return n;
    }
};

// ---- how long each kind of target takes under its tool ----

struct RubTime {
    // Names the case, both in the generated test name and in failure messages, so it has to be
    // unique and made of characters allowed in an identifier.
    const char* what;
    // Runs inside the test's own fixture: it builds the targets and puts the tool at the origin,
    // then returns the one target to watch.
    std::function<eng::GameObject*(BedroomRoom&)> setUp;
    // Tells when the target is finished. This differs per kind: some are switched off, the foamed
    // spot loses its collider, and the mud just fades.
    std::function<bool(eng::GameObject&)> done;
    float seconds;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const RubTime& c, std::ostream* os) { *os << c.what; }

bool gone(eng::GameObject& t) { return !t.activeSelf(); }
// Needs a collider that is still on the object. getComponent gives null once the component has
// been removed, so this does not suit targets that lose theirs altogether.
bool colliderOff(eng::GameObject& t) { return !t.getComponent<eng::BoxCollider2D>()->enabled(); }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the room fixture already has.
class BedroomRubTime : public BedroomRoom, public ::testing::WithParamInterface<RubTime> {};

// The tool never moves: it lies on the target from the start, so the time measured is pure overlap
// time. The tolerance of 0.05 s equals three steps of 1/60 s.
TEST_P(BedroomRubTime, TargetNeedsItsOverlapTime) {
    eng::GameObject* t = GetParam().setUp(*this);
    float seconds = secondsUntil([&] { return GetParam().done(*t); });
    EXPECT_NEAR(seconds, GetParam().seconds, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Bedroom, BedroomRubTime,
    ::testing::Values(
        // -0.3/s until <= 0.1: 3 s (a web at 0.11 is still there)
        RubTime{"WebUnderTheBrush", [](BedroomRoom& f) {
                    // The script's list must be filled before the tool works, since the test
                    // watches entry 0 of that same list.
                    f.b->SpiderWeb = f.targets("Web1", 5);
                    f.tool<WebRemoving>("Webbrush", {0, 0, 0});
                    return f.b->SpiderWeb[0];
                }, gone, 3.0f},
        // +0.4/s on the foam until >= 0.9: 2.25 s; the spot stays, its collider off
        RubTime{"FoamUnderTheBottle", [](BedroomRoom& f) {
                    f.b->SprayWork = f.targets("Bubble1", 8, {"Foam"});
                    f.tool<Bubbles>("Bottle", {0, 0, 0});
                    return f.b->SprayWork[0];
                }, colliderOff, 2.25f},
        // the spot itself -0.4/s until <= 0.1: 2.25 s
        RubTime{"SpotUnderTheTowel", [](BedroomRoom& f) {
                    f.b->SprayWork = f.targets("Bubble1", 8, {"Foam"});
                    f.tool<TowelDust>("Towel", {0, 0, 0});
                    return f.b->SprayWork[0];
                }, gone, 2.25f},
        // -0.3/s until <= 0: 3.33 s
        RubTime{"DropUnderTheScrub", [](BedroomRoom& f) {
                    f.b->ScrubWork = f.targets("WaterDrop1", 6);
                    f.tool<FloorCleaner>("Scrub", {0, 0, 0});
                    return f.b->ScrubWork[0];
                }, gone, 3.33f},
        RubTime{"MudUnderTheMachine", [](BedroomRoom& f) {
                    // Watched by its alpha because a clean mud stays active with its collider on;
                    // neither of the two shared checks would ever become true. From alpha 1, 3.33
                    // s is a fade of about 0.3/s.
                    eng::GameObject* mud = &f.target("Mud", "Mud1", {0, 0, 0});
                    f.tool<MachineCleaner>("Collider", {0, 0, 0});
                    return mud;
                }, [](eng::GameObject& m) { return m.getComponent<eng::Graphic>()->alpha() <= 0; }, 3.33f},
        RubTime{"PatchUnderThePaintBrush", [](BedroomRoom& f) {
                    f.b->PaintWork = f.targets("Paint1", 4);
                    f.tool<Painting>("PaintBrush", {0, 0, 0});
                    return f.b->PaintWork[0];
                }, gone, 3.0f}),
    [](const ::testing::TestParamInfo<RubTime>& info) { return std::string(info.param.what); });

// ---- the bin ----

TEST_F(BedroomRoom, BinTakesOnlyRubbishAndOpensTheFirstWebWhileItLeaves) {
    b->SpiderWeb = targets("Web1", 5);
    // Closed beforehand, so that finding it open after the ninth item proves the bin opened it.
    b->SpiderWeb[0]->getComponent<eng::BoxCollider2D>()->setEnabled(false);
    b->DustIndication = &world.createObject("DustIndication");
    auto& bin = world.createObject("DustBin");
    b->DustBin = &bin;
    auto& head = world.createObject("BinHead", &bin);
    // The head, a child of the bin, carries the collider and the script. Items are created at this
    // same point, so they overlap it without being dragged.
    head.setPosition({-5, 0, 0});
    head.addComponent<eng::BoxCollider2D>();
    head.addComponent<DustBinWorking>();
    b->WebBrush = &inactive("Webbrush");

    // Has a collider in the right place but not the "DustbinWork" tag, so it must neither be
    // counted nor lose its collider, nor hide the hint.
    auto& toy = target("Toy", "Untagged", {-5, 0, 0});
    run(0.1f);
    EXPECT_EQ(DustBinWorking::counter, 0) << "not rubbish";
    EXPECT_NE(toy.getComponent<eng::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(b->DustIndication->activeSelf());

    for (int i = 0; i < 9; ++i) {
        // Switched on again for every item; otherwise the first item's hiding would satisfy the
        // check for the other eight.
        b->DustIndication->setActive(true);
        auto& item = target("Peel" + std::to_string(i), "DustbinWork", {-5, 0, 0});
        // Given to the item so its removal can be checked. With the drag script and the collider
        // both gone, a binned item can't be picked up or counted a second time.
        item.addComponent<Drag2>();
        run(0.1f);
        EXPECT_EQ(item.localScale(), (eng::Vec3{0.5f, 0.5f, 0.5f}));
        EXPECT_EQ(item.getComponent<Drag2>(), nullptr);
        EXPECT_EQ(item.getComponent<eng::BoxCollider2D>(), nullptr);
        EXPECT_FALSE(b->DustIndication->activeSelf()) << "hidden as each item lands";
    }
    EXPECT_TRUE(colliderOn(*b->SpiderWeb[0])) << "at once, on the ninth item";
    EXPECT_TRUE(b->Webindiaction[0]->activeSelf());
    EXPECT_TRUE(bin.activeSelf()) << "still leaving";
    // The exit takes longer than the 0.1 s already run since the ninth item, so the bin was still
    // active above; this wait covers the rest, and the hand-over to the web brush with it.
    run(1.1f);
    EXPECT_FALSE(bin.activeSelf());
    EXPECT_EQ(bin.position(), (eng::Vec3{-470, -5, 0}));
    EXPECT_TRUE(b->WebBrush->activeSelf());
    EXPECT_EQ(DustBinWorking::counter, 0) << "reset by the hand-over";
}

// ---- the spray and the towel ----

TEST_F(BedroomRoom, SprayShowsOneHintAtATimeAndHandsTheFirstSpotToTheTowel) {
    b->SprayWork = targets("Bubble1", 8, {"Foam"});
    // Entry 7 is replaced by an inactive object, and the loop below foams entries 0 to 6. Seven
    // spots are therefore enough to finish the step.
    b->SprayWork[7] = &inactive("Done");
    b->Spray = room->Effect;
    auto& bottle = tool<Bubbles>("Bottle", {0, 0, 0});
    b->SprayBottel = &bottle.gameObject();
    b->Towel = &inactive("Towel");
    std::vector<eng::GameObject*> hints(b->SprayIndications.begin(), b->SprayIndications.begin() + 8);
    // All eight start visible, so the count after the first spot shows that the step hides the
    // others and doesn't merely add one.
    for (auto* h : hints) h->setActive(true);
    for (int spot = 0; spot < 7; ++spot) {
        eng::GameObject* s = b->SprayWork[static_cast<std::size_t>(spot)];
        // The bottle stays at the origin and each spot is brought to it in turn, then moved to x =
        // 50 when done, so the spots are worked strictly in list order.
        s->setPosition({0, 0, 0});
        secondsUntil([&] { return !colliderOn(*s); });
        EXPECT_TRUE(s->activeSelf()) << "a foamed spot stays";
        EXPECT_GE(s->child(0)->getComponent<eng::Graphic>()->alpha(), 0.9f);
        // After spot 0 the one visible hint is hints[1], after spot 5 it is hints[6]. After spot 6
        // no spot is left to point at, so none shows.
        EXPECT_EQ(visible(hints), spot < 6 ? 1 : 0) << "after spot " << spot;
        if (spot < 6) {
            EXPECT_TRUE(hints[static_cast<std::size_t>(spot + 1)]->activeSelf());
        }
        b->SprayWork[static_cast<std::size_t>(spot)]->setPosition({50, 0, 0});
    }
    run(3.1f);  // 2 s after 1 s
    EXPECT_FALSE(b->SprayBottel->activeSelf());
    EXPECT_TRUE(b->Towel->activeSelf());
    EXPECT_TRUE(hints[0]->activeSelf());
    // Foaming had switched this collider off, so the hand-over must switch it on again or the
    // towel would have nothing to touch.
    EXPECT_TRUE(colliderOn(*b->SprayWork[0])) << "the towel starts on the first foamed spot";
    EXPECT_EQ(Bubbles::counter, 0);
}

TEST_F(BedroomRoom, TowelGetsDirtierWithEverySpotWithoutALimit) {
    b->SprayWork = targets("Bubble1", 8, {"Foam"});
    auto& towel = tool<TowelDust>("Towel", {0, 0, 0});
    auto& dirt = world.createObject("Dirt", &towel.gameObject());
    // Starts fully clear, so the alpha read later is exactly the sum of what the spots added.
    dirt.addComponent<eng::SpriteRenderer>().setAlpha(0);
    b->Towel = &towel.gameObject();
    b->Scrub = &inactive("Scrub");
    b->ScrubWork = targets("WaterDrop1", 6);
    b->ScrubWork[0]->getComponent<eng::BoxCollider2D>()->setEnabled(false);
    for (int spot = 0; spot < 7; ++spot) {
        eng::GameObject* s = b->SprayWork[static_cast<std::size_t>(spot)];
        // Puts the foam at the level where the spray finishes a spot, which is the state the towel
        // meets in play.
        s->child(0)->getComponent<eng::Graphic>()->setAlpha(0.9f);
        secondsUntil([&] { return !s->activeSelf(); });
        // Each wiped spot adds 0.2: 0.2 after the first, 0.4 after the second, and 1.4 after the
        // seventh. The value goes past 1 without being clamped.
        EXPECT_NEAR(alphaOf(dirt), 0.2f * static_cast<float>(spot + 1), 1e-4f);
    }
    EXPECT_NEAR(alphaOf(dirt), 1.4f, 1e-4f);
    run(2.1f);
    EXPECT_TRUE(b->Scrub->activeSelf());
    EXPECT_TRUE(colliderOn(*b->ScrubWork[0]));
    EXPECT_TRUE(b->ScrubIndications[0]->activeSelf());
}

// ---- the scrub and the machine ----

TEST_F(BedroomRoom, ScrubAnimatesOnlyWhileItScrubsAndAnyLeavingColliderStopsItsLoop) {
    b->ScrubWork = targets("WaterDrop1", 6);
    auto& scrub = tool<FloorCleaner>("Scrub", {0, 0, 0});
    auto& animator = scrub.gameObject().addComponent<eng::Animator>();
    // Off at the start, so that finding it on after half a second shows the scrubbing enabled it.
    animator.setEnabled(false);
    b->Scrub = &scrub.gameObject();
    run(0.5f);
    EXPECT_TRUE(animator.enabled());
    EXPECT_TRUE(loopPlaying(3));
    // Moving the tool off the drop causes the exit that stops both animation and loop. The drop
    // has lost little by then: at 0.3/s, 0.5 s takes 0.15 of its alpha, so it is still there to
    // come back to.
    scrub.gameObject().setPosition({50, 0, 0});
    run(0.1f);
    EXPECT_FALSE(animator.enabled()) << "off the drop";
    EXPECT_FALSE(loopPlaying(3));
    scrub.gameObject().setPosition({0, 0, 0});
    run(0.1f);
    EXPECT_TRUE(animator.enabled()) << "back on it";
    EXPECT_TRUE(loopPlaying(3));

    // A collider that never passed the guard stops the loop as it leaves.
    auto& passer = target("Passer", "Untagged", {0, 0, 0});
    run(0.1f);
    // The stop has to be looked for in the event log. The scrub still lies on its drop and
    // restarts the loop on a following step, so loopPlaying(3) alone would not reveal the
    // interruption.
    std::size_t mark = soundMark();
    passer.setPosition({-50, 0, 0});
    run(0.1f);
    bool stopped = false;
    const auto& events = world.audio().events();
    for (std::size_t i = mark; i < events.size(); ++i)
        stopped = stopped || (events[i].kind == eng::SoundEvent::Kind::LoopStop && events[i].index == 3);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(loopPlaying(3)) << "the next overlap step starts it again";
}

TEST_F(BedroomRoom, MachineLeavesTheMudWhereItLiesAndHandsOverOnce) {
    auto& mud = target("Mud", "Mud1", {0, 0, 0});
    auto& machine = world.createObject("CleaningMachine");
    // The collider and the script sit on this child while the room's field points to the parent,
    // so moving the parent carries the head along.
    auto& head = world.createObject("Collider", &machine);
    head.addComponent<eng::BoxCollider2D>();
    head.addComponent<MachineCleaner>();
    b->CleaningMachine = &machine;
    b->MachineCleaning = &world.createObject("MachineCleaning");
    b->PaintBrush = &inactive("PaintBrush");
    std::size_t mark = soundMark();
    // Held over the mud the whole time, the finger against the machine's exit.
    auto holdOnTheMud = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            // Put back before every step, because the exit moves the machine away. This keeps the
            // overlap going during the exit, which is when a second completion could happen.
            if (machine.activeSelf()) machine.setPosition({0, 0, 0});
            world.step(1 / 60.f);
        }
    };
    holdOnTheMud(3.5f);  // the mud is clean; the machine leaves over 1.5 s
    // Cleaning takes about 3.33 s, so at 3.5 s the exit has just begun. The MachineCleaning object
    // must already be hidden then, not just once the machine is gone.
    EXPECT_FALSE(b->MachineCleaning->activeSelf());
    holdOnTheMud(2.0f);
    EXPECT_EQ(heard("tool"), 1) << "the clean mud makes no more sound";
    EXPECT_TRUE(mud.activeSelf());
    EXPECT_TRUE(colliderOn(mud));
    EXPECT_LE(alphaOf(mud), 0.0f);
    EXPECT_FALSE(machine.activeSelf());
    EXPECT_TRUE(b->PaintBrush->activeSelf());
    EXPECT_TRUE(b->PaintIndications[0]->activeSelf());
    auto shots = oneShots(mark);
    EXPECT_EQ(std::count(shots.begin(), shots.end(), 11), 1) << "the hand-over's Sound 11, once";
}

// ---- each step's completion runs once ----

TEST_F(BedroomRoom, WebBrushLosesItsColliderAtTheFourthWebAndLeavesOnce) {
    // Five webs, of which four are brushed off; the fifth is the extra entry that the step opens
    // when it completes.
    b->SpiderWeb = targets("Web1", 5);
    auto& brush = tool<WebRemoving>("Webbrush", {0, 0, 0});
    b->WebBrush = &brush.gameObject();
    b->SprayBottel = &inactive("Bottle");
    b->SpiderWeb[4]->setPosition({50, 0, 0});  // entry N: not under the brush
    for (int web = 0; web < 4; ++web) secondsUntil([&] { return !b->SpiderWeb[static_cast<std::size_t>(web)]->activeSelf(); });
    run(1 / 60.f);
    // Null means the component was removed and not just disabled. This is checked one step after
    // the fourth web, long before the brush has left.
    EXPECT_EQ(brush.gameObject().getComponent<eng::BoxCollider2D>(), nullptr) << "no further events at all";
    EXPECT_TRUE(colliderOn(*b->SpiderWeb[4])) << "entry N opened";
    run(1.6f);
    EXPECT_FALSE(b->WebBrush->activeSelf());
    EXPECT_TRUE(b->SprayBottel->activeSelf());
    EXPECT_TRUE(b->SprayIndications[0]->activeSelf());
    EXPECT_EQ(WebRemoving::counter, 0);
}

TEST_F(BedroomRoom, PaintBrushHeldOnLeavesOnceAndOpensThePickerBar) {
    b->PaintWork = targets("Paint1", 4);
    // All four patches are open at once, so the brush can go on finishing patches after the step
    // is complete.
    for (auto* patch : b->PaintWork) patch->getComponent<eng::BoxCollider2D>()->setEnabled(true);
    auto& brush = tool<Painting>("PaintBrush", {0, 0, 0});
    b->PaintBrush = &brush.gameObject();
    b->MainScroller = &inactive("MainScroller");
    // 9.3 s is three patches at 3 s each with a little to spare; the next 1.6 s covers the brush's
    // exit.
    run(3.1f * 3);  // all three (and the fourth, still under it) while the brush leaves
    run(1.6f);
    EXPECT_FALSE(b->PaintBrush->activeSelf());
    EXPECT_TRUE(b->MainScroller->activeSelf());
    // A patch counted after the hand-over, or a count left unreset, would show here as a value
    // other than 0.
    EXPECT_EQ(Painting::counter, 0) << "reset by the one hand-over";
}

TEST_F(BedroomRoom, TheRoomWakingZeroesCountersLeftByAVisitLeftMidStep) {
    DustBinWorking::counter = 4;
    WebRemoving::counter = 2;
    Bubbles::counter = 3;
    // The fixture's own script woke in SetUp, before the counters were set, so a second one is
    // needed. No step is run: the counters must be zero as soon as the component is added.
    world.createObject("Bedroom2").addComponent<BedroomScript>();
    EXPECT_EQ(DustBinWorking::counter, 0);
    EXPECT_EQ(WebRemoving::counter, 0);
    EXPECT_EQ(Bubbles::counter, 0);
}

// ---- Drag2 ----

TEST_F(BedroomRoom, Drag2ShowsTheBinRingOnPressAndLeavesItAfterRelease) {
    b->DustIndication = &inactive("DustIndication");
    auto& item = target("Sock", "DustbinWork", {0, 0, 0});
    item.addComponent<Drag2>();
    // Placed at x = 5, away from the sock, so each press reaches one item.
    auto& brush = target("PaintBrush", "Untagged", {5, 0, 0});
    brush.addComponent<Drag2>();
    // A child of the brush that starts visible. Pressing and releasing the brush must switch it
    // off; the check comes after both, so it doesn't say which of the two does it.
    auto& glint = world.createObject("Glint", &brush);
    finger(eng::PointerAction::Kind::Down, {0, 0, 0});
    EXPECT_TRUE(b->DustIndication->activeSelf());
    finger(eng::PointerAction::Kind::Up, {0, 0, 0});
    EXPECT_TRUE(b->DustIndication->activeSelf()) << "nothing hides it on release";
    finger(eng::PointerAction::Kind::Down, {5, 0, 0});
    finger(eng::PointerAction::Kind::Up, {5, 0, 0});
    EXPECT_FALSE(glint.activeSelf());
}

// ---- the decoration pickers ----

class BedroomPickers : public BedroomRoom {
public:
    // Both sizes differ from the 100 by 80 given to the images, so a picture that takes its
    // sprite's native size is told apart from one that keeps its own.
    eng::Sprite small{"small", nullptr, 40, 30}, big{"big", nullptr, 620, 340};
    std::vector<eng::GameObject*> rows;

    // Builds six categories with a button and a row each, and just the first button enabled. The
    // buttons, the rows and the picks share the same order: bed, drawer, curtains, lamp, rag,
    // wall.
    void SetUp() override {
        BedroomRoom::SetUp();
        for (int k = 0; k < 6; ++k) {
            auto& category = world.createObject("Category" + std::to_string(k));
            auto& button = category.addComponent<eng::Button>();
            button.setEnabled(k == 0);
            b->Mainscroller.push_back(&button);
            rows.push_back(&world.createObject("Row" + std::to_string(k)));
        }
        b->ScrollItems = rows;
        auto picture = [&](const char* name) {
            auto& image = world.createObject(name).addComponent<eng::Image>();
            image.size = {100, 80};
            return &image;
        };
        b->BedRefer = picture("Bed");
        b->DrawRefer = picture("Drawer");
        b->Curtainrefer = picture("Curtains");
        b->LampRefer = picture("Lamp");
        b->RagRefer = picture("Rag");
        b->BGRefer = picture("Wall");
        // Every list holds two sprites, so 0 and 1 are valid picks and anything from 2 up is past
        // the end.
        for (auto* sprites : {&b->Beds, &b->Drawers, &b->Curtains, &b->Lamps, &b->Rags, &b->BGS}) *sprites = {&small, &big};
        b->Nextbtn = &inactive("Nextbtn");
    }
};

}  // namespace

TEST_F(BedroomPickers, OnlyTheBedTakesItsPicturesNativeSize) {
    b->Bed(1);
    EXPECT_EQ(b->BedRefer->sprite, &big);
    EXPECT_EQ(b->BedRefer->size, (eng::Vec2{620, 340}));
    b->Drawer(1);
    EXPECT_EQ(b->DrawRefer->sprite, &big);
    EXPECT_EQ(b->DrawRefer->size, (eng::Vec2{100, 80}));
    b->Bg(0);
    EXPECT_EQ(b->BGRefer->size, (eng::Vec2{100, 80}));
}

TEST_F(BedroomPickers, EveryPickOpensTheNextCategoryAndTheWallUnlocksTheLivingRoom) {
    using Pick = void (BedroomScript::*)(int);
    // In category order, since the loop expects pick k to enable button k + 1. The wall is left
    // out: it is the last category and has no next button to open.
    const Pick picks[] = {&BedroomScript::Bed, &BedroomScript::Drawer, &BedroomScript::Windows, &BedroomScript::Lamp,
                          &BedroomScript::Rag};
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(b->Mainscroller[static_cast<std::size_t>(k + 1)]->enabled());
        std::invoke(picks[k], b, 0);
        EXPECT_TRUE(b->Mainscroller[static_cast<std::size_t>(k + 1)]->enabled()) << "after category " << k;
        EXPECT_EQ(world.settings().getInt("Living"), 0) << "only the wall unlocks";
    }
    b->Bg(1);
    EXPECT_TRUE(b->Nextbtn->activeSelf());
    EXPECT_EQ(world.settings().getInt("Living"), 2);
    // Cleared by hand so that the second wall pick has to write the key again for the check to
    // pass.
    world.settings().setInt("Living", 0);
    b->Bg(0);
    EXPECT_EQ(world.settings().getInt("Living"), 2) << "written again on every wall pick";
}

TEST_F(BedroomPickers, APickPastItsSpritesKeepsThePictureButDoesEverythingElse) {
    b->Rag(0);
    // Index 7 in a list of two: the sprite must be left alone and the miss logged, yet the pick
    // must not stop there.
    b->Rag(7);
    EXPECT_EQ(b->RagRefer->sprite, &small) << "the old picture stays";
    EXPECT_TRUE(logged("Rags[7] is past the end"));
    EXPECT_TRUE(b->Mainscroller[5]->enabled());
    b->Bg(9);
    EXPECT_TRUE(logged("BGS[9] is past the end"));
    EXPECT_TRUE(b->Nextbtn->activeSelf());
    EXPECT_EQ(world.settings().getInt("Living"), 2) << "the progress key all the same";
}

TEST_F(BedroomPickers, APickOverASoundingClipPlaysNoWinSound) {
    b->Lamp(0);
    EXPECT_TRUE(sounds->oneShotPlaying()) << "the win sound";
    // Long enough for the first win sound to end, so the clip that is sounding at the next pick is
    // the click and not the win sound itself.
    run(2.5f);
    b->Buttons();  // a 0.3 s click
    // Taken after the click, so the click is not counted and an empty list means the pick was
    // silent.
    std::size_t mark = soundMark();
    b->Lamp(1);
    EXPECT_TRUE(oneShots(mark).empty());
}

TEST_F(BedroomPickers, ACategoryShowsItsRowAloneAlsoWhenPressedTwice) {
    // All rows start visible, so the first press has to hide five. The repeated 2 shows that a
    // second press keeps the row open instead of toggling it, and 0 and 5 cover going back and the
    // last row.
    for (int k : {2, 2, 0, 5}) {
        b->furniture(k);
        EXPECT_EQ(visible(rows), 1);
        EXPECT_TRUE(rows[static_cast<std::size_t>(k)]->activeSelf());
    }
}

// ---- buttons ----

TEST_F(BedroomRoom, ButtonsTogglesTheRoomButtonsWithAClickEachTime) {
    b->ButtonParent = &inactive("ButtonParent");
    std::size_t mark = soundMark();
    b->Buttons();
    EXPECT_TRUE(b->ButtonParent->activeSelf());
    EXPECT_TRUE(b->Vrel);
    b->Buttons();
    EXPECT_FALSE(b->ButtonParent->activeSelf());
    EXPECT_FALSE(b->Vrel);
    // One click for opening and one for closing, both sound 0, and nothing else between them.
    EXPECT_EQ(oneShots(mark), (std::vector<int>{0, 0}));
}

TEST_F(BedroomRoom, LeavingButtonsAndTheirSounds) {
    // Taken once for both buttons: the single sound found after HomeBtn must be its own, because
    // the list was still empty after YesBtn.
    std::size_t mark = soundMark();
    b->YesBtn();
    EXPECT_TRUE(oneShots(mark).empty()) << "the confirmation leaves silently";
    b->HomeBtn();
    EXPECT_EQ(oneShots(mark), (std::vector<int>{0}));

    // Created active, so that ReplayBtn hiding it can be seen.
    b->ButtonParent = &world.createObject("ButtonParent");
    b->FakeLoading = &inactive("FakeLoading");
    b->ReplayBtn();
    EXPECT_TRUE(b->FakeLoading->activeSelf());
    EXPECT_FALSE(b->ButtonParent->activeSelf());

    auto& loading = inactive("LoadingObj");
    // NextScene is expected to find this script on LoadingObj and write the target scene's name
    // into it. The world isn't stepped afterwards, so the test checks the request and no scene is
    // loaded.
    auto& script = loading.addComponent<LoadingScript>();
    b->LoadingObj = &loading;
    b->NextScene();
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_EQ(script.LoadNextScene, "Selection");
}
