// The toilet close-up's stations and animation handlers (see washroom_toilet.h).
#include "game/rooms/washroom/washroom_toilet.h"

#include "engine/fx/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/lists.h"

namespace game {

// Runs the toilet close-up from the foam to the picker bar. The spray and the towel each work
// through SprayWork2 with a counter that indexes the next spot, then hand over in their exit
// callbacks. The cleaner starts the toilet animation, which pauses itself through its events:
// first to wait for the flush button, then to bring out the soap. Placing the soap starts the
// timed close. The cleaner reaches the animation through ComodAnim's static instance, so that
// object must be awake by then.
ComodAnim* ComodAnim::instance = nullptr;

namespace {
// The spray and the towel both match this tag, so the four spots must keep it through both steps.
constexpr const char* kFoamTag = "Machinebubble";
}  // namespace

// ---- step 1: the spray ----

void ComodScript::onTriggerStay(eng::BoxCollider2D& otherCollider, float dt) {
    if (toolLeaving) return;
    eng::GameObject& other = otherCollider.gameObject();
    if (gameObject().name() != "SprayBottle2" || other.tag() != kFoamTag) return;
    Washroom* w = room();
    if (!w) return;
    keepPlaying(w->spray2);
    eng::Graphic* foam = graphicOf(childOf(&other, 0));
    if (!foam) {
        warnOnce("target " + other.path() + " has no foam on child 0");
        return;
    }
    // Foam that starts clear needs 0.9 / 0.4 = 2.25 s of contact to count.
    writeAlpha(*foam, foam->alpha() + 0.4f * dt);
    if (foam->alpha() < 0.9f) return;

    for (int k = 0; k <= 3; ++k) hide(at(w->ComodIndications, k, "ComodIndications"));
    // The foam stays at 0.9 or more, so without this the same spot would count again on the next
    // overlap step. After the first spot counter is 1, which brings on entry 1 of both lists.
    disableCollider(&other);
    ++counter;
    enableCollider(at(w->SprayWork2, counter, "SprayWork2"));
    show(at(w->ComodIndications, counter, "ComodIndications"));
    testCompletion(true);
}

void ComodScript::onTriggerExit(eng::BoxCollider2D&) {
    if (Washroom::instance) stop(Washroom::instance->spray2);
}

void ComodScript::complete(Washroom& w) {
    hide(at(w.ComodIndications, 4, "ComodIndications"));
    play(w.FinalParticles);
    exitWorld(
        w.SprayBottle2, {-470, 43, 0}, 2, 1,
        [this](Washroom& w) {
            enableCollider(at(w.SprayWork2, 0, "SprayWork2"));
            deactivate(w.SprayBottle2);
            activate(w.Towel2);
        },
        HandOverOn::StepComplete);
}

// ---- steps 2, 3 and 6: the towel, the cleaner and the soap ----

void ComodCleaner::onTriggerStay(eng::BoxCollider2D& otherCollider, float dt) {
    if (toolLeaving) return;
    eng::GameObject& other = otherCollider.gameObject();
    towel(other, dt);
    cleaner(other);
    soap(other);
}

void ComodCleaner::towel(eng::GameObject& other, float dt) {
    if (gameObject().name() != "Towel" || other.tag() != kFoamTag) return;
    Washroom* w = room();
    if (!w) return;
    if (eng::Graphic* spot = graphicOf(&other)) {
        // Fades the spot's own picture, not the foam on its child 0; the foam goes when the spot
        // is deactivated. From full alpha this takes 1 / 0.45, about 2.2 s.
        writeAlpha(*spot, spot->alpha() - 0.45f * dt);
        if (spot->alpha() <= 0) {
            disableCollider(&other);
            deactivate(&other);
            ++counter;
            enableCollider(at(w->SprayWork2, counter, "SprayWork2"));
            show(at(w->ComodIndications, counter, "ComodIndications"));
        }
    } else {
        warnOnce("target " + other.path() + " has no picture to wipe");
    }
    // Runs on every overlap step with a foam spot, counted or not, in line with
    // CountTest::EveryEvent in the row; ComodScript tests only after a count.
    testCompletion(true);
}

void ComodCleaner::complete(Washroom& w) {
    hide(at(w.ComodIndications, 4, "ComodIndications"));
    play(w.FinalParticles);
    exitWorld(
        w.Towel2, {-440, 40, 0}, 1, 1,
        [](Washroom& w) {
            deactivate(w.Towel2);
            activate(w.Harpic);
        },
        HandOverOn::StepComplete);
}

// The towel and the soap run this check too, so neither may share a tag with anything it overlaps,
// or it would switch itself off and start the animation.
void ComodCleaner::cleaner(eng::GameObject& other) {
    if (gameObject().tag() != other.tag()) return;
    gameObject().setActive(false);
    if (ComodAnim::instance) ComodAnim::instance->Anim1();
    else warnOnce("no toilet animation (ComodAnim) in the scene");
}

void ComodCleaner::soap(eng::GameObject& other) {
    if (soapDone_ || other.tag() != gameObject().name()) return;
    // Overlap steps can keep coming while the soap lies on its place; the flag holds the effects
    // and the wait to one run.
    soapDone_ = true;
    auto& tweens = world().service<eng::Tweens>();
    if (eng::Graphic* picture = graphicOf(&gameObject())) tweens.fade(*picture, 0, 0);
    if (Washroom::instance) play(Washroom::instance->FinalParticles);
    if (eng::Graphic* part = graphicOf(childOf(&gameObject(), 0))) tweens.fade(*part, 0, 0);
    if (Washroom::instance) activate(Washroom::instance->Flowers);
    startCoroutine(ComodWaiter());
}

eng::Routine ComodCleaner::ComodWaiter() {
    co_await eng::WaitForSeconds(3);
    // Looked up after the wait, so a controller that went away meanwhile ends the routine here.
    Washroom* w = room();
    if (!w) co_return;
    deactivate(w->Comod);
    deactivate(w->DirtComod);
    activate(w->MainScroll);
}

// ---- the toilet animation ----

void ComodAnim::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ComodAnim::runAnimator(bool on) {
    if (auto* animator = getComponent<eng::Animator>()) animator->setEnabled(on);
    else world().log().line("ComodAnim on " + gameObject().path() + ": no Animator to run");
}

void ComodAnim::Anim1() { runAnimator(true); }

// Pauses the clip by disabling the Animator; the flush button's Anim1 then carries on from this
// point towards water and stop2.
void ComodAnim::stop() {
    runAnimator(false);
    Washroom* w = Washroom::instance;
    if (!w) return;
    if (w->FlushButton)
        if (auto* button = w->FlushButton->getComponent<eng::Button>()) button->setEnabled(true);
    if (eng::GameObject* hint = listItem(*this, w->HandIndications, 2, "HandIndications")) hint->setActive(true);
}

// Leaves the animator running, so the clip can go on to stop2.
void ComodAnim::water() {
    if (Washroom::instance && Washroom::instance->Dirt) Washroom::instance->Dirt->setActive(false);
}

void ComodAnim::stop2() {
    runAnimator(false);
    if (Washroom::instance && Washroom::instance->Soap) Washroom::instance->Soap->setActive(true);
}

void registerToiletTypes(eng::TypeRegistry& types) {
    registerStation<ComodScript>(types, "ComodScript");
    registerStation<ComodCleaner>(types, "ComodCleaner", "count");
    types.add<ComodAnim>("ComodAnim")
        .method("Anim1", &ComodAnim::Anim1)
        .method("stop", &ComodAnim::stop)
        .method("water", &ComodAnim::water)
        .method("stop2", &ComodAnim::stop2);
}

}  // namespace game
