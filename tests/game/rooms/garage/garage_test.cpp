// The garage's behaviours on small rooms built in code: the pickers and the next button, the
// stages that finish by themselves, the animation-driven stages (an end event arriving twice, a
// tool let go while its animation plays), the pump's strokes, and the tyre change's order.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/world.h"
#include "engine/fx/animator.h"
#include "engine/render/graphic.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/rooms/garage/garage_animations.h"
#include "game/rooms/garage/garage_controller.h"
#include "game/rooms/garage/garage_stations.h"
#include "game/tools/world_drag.h"
#include "tests/game/stations/station_fixture.h"

using namespace game;

namespace {

// One room for the garage tests: RoomWorld's world plus a single GarageScript with its three
// particle systems. A test fills in just the GarageScript fields its stage needs, drives the tool
// by setting positions or calling the event methods by hand, and lets time pass with run().
class GarageRoom : public game::testing::RoomWorld {
public:
    GarageScript* g = nullptr;

    void SetUp() override {
        RoomWorld::SetUp();
        g = &world.createObject("Garage").addComponent<GarageScript>();
        g->FinalParticles = room->Effect;
        g->CleanParticles = &world.createObject("Clean").addComponent<eng::ParticleSystem>();
        g->LastParticles = &world.createObject("Last").addComponent<eng::ParticleSystem>();
        // Test bodies start after this short run. The entry-sound test lets no time pass itself,
        // so what it counts was asked for during SetUp.
        run(0.1f);
    }
    // The stations keep their counts in static members, which outlive the world. Without a reset,
    // a test that stops in mid-stage would hand its count to the next one.
    void TearDown() override { resetRoomStations<GarageScript>(); }

    // An inactive tool waiting for its stage.
    eng::GameObject& waiting(const std::string& name) {
        auto& object = world.createObject(name);
        object.setActive(false);
        return object;
    }
    // Puts all targets on the origin and, unless allOn is set, switches on the collider of the
    // first alone, so that a stage has to arm the others in turn. targets("Tree1", 6) makes Tree10
    // to Tree15, all tagged Tree1, with Tree10 ready.
    std::vector<eng::GameObject*> targets(const std::string& tag, int count, bool allOn = false) {
        std::vector<eng::GameObject*> list;
        for (int i = 0; i < count; ++i) list.push_back(&target(tag + std::to_string(i), tag, {0, 0, 0}, allOn || i == 0));
        return list;
    }
    // An object whose animator is switched off until a station or button starts it.
    eng::GameObject& animated(const std::string& name, eng::GameObject* parent = nullptr) {
        auto& object = world.createObject(name, parent);
        object.addComponent<eng::Animator>().setEnabled(false);
        return object;
    }
    // Reads the animator's enabled flag, which is how these stages start and stop an animation.
    // The object must have an Animator, since the pointer is used unchecked.
    static bool animating(eng::GameObject& object) { return object.getComponent<eng::Animator>()->enabled(); }
};

}  // namespace

// ---- the controller

TEST_F(GarageRoom, EnteringPlaysItsSoundAndAsksForNoAd) {
    EXPECT_EQ(soundsAsked(9), 1);
    EXPECT_TRUE(world.log().lines().empty());
}

namespace {
// One row of the picker table. The flags from sprite on are the expected results, and the test
// also derives the expected log line from sprite.
struct Pick {
    const char* what;
    bool car;        // CarChange, else TyresChange
    bool busy;       // a one-shot still sounding
    int index;
    bool sprite;     // the picture changes
    bool winSound;
};
// GoogleTest finds this overload through Pick's namespace and prints the row's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const Pick& p, std::ostream* os) { *os << p.what; }
}  // namespace

class GaragePick : public GarageRoom, public ::testing::WithParamInterface<Pick> {};

