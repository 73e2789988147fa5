/*
 * Runs the end of the lantern's glass step and the whole fish game of the aquarium. Each fish
 * contact starts an animation through AnimHandler, hides the carried fish, raises the station's
 * count and opens the next fish; the fourth one sends the bowl away. The two fish stations mirror
 * each other: one sits on the catch area, the other on the fish. The room controller holds the
 * objects, and AnimHandler has to be awake before the first fish is moved, or its animation is
 * skipped with a warning.
 */
#include "game/rooms/living/aquarium_lantern.h"

#include "engine/scene/world.h"
#include "engine/fx/animator.h"
#include "engine/fx/particles.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/shell/sound_manager.h"

namespace game {

namespace {
// Shared by both bowls and given in local coordinates, so it is relative to each bowl's parent.
constexpr eng::Vec3 kBowlGone{-1227, -3, 0};

// A missing object or animator is passed over silently, so a wrong reference shows only as an
// animation that does not start or stop.
void runAnimator(eng::GameObject* object, bool on) {
    if (!object) return;
    if (auto* animator = object->getComponent<eng::Animator>()) animator->setEnabled(on);
}

// The end of the fish step: the aquarium view goes and the decoration phase begins.
void closeAquarium(LivingroomScript& l) {
    // Either reference may be null; the other half of the switch still happens.
    if (l.Aquarium) l.Aquarium->setActive(false);
    if (l.MainScrollers) l.MainScrollers->setActive(true);
}

void closeLid(eng::GameObject* lid) {
    // Restarting by id plays the closing move from its beginning, even if it has already run once.
    if (lid) eng::AuthoredTween::restartById(*lid, "Close");
}
}  // namespace

void FadeGlassesWork::complete(LivingroomScript& l) {
    SoundManager::playRandomWinSound();
    play(l.CleanParticles);
    activate(l.SmallTowel);
}

// The catch area is this object and the fish is the other one. The count is cleared only at the
// hand-over, so contacts during the bowl's 3 s wait and 2 s move must not add to it.
void FishRemoval::onTriggerEnter(eng::BoxCollider2D& otherCollider) {
    if (toolLeaving) return;
    eng::GameObject& fish = otherCollider.gameObject();
    LivingroomScript* l = room();
    if (l && gameObject().name() == "Collider" && fish.tag() == "Fade2") {
        if (AnimHandler::instance) AnimHandler::instance->Fish1();
        else warnOnce("no AnimHandler in the scene");
        fish.setActive(false);
        // All four fish hints go, whichever was showing, then the one for the new count comes up.
        // After the second fish the count is 2, so FishSmall[2] and hint 2 open. After the fourth
        // it is 4, which is why both lists are registered with five entries.
        for (int k = 0; k <= 3; ++k) hide(at(l->FishIndications, k, "FishIndications"));
        ++counter;
        enableCollider(at(l->FishSmall, counter, "FishSmall"));
        show(at(l->FishIndications, counter, "FishIndications"));
    }
    // Outside the condition on purpose of the row's EveryEvent: a contact that is not a fish runs
    // the test too.
    testCompletion(false);
}

void FishRemoval::complete(LivingroomScript& l) {
    SoundManager::playRandomWinSound();
    play(l.CleanParticles);
    exitLocal(l.Bowl, kBowlGone, 2, 3, [](LivingroomScript& l) {
        deactivate(l.Bowl);
        closeLid(l.OpenedHead1);
    });
}

// The roles are reversed: this sits on every fish, and the other object is the tank's area. The
// four fish must share one count for the fourth to finish the step.
void FishBAck::onTriggerEnter(eng::BoxCollider2D& otherCollider) {
    if (toolLeaving) return;
    LivingroomScript* l = room();
    if (l && gameObject().tag() == "Fade3" && otherCollider.gameObject().name() == "Collider") {
        if (AnimHandler::instance) AnimHandler::instance->Fish2();
        else warnOnce("no AnimHandler in the scene");
        // The fish switches off its own object here, yet the rest of the method still runs and may
        // start the bowl's exit.
        gameObject().setActive(false);
        ++counter;
        enableCollider(at(l->FishBack, counter, "FishBack"));
    }
    testCompletion(false);
}

void FishBAck::complete(LivingroomScript& l) {
    closeLid(l.OpenHead);
    play(l.CleanParticles);
    SoundManager::playRandomWinSound();
    exitLocal(l.Bowl2, kBowlGone, 2, 5, [](LivingroomScript& l) { closeAquarium(l); });
}

// The animation that calls this is stopped first, even if the room or the bowl then turns out to
// be missing. The bowl makes a 2 s world move at once, then the local move off screen after 5 s,
// so the aquarium closes about 7 s after the call.
void FishBackHandler::Next() {
    runAnimator(&gameObject(), false);
    LivingroomScript* l = LivingroomScript::instance;
    if (!l) return world().log().line("FishBackHandler on " + gameObject().path() + ": no room controller");
    if (!l->Bowl2) return world().log().line("FishBackHandler on " + gameObject().path() + ": no Bowl2");
    world().service<eng::Tweens>().move(*l->Bowl2, {-1200, -3, 0}, 2);
    closeLid(l->OpenHead);
    // The callback captures nothing and looks the room up again, because the player may have left
    // it in those 7 s.
    world().service<eng::Tweens>().localMove(*l->Bowl2, kBowlGone, 2).delay(5).onComplete([] {
        if (LivingroomScript::instance) closeAquarium(*LivingroomScript::instance);
    });
}

AnimHandler* AnimHandler::instance = nullptr;

void AnimHandler::onDestroy() {
    // Clears the pointer only if it is still this object's, so a newer handler that has already
    // registered itself is kept.
    if (instance == this) instance = nullptr;
}

// Taking a fish out also makes the splash; Fish2, for a fish put back, only starts its animation.
void AnimHandler::Fish1() {
    if (LivingroomScript::instance) runAnimator(LivingroomScript::instance->FishAnim, true);
    SoundManager::playSound(Sfx::FishSplash);
}

void AnimHandler::Fish2() {
    if (LivingroomScript::instance) runAnimator(LivingroomScript::instance->FishAnim2, true);
}

// Must switch off the same animator that Fish1 switched on; stopper2 does so for Fish2.
void AnimHandler::stopper() {
    if (LivingroomScript::instance) runAnimator(LivingroomScript::instance->FishAnim, false);
}

void AnimHandler::stopper2() {
    if (LivingroomScript::instance) runAnimator(LivingroomScript::instance->FishAnim2, false);
}

void AnimationHandler::MachineWork() {
    // The animator stays enabled at speed 0, so the current pose is held.
    if (auto* animator = getComponent<eng::Animator>()) animator->speed = 0;
}

// Methods listed here can be called by name, which the animation events depend on; the three
// stations need none.
void registerAquariumLantern(eng::TypeRegistry& types) {
    registerStation<FadeGlassesWork>(types, "FadeGlassesWork");
    registerStation<FishRemoval>(types, "FishRemoval");
    registerStation<FishBAck>(types, "FishBAck");
    types.add<FishBackHandler>("FishBackHandler").method("Next", &FishBackHandler::Next);
    types.add<AnimHandler>("AnimHandler")
        .method("Fish1", &AnimHandler::Fish1)
        .method("Fish2", &AnimHandler::Fish2)
        .method("stopper", &AnimHandler::stopper)
        .method("stopper2", &AnimHandler::stopper2);
    types.add<AnimationHandler>("AnimationHandler").method("MachineWork", &AnimationHandler::MachineWork);
}

}  // namespace game
