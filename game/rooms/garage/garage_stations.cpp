// The garage's stations: what each does beyond its family, or on entry (see garage_stations.h).
#include "game/rooms/garage/garage_stations.h"

#include "engine/core/scene_tree.h"
#include "engine/fx/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/rooms/garage/garage_animations.h"
#include "game/shell/sound_manager.h"

namespace game {

namespace {
// Decides what a garage tool does on touching its target and how one stage passes to the next.
// Stations with a complete() send their tool away there and, in the exit's callback, swap it for
// the next tool; the dryer does the same from its own fading code. The branch and nail scripts
// instead start an animation whose end event does the counting. Fields that remember the last
// target have to be set before complete() reads them.
void enableAnimator(eng::GameObject* object) {
    if (!object) return;
    if (auto* animator = object->getComponent<eng::Animator>()) animator->setEnabled(true);
}

// The first animator on the object or, failing that, on its nearest ancestor that has one.
void enableAnimatorUpwards(eng::GameObject* object) {
    // The search starts at the object itself and ends at the first animator found, even one
    // already enabled; if there is none up to the root, nothing happens.
    for (eng::GameObject* o = object; o; o = o->parent())
        if (auto* animator = o->getComponent<eng::Animator>()) {
            animator->setEnabled(true);
            return;
        }
}

// A branch or nail that has been taken is not counted again, and its hint goes with it.
void retire(eng::GameObject& target) {
    // The target object itself stays active; its box collider and its children named Hint are what
    // go off.
    if (auto* box = target.getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
    for (std::size_t i = 0; i < target.childCount(); ++i)
        if (eng::GameObject* child = target.child(i); child && child->name() == "Hint") child->setActive(false);
}

// Destroys the parent, not just the object handed in; an object without a parent is left alone.
void destroyParentOf(eng::SceneTree& world, eng::GameObject* object) {
    if (object && object->parent()) world.destroy(*object->parent());
}
}  // namespace

// ---- stage 1: the webs

void CarWebClean::targetDone(eng::GameObject& target, Garage& g) {
    play(g.CleanParticles);
    // complete() finds the webs' parent through this field, so it has to be set before the last
    // web ends the stage.
    lastTarget_ = &target;
}

void CarWebClean::complete(Garage& g) {
    play(g.FinalParticles);
    // The parent is looked up now and carried into the callback, so the webs' group stays until
    // the brush has left. With no target recorded it is null and nothing is destroyed.
    eng::GameObject* webs = lastTarget_ ? lastTarget_->parent() : nullptr;
    exitWorld(g.WebBrush, {-500, -5, 0}, 0.5f, 1, [this, webs](Garage& g) {
        deactivate(g.WebBrush);
        activate(g.TreeTaker);
        sound(Sfx::Whoosh);
        if (webs) world().destroy(*webs);
    });
}

// ---- stage 4: the mud

void BrushWOrk::complete(Garage& g) {
    play(g.FinalParticles);
    exitLocal(g.Brush, {1114, -215, 0}, 2, 0, [](Garage& g) {
        deactivate(g.Brush);
        activate(g.Nailpicker);
    });
    // Unlike the webs and the leaves, this group does not wait for the tool's exit to finish.
    destroyParentOf(world(), lastTarget_);
}

// ---- stage 6: the foam

void SpunchBubbles::complete(Garage& g) {
    play(g.FinalParticles);
    exitLocal(g.Spunch, {1114, -215, 0}, 1, 0, [](Garage& g) {
        deactivate(g.Spunch);
        activate(g.PipeShower);
    });
}

// ---- stage 7: the shower

void WaterOnCar::onTriggerStay(eng::BoxCollider2D& other, float dt) {
    // whileOverlapping is given no time step, so it is stored here before the base class runs;
    // stored afterwards, the fade would use the previous call's step.
    step_ = dt;
    RubStation<WaterOnCar, Garage>::onTriggerStay(other, dt);
}

void WaterOnCar::whileOverlapping(Garage& g) {
    // All the dust layers fade together, whichever target the water touches. Scaling by the step
    // keeps the speed independent of the frame rate.
    for (int i = 0; i < kDustLayers; ++i)
        if (eng::Graphic* dust = graphicOf(at(g.Dust, i, "Dust"))) writeAlpha(*dust, dust->alpha() + kDustRate * step_);
}

void WaterOnCar::targetDone(eng::GameObject& target, Garage& g) {
    play(g.FinalParticles);
    layer_ = &target;
}

void WaterOnCar::complete(Garage& g) {
    // A copy of the pointer goes into the callback, which then does not depend on this station.
    eng::GameObject* layer = layer_;
    exitLocal(g.PipeShower, {-2041, -215, 0}, 1, 0, [layer](Garage& g) {
        deactivate(g.PipeShower);
        activate(g.Dryer);
        // The dryer works on the same layer.
        enableCollider(layer);
    });
}

// ---- stage 8: the dryer

void DryerCar::onTriggerStay(eng::BoxCollider2D& otherCollider, float dt) {
    eng::GameObject& self = gameObject();
    eng::GameObject& other = otherCollider.gameObject();
    // The tag and name tests are independent. A tag match dries the layer a little on each call; a
    // name match restarts the object's tween and turns its collider off, so that the tween is not
    // restarted call after call.
    if (self.tag() == other.tag()) {
        enableAnimator(&self);
        startToolLoop(kLoop);
        deactivate(childOf(&self, 0));
        dry(other, dt);
    }
    if (self.name() == other.name()) {
        eng::AuthoredTween::restartById(other, "Start");
        disableCollider(&other);
    }
}

void DryerCar::dry(eng::GameObject& layer, float dt) {
    eng::Graphic* picture = graphicOf(&layer);
    // This is reached repeatedly while the contact lasts, hence a warning that is given once.
    if (!picture) return warnOnce("target " + layer.path() + " has no faded layer");
    writeAlpha(*picture, picture->alpha() + kRate * dt);
    // Until alpha is at or below kThreshold the call ends here. What follows is the finish, which
    // this station runs itself instead of through a complete().
    if (picture->alpha() > kThreshold) return;
    Garage* g = room();
    if (!g) return;
    play(g->FinalParticles);
    deactivate(&layer);
    exitLocal(&gameObject(), {-2041, -215, 0}, 1, 0, [this](Garage& g) {
        deactivate(&gameObject());
        activate(g.Pump);
        randomToolSound();
    });
}

// ---- stage 3: the leaves

void AirBlower::onTriggerEnter(eng::BoxCollider2D& otherCollider) {
    // Leaves met after the blower has begun to leave are neither blown nor counted.
    if (toolLeaving) return;
    eng::GameObject& other = otherCollider.gameObject();
    if (!kTagMatch.passes(gameObject(), other)) return;
    sound(Sfx::AirPuff);
    eng::AuthoredTween::restartById(other, "1");
    // A leaf is blown away once: sweeping back over it does not count it again.
    otherCollider.setEnabled(false);
    ++counter;
    // Set before the completion test, because complete() reads it to find the leaves' parent.
    lastEntered_ = &other;
    testCompletion(true);
}

void AirBlower::complete(Garage& g) {
    play(g.FinalParticles);
    // The parent is destroyed in the callback, not here, which gives the last leaf time to play
    // the tween it has just been given.
    eng::GameObject* fifth = lastEntered_;
    exitLocal(g.Blower, {1114, -215, 0}, 1, 0, [this, fifth](Garage& g) {
        deactivate(g.Blower);
        activate(g.Brush);
        randomToolSound();
        destroyParentOf(world(), fifth);
    });
}

// ---- stages 2 and 5: the branches and the nails, finished by their animations

void CollisionScript::onTriggerEnter(eng::BoxCollider2D& otherCollider) {
    eng::GameObject& other = otherCollider.gameObject();
    if (other.tag() != "Tree1") return;
    sound(Sfx::TreeCrack);
    deactivate(childOf(&other, 0));
    retire(other);
    // Nothing is counted here: the animation's end event, TreeAnimHandler::Stop, does that and
    // arms the next branch.
    if (TreeAnimHandler::instance) enableAnimator(TreeAnimHandler::instance->Anim);
    else warnOnce("no tree animation handler");
    // This comes last because the object running this code goes inactive along with its parent.
    deactivate(gameObject().parent());
}

void NailpickerCollision::onTriggerEnter(eng::BoxCollider2D& otherCollider) {
    eng::GameObject& other = otherCollider.gameObject();
    if (gameObject().name() != "NailPicker" || other.tag() != "Mud1") return;
    sound(Sfx::RoomStart);
    deactivate(&gameObject());
    // Just the nail's picture is switched off; the child object that carries it stays active.
    if (eng::Graphic* nail = graphicOf(childOf(&other, 0))) nail->setEnabled(false);
    retire(other);
    // The instance is the handler that woke last, so the nails' handler has to wake after the
    // branches' one for the right animation to start.
    if (TreeAnimHandler::instance) enableAnimator(TreeAnimHandler::instance->Anim);
    else warnOnce("no nail animation handler");
}

// ---- stage 9: the pump

void pumpscript::onTriggerEnter(eng::BoxCollider2D& otherCollider) {
    eng::GameObject& other = otherCollider.gameObject();
    if (gameObject().name() != "Pump" || other.tag() != "Player") return;
    sound(Sfx::Bloop);
    activate(childOf(&other, 1));
    activate(childOf(&other, 2));
    deactivate(&gameObject());
    deactivate(Indiacation);
    // From here the stage goes on by button: PumpBtn stays until TyreScript::Stopper hides it,
    // once three strokes are counted.
    if (GarageScript::instance) activate(GarageScript::instance->PumpBtn);
}

// ---- stage 11: the glue

void GlassComletion::onTriggerEnter(eng::BoxCollider2D& otherCollider) {
    eng::GameObject& other = otherCollider.gameObject();
    if (!kTagMatch.passes(gameObject(), other)) return;
    sound(Sfx::Click);
    deactivate(&gameObject());
    eng::Graphic* glass = graphicOf(&other);
    if (!glass) return warnOnce(other.path() + " has no picture to fade in");
    eng::GameObject* hint = Indiacation;
    // The wire button and the hint wait for the one-second fade to end, so the next step is
    // offered when the glass is fully in. The hint is copied out because the callback does not
    // hold this object.
    world().service<eng::Tweens>().fade(*glass, 1, 1).onComplete([hint] {
        if (GarageScript::instance && GarageScript::instance->WireButton) GarageScript::instance->WireButton->setEnabled(true);
        activate(hint);
    });
}

// ---- the tyre change

void tyreCollision::onTriggerEnter(eng::BoxCollider2D& otherCollider) {
    eng::GameObject& other = otherCollider.gameObject();
    // The tool's name is compared with the target's tag, then with its name. The first match
    // starts an animation on or above the target; the second shows the picture at full alpha and
    // brings out the screw and its driver. One target can satisfy both.
    if (gameObject().name() == other.tag()) {
        deactivate(&gameObject());
        enableAnimatorUpwards(&other);
        deactivate(childOf(&gameObject(), 0));
    }
    if (gameObject().name() == other.name()) {
        deactivate(&gameObject());
        if (eng::Graphic* picture = graphicOf(&other)) picture->setColor(eng::Color::white(1));
        if (GarageScript* g = GarageScript::instance) {
            activate(g->Screw);
            activate(g->ScrewDriver);
        }
    }
}

void ScrewDriverWork::onTriggerEnter(eng::BoxCollider2D& otherCollider) {
    eng::GameObject& other = otherCollider.gameObject();
    if (!kTagMatch.passes(gameObject(), other)) return;
    Garage* g = room();
    deactivate(childOf(&gameObject(), 0));
    enableAnimator(Animation);
    deactivate(&gameObject());
    eng::GameObject* tyreBtn = g ? g->TyreBtn : nullptr;
    if (tyreBtn)
        if (auto* button = tyreBtn->getComponent<eng::Button>()) button->setEnabled(false);
    otherCollider.setEnabled(false);
    // The count is raised before it serves as an index, so the first screw makes it 1 and arms
    // Screws[1].
    ++counter;
    if (g) enableCollider(at(g->Screws, counter, "Screws"));
    // With raycastTarget off, the button's image no longer catches presses meant for what lies
    // behind it.
    if (tyreBtn)
        if (auto* picture = tyreBtn->getComponent<eng::Image>()) picture->raycastTarget = false;
}

// Dustcount and ScrewCount replace the default name under which a station's count is listed.
void registerGarageStations(eng::TypeRegistry& types) {
    registerStation<CarWebClean>(types, "CarWebClean");
    registerStation<AirBlower>(types, "AirBlower");
    registerStation<BrushWOrk>(types, "BrushWOrk", "Dustcount");
    registerStation<SpunchBubbles>(types, "SpunchBubbles");
    registerStation<ScrewDriverWork>(types, "ScrewDriverWork", "ScrewCount").field("Animation", &ScrewDriverWork::Animation);
    // One layer each: their counts are not worth a line in the dump.
    registerStation<WaterOnCar>(types, "WaterOnCar", "");
    registerStation<DryerCar>(types, "DryerCar", "");
    // These keep no count of their own.
    types.add<CollisionScript>("CollisionScript");
    types.add<NailpickerCollision>("NailpickerCollision");
    types.add<pumpscript>("pumpscript").field("Indiacation", &pumpscript::Indiacation);
    types.add<GlassComletion>("GlassComletion").field("Indiacation", &GlassComletion::Indiacation);
    types.add<tyreCollision>("tyreCollision");
}

}  // namespace game