TEST_P(GaragePick, ChangesThePictureWithParticlesAndAWinSoundUnlessBusy) {
    const Pick& p = GetParam();
    eng::Sprite plain, pretty;
    auto* picture = &world.createObject("Picture").addComponent<eng::Image>();
    // Starts on the first sprite, so a pick of index 1 is a visible change and a refused pick
    // leaves plain in place.
    picture->sprite = &plain;
    (p.car ? g->CarRefer : g->Tyrerefer) = picture;
    (p.car ? g->Cars : g->Tyres) = {&plain, &pretty};
    g->NextButton = &waiting("NextButton");
    // Gives the entry sound time to end. After this, BtnSound alone decides whether a one-shot is
    // still sounding when the pick comes.
    run(1);
    if (p.busy) g->BtnSound();
    // Counted before the pick, so that the check below sees the pick's own win sound and no
    // earlier one.
    int wins = heard("win");
    if (p.car) g->CarChange(p.index);
    else g->TyresChange(p.index);
    EXPECT_EQ(picture->sprite, p.sprite ? &pretty : &plain);
    // Holds in the past-the-list rows too: a bad index costs the picture change and writes a log
    // line, but particles, win sound and, for a car, the next button still come.
    EXPECT_TRUE((p.car ? g->LastParticles : g->FinalParticles)->isPlaying());
    EXPECT_EQ(heard("win") - wins, p.winSound ? 1 : 0);
    EXPECT_EQ(g->NextButton->activeSelf(), p.car) << "only a car pick shows the next button";
    EXPECT_EQ(logged(p.car ? "Cars[" : "Tyres["), !p.sprite);
}

