// The kitchen's behaviours on small rooms built in code: station timings, the hand-overs that
// happen at once, fixed indices, the slots, the fridge bin and the decoration pickers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/world.h"
#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"
#include "game/rooms/kitchen/kitchen_controller.h"
#include "game/rooms/kitchen/kitchen_stations.h"
#include "tests/game/stations/station_fixture.h"

using namespace game;

namespace {

// Checks the kitchen's tool stations, item slots, bins and decoration pickers in tiny rooms that
// each test assembles by hand. The fixture puts one GameplayScript in the world and fills its hint
// lists; a test then sets the controller fields its station needs, places tools and targets, and
// steps the clock. What happened is read back from active flags, colliders, alphas, sprites, the
// log and the stations' counters. Those counters are static, so they outlive a test's world, and a
// test that expects a count of 1 relies on the teardown before it.
class KitchenRoom : public game::testing::RoomWorld {
public:
    // Borrowed: the component lives on the world's "Kitchen" object, and SetUp points this at a
    // new one for each test.
    GameplayScript* k = nullptr;

    // Each list gets eleven separate objects, indices 0 to 10, so a test can tell which index a
    // station lit: the paint test wants MachineIndications[5] on while [1] stays off.
    void SetUp() override {
        RoomWorld::SetUp();
        auto& controller = world.createObject("Kitchen");
        k = &controller.addComponent<GameplayScript>();
        // Every hint list long enough for any index the stations use.
        for (auto* list : {&k->Indications, &k->WebIndications, &k->CleanIndications, &k->ScrubIndications,
                           &k->MachineIndications, &k->FridgeIndications})
            for (int i = 0; i < 11; ++i) list->push_back(&hint("Hint"));
    }
    void TearDown() override { resetRoomStations<GameplayScript>(); }

    // Advances the clock first and samples afterwards, which tells a long clip from a short one:
    // one second on, a 2 s win sound is still heard while a 0.3 s click has ended. The time spent
    // here counts towards whatever the test does next.
    bool playingAfter(float seconds) {
        run(seconds);
        return sounds->oneShotPlaying();
    }
};

}  // namespace

