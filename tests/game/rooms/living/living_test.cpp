// The living room's behaviours on small rooms built in code: the fish out and back, the
// animation handlers, the lantern's glass places, the aquarium glass, Drag3, the hand-over
// times, the pickers and the counters a visit leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/world.h"
#include "engine/fx/animator.h"
#include "engine/render/graphic.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/rooms/living/aquarium_lantern.h"
#include "game/rooms/living/drag3.h"
#include "game/rooms/living/living_controller.h"
#include "game/rooms/living/living_stations.h"
#include "game/register.h"
#include "game/rooms/living/scene_switch.h"
#include "tests/game/shell/shell_fixture.h"
#include "tests/game/stations/station_fixture.h"

using namespace game;

namespace {

class LivingRoom : public game::testing::RoomWorld {
public:
    LivingroomScript* l = nullptr;
    AnimHandler* anim = nullptr;
    // The sound player is given a pointer to this clip, so it is a fixture member and not a local
    // of SetUp, where it would be gone before the test body ran.
    eng::AudioClip fishSound{"fish", 0.4f, nullptr};

    void SetUp() override {
        registerLivingTypes(world.types());  // animation events find their methods by name
        RoomWorld::SetUp();
        sounds->Sound[17] = &fishSound;
        // One entry only, so that whichever win sound is chosen, it is this clip and the tests can
        // count it by name.
        sounds->WinSound = {&win};
        l = &world.createObject("LivingRoom").addComponent<LivingroomScript>();
        for (auto* list : {&l->WebIndications, &l->GreenTowelIndications, &l->SprayIndications, &l->ScrubIndications,
                           &l->MachineIndications, &l->PaintIndiactions, &l->LanternIndications,
                           &l->AquariumIndications, &l->FishIndications})
            for (int i = 0; i < 10; ++i) list->push_back(&hint("Hint"));
        l->CleanParticles = room->Effect;
        // Has to exist before an animation with an event is built, because animated() stores this
        // pointer in the clip as the event's receiver. A later change would not reach clips
        // already made.
        anim = &world.createObject("FishAnimations").addComponent<AnimHandler>();
        l->FishAnim = &animated("FishAnim");
        l->FishAnim2 = &animated("FishAnim2");
    }
    void TearDown() override { resetRoomStations<LivingroomScript>(); }

    // An object with a disabled animator of one looping clip of `length` s, whose last moment
    // calls `method` on the AnimHandler (none: no event).
    eng::GameObject& animated(const std::string& name, float length = 1, const char* method = nullptr) {
        auto& object = world.createObject(name);
        auto& animator = object.addComponent<eng::Animator>();
        eng::AnimationClip clip;
        clip.name = "Play";
        clip.length = length;
        // Looping, so the clip does not finish by itself: an animator found disabled was switched
        // off by its event's method and not by running out.
        clip.loop = true;
        if (method) clip.events.push_back({length, method, {}, anim});
        animator.clips.push_back(clip);
        animator.setEnabled(false);
        return object;
    }
    // The object must carry an Animator, since the lookup result is used unchecked; anything made
    // by animated() does.
    bool animating(eng::GameObject* object) { return object->getComponent<eng::Animator>()->enabled(); }
    // An object that a tween can close (an authored "Close" tween that moves it up 10).
    eng::GameObject& lid(const std::string& name) {
        auto& object = world.createObject(name);
        auto& close = object.addComponent<eng::AuthoredTween>();
        close.id = "Close";
        close.kind = eng::AuthoredTween::Kind::LocalMove;
        close.to = {0, 10, 0};
        close.duration = 0.5f;
        // With autoplay off the lid stays at height 0 until the code under test starts the tween,
        // so a height of 10 proves the start. The tween takes 0.5 s, hence the 0.6 s runs before
        // that check.
        close.autoPlay = false;
        return object;
    }
    // The four fish to take out (colliders off but the first), at x = 10 + 3k, and the bowl's
    // catch area at the origin.
    void fishOutStep() {
        for (int k = 0; k < 4; ++k) l->FishSmall.push_back(&target("Fish" + std::to_string(k), "Fade2", {10.f + 3 * k, 0, 0}, k == 0));
        // The four fish use indices 0 to 3; this adds an index 4 for the step that follows the
        // last one.
        l->FishSmall.push_back(&hint("Done"));
        l->Bowl = &world.createObject("Bowl");
        l->OpenedHead1 = &lid("Lid");
        // A child of the bowl, so the catch area moves and disappears together with it.
        tool<FishRemoval>("Collider", {0, 0, 0}).gameObject().setParent(l->Bowl);
    }
    // Puts the object at the spot directly, with no drag involved, then runs 0.1 s so that the
    // contact is noticed. Tests that time something afterwards must add this 0.1 s.
    void carry(eng::GameObject& fish, eng::Vec3 to) {
        fish.setPosition(to);
        run(0.1f);
    }
};

}  // namespace

// ---- fish out ----

TEST_F(LivingRoom, EveryFishTakenOutJumpsInTheBowlWithItsSound) {
    fishOutStep();
    carry(*l->FishSmall[0], {0, 0, 0});
    EXPECT_FALSE(l->FishSmall[0]->activeSelf());
    EXPECT_EQ(FishRemoval::counter, 1);
    EXPECT_TRUE(animating(l->FishAnim));
    // The two animations belong to different directions: FishAnim plays for a fish taken out,
    // FishAnim2 for one put back. Each direction's test also checks that the other one stays
    // still.
    EXPECT_FALSE(animating(l->FishAnim2));
    EXPECT_EQ(soundsAsked(17), 1);
    EXPECT_TRUE(colliderOn(*l->FishSmall[1])) << "the next fish is open to the finger";
    EXPECT_TRUE(l->FishIndications[1]->activeSelf());
    EXPECT_FALSE(l->FishIndications[0]->activeSelf());
}