// With two sprites in the list, index 2 is the first one past the end and 5 lies well beyond it.
// The lambda makes the row's name part of the test name, so names must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(Garage, GaragePick,
                         ::testing::Values(Pick{"Tyre", false, false, 1, true, true},
                                           Pick{"TyreOverAClick", false, true, 1, true, false},
                                           Pick{"TyrePastItsList", false, false, 2, false, true},
                                           Pick{"Car", true, false, 1, true, true},
                                           Pick{"CarOverAClick", true, true, 1, true, false},
                                           Pick{"CarPastItsList", true, false, 5, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(GarageRoom, TheSameCarTwicePlaysItsParticlesBothTimesAndKeepsTheNextButton) {
    eng::Sprite body;
    g->CarRefer = &world.createObject("Car").addComponent<eng::Image>();
    g->Cars = {&body};
    g->NextButton = &waiting("NextButton");
    // Tyres is not filled in this test, so index 0 is already past its end. The call must still
    // return and leave the next button hidden.
    g->TyresChange(0);
    EXPECT_FALSE(g->NextButton->activeSelf());
    g->CarChange(0);
    // Long enough for the first burst to end. Otherwise the check after the second pick could pass
    // on particles still playing from the first.
    run(2);
    EXPECT_FALSE(g->LastParticles->isPlaying());
    g->CarChange(0);
    EXPECT_TRUE(g->LastParticles->isPlaying());
    EXPECT_TRUE(g->NextButton->activeSelf());
}

// ---- stages that finish by themselves

TEST_F(GarageRoom, WebBrushFinishesAtTheThirdWebWhileStillOverlappingAndTakesTheWebsAway) {
    auto& webs = world.createObject("Webs");
    // Four webs, though three finish the stage: when the third goes, the entry after it is touched
    // as well, so index 3 has to exist in both lists.
    for (int i = 0; i < 4; ++i) {
        auto& web = target("Web" + std::to_string(i), "Web1", {0, 0, 0}, i == 0);
        web.setParent(&webs);
        g->SpiderWeb.push_back(&web);
        g->Webindiaction.push_back(&hint("Hint"));
    }
    auto& brush = tool<CarWebClean>("WebBrush", {0, 0, 0});
    g->WebBrush = &brush.gameObject();
    g->TreeTaker = &waiting("TreeTaker");

    // Half a web, then away: it keeps its alpha and goes on from there.
    run(1.5f);
    float half = alphaOf(*g->SpiderWeb[0]);
    // The web fades by 0.3 a second: 1 - 1.5 * 0.3 = 0.55.
    EXPECT_NEAR(half, 0.55f, 0.02f);
    g->WebBrush->setPosition({50, 0, 0});
    run(1);
    EXPECT_NEAR(alphaOf(*g->SpiderWeb[0]), half, 1e-4);
    g->WebBrush->setPosition({0, 0, 0});
    // From 0.55 down to 0.1, where the web is hidden, takes 0.45 / 0.3 = 1.5 s. A web that started
    // afresh would need 3 s.
    EXPECT_NEAR(secondsUntil([&] { return !g->SpiderWeb[0]->activeSelf(); }), 1.5f, 0.05f);

    // All webs lie on the origin, so the brush can stay where it is: as one web goes, the next
    // one's collider comes on beneath it.
    secondsUntil([&] { return CarWebClean::counter == 3; });
    EXPECT_TRUE(g->Webindiaction[3]->activeSelf()) << "entry 3 is touched as the third web goes";
    // The fourth web is armed and right under the brush, so what keeps the count at 3 is the brush
    // losing its own collider, checked next.
    EXPECT_TRUE(colliderOn(*g->SpiderWeb[3]));
    run(0.2f);
    EXPECT_EQ(g->WebBrush->getComponent<eng::BoxCollider2D>(), nullptr) << "no further overlap";
    EXPECT_EQ(CarWebClean::counter, 3) << "set back only by the hand-over";
    run(1.5f);
    EXPECT_FALSE(g->WebBrush->activeSelf());
    EXPECT_TRUE(g->TreeTaker->activeSelf());
    EXPECT_EQ(CarWebClean::counter, 0);
    EXPECT_EQ(world.find("Webs"), nullptr) << "the webs' parent goes with the hand-over";
    EXPECT_EQ(soundsAsked(2), 1);
}

// Fast to-and-fro sweeps of the blower, 0.05 s at each place, the way a child swipes: each
// leaf counts once, and the stage completes once, whatever the sweeps do while the blower
// glides off (a second completion would destroy the leaves' parent twice).
TEST_F(GarageRoom, AirBlowerCountsEachLeafOnceAndCompletesOnceWhateverTheSweeps) {
    struct Case {
        const char* what;
        int leaves;
        bool completes;
    };
    for (const Case& c : {Case{"one leaf swept over again and again", 1, false},
                          Case{"five leaves swept to and fro", 5, true}}) {
        SCOPED_TRACE(c.what);
        auto& leaves = world.createObject("Leaves");
        // Leaves stand 2 apart, at x = 0, 2, 4, 6 and 8, and all their colliders are on from the
        // start, so they may be blown in any order.
        for (int i = 0; i < c.leaves; ++i) target("Leaf", "Leaf", {2.0f * i, 0, 0}).setParent(&leaves, true);
        auto& blower = tool<AirBlower>("Blower", {-5, 0, 0});
        blower.gameObject().setTag("Leaf");
        g->Blower = &blower.gameObject();
        g->Brush = &waiting("Brush");
        // Both cases share one world and its sound record, so each case compares with the counts
        // at its own start.
        const int blown = soundsAsked(6), handOvers = heard("tool");

        // Along the leaves and back, again and again, for three seconds: the blower's exit
        // takes one.
        for (int sweep = 0; sweep < 60; ++sweep) {
            int place = sweep % 8 < 5 ? sweep % 8 : 8 - sweep % 8;  // 0 1 2 3 4 3 2 1 0 ...
            // Sweep 6 gives place 8 - 6 = 2, so with five leaves the blower goes to x = 4. With
            // one leaf, place % 1 is 0 and it stays at x = 0 throughout.
            g->Blower->setPosition({2.0f * (place % c.leaves), 0, 0});
            run(0.05f);
        }
        run(1.5f);
        EXPECT_EQ(soundsAsked(6) - blown, c.leaves) << "one puff per leaf";
        if (c.completes) {
            EXPECT_EQ(heard("tool") - handOvers, 1) << "one hand-over";
            EXPECT_FALSE(g->Blower->activeSelf());
            EXPECT_TRUE(g->Brush->activeSelf());
            EXPECT_EQ(world.find("Leaves"), nullptr) << "the parent of the fifth leaf";
            EXPECT_EQ(AirBlower::counter, 0);
        } else {
            EXPECT_TRUE(g->Blower->activeSelf()) << "one leaf is not the stage";
            EXPECT_EQ(AirBlower::counter, 1);
            // This stage did not finish, so its objects are cleared by hand. A parent left behind
            // would still be found as "Leaves" in the second case, where find must return null.
            world.destroy(leaves);
            world.destroy(*g->Blower);
            world.destroy(*g->Brush);
            run(0.05f);
        }
        // The first case ends with a count of 1. Carried over, it would let the second case
        // complete at its fourth leaf.
        resetRoomStations<GarageScript>();
    }
}

TEST_F(GarageRoom, SpongeNeedsThreeBubblesOnEveryVisit) {
    // The counter is not reset by hand between the visits, so the second one needs three bubbles
    // again only if the first set the count back when it finished.
    for (int visit = 0; visit < 2; ++visit) {
        auto foam = targets("Machinebubble1", 3, true);
        for (auto* f : foam) {
            // Foam starts invisible and is raised by the sponge, the reverse of the webs. The
            // Stain child beneath is what must be hidden once the spot is foamed.
            f->getComponent<eng::Graphic>()->setAlpha(0);
            world.createObject("Stain", f);
        }
        auto& sponge = tool<SpunchBubbles>("Spunch", {0, 0, 0});
        g->Spunch = &sponge.gameObject();
        // A new hidden pipe for each visit, so the wait below cannot be met by the one the last
        // visit switched on.
        g->PipeShower = &waiting("PipeShower");
        // All three overlap at once: each rises on its own and is counted once.
        secondsUntil([&] { return g->PipeShower->activeSelf(); });
        for (auto* f : foam) {
            EXPECT_TRUE(f->activeSelf()) << "foamed spots stay";
            EXPECT_FALSE(colliderOn(*f));
            EXPECT_FALSE(f->child(0)->activeSelf());
        }
        EXPECT_EQ(SpunchBubbles::counter, 0);
        // The next visit builds its foam and sponge on the same origin, so the old ones must be
        // gone or they would overlap the new.
        for (auto* f : foam) world.destroy(*f);
        world.destroy(sponge.gameObject());
        run(0.1f);
    }
}

TEST_F(GarageRoom, ShowerFadesAllFifteenDustLayersOnlyWhileOverWater) {
    for (int i = 0; i < 15; ++i) {
        auto& dust = world.createObject("Dust" + std::to_string(i));
        dust.addComponent<eng::Image>();
        g->Dust.push_back(&dust);
    }
    // The water starts at alpha 0 and rises under the spray while the dust falls. It is the
    // water's level, not the dust's, that ends this stage.
    auto& water = target("Water", "FridgeDirt", {0, 0, 0}, true, 0);
    auto& pipe = world.createObject("PipeShower");
    pipe.setPosition({50, 0, 0});
    // Collider and station sit on the child, while the pipe is what gets moved and, at the end,
    // hidden. The spray's particles hang below the head and travel with it.
    auto& head = world.createObject("Shower", &pipe);
    head.addComponent<eng::BoxCollider2D>();
    head.addComponent<WaterOnCar>();
    g->Shower = &world.createObject("Spray", &head).addComponent<eng::ParticleSystem>();
    g->PipeShower = &pipe;
    g->Dryer = &waiting("Dryer");
    auto dustAlpha = [&](int i) { return alphaOf(*g->Dust[static_cast<std::size_t>(i)]); };

    run(0.5f);
    EXPECT_FLOAT_EQ(dustAlpha(14), 1) << "nothing while the spray is elsewhere";
    pipe.setPosition({0, 0, 0});
    run(2);
    // Dust loses 0.3 a second, so 2 s bring it from 1 to 0.4. In the same time the water gains 0.1
    // a second and stands at 0.2.
    for (int i = 0; i < 15; ++i) EXPECT_NEAR(dustAlpha(i), 0.4f, 0.02f) << i;
    EXPECT_TRUE(g->Shower->isEmitting());
    EXPECT_TRUE(loopPlaying(1));
    pipe.setPosition({50, 0, 0});
    run(0.5f);
    EXPECT_FALSE(g->Shower->isEmitting());
    EXPECT_FALSE(loopPlaying(1));
    // Time spent away from the water changes nothing: the dust goes on from 0.4 when the spray
    // returns.
    EXPECT_NEAR(dustAlpha(0), 0.4f, 0.02f);

    pipe.setPosition({0, 0, 0});
    EXPECT_NEAR(secondsUntil([&] { return !colliderOn(water); }), 7.0f, 0.1f) << "from 0.2 to 0.9 at 0.1 a second";
    // Another 7 s at 0.3 a second take 2.1 from 0.4, to about -1.7: alpha is not held at 0, and
    // the stage does not wait for the dust.
    EXPECT_LT(dustAlpha(3), 0) << "the dust keeps falling past 0";
    run(1.1f);
    EXPECT_FALSE(pipe.activeSelf());
    EXPECT_TRUE(g->Dryer->activeSelf());
    // The collider went off at 0.9 to end the shower's work. The dryer finds the same water object
    // by overlap, so the collider has to be on again by the hand-over.
    EXPECT_TRUE(colliderOn(water)) << "armed again for the dryer";
}

TEST_F(GarageRoom, DryerTakesTheWaterAndSendsItsNameTwinOff) {
    auto& water = target("Water", "FridgeDirt", {0, 0, 0}, true, 0.9f);
    // Shares the dryer's name but not its tag, while the water shares the tag but not the name.
    // The two objects thus exercise the name check and the tag check separately.
    auto& twin = target("Dryer", "Untagged", {0, 0, 0});
    auto& dryer = tool<DryerCar>("Dryer", {0, 0, 0});
    dryer.gameObject().setTag("FridgeDirt");
    dryer.gameObject().addComponent<eng::Animator>().setEnabled(false);
    world.createObject("Glint", &dryer.gameObject());
    g->Dryer = &dryer.gameObject();
    g->Pump = &waiting("Pump");
    run(0.1f);
    EXPECT_FALSE(colliderOn(twin)) << "the name twin's collider goes";
    EXPECT_TRUE(animating(dryer.gameObject()));
    EXPECT_FALSE(dryer.gameObject().child(0)->activeSelf());
    // The figure fits a fall of 0.15 a second from 0.9 to 0.1: 0.8 / 0.15 = 5.33 s, less the 0.1 s
    // already run above.
    EXPECT_NEAR(secondsUntil([&] { return !water.activeSelf(); }), 5.23f, 0.1f);
    run(1.1f);
    EXPECT_FALSE(g->Dryer->activeSelf());
    EXPECT_TRUE(g->Pump->activeSelf());
}

// ---- the animation-driven stages

class GarageAnimations : public GarageRoom {
public:
    TreeAnimHandler* trees = nullptr;
    eng::GameObject* treeAnim = nullptr;

    // The tree stage: a handler with five branches and a taker whose hand carries the station.
    void treeStage() {
        auto& holder = world.createObject("TreeWork");
        trees = &holder.addComponent<TreeAnimHandler>();
        treeAnim = &animated("TreeAnim", &holder);
        trees->Anim = treeAnim;
        // Six entries for the five branches that are taken. The end of a branch arms the following
        // entry, so the fifth reaches for index 5.
        trees->Trees = targets("Tree1", 6);
        for (auto* t : trees->Trees) world.createObject("Picture", t);
        for (int i = 0; i < 6; ++i) trees->TreeIndications.push_back(&hint("Hint"));
        auto& taker = world.createObject("TreeTaker");
        // The hand carries the collider and the station, but the taker above it is what moves,
        // hides and comes home.
        auto& hand = world.createObject("Hand", &taker);
        hand.addComponent<eng::BoxCollider2D>();
        hand.addComponent<CollisionScript>();
        taker.setPosition({50, 0, 0});
        g->TreeTaker = &taker;
        g->Blower = &waiting("Blower");
        g->Nails = &waiting("Nails");
    }
    // The taker onto the current branch until it hides.
    void takeBranch() {
        // The armed branch lies on the origin, and 0.05 s is enough for the overlap to be noticed.
        // If the taker is still hidden, no catch happens, so callers let it come back first.
        g->TreeTaker->setPosition({0, 0, 0});
        run(0.05f);
    }
};

TEST_F(GarageAnimations, ABranchIsCountedWhenItsAnimationEndsAndOnlyOnce) {
    treeStage();
    takeBranch();
    EXPECT_FALSE(g->TreeTaker->activeSelf()) << "the taker hides while the animation plays";
    EXPECT_TRUE(animating(*treeAnim));
    EXPECT_FALSE(trees->Trees[0]->child(0)->activeSelf());
    EXPECT_EQ(TreeAnimHandler::counter, 0) << "counted when the animation ends";
    EXPECT_EQ(soundsAsked(15), 1);

    // Called by hand in place of the animation's end event. It counts the branch, arms the next
    // one and sends the taker home.
    trees->Stop();
    trees->Stop();  // the end event arriving twice
    EXPECT_EQ(TreeAnimHandler::counter, 1);
    EXPECT_TRUE(logged("while no animation runs"));
    EXPECT_TRUE(colliderOn(*trees->Trees[1]));
    EXPECT_FALSE(trees->TreeIndications[2]->activeSelf()) << "no branch skipped";
    run(0.25f);
    EXPECT_TRUE(g->TreeTaker->activeSelf());
    EXPECT_EQ(g->TreeTaker->localPosition(), (eng::Vec3{624, -187, 0}));

    // The spent branch does not count again.
    g->TreeTaker->setPosition({0, 0, 0});
    // Branch 1 was armed by the first Stop and would be caught at once. Moving it away leaves the
    // spent branch 0 under the taker, which must do nothing.
    trees->Trees[1]->setPosition({50, 50, 0});
    run(0.1f);
    EXPECT_TRUE(g->TreeTaker->activeSelf());
    EXPECT_FALSE(animating(*treeAnim));
}

TEST_F(GarageAnimations, TheFifthBranchSendsTheTakerOffAndBringsTheBlowerAndTheNails) {
    treeStage();
    for (int branch = 0; branch < 5; ++branch) {
        takeBranch();
        ASSERT_TRUE(animating(*treeAnim)) << branch;
        trees->Stop();
        // Lets the taker finish its short way home and show itself, so the next takeBranch works
        // with an active object.
        run(0.3f);
        trees->Trees[static_cast<std::size_t>(branch)]->setPosition({500, 0, 0});
    }
    run(1);
    EXPECT_FALSE(g->TreeTaker->activeSelf()) << "the short move shows it, the long one hides it";
    // The place the taker leaves for after the last branch, not the home at (624, -187) it returns
    // to between branches.
    EXPECT_EQ(g->TreeTaker->localPosition(), (eng::Vec3{1115, -389, 0}));
    EXPECT_TRUE(g->Blower->activeSelf());
    EXPECT_TRUE(g->Nails->activeSelf());
    EXPECT_FALSE(trees->gameObject().activeSelf());
    EXPECT_EQ(TreeAnimHandler::counter, 0);
}

TEST_F(GarageAnimations, ATakerLetGoWhileItsAnimationPlaysComesHomeWhenItEnds) {
    treeStage();
    auto& drag = g->TreeTaker->addComponent<Drag1>();
    // The taker gets a collider of its own for the drag, besides the one its hand uses for the
    // branches.
    g->TreeTaker->addComponent<eng::BoxCollider2D>();
    drag.onMouseDown(game::testing::kNoCameraFinger);
    drag.onMouseDrag(game::testing::kNoCameraFinger);
    takeBranch();
    drag.onMouseUp(game::testing::kNoCameraFinger);  // the engine drops it for a hidden object; even so, the animation decides
    trees->Stop();
    run(0.25f);
    EXPECT_TRUE(g->TreeTaker->activeSelf());
    EXPECT_EQ(g->TreeTaker->localPosition(), (eng::Vec3{624, -187, 0}));
}

TEST_F(GarageAnimations, TheThirdNailHidesThePickerAndItsAnimationAndBringsTheSponge) {
    auto& nails = world.createObject("Nails");
    auto& handler = nails.addComponent<TreeAnimHandler>();
    auto& anim = animated("NailAnim", &nails);
    handler.Anim = &anim;
    handler.Trees = targets("Mud1", 4);
    for (auto* n : handler.Trees) world.createObject("Picture", n).addComponent<eng::Image>();
    for (int i = 0; i < 4; ++i) handler.TreeIndications.push_back(&hint("Hint"));
    run(0.1f);
    // instance is a single static pointer, so a later handler takes it from an earlier one. The
    // nail steps below count on it being this handler, hence the hard stop if it is not.
    ASSERT_EQ(TreeAnimHandler::instance, &handler) << "the handler that woke last";
    auto& picker = tool<NailpickerCollision>("NailPicker", {50, 0, 0});
    g->Nailpicker = &picker.gameObject();
    g->Spunch = &waiting("Spunch");
    for (int nail = 0; nail < 3; ++nail) {
        g->Nailpicker->setPosition({0, 0, 0});
        run(0.05f);
        ASSERT_FALSE(g->Nailpicker->activeSelf()) << nail;
        // A pulled nail has its picture's Image switched off while the child object stays, unlike
        // a branch, whose whole child is hidden.
        EXPECT_FALSE(handler.Trees[static_cast<std::size_t>(nail)]->child(0)->getComponent<eng::Image>()->enabled());
        // Nails end through Stopper, branches through Stop: one handler class with a separate end
        // event for each stage.
        handler.Stopper();
        // The picker takes longer than the taker to come back, so the wait is 0.6 s here against
        // 0.3 s for a branch.
        run(0.6f);
        handler.Trees[static_cast<std::size_t>(nail)]->setPosition({500, 0, 0});
    }
    run(1);
    EXPECT_FALSE(g->Nailpicker->activeSelf());
    EXPECT_FALSE(anim.activeSelf());
    EXPECT_TRUE(g->Spunch->activeSelf());
    EXPECT_EQ(soundsAsked(8), 3);
}

TEST_F(GarageRoom, ThePumpNeedsThreeStrokesOnEveryVisit) {
    auto& flat = world.createObject("FlatTyre");
    auto& tyre = flat.addComponent<TyreScript>();
    tyre.Anim = &animated("Tyre", &flat);
    g->PumpBtn = &world.createObject("PumpBtn");
    g->Glue = &waiting("Glue");
    for (int visit = 0; visit < 2; ++visit) {
        // Undoes what finishing the step did to the objects, but leaves the count alone: the zero
        // must come from the step's own end.
        flat.setActive(true);
        g->PumpBtn->setActive(true);
        g->Glue->setActive(false);
        for (int stroke = 1; stroke <= 3; ++stroke) {
            // A tap makes both calls, in this order. Stopper then stands for the animation's end
            // event and is where the third stroke finishes the step.
            tyre.StopANim();
            tyre.StartAnim();
            EXPECT_TRUE(animating(*tyre.Anim));
            tyre.Stopper();  // the stroke's end
            EXPECT_FALSE(animating(*tyre.Anim));
            EXPECT_EQ(g->Glue->activeSelf(), stroke == 3) << "visit " << visit << " stroke " << stroke;
        }
        EXPECT_FALSE(g->PumpBtn->activeSelf());
        EXPECT_FALSE(flat.activeSelf());
        EXPECT_EQ(TyreScript::counter, 0);
    }
}

// A five-year-old taps the pump button again before a stroke has ended: every tap counts, and
// the stroke that ends after the third or a later one finishes the step.
TEST_F(GarageRoom, QuickTapsOnThePumpNeverLeaveItStuck) {
    // Three taps reach the goal exactly, four and six overshoot it before any stroke has ended. A
    // finish that asked for a count of exactly 3 would leave the last two cases stuck.
    for (int taps : {3, 4, 6}) {
        SCOPED_TRACE(std::to_string(taps) + " quick taps");
        auto& flat = world.createObject("FlatTyre");
        auto& tyre = flat.addComponent<TyreScript>();
        tyre.Anim = &animated("Tyre", &flat);
        g->PumpBtn = &world.createObject("PumpBtn");
        g->Glue = &waiting("Glue");
        for (int tap = 0; tap < taps; ++tap) {
            tyre.StopANim();
            tyre.StartAnim();
        }
        // One stroke end for all the taps, since each new tap restarted the animation before it
        // could finish.
        tyre.Stopper();
        EXPECT_TRUE(g->Glue->activeSelf());
        EXPECT_FALSE(flat.activeSelf());
        EXPECT_EQ(TyreScript::counter, 0);
    }
}

TEST_F(GarageRoom, TheRimEventShowsTheLightButtonASecondLaterAsTheTyreWorkGoes) {
    auto& area = world.createObject("TyreWorkArea");
    g->TyreWork = &world.createObject("Ring", &area).addComponent<eng::Image>();
    g->LightBtn = &waiting("LightBtn");
    auto& rim = animated("RimFinish");
    // Switched on as if the rim animation were in mid-play, so that Stopper2 has something to turn
    // off.
    rim.getComponent<eng::Animator>()->setEnabled(true);
    rim.addComponent<FinalRimANim>().Stopper2();
    EXPECT_FALSE(animating(rim));
    // 0.9 s and then 0.2 s more fall on either side of the one-second delay, so both too early and
    // too late would be noticed.
    run(0.9f);
    EXPECT_TRUE(area.activeSelf());
    EXPECT_FALSE(g->LightBtn->activeSelf());
    run(0.2f);
    EXPECT_FALSE(area.activeSelf());
    EXPECT_TRUE(g->LightBtn->activeSelf());
    run(2.5f);
    // Alpha lies strictly between the two ends about 3.6 s after the event, so the fade is under
    // way, neither stuck at its start nor finished.
    EXPECT_GT(g->TyreWork->alpha(), 0.05f) << "the fade runs on under its hidden parent";
    EXPECT_LT(g->TyreWork->alpha(), 0.95f);
}

// ---- the tyre change

TEST_F(GarageRoom, ATyrePieceOnAPlaceThatCarriesItsNameAsTagAndNameRunsBothChecks) {
    auto& parent = animated("Wheel");
    // Name and tag are both "Tyre", and so is the piece's name. One touch therefore meets both
    // checks, and the results of the two are looked at together below.
    auto& place = target("Tyre", "Tyre", {0, 0, 0}, true, 0.35f);
    place.setParent(&parent);
    g->Screw = &waiting("Screw");
    g->ScrewDriver = &waiting("ScrewDriver");
    auto& piece = tool<tyreCollision>("Tyre", {0, 0, 0});
    world.createObject("Shine", &piece.gameObject());
    run(0.05f);
    EXPECT_FALSE(piece.gameObject().activeSelf());
    // The place itself has no animator, so the search has to climb to its parent to find one.
    EXPECT_TRUE(animating(parent)) << "the first animator upwards";
    EXPECT_FALSE(piece.gameObject().child(0)->activeSelf());
    EXPECT_FLOAT_EQ(alphaOf(place), 1);
    EXPECT_TRUE(g->Screw->activeSelf());
    EXPECT_TRUE(g->ScrewDriver->activeSelf());
}

TEST_F(GarageRoom, ScrewsComeOutInOrderEachLockingTheTyreButton) {
    auto& oldTyre = world.createObject("OldTyre");
    auto* tyreButton = &oldTyre.addComponent<eng::Button>();
    auto* tyreImage = &oldTyre.addComponent<eng::Image>();
    g->TyreBtn = &oldTyre;
    std::vector<eng::GameObject*> spins;
    for (int i = 0; i < 3; ++i) {
        // Screws stand 10 apart, so the tips touch one at a time, and only the first has its
        // collider on.
        auto& screw = target("Bolt" + std::to_string(i), "Bolt", {static_cast<float>(10 * i), 0, 0}, i == 0);
        world.createObject("Glint", &screw);
        spins.push_back(&animated("Spin" + std::to_string(i)));
        screw.addComponent<ScrewDriverWork>().Animation = spins.back();
        g->Screws.push_back(&screw);
    }
    // A plain object as the last entry, so that arming the next one after the third screw still
    // finds an entry. The log check at the end relies on it.
    g->Screws.push_back(&world.createObject("Done"));
    std::vector<eng::GameObject*> tips;
    for (int i = 0; i < 3; ++i) {
        tips.push_back(&world.createObject("Tip"));
        tips.back()->setTag("Bolt");
        // Three tips because a screw uses up the one that touched it. All three rest on a screw
        // together, yet the count must rise by one, not three.
        tips.back()->addComponent<eng::BoxCollider2D>();
    }
    // The tips rest on the second screw first: its collider is still off, nothing happens.
    for (auto* t : tips) t->setPosition({10, 0, 0});
    run(0.1f);
    EXPECT_EQ(ScrewDriverWork::counter, 0);
    for (int i = 0; i < 3; ++i) {
        for (auto* t : tips) t->setPosition({static_cast<float>(10 * i), 0, 0});
        run(0.1f);
        EXPECT_EQ(ScrewDriverWork::counter, i + 1);
        EXPECT_FALSE(g->Screws[static_cast<std::size_t>(i)]->activeSelf());
        EXPECT_TRUE(animating(*spins[static_cast<std::size_t>(i)]));
        // Away from all screws, so the one just armed is not touched until the next round moves
        // the tips there.
        for (auto* t : tips) t->setPosition({100, 0, 0});
        run(0.1f);
    }
    int tipsLeft = 0;
    for (auto* t : tips) tipsLeft += colliderOn(*t) ? 1 : 0;
    EXPECT_EQ(tipsLeft, 0) << "each screw takes the tip that touched it";
    EXPECT_FALSE(tyreButton->enabled());
    EXPECT_FALSE(tyreImage->raycastTarget);
    EXPECT_FALSE(logged("past the end"));
}

TEST_F(GarageRoom, TheScrewCountStartsAtZeroOnEveryVisit) {
    // Counts as an abandoned visit would leave them. Kept, an AirBlower count of 3 would complete
    // the next leaf stage after two leaves instead of five.
    ScrewDriverWork::counter = 2;
    TyreScript::counter = 2;
    TreeAnimHandler::counter = 4;
    AirBlower::counter = 3;
    // A second GarageScript in the same world stands for entering the room again. Its start is
    // what has to clear the four counts.
    world.createObject("Garage2").addComponent<GarageScript>();
    run(0.05f);
    EXPECT_EQ(ScrewDriverWork::counter, 0);
    EXPECT_EQ(TyreScript::counter, 0);
    EXPECT_EQ(TreeAnimHandler::counter, 0);
    EXPECT_EQ(AirBlower::counter, 0);
}

TEST_F(GarageRoom, GlueMendsTheGlassThenOpensTheWrenchButton) {
    auto& glass = target("Glass", "Glass1", {0, 0, 0}, true, 0);
    auto& wrench = world.createObject("WireButton");
    g->WireButton = &wrench.addComponent<eng::Button>();
    g->WireButton->setEnabled(false);
    auto& glue = tool<GlassComletion>("Glue", {0, 0, 0});
    glue.gameObject().setTag("Glass1");
    glue.Indiacation = &hint("WrenchHint");
    run(0.05f);
    // The glue hides at once, but the wrench button opens about a second later, so the delayed
    // step must keep running although the object that began it is inactive.
    EXPECT_FALSE(glue.gameObject().activeSelf());
    EXPECT_FALSE(g->WireButton->enabled());
    run(1.05f);
    EXPECT_FLOAT_EQ(alphaOf(glass), 1);
    EXPECT_TRUE(g->WireButton->enabled());
    EXPECT_TRUE(glue.Indiacation->activeSelf());
}
