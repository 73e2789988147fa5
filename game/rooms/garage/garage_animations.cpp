// The garage's animation-event handlers (see garage_animations.h).
#include "game/rooms/garage/garage_animations.h"

#include "engine/core/scene_tree.h"
#include "engine/fx/animator.h"
#include "engine/fx/particles.h"
#include "engine/physics/collider.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/lists.h"
#include "game/rooms/garage/garage_controller.h"
#include "game/scene_ops.h"
#include "game/shell/sound_manager.h"
#include "game/stations/station.h"

namespace game {

// Moves the garage on when one of its animations ends. Contact code in the garage stations
// switches on the animation held by TreeAnimHandler::instance; the end event switches it off,
// counts the target and arms the next, until the last one sends the tool away and hands over. The
// counts are static and outlive the components, so they are set back both when a stage ends and
// when the garage wakes.
TreeAnimHandler* TreeAnimHandler::instance = nullptr;
int TreeAnimHandler::counter = 0;
int TyreScript::counter = 0;

namespace {
eng::Animator* animatorOf(eng::GameObject* object) { return object ? object->getComponent<eng::Animator>() : nullptr; }

void setAnimating(eng::GameObject* object, bool on) {
    if (eng::Animator* animator = animatorOf(object)) animator->setEnabled(on);
}

// Returns null after logging which component asked, so callers have to test the result.
GarageScript* garageOf(const eng::Component& who) {
    if (!GarageScript::instance)
        who.world().log().line(who.typeName() + " on \"" + who.gameObject().path() + "\": no garage controller");
    return GarageScript::instance;
}
}  // namespace

void TreeAnimHandler::onDestroy() {
    if (instance == this) instance = nullptr;
}

void TreeAnimHandler::StartAnim() { setAnimating(Anim, true); }

// Ends a branch, the fifth being the last. The count goes back to 0 at the hand-over because the
// nails use the same static counter.
void TreeAnimHandler::Stop() {
    finishTarget(&GarageScript::TreeTaker, {624, -187, 0}, 0.2f, 5, [](GarageScript& garage, TreeAnimHandler& h) {
        setActive(garage.TreeTaker, false);
        setActive(garage.Blower, true);
        counter = 0;
        h.gameObject().setActive(false);
        setActive(garage.Nails, true);
    }, "Stop");
}

// Ends a nail, the third being the last. Unlike Stop, it hides the animation object and leaves the
// handler's own object active.
void TreeAnimHandler::Stopper() {
    finishTarget(&GarageScript::Nailpicker, {772, -250, 0}, 0.5f, 3, [](GarageScript& garage, TreeAnimHandler& h) {
        setActive(garage.Nailpicker, false);
        setActive(h.Anim, false);
        setActive(garage.Spunch, true);
        counter = 0;
    }, "Stopper");
}

void TreeAnimHandler::finishTarget(eng::GameObject* GarageScript::*toolField, eng::Vec3 home, float homeSeconds,
                                   int last, HandOver handOver, const char* event) {
    eng::Animator* animator = animatorOf(Anim);
    // An enabled animator marks a pass not yet counted. The first end event clears that mark just
    // below, so a second one of the same pass stops here with the count unchanged.
    if (!animator || !animator->enabled()) {
        world().log().line("TreeAnimHandler on \"" + gameObject().path() + "\": " + event +
                           " while no animation runs; ignored");
        return;
    }
    animator->setEnabled(false);
    GarageScript* garage = garageOf(*this);
    if (!garage) return;
    eng::GameObject* tool = garage->*toolField;

    eng::Tweens& tweens = world().service<eng::Tweens>();
    // The tool is shown at the end of the move, so one that was hidden during the animation
    // reappears once it is home.
    if (tool) tweens.localMove(*tool, home, homeSeconds).onComplete([tool] { tool->setActive(true); });
    // The count doubles as the index of the next target. After the first branch c is 1, so
    // Trees[1] gets its collider and TreeIndications[1] shows; after the fifth c is 5, which
    // equals last, and the exit below starts.
    int c = ++counter;
    if (eng::GameObject* next = listItem(*this, Trees, c, "Trees"))
        if (auto* box = next->getComponent<eng::BoxCollider2D>()) box->setEnabled(true);
    setActive(listItem(*this, TreeIndications, c, "TreeIndications"), true);
    if (c != last) return;

    play(garage->FinalParticles);
    if (Anim) tweens.localMove(*Anim, {-600, -83, 0}, 2);
    if (!tool) return;
    // The callback runs a second later, when this handler may be gone. The handler holds alive_,
    // so the weak pointer expires with it and the early return keeps the dead object untouched.
    tweens.localMove(*tool, {1115, -389, 0}, 1).onComplete([this, alive = std::weak_ptr<int>(alive_), handOver] {
        if (alive.expired() || !GarageScript::instance) return;
        handOver(*GarageScript::instance, *this);
    });
}

// Here Anim serves as a button, not an animation; it is made pressable even if no garage is found.
void TreeAnimHandler::brokentyre() {
    if (Anim)
        if (auto* button = Anim->getComponent<eng::Button>()) button->setEnabled(true);
    if (GarageScript* g = garageOf(*this)) setActive(g->TyreAnim, true);
}

void TyreScript::StartAnim() {
    if (eng::Animator* animator = animatorOf(Anim)) {
        animator->setEnabled(true);
        animator->speed = 1;
    }
}

void TyreScript::StopANim() {
    setAnimating(Anim, false);
    ++counter;
}

// With 2 strokes counted this just stops the animation; with 3 or 4 it ends the stage. The count
// is cleared then even when no garage is found.
void TyreScript::Stopper() {
    setAnimating(Anim, false);
    // Quick taps can count more strokes than the pump has shown; three or more all end it.
    if (counter < 3) return;
    GarageScript* g = garageOf(*this);
    if (g) {
        play(g->FinalParticles);
        setActive(g->PumpBtn, false);
        setActive(g->Glue, true);
    }
    gameObject().setActive(false);
    SoundManager::playRandomToolSound();
    counter = 0;
}

void FinalRimANim::Stopper2() {
    setAnimating(&gameObject(), false);
    GarageScript* g = garageOf(*this);
    if (!g || !g->TyreWork) return;
    eng::Image* work = g->TyreWork;
    // The fade waits 1 second and lasts 5, so it ends 6 seconds after the event. The zero-length
    // value tween below is a timer with the same delay, so its callback falls at second 1.
    world().service<eng::Tweens>().fade(*work, 0, kFadeSeconds).delay(kFadeDelay);
    // As the fade starts: the tyre work's holder goes and the light button comes; the fade
    // runs on under its hidden parent.
    world().service<eng::Tweens>().value(work->gameObject(), 0, 1, 0, [](float) {}).delay(kFadeDelay).onComplete([work] {
        if (eng::GameObject* holder = work->gameObject().parent()) holder->setActive(false);
        if (GarageScript::instance) setActive(GarageScript::instance->LightBtn, true);
    });
}

void PetrolAnim::PetrolStop() {
    setAnimating(&gameObject(), false);
    setActive(SCrollMain, true);
}

void registerGarageAnimations(eng::TypeRegistry& types) {
    // The branch, nail and stroke counts start from 0 with the room's stations.
    fileRoomReset<GarageScript>(+[] { TreeAnimHandler::counter = 0; });
    // Filed resets are run by resetRoomStations when GarageScript wakes, which covers a visit left
    // before its stage could clear the count.
    fileRoomReset<GarageScript>(+[] { TyreScript::counter = 0; });
    types.add<TreeAnimHandler>("TreeAnimHandler")
        .field("Anim", &TreeAnimHandler::Anim)
        .field("Trees", &TreeAnimHandler::Trees)
        .field("TreeIndications", &TreeAnimHandler::TreeIndications)
        .staticInt("counter", &TreeAnimHandler::counter)
        .method("StartAnim", &TreeAnimHandler::StartAnim)
        .method("Stop", &TreeAnimHandler::Stop)
        .method("Stopper", &TreeAnimHandler::Stopper)
        .method("brokentyre", &TreeAnimHandler::brokentyre);
    types.add<TyreScript>("TyreScript")
        .field("Anim", &TyreScript::Anim)
        .staticInt("counter", &TyreScript::counter)
        .method("StartAnim", &TyreScript::StartAnim)
        .method("StopANim", &TyreScript::StopANim)
        .method("Stopper", &TyreScript::Stopper);
    types.add<FinalRimANim>("FinalRimANim").method("Stopper2", &FinalRimANim::Stopper2);
    types.add<PetrolAnim>("PetrolAnim").field("SCrollMain", &PetrolAnim::SCrollMain).method("PetrolStop", &PetrolAnim::PetrolStop);
}

}  // namespace game