// A fish counts only when the catch area is named "Collider" and the fish is tagged "Fade2". Each
// row breaks one of the two conditions and keeps the other.
struct Miss {
    const char* what;
    const char* catchName;  // the catch area's name
    const char* fishTag;
};
void PrintTo(const Miss& m, std::ostream* os) { *os << m.what; }

class LivingFishMiss : public LivingRoom, public ::testing::WithParamInterface<Miss> {};

TEST_P(LivingFishMiss, ChangesNothing) {
    // Five entries, as in the real step, so the list has the same shape as in a successful catch
    // and only the name or tag differs.
    l->FishSmall = {&target("Fish", GetParam().fishTag, {5, 0, 0}), &hint("Next"), &hint("N"), &hint("N"), &hint("N")};
    l->Bowl = &world.createObject("Bowl");
    tool<FishRemoval>(GetParam().catchName, {0, 0, 0});
    carry(*l->FishSmall[0], {0, 0, 0});
    EXPECT_TRUE(l->FishSmall[0]->activeSelf());
    EXPECT_EQ(FishRemoval::counter, 0);
    EXPECT_FALSE(animating(l->FishAnim));
    EXPECT_EQ(soundsAsked(17), 0);
}

INSTANTIATE_TEST_SUITE_P(Living, LivingFishMiss,
                         ::testing::Values(Miss{"FishOnATankPlantNotTheBowl", "Plant", "Fade2"},
                                           Miss{"AFishToPutBackDroppedInTheBowl", "Collider", "Fade3"},
                                           Miss{"SomethingElseInTheBowl", "Collider", "Untagged"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LivingRoom, AFishLetGoOutsideTheBowlSwimsBackToItsPlace) {
    fishOutStep();
    eng::GameObject& fish = *l->FishSmall[0];
    auto& drag = fish.addComponent<Drag3>();
    // Read before the finger goes down, so it is the place of a fish that has not been touched,
    // here (10, 0, 0).
    eng::Vec3 home = fish.position();
    drag.onMouseDown(game::testing::kNoCameraFinger);
    fish.setPosition({5, 2, 0});  // dragged between the tank and the bowl
    run(0.1f);
    drag.onMouseUp(game::testing::kNoCameraFinger);
    // Compared with no time stepped after the release, so the fish must be put back at once and
    // not glide home.
    EXPECT_EQ(fish.position(), home);
    EXPECT_TRUE(fish.activeSelf());
    EXPECT_EQ(FishRemoval::counter, 0);
}

TEST_F(LivingRoom, TheBowlLeavesThreeSecondsAfterTheFourthFishAndIsGoneAfterFive) {
    fishOutStep();
    for (int k = 0; k < 4; ++k) carry(*l->FishSmall[static_cast<std::size_t>(k)], {0, 0, 0});
    // The count is not cleared by the fourth fish itself. It stays at 4 while the bowl waits and
    // leaves, and reads 0 once the bowl is inactive.
    EXPECT_EQ(FishRemoval::counter, 4) << "counted until the bowl has gone";
    EXPECT_EQ(soundsAsked(17), 4);
    eng::Vec3 start = l->Bowl->localPosition();
    run(2.9f);
    EXPECT_EQ(l->Bowl->localPosition(), start) << "the bowl waits 3 s";
    // Counted from the end of the last carry, which found the fish in its first step.
    float gone = 0.1f + 2.9f + secondsUntil([&] { return !l->Bowl->activeSelf(); });
    EXPECT_NEAR(gone, 5.0f, 0.1f);
    EXPECT_EQ(FishRemoval::counter, 0);
    run(0.6f);
    EXPECT_NEAR(l->OpenedHead1->localPosition().y, 10, 1e-3) << "the lid's Close tweens ran";
}

// ---- fish back ----

class LivingFishBack : public LivingRoom {
public:
    void SetUp() override {
        LivingRoom::SetUp();
        l->Bowl2 = &world.createObject("Bowl2");
        for (int k = 0; k < 4; ++k) {
            auto& fish = target("Back" + std::to_string(k), "Fade3", {10.f + 3 * k, 0, 0}, k == 0);
            // As children of the second bowl the fish are inactive whenever it is, which the test
            // with the hidden bowl depends on.
            fish.setParent(l->Bowl2);
            fish.addComponent<FishBAck>();
            l->FishBack.push_back(&fish);
        }
        l->FishBack.push_back(&hint("Done"));
        l->OpenHead = &lid("OpenHead");
        l->Aquarium = &world.createObject("Aquarium");
        l->MainScrollers = &hint("MainScrollers");
        // In this direction the station component sits on each fish and the tank is a plain
        // trigger. The name "Collider" matches the catch area of the fish-out step, and x = -10
        // keeps it clear of the waiting fish at 10 to 19.
        auto& home = world.createObject("Collider");
        home.setPosition({-10, 0, 0});
        home.addComponent<eng::BoxCollider2D>().setTrigger(true);
    }
};

TEST_F(LivingFishBack, AFishBackHomeSwimsWithoutASoundOfItsOwn) {
    carry(*l->FishBack[0], {-10, 0, 0});
    EXPECT_FALSE(l->FishBack[0]->activeSelf());
    EXPECT_EQ(FishBAck::counter, 1);
    EXPECT_TRUE(animating(l->FishAnim2));
    EXPECT_FALSE(animating(l->FishAnim));
    EXPECT_EQ(soundsAsked(17), 0);
    EXPECT_TRUE(colliderOn(*l->FishBack[1]));
}

TEST_F(LivingFishBack, TheLidClosesAtOnceAndTheAquariumSevenSecondsLater) {
    for (int k = 0; k < 4; ++k) carry(*l->FishBack[static_cast<std::size_t>(k)], {-10, 0, 0});
    run(0.6f);
    EXPECT_NEAR(l->OpenHead->localPosition().y, 10, 1e-3) << "Close restarted with the fourth fish";
    EXPECT_TRUE(l->Aquarium->activeSelf());
    // 0.1 s from the last carry and 0.6 s for the lid have already passed, so about 6.3 s remain
    // of the seven.
    float closed = 0.1f + 0.6f + secondsUntil([&] { return !l->Aquarium->activeSelf(); });
    EXPECT_NEAR(closed, 7.0f, 0.1f);
    EXPECT_TRUE(l->MainScrollers->activeSelf()) << "the picker bar opens";
    EXPECT_EQ(FishBAck::counter, 0);
}

TEST_F(LivingFishBack, FishInTheSecondBowlWaitUntilTheFirstBowlHasGone) {
    // The scene shows the second bowl once the first has left: before that its fish touch
    // nothing, however they are moved.
    l->Bowl = &world.createObject("Bowl");
    l->Bowl2->setActive(false);
    auto& watch = world.createObject("BowlWatch").addComponent<SceneSwitch>();
    watch.Show = {l->Bowl2};
    watch.Watched = l->Bowl;
    // Click is off and no tap is made in this test, so the second bowl appears only because the
    // watched one goes inactive.
    watch.Click = false;
    // The fish is laid on the tank's trigger while its bowl is hidden. It stays there, so the
    // count goes up as soon as the bowl appears, with no further move.
    l->FishBack[0]->setPosition({-10, 0, 0});
    run(0.5f);
    EXPECT_EQ(FishBAck::counter, 0);
    EXPECT_FALSE(l->Bowl2->activeSelf());
    l->Bowl->setActive(false);
    run(0.1f);
    EXPECT_TRUE(l->Bowl2->activeSelf());
    EXPECT_EQ(FishBAck::counter, 1) << "now the fish at the tank goes home";
}

// ---- the animation handlers ----

TEST_F(LivingRoom, EachFishAnimationPlaysOnceAndItsEventStopsIt) {
    l->FishAnim = &animated("Jump", 0.75f, "stopper");
    l->FishAnim2 = &animated("Swim", 1.5f, "stopper2");
    anim->Fish1();
    anim->Fish2();
    // The checks fall at 0.5, 0.9 and 1.6 s. At 0.5 both animations run; by 0.9 the 0.75 s one has
    // stopped and the 1.5 s one has not; by 1.6 both have.
    run(0.5f);
    EXPECT_TRUE(animating(l->FishAnim));
    run(0.4f);
    EXPECT_FALSE(animating(l->FishAnim)) << "stopped at its end, 0.75 s";
    EXPECT_TRUE(animating(l->FishAnim2));
    run(0.7f);
    EXPECT_FALSE(animating(l->FishAnim2)) << "stopped at its end, 1.5 s";
    anim->Fish1();
    EXPECT_TRUE(animating(l->FishAnim)) << "the next fish plays it again";
}

TEST_F(LivingRoom, FishBackHandlerEndsTheAquariumLikeTheLastFishBack) {
    l->Bowl2 = &world.createObject("Bowl2");
    l->OpenHead = &lid("OpenHead");
    l->Aquarium = &world.createObject("Aquarium");
    l->MainScrollers = &hint("MainScrollers");
    auto& animatedEnd = animated("Ending");
    // Switched on by hand, since animated() leaves it off and Next() could not otherwise be seen
    // to stop it.
    animatedEnd.getComponent<eng::Animator>()->setEnabled(true);
    auto& handler = animatedEnd.addComponent<FishBackHandler>();
    handler.Next();
    EXPECT_FALSE(animating(&animatedEnd));
    run(2.05f);
    EXPECT_NEAR(l->Bowl2->position().x, -1200, 0.5f);
    EXPECT_NEAR(l->OpenHead->localPosition().y, 10, 1e-3);
    EXPECT_TRUE(l->Aquarium->activeSelf());
    // Brings the total to 7.05 s, just past the seven seconds the aquarium also takes after the
    // last fish is put back.
    run(5.0f);
    EXPECT_FALSE(l->Aquarium->activeSelf());
    EXPECT_TRUE(l->MainScrollers->activeSelf());
    // This bowl has no parent, so its world and local positions agree: it is near -1200 after 2.05
    // s and has moved on to about -1227 by 7.05 s.
    EXPECT_NEAR(l->Bowl2->localPosition().x, -1227, 0.5f);
}

TEST_F(LivingRoom, MachineWorkFreezesItsAnimation) {
    auto& machine = animated("Machine");
    machine.getComponent<eng::Animator>()->setEnabled(true);
    machine.addComponent<AnimationHandler>().MachineWork();
    // Speed and the enabled flag are separate: at speed 0 the machine holds its current pose,
    // while a disabled animator would mean the animation had been switched off.
    EXPECT_EQ(machine.getComponent<eng::Animator>()->speed, 0);
    EXPECT_TRUE(animating(&machine)) << "frozen, not switched off";
}

// ---- the lantern ----

TEST_F(LivingRoom, GlassPiecesFitOnlyTheirOwnPlaceAndTheSecondBringsTheTowelOnce) {
    l->SmallTowel = &hint("Towel");
    auto& left = target("Left", "Glass1", {0, 0, 0}, true, 0.15f);
    // The component sits on the places and the pieces are plain targets matched by tag. The places
    // start at alpha 0.15, so the jump to 1 shows which one was filled.
    left.addComponent<FadeGlassesWork>();
    auto& right = target("Right", "Glass2", {10, 0, 0}, true, 0.15f);
    right.addComponent<FadeGlassesWork>();
    auto& pieceForRight = target("PieceR", "Glass2", {20, 0, 0});
    auto& pieceForLeft = target("PieceL", "Glass1", {30, 0, 0});

    // The piece tagged "Glass2" is laid on the "Glass1" place: contact alone is not enough.
    carry(pieceForRight, {0, 0, 0});
    EXPECT_TRUE(pieceForRight.activeSelf()) << "the wrong place does not take it";
    EXPECT_NEAR(alphaOf(left), 0.15f, 1e-4);
    EXPECT_EQ(FadeGlassesWork::counter, 0);

    carry(pieceForRight, {10, 0, 0});
    EXPECT_FALSE(pieceForRight.activeSelf());
    EXPECT_EQ(alphaOf(right), 1.0f) << "the place shows its glass at once";
    EXPECT_EQ(soundsAsked(0), 1);
    EXPECT_FALSE(l->SmallTowel->activeSelf());

    carry(pieceForLeft, {0, 0, 0});
    EXPECT_TRUE(l->SmallTowel->activeSelf());
    EXPECT_EQ(FadeGlassesWork::counter, 0);
    // Hidden by hand so that a second appearance would show. The count is back at 0 by now, so
    // this also checks that a further matching piece does not start a new round.
    l->SmallTowel->setActive(false);
    carry(target("Stray", "Glass1", {50, 0, 0}), {0, 0, 0});
    EXPECT_FALSE(l->SmallTowel->activeSelf()) << "nothing more after the second piece";
}

TEST_F(LivingRoom, TheLanternTowelCutsOffTheOneShotWheneverSomethingLeavesIt) {
    auto& towel = tool<GlassCleaner>("Towel", {0, 0, 0});
    auto& spot = target("Spot", "Machinebubble1", {0, 0, 0});
    // Started by the test, not by the towel. The two 0.1 s runs add up to less than the 0.3 s
    // click, so silence at the end means the sound was cut off and did not simply finish.
    sounds->PlaySoundsOne(0);
    EXPECT_TRUE(sounds->oneShotPlaying());
    run(0.1f);
    spot.setPosition({10, 0, 0});
    run(0.1f);
    EXPECT_FALSE(sounds->oneShotPlaying());
    EXPECT_FALSE(loopPlaying(2));
    (void)towel;
}

// ---- the aquarium glass ----

TEST_F(LivingRoom, SprayOnTheGlassFinishesOnceAndOpensTheLidAtOnce) {
    auto& glass = target("Glass", "FridgeDirt", {0, 0, 0}, true, 1, {"Spray"});
    l->OpenedHead1 = &world.createObject("Lid");
    // Disabled first, because the moment it becomes enabled is what the timing below waits for.
    l->OpenedHead1->addComponent<eng::Button>().setEnabled(false);
    l->glassTowel = &hint("Towel");
    auto& bottle = tool<SprayOnglass>("SprayBottle", {0, 0, 0});
    l->GlassBottle = &bottle.gameObject();
    l->AquariumIndications[2]->setActive(true);
    float t = secondsUntil([&] { return l->OpenedHead1->getComponent<eng::Button>()->enabled(); });
    EXPECT_NEAR(t, 2.25f, 0.05f);
    EXPECT_FALSE(l->AquariumIndications[2]->activeSelf());
    EXPECT_TRUE(glass.activeSelf());
    // The spray leaves the glass active and its collider on, unlike the towel step, which ends
    // with both off.
    EXPECT_TRUE(colliderOn(glass)) << "the towel rubs the same glass afterwards";
    EXPECT_FALSE(l->glassTowel->activeSelf());
    run(2.05f);
    EXPECT_TRUE(l->glassTowel->activeSelf()) << "the towel comes when the bottle has gone";
}

// The glass's hint hides while it is sprayed; a child who lets go too early gets it back.
TEST_F(LivingRoom, LettingGoOfTheBottleBeforeTheGlassIsDoneBringsItsHintBack) {
    target("Glass", "FridgeDirt", {0, 0, 0}, true, 1, {"Spray"});
    l->OpenedHead1 = &world.createObject("Lid");
    auto& bottle = tool<SprayOnglass>("SprayBottle", {0, 0, 0});
    l->GlassBottle = &bottle.gameObject();
    l->AquariumIndications[2]->setActive(true);
    // Well short of the 2.25 s the glass needs, so the bottle is taken away with the work
    // unfinished.
    run(0.5f);
    EXPECT_FALSE(l->AquariumIndications[2]->activeSelf()) << "hidden while spraying";
    bottle.gameObject().setPosition({5, 0, 0});
    run(0.1f);
    EXPECT_TRUE(l->AquariumIndications[2]->activeSelf()) << "no hand to follow otherwise";
}

TEST_F(LivingRoom, HoldingTheBottleOnAFinishedGlassPlaysTheWinSoundOnlyOnce) {
    target("Glass", "FridgeDirt", {0, 0, 0}, true, 1, {"Spray"});
    l->OpenedHead1 = &world.createObject("Lid");
    auto& bottle = tool<SprayOnglass>("SprayBottle", {0, 0, 0});
    // The hand-over acts on whatever GlassBottle points to. Aiming it at another object leaves the
    // real bottle in contact, which is the only way to see what continued rubbing does.
    l->GlassBottle = &world.createObject("Elsewhere");  // the bottle itself stays on the glass
    // Counts from the audio event log, so a win sound that has already ended is still included.
    auto winsSoFar = [&] {
        int n = 0;
        for (const auto& event : world.audio().events())
            if (event.clip == "win") ++n;
        return n;
    };
    run(2.4f);
    EXPECT_EQ(winsSoFar(), 1);
    run(2.0f);
    EXPECT_EQ(winsSoFar(), 1);
    (void)bottle;
}

TEST_F(LivingRoom, TheTowelWipesTheGlassAndLeavesByItsOwnTween) {
    auto& glass = target("Glass", "FridgeDirt", {0, 0, 0});
    auto& towel = tool<GlassDirtRemoval>("Towel", {0, 0, 0});
    l->glassTowel = &towel.gameObject();
    auto& away = towel.gameObject().addComponent<eng::AuthoredTween>();
    away.id = "Away";
    away.kind = eng::AuthoredTween::Kind::LocalMove;
    away.to = {100, 0, 0};
    away.duration = 0.5f;
    // Must not start by itself: the towel has to stay on the glass until the rub is done. Its
    // arrival at x = 100 then shows that finishing the glass started the tween.
    away.autoPlay = false;
    float t = secondsUntil([&] { return !glass.activeSelf(); });
    EXPECT_NEAR(t, 2.25f, 0.05f);
    EXPECT_FALSE(colliderOn(glass));
    EXPECT_TRUE(l->AquariumIndications[3]->activeSelf()) << "the lid's hint";
    run(0.6f);
    EXPECT_NEAR(towel.gameObject().localPosition().x, 100, 1e-3);
}

// ---- Drag3 ----

TEST_F(LivingRoom, TheLanternTowelHidesItsHintWhileHeldAndShowsItAfterEvenIfItWasHidden) {
    auto& towel = world.createObject("Towel");
    auto& drag = towel.addComponent<Drag3>();
    eng::GameObject* towelHint = l->LanternIndications[3];
    // The hint has to be hidden before the first press. Only then does seeing it after the release
    // show that letting go always turns it on, and does not merely restore what was there.
    ASSERT_FALSE(towelHint->activeSelf());
    drag.onMouseDown(game::testing::kNoCameraFinger);
    EXPECT_FALSE(towelHint->activeSelf());
    drag.onMouseUp(game::testing::kNoCameraFinger);
    EXPECT_TRUE(towelHint->activeSelf());
    drag.onMouseDown(game::testing::kNoCameraFinger);
    EXPECT_FALSE(towelHint->activeSelf());
}

TEST_F(LivingRoom, AFishToTakeOutStaysInsideItsRectangleAndTheBrushLosesItsCap) {
    auto& holder = world.createObject("Holder");
    // The holder is moved off the origin so that local and world coordinates differ, which shows
    // that the rectangle is measured in the parent's space.
    holder.setPosition({100, 100, 0});
    auto& fish = world.createObject("Fish", &holder);
    fish.setTag("Fade2");
    auto& drag = fish.addComponent<Drag3>();
    drag.onMouseDown(game::testing::kNoCameraFinger);
    fish.setPosition({-1000, 1000, 5});  // far past the rectangle
    // Makes finger plus offset equal the far-off position again. In the holder's space (-1000,
    // 1000, 5) is (-1100, 900, 5), and the drag brings it back to (-215, 300, 0): both axes are
    // limited and the depth is flattened.
    drag.offset = fish.position() - game::testing::kNoCameraFinger.world;
    drag.onMouseDrag(game::testing::kNoCameraFinger);
    EXPECT_EQ(fish.localPosition(), (eng::Vec3{-215, 300, 0}));
    drag.onMouseUp(game::testing::kNoCameraFinger);
    EXPECT_EQ(fish.localPosition(), (eng::Vec3{0, 0, 0})) << "home again";

    // The brush has no tag set, and its child is switched off by the press alone, before any
    // movement.
    auto& brush = world.createObject("Brush");
    auto& cap = world.createObject("Cap", &brush);
    brush.addComponent<Drag3>().onMouseDown(game::testing::kNoCameraFinger);
    EXPECT_FALSE(cap.activeSelf());
}

// ---- the floor steps ----

struct HandOver {
    const char* what;
    std::function<void(LivingRoom&)> setUp;  // the tool, its targets beside it
    // A pointer to a member, because the rows are built before any LivingroomScript exists; the
    // test applies it to the fixture's controller.
    std::vector<eng::GameObject*> LivingroomScript::*targetList;
    // How many targets are worked before the tool changes, one fewer than each row puts in its
    // list: 5 of 6 webs, 6 of 7 spots, 8 of 9 mud patches.
    int targets;
    float afterLast;  // seconds from the last target to the next tool
    std::function<eng::GameObject*(LivingroomScript&)> next;
};
void PrintTo(const HandOver& h, std::ostream* os) { *os << h.what; }

class LivingHandOver : public LivingRoom, public ::testing::WithParamInterface<HandOver> {};

TEST_P(LivingHandOver, NextToolArrivesOnTime) {
    const HandOver& c = GetParam();
    c.setUp(*this);
    // Looked up after setUp, which is what creates the next tool, and then hidden so that its
    // arrival can be timed.
    eng::GameObject* next = c.next(*l);
    next->setActive(false);
    for (int k = 0; k < c.targets; ++k) {
        eng::GameObject* t = (l->*c.targetList)[static_cast<std::size_t>(k)];
        t->setPosition({0, 0, 0});
        // Waits on the collider and not on the active flag, because a sprayed spot stays visible
        // when it is done. This test suits all three tools that way.
        secondsUntil([&] { return !colliderOn(*t); });
    }
    // The clock starts when the last target's collider goes off, so rubbing time is left out:
    // after the eighth mud patch the brush is due 6 s later, give or take 0.05 s.
    float t = secondsUntil([&] { return next->activeSelf(); });
    EXPECT_NEAR(t, c.afterLast, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Living, LivingHandOver,
    ::testing::Values(
        HandOver{"WebsThenTheGreenTowel", [](LivingRoom& f) {
                     // The targets wait around x = 50, away from the tool at the origin, and only
                     // the first has its collider on. The test brings them over one at a time.
                     for (int i = 0; i < 6; ++i) f.l->SpiderWeb.push_back(&f.target("Web", "Web1", {50.f + i, 0, 0}, i == 0));
                     f.l->WebBrush = &f.tool<LivingRoomWeb>("Webbrush", {0, 0, 0}).gameObject();
                     f.l->GreenTowel = &f.world.createObject("GreenTowel");
                     f.l->GreenLayer = {&f.hint("Film"), &f.hint("F"), &f.hint("F")};
                 }, &LivingroomScript::SpiderWeb, 5, 1.5f, [](LivingroomScript& l) { return l.GreenTowel; }},
        HandOver{"SprayThenTheBlueTowel", [](LivingRoom& f) {
                     for (int i = 0; i < 7; ++i) f.l->Dusting.push_back(&f.target("Spot", "Bubble1", {50.f + i, 0, 0}, i == 0, 1, {"Foam"}));
                     f.l->SprayBottel = &f.tool<LivingroomBubble>("SprayBottle", {0, 0, 0}).gameObject();
                     f.l->Towel = &f.world.createObject("BlueTowel");
                 }, &LivingroomScript::Dusting, 6, 1.0f, [](LivingroomScript& l) { return l.Towel; }},
        HandOver{"MachineThenTheBrush", [](LivingRoom& f) {
                     for (int i = 0; i < 9; ++i) f.l->MudCleaner.push_back(&f.target("Mud", "Mud1", {50.f + i, 0, 0}, i == 0));
                     f.l->Machine = &f.world.createObject("Machine");
                     // For the machine the working part is a child and the controller's field
                     // holds the parent. In the other two rows the field holds the tool object
                     // itself.
                     f.tool<MachineCleanerinroom>("Collider", {0, 0, 0}).gameObject().setParent(f.l->Machine);
                     f.l->Brush = &f.world.createObject("Brush");
                     f.l->PaintCleaner = {&f.hint("Paint"), &f.hint("P"), &f.hint("P"), &f.hint("P")};
                 }, &LivingroomScript::MudCleaner, 8, 6.0f, [](LivingroomScript& l) { return l.Brush; }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LivingRoom, SprayingLeavesExactlyOneSprayHint) {
    for (int i = 0; i < 7; ++i) l->Dusting.push_back(&target("Spot", "Bubble1", {50.f + i, 0, 0}, i == 0, 1, {"Foam"}));
    // All hints are lit first, so the check covers switching the wrong ones off as well as leaving
    // the right one, index 1 after spot 0, on.
    for (auto* h : l->SprayIndications) h->setActive(true);
    tool<LivingroomBubble>("SprayBottle", {0, 0, 0});
    l->Dusting[0]->setPosition({0, 0, 0});
    secondsUntil([&] { return !colliderOn(*l->Dusting[0]); });
    for (int i = 0; i < 7; ++i) EXPECT_EQ(l->SprayIndications[static_cast<std::size_t>(i)]->activeSelf(), i == 1) << i;
    EXPECT_TRUE(l->Dusting[0]->activeSelf()) << "a sprayed spot stays for the towel";
}

TEST_F(LivingRoom, ThePaintBrushIsSilentPerStainAndCheersAtTheEnd) {
    for (int i = 0; i < 4; ++i) l->PaintCleaner.push_back(&target("Stain", "Paint1", {50.f + i, 0, 0}, i == 0));
    l->Brush = &tool<LivingRoomPaint>("Brush", {0, 0, 0}).gameObject();
    auto countClip = [&](const char* name) {
        int n = 0;
        for (const auto& event : world.audio().events())
            if (event.clip == name) ++n;
        return n;
    };
    for (int k = 0; k < 2; ++k) {
        eng::GameObject* t = l->PaintCleaner[static_cast<std::size_t>(k)];
        t->setPosition({0, 0, 0});
        secondsUntil([&] { return !t->activeSelf(); });
    }
    // The first two stains must add no "tool" sound to the log, although each of them is finished
    // and gone by now.
    EXPECT_EQ(countClip("tool"), 0);
    // The third stain brings the win sound, even though the list holds a fourth entry.
    l->PaintCleaner[2]->setPosition({0, 0, 0});
    secondsUntil([&] { return !l->PaintCleaner[2]->activeSelf(); });
    EXPECT_EQ(countClip("win"), 1);
}

// ---- the controller ----

TEST_F(LivingRoom, AVisitStartsEveryCountFromNothing) {
    // Values such as a visit broken off halfway would leave behind; being static, they survive the
    // controller that was in use.
    LivingRoomWeb::counter = 2;
    FishRemoval::counter = 3;
    FishBAck::counter = 1;
    FadeGlassesWork::counter = 1;
    LivingRoomDustbin::counter = 4;
    // Adding the component is enough: no frame is stepped before the checks, so the counts must be
    // cleared, and the instance replaced, as the controller is created.
    auto& again = world.createObject("LivingRoom2").addComponent<LivingroomScript>();
    EXPECT_EQ(LivingroomScript::instance, &again);
    EXPECT_EQ(LivingRoomWeb::counter, 0);
    EXPECT_EQ(FishRemoval::counter, 0);
    EXPECT_EQ(FishBAck::counter, 0);
    EXPECT_EQ(FadeGlassesWork::counter, 0);
    EXPECT_EQ(LivingRoomDustbin::counter, 0);
}

TEST_F(LivingRoom, TheToggleShowsAndHidesTheButtonsWithAClickEach) {
    l->ButtonParent = &hint("ButtonParent");
    l->Buttons();
    EXPECT_TRUE(l->Vrel);
    EXPECT_TRUE(l->ButtonParent->activeSelf());
    l->Buttons();
    EXPECT_FALSE(l->Vrel);
    EXPECT_FALSE(l->ButtonParent->activeSelf());
    EXPECT_EQ(soundsAsked(0), 2);
}

namespace {
// One decoration category. The member pointers name its picker, the picture it changes and its
// list of variants, so the same tests can run on any category without knowing which one they have.
struct Pick {
    const char* what;
    void (LivingroomScript::*picker)(int);
    eng::Image* LivingroomScript::*picture;
    std::vector<const eng::Sprite*> LivingroomScript::*sprites;
    int opens;  // the category button enabled; -1: the background (writes "Bath")
};
void PrintTo(const Pick& p, std::ostream* os) { *os << p.what; }
}  // namespace

class LivingPick : public LivingRoom, public ::testing::WithParamInterface<Pick> {
public:
    // The two sizes differ on purpose: a picture that takes over its sprite's size becomes 300 by
    // 120, which could not be noticed if both sprites were alike.
    eng::Sprite plain{"plain", nullptr, 10, 10}, wide{"wide", nullptr, 300, 120};
    void SetUp() override {
        LivingRoom::SetUp();
        // Seven buttons, because the rows open entries 1 to 6. All start disabled, so an enabled
        // one was opened by the pick.
        for (int k = 0; k < 7; ++k) {
            auto& category = world.createObject("Category").addComponent<eng::Button>();
            category.setEnabled(false);
            l->MainScroller.push_back(&category);
        }
        const Pick& p = GetParam();
        l->*p.picture = &world.createObject("Picture").addComponent<eng::Image>();
        (l->*p.picture)->sprite = &plain;
        // Valid variants are 0 and 1. The picture already shows variant 0, so the tests pick 1 to
        // see a change and 7 to go past the end.
        l->*p.sprites = {&plain, &wide};
        l->Nextbtn = &hint("Nextbtn");
        l->FinalParticles = room->Effect;
    }
    // Checks what a pick leads to, whether or not its picture changed. The background has no
    // category after it, so its proof is the value 3 saved under "Bath" and the visible next
    // button.
    void expectOpened() {
        const Pick& p = GetParam();
        if (p.opens < 0) {
            EXPECT_EQ(world.settings().getInt("Bath"), 3);
            EXPECT_TRUE(l->Nextbtn->activeSelf());
        } else {
            EXPECT_TRUE(l->MainScroller[static_cast<std::size_t>(p.opens)]->enabled());
        }
    }
};

TEST_P(LivingPick, SetsThePictureAndOpensWhatComesNext) {
    const Pick& p = GetParam();
    std::invoke(p.picker, l, 1);
    eng::Image* picture = l->*p.picture;
    EXPECT_EQ(picture->sprite, &wide);
    bool sofa = p.picker == &LivingroomScript::SOfa;
    // Two truth values are compared, so the test fails both when the sofa keeps its old size and
    // when another picture is resized.
    EXPECT_EQ(picture->size == (eng::Vec2{300, 120}), sofa) << "only the sofa takes its sprite's size";
    expectOpened();
}

TEST_P(LivingPick, AVariantPastItsListKeepsThePictureButStillOpensWhatComesNext) {
    const Pick& p = GetParam();
    std::invoke(p.picker, l, 7);
    EXPECT_EQ((l->*p.picture)->sprite, &plain);
    EXPECT_TRUE(logged("[7] is past the end"));
    expectOpened();
}

TEST_P(LivingPick, StaysSilentOverASoundingClipExceptTheCurtains) {
    const Pick& p = GetParam();
    // No time passes between this sound and the pick, so the clip is certainly still playing when
    // the picker decides whether to cheer.
    sounds->PlaySoundsOne(0);
    std::invoke(p.picker, l, 0);
    int wins = 0;
    for (const auto& event : world.audio().events())
        if (event.clip == "win") ++wins;
    EXPECT_EQ(wins, p.picker == &LivingroomScript::Windows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Living, LivingPick,
    ::testing::Values(Pick{"Sofa", &LivingroomScript::SOfa, &LivingroomScript::SofaRefer, &LivingroomScript::Sofa, 1},
                      Pick{"Table", &LivingroomScript::Tables, &LivingroomScript::TableRefer, &LivingroomScript::Table, 2},
                      Pick{"Rug", &LivingroomScript::Rag, &LivingroomScript::RugsRefer, &LivingroomScript::Rugs, 3},
                      Pick{"Rod", &LivingroomScript::Rods, &LivingroomScript::RodsRefer, &LivingroomScript::Rod, 4},
                      Pick{"Curtain", &LivingroomScript::Windows, &LivingroomScript::Curtainrefer, &LivingroomScript::Curtains, 5},
                      Pick{"Lantern", &LivingroomScript::Lanterning, &LivingroomScript::LanternRefer, &LivingroomScript::Lanterns, 6},
                      Pick{"Background", &LivingroomScript::Bg, &LivingroomScript::Bgrefer, &LivingroomScript::BGS, -1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LivingRoom, TheBinTakesNineAndHandsOverOnceAfterAMomentAndAHalf) {
    // All web colliders start off here, the first one's too, since opening it is the bin's job
    // after the ninth item.
    for (int i = 0; i < 6; ++i) l->SpiderWeb.push_back(&target("Web", "Web1", {50.f + i, 0, 0}, false));
    auto& bin = world.createObject("Dustbin");
    tool<LivingRoomDustbin>("BinHead", {0, 0, 0}).gameObject().setParent(&bin);
    l->Dustbin = &bin;
    l->WebBrush = &hint("Webbrush");
    std::vector<eng::GameObject*> items;
    // One more than the bin takes. The tenth item is brought only after the hand-over, to show
    // that nothing is counted any more.
    for (int i = 0; i < 10; ++i) items.push_back(&target("Item", "DustbinWork", {20.f + i, 0, 0}));
    // Given to the ninth item so that the test can tell the loss of its collider from the loss of
    // its other components.
    items[8]->addComponent<Drag3>();
    for (int i = 0; i < 8; ++i) carry(*items[static_cast<std::size_t>(i)], {0, 0, 0});
    EXPECT_EQ(LivingRoomDustbin::counter, 8);
    EXPECT_FALSE(colliderOn(*l->SpiderWeb[0]));
    carry(*items[8], {0, 0, 0});
    EXPECT_TRUE(colliderOn(*l->SpiderWeb[0])) << "the first web opens with the ninth item";
    EXPECT_TRUE(l->WebIndications[0]->activeSelf());
    EXPECT_EQ(items[8]->localScale(), (eng::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(items[8]->getComponent<eng::BoxCollider2D>(), nullptr) << "binned for good";
    EXPECT_NE(items[8]->getComponent<Drag3>(), nullptr) << "only the collider goes";
    // The wait began in the last carry, whose 0.1 s is added back before comparing with 1.5 s.
    float t = 0.1f + secondsUntil([&] { return l->WebBrush->activeSelf(); });
    EXPECT_NEAR(t, 1.5f, 0.1f);
    EXPECT_FALSE(bin.activeSelf());
    EXPECT_EQ(LivingRoomDustbin::counter, 0);
    carry(*items[9], {0, 0, 0});
    EXPECT_EQ(LivingRoomDustbin::counter, 0) << "the bin has gone";
}

// A category stays open: picking in it again changes the picture, bursts again and opens (or
// writes) what comes next again. The background bursts its own final effect, the others the
// clean one.
TEST_P(LivingPick, PickingAgainChangesThePictureBurstsAgainAndReopens) {
    const Pick& p = GetParam();
    // SetUp gave both fields the same effect. The final one needs an object of its own here, or
    // the test could not tell which of the two burst.
    l->FinalParticles = &world.createObject("Final").addComponent<eng::ParticleSystem>();
    eng::ParticleSystem* burst = p.opens < 0 ? l->FinalParticles : l->CleanParticles;
    eng::ParticleSystem* other = p.opens < 0 ? l->CleanParticles : l->FinalParticles;
    std::invoke(p.picker, l, 1);
    EXPECT_TRUE(burst->isEmitting());
    EXPECT_FALSE(other->isEmitting());

    // Undoes everything the first pick did: the burst, then the saved value and next button or the
    // opened category. Whatever is found afterwards must come from the second pick.
    burst->stop();
    if (p.opens < 0) {
        world.settings().setInt("Bath", 0);
        l->Nextbtn->setActive(false);
    } else {
        l->MainScroller[static_cast<std::size_t>(p.opens)]->setEnabled(false);
    }
    std::invoke(p.picker, l, 0);
    EXPECT_EQ((l->*p.picture)->sprite, &plain);
    EXPECT_TRUE(burst->isEmitting()) << "a burst for every pick";
    EXPECT_FALSE(other->isEmitting());
    expectOpened();
}

// ---- leaving ----

// The buttons that leave the room: the scene load comes at the end of the frame, the click (or
// none) at once; with no ad facade, `next()` does nothing else.
namespace {
// One button that leaves the room, the scene it asks for, and how many sounds it may add to the
// log: one click for Home and Next, none for Yes.
struct Leave {
    const char* what;
    void (LivingroomScript::*button)();
    const char* scene;
    int clicks;
};
void PrintTo(const Leave& c, std::ostream* os) { *os << c.what; }
}  // namespace

class LivingLeave : public LivingRoom, public ::testing::WithParamInterface<Leave> {};

TEST_P(LivingLeave, LoadsItsSceneAtTheEndOfTheFrameWithItsClick) {
    const Leave& c = GetParam();
    // Records the scenes asked for instead of loading them, so the controller is still there to be
    // checked after the button.
    shelltest::ScriptedScenes& scenes = shelltest::scriptScenes(world);
    world.step(1 / 60.f);  // the room has started (its Sound 8)
    // Taken after the room's opening frame, so its start sound is not counted as the button's.
    const std::size_t before = world.audio().events().size();
    std::invoke(c.button, l);
    EXPECT_TRUE(scenes.requested.empty()) << "not before the frame ends";
    EXPECT_EQ(world.audio().events().size() - before, static_cast<std::size_t>(c.clicks));
    world.step(1 / 60.f);
    EXPECT_EQ(scenes.requested, (std::vector<std::string>{c.scene}));
    // An assertion that ends the test, because the check below reads the last event and relies on
    // it being the button's click.
    ASSERT_EQ(world.audio().events().size() - before, static_cast<std::size_t>(c.clicks)) << "no other sound";
    if (c.clicks) {
        EXPECT_EQ(world.audio().events().back().index, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Living, LivingLeave,
                         ::testing::Values(Leave{"Home", &LivingroomScript::HomeBtn, "MainMenu", 1},
                                           Leave{"Yes", &LivingroomScript::YesBtn, "Selection", 0},
                                           Leave{"Next", &LivingroomScript::next, "Selection", 1}),
                         [](const auto& info) { return std::string(info.param.what); });