// One timed rub. The row is built before any fixture exists, so it holds a function that receives
// the fixture later, builds the room in it and returns the spot whose disappearance is timed.
struct RubTime {
    // Also used as the gtest parameter name, so it must be unique within the suite and free of
    // spaces and punctuation.
    const char* what;
    std::function<eng::GameObject*(KitchenRoom&)> setUp;
    float seconds;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// RubTime; without it a failure would print the row as raw bytes.
void PrintTo(const RubTime& c, std::ostream* os) { *os << c.what; }

// Uses WithParamInterface and not TestWithParam because KitchenRoom already brings in the gtest
// base class, which must not be inherited twice.
class KitchenRubTime : public KitchenRoom, public ::testing::WithParamInterface<RubTime> {};

TEST_P(KitchenRubTime, SpotNeedsItsOverlapTime) {
    eng::GameObject* spot = GetParam().setUp(*this);
    // The tool is already in place when the clock starts, so t is the rubbing time alone. With the
    // 0.05 s tolerance, the 3.33 s row passes from 3.28 to 3.38 s.
    float t = secondsUntil([&] { return !spot->activeSelf(); });
    EXPECT_NEAR(t, GetParam().seconds, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Kitchen, KitchenRubTime,
    ::testing::Values(
        RubTime{"WebUnderTheBrush", [](KitchenRoom& f) {
                    f.k->SpiderWeb = f.targets("Web1", 6);
                    f.tool<WebRemoval>("WebBrush", {0, 0, 0});
                    return f.k->SpiderWeb[0];
                }, 3.0f},
        RubTime{"DropUnderTheScrub", [](KitchenRoom& f) {
                    f.k->FloorDust = f.targets("WaterDrop1", 7);
                    f.tool<WaterRemoval>("Scrub", {0, 0, 0});
                    return f.k->FloorDust[0];
                }, 2.5f},
        RubTime{"GarbageUnderTheMachine", [](KitchenRoom& f) {
                    f.k->FloorMud = f.targets("Garbage1", 5);
                    f.tool<DustRemovalFromFloor>("Collider", {0, 0, 0});
                    return f.k->FloorMud[0];
                }, 3.33f},
        RubTime{"FridgeSpotUnderTheCleaner", [](KitchenRoom& f) {
                    f.k->FridgeDirt = f.targets("Bubble1", 11);
                    f.tool<FridgeDustRemoval>("FridgeCleaner", {0, 0, 0});
                    return f.k->FridgeDirt[0];
                }, 2.0f}),
    [](const ::testing::TestParamInfo<RubTime>& info) { return std::string(info.param.what); });

TEST_F(KitchenRoom, SprayBottleLeavesAtOnceForTheSponge) {
    k->Cleaner = targets("Machinebubble", 7, {"Stain", "Bubbles"});
    k->Decoration = room->Effect;
    auto& bottle = tool<BuubleSpray>("SprayBottle", {0, 0, 0});
    k->SprayBottle = &bottle.gameObject();
    k->Spunch = &world.createObject("Cleaner");
    // Starts hidden so that finding it active later proves the hand-over brought it in.
    k->Spunch->setActive(false);
    for (int spot = 0; spot < 6; ++spot) {
        eng::GameObject* s = k->Cleaner[static_cast<std::size_t>(spot)];
        // A sprayed spot stays active, so waiting for it to vanish would never end; its collider
        // switching off is the sign that it is done.
        secondsUntil([&] { return !colliderOn(*s); });
        EXPECT_TRUE(s->activeSelf()) << "foamed spots stay";
        EXPECT_FALSE(s->child(0)->activeSelf()) << "the stain under the foam goes";
        EXPECT_GE(alphaOf(*s), 0.9f);
    }
    // No time is stepped between the sixth spot and these checks, so a hand-over delayed by even
    // one frame would fail here.
    EXPECT_FALSE(k->SprayBottle->activeSelf()) << "gone in the same step as the sixth spot";
    EXPECT_TRUE(k->Spunch->activeSelf());
    EXPECT_TRUE(colliderOn(*k->Cleaner[0])) << "the sponge starts again at the first spot";
    EXPECT_TRUE(k->CleanIndications[0]->activeSelf());
    EXPECT_EQ(BuubleSpray::counter, 0);
}

TEST_F(KitchenRoom, PaintWorkAlwaysOpensTheSecondPatch) {
    k->BrokenWall = targets("Paint1", 2);
    k->Decoration = room->Effect;
    auto& brush = tool<PaintWork>("PaintBrush", {0, 0, 0});
    k->PaintBrush = &brush.gameObject();
    k->fadeitem = &hint("fadeitem");
    k->fadework = &hint("fadework");
    secondsUntil([&] { return !k->BrokenWall[0]->activeSelf(); });
    EXPECT_TRUE(colliderOn(*k->BrokenWall[1]));
    // The hint index is fixed at 5. After one patch a counter would point at entry 1, which is why
    // that entry is checked to be off.
    EXPECT_TRUE(k->MachineIndications[5]->activeSelf());
    EXPECT_FALSE(k->MachineIndications[1]->activeSelf()) << "not the counter's entry";
    k->BrokenWall[1]->setPosition({0, 0, 0});
    secondsUntil([&] { return !k->BrokenWall[1]->activeSelf(); });
    EXPECT_TRUE(k->fadeitem->activeSelf()) << "the items come at once";
    EXPECT_TRUE(k->fadework->activeSelf());
}

TEST_F(KitchenRoom, ItemsFitOnlyTheirOwnSlotAndFridgeSlotsTakeAnyLikeItem) {
    // A juice at the butter's slot is not taken; at its own slot it is.
    auto& butterSlot = target("ButterSlot", "Fade", {5, 0, 0}, true, 0.3f);
    auto& juiceSlot = target("JuiceSlot", "Fade1", {-5, 0, 0}, true, 0.3f);
    // Here the station component sits on the item and the slots are plain targets: "Juice" ignores
    // the slot tagged "Fade" and accepts the one tagged "Fade1". In the fridge part below it is
    // the other way round, with the component on the slots.
    auto& juice = tool<FadeWork>("Juice", {0, 0, 0});
    juice.gameObject().setPosition({5, 0, 0});
    run(0.1f);
    EXPECT_TRUE(juice.gameObject().activeSelf());
    EXPECT_EQ(FadeWork::counter, 0);
    EXPECT_NEAR(alphaOf(butterSlot), 0.3f, 1e-4);
    juice.gameObject().setPosition({-5, 0, 0});
    run(1.2f);
    EXPECT_FALSE(juice.gameObject().activeSelf());
    EXPECT_EQ(FadeWork::counter, 1);
    EXPECT_NEAR(alphaOf(juiceSlot), 1.0f, 1e-3) << "the slot's picture faded in";

    // Two fridge slots share "Milk": either takes either carton.
    auto& slotA = target("MilkA", "Milk", {0, 5, 0}, true, 0.3f);
    slotA.addComponent<FridgeFadeWork>();
    auto& slotB = target("MilkB", "Milk", {3, 5, 0}, true, 0.3f);
    slotB.addComponent<FridgeFadeWork>();
    // The cartons are created directly on the slots, carton1 on slotB and carton2 on slotA. One
    // short run must therefore settle both, and the slots reach full alpha within that 0.1 s
    // instead of fading in.
    auto& carton1 = target("Carton1", "Milk", {3, 5, 0});
    auto& carton2 = target("Carton2", "Milk", {0, 5, 0});
    run(0.1f);
    EXPECT_FALSE(carton1.activeSelf());
    EXPECT_FALSE(carton2.activeSelf());
    EXPECT_EQ(alphaOf(slotA), 1.0f);
    EXPECT_EQ(alphaOf(slotB), 1.0f);
    EXPECT_EQ(FridgeFadeWork::counter, 2);
}

TEST_F(KitchenRoom, FridgeBinHidesTheFridgeHintButTheFirstBinDoesNot) {
    k->Indications[0]->setActive(true);
    k->Indications[7]->setActive(true);
    auto& firstBin = tool<DustBinWork>("DustBin", {-5, 0, 0});
    auto& fridgeBin = tool<FridgeDustbin>("FridgeDustBin", {5, 0, 0});
    (void)firstBin;
    (void)fridgeBin;
    auto& rubbish = target("Peel", "DustbinWork", {-5, 0, 0});
    run(0.1f);
    EXPECT_EQ(DustBinWork::counter, 1);
    EXPECT_TRUE(k->Indications[0]->activeSelf());
    EXPECT_TRUE(k->Indications[7]->activeSelf());
    // With its collider gone the rubbish cannot touch the bin again, so one piece cannot be
    // counted twice.
    EXPECT_EQ(rubbish.getComponent<eng::BoxCollider2D>(), nullptr) << "binned for good";

    auto& fridgeRubbish = target("Bone", "DustbinWork", {5, 0, 0});
    run(0.1f);
    EXPECT_EQ(FridgeDustbin::counter, 1);
    EXPECT_FALSE(k->Indications[7]->activeSelf());
    EXPECT_EQ(fridgeRubbish.localPosition(), (eng::Vec3{-2.48f, -0.35f, 10.49418f}));
}

TEST_F(KitchenRoom, WindowPickUnlocksTheBedroomAtOnce) {
    eng::Sprite plain, pretty;
    k->Window = &world.createObject("Window").addComponent<eng::SpriteRenderer>();
    k->Windows = {&plain, &pretty};
    k->WinParticles = room->Effect;
    k->ForwardLast = &world.createObject("ForwardLast");
    k->NextButtonLast = &hint("NextButtonLast");
    k->WindowWork(1);
    EXPECT_EQ(world.settings().getInt("Bedroom"), 1) << "before any next button";
    EXPECT_EQ(k->Window->sprite, &pretty);
    EXPECT_FALSE(k->ForwardLast->activeSelf());
    EXPECT_TRUE(k->NextButtonLast->activeSelf());
    k->furniture(2);  // back to change the rug: its row and closer open, the way on stays
    EXPECT_TRUE(k->ForwardLast->activeSelf());
    EXPECT_TRUE(k->NextButtonLast->activeSelf());
    // Windows holds two sprites, so 0 and 1 are the valid picks.
    k->WindowWork(5);  // past the array: logged, the picture kept
    EXPECT_EQ(k->Window->sprite, &pretty);
    EXPECT_TRUE(logged("Windows"));
}

// A variant past its sprite array keeps the old picture but nothing else of the pick is lost:
// the next category opens, and the window still unlocks the bedroom.
TEST_F(KitchenRoom, APickPastItsSpritesStillOpensTheNextCategoryAndWritesProgress) {
    eng::Sprite old;
    std::vector<eng::SpriteRenderer*> targets;
    // The fields are visited by address, so one loop can create a separate renderer for each. The
    // sprite arrays stay empty, which puts index 7 past the end for all six pickers.
    for (auto** field : {&k->furnitur, &k->Dinig, &k->Rug, &k->fridgeWork, &k->MachineWork, &k->Window}) {
        *field = &world.createObject("Decorated").addComponent<eng::SpriteRenderer>();
        (*field)->sprite = &old;
    }
    for (int i = 0; i < 6; ++i) {
        auto& button = world.createObject("Category").addComponent<eng::Button>();
        // Disabled beforehand, so an enabled button later can only be the work of a pick.
        button.setEnabled(false);
        k->MainScroller.push_back(&button);
    }
    k->ForwardLast = &world.createObject("ForwardLast");
    k->NextButtonLast = &hint("NextButtonLast");
    struct Case {
        const char* what;
        void (GameplayScript::*pick)(int);
        eng::SpriteRenderer* target;
        int opens;  // the MainScroller entry it enables, -1 for none
    };
    // Each picker enables the entry after its own, from 1 for furnwork to 5 for Machine.
    // WindowWork ends the chain and is judged after the loop by the saved setting and the next
    // button.
    const Case cases[] = {
        {"furnwork", &GameplayScript::furnwork, k->furnitur, 1}, {"ChairWork", &GameplayScript::ChairWork, k->Dinig, 2},
        {"RugWork", &GameplayScript::RugWork, k->Rug, 3},       {"FridgeWork", &GameplayScript::FridgeWork, k->fridgeWork, 4},
        {"Machine", &GameplayScript::Machine, k->MachineWork, 5}, {"WindowWork", &GameplayScript::WindowWork, k->Window, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::invoke(c.pick, k, 7);  // GCC's UBSan misreads (k->*c.pick)(7) as a misaligned access
        EXPECT_EQ(c.target->sprite, &old) << "the old picture stays";
        if (c.opens >= 0) {
            EXPECT_TRUE(k->MainScroller[static_cast<std::size_t>(c.opens)]->enabled());
        }
    }
    EXPECT_EQ(world.settings().getInt("Bedroom"), 1);
    EXPECT_TRUE(k->NextButtonLast->activeSelf());
    EXPECT_TRUE(logged("Windows[7] is past the end"));
    EXPECT_TRUE(logged("Furniture[7] is past the end"));
}

TEST_F(KitchenRoom, PickersPlayAWinSoundOnlyWhenSilentAndChairsAlsoClick) {
    eng::Sprite variant;
    k->Rug = &world.createObject("Rug").addComponent<eng::SpriteRenderer>();
    k->Rugs = {&variant};
    k->Dinig = &world.createObject("Dinig").addComponent<eng::SpriteRenderer>();
    k->Chairs = {&variant};

    k->RugWork(0);
    EXPECT_TRUE(playingAfter(1.0f)) << "the 2 s win sound";
    // Together with the second already spent this makes 3 s, enough for the 2 s win sound to end,
    // so the next part starts in silence.
    run(2);

    k->Settings();  // a 0.3 s click is sounding
    k->RugWork(0);
    EXPECT_FALSE(playingAfter(1.0f)) << "no win sound over the click";

    // The lengths are swapped so that the sound heard after one second can only be the click: a
    // win sound of 0.1 s would be long over.
    click.length = 3.0f;
    win.length = 0.1f;
    k->ChairWork(0);
    EXPECT_TRUE(playingAfter(1.0f)) << "the chair's own click";
}
