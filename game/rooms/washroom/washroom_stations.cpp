// The washroom's stations: what each row does beyond its family (see washroom_stations.h).
#include "game/rooms/washroom/washroom_stations.h"

#include "engine/fx/animator.h"
#include "engine/ui/canvas.h"

namespace game {

namespace {
// Closes each washroom cleaning step and makes the next one possible. A complete() sends the used
// tool or close-up away and, in the callback given to that exit move, switches it off and brings
// out what the next step needs: mostly a tool, the collider of its first target and a hint, but a
// button after the mat and the mirror. The stations share nothing here but the controller's
// objects and lists, so the order of the chain rests on these hand-overs.
void enableButtonOf(eng::GameObject* object) {
    if (!object) return;
    if (auto* button = object->getComponent<eng::Button>()) button->setEnabled(true);
}
// Only the Animator component is switched, so the object stays shown when its motion stops.
void switchAnimator(eng::GameObject* object, bool on) {
    if (!object) return;
    if (auto* animator = object->getComponent<eng::Animator>()) animator->setEnabled(on);
}
}  // namespace

void BinWork::onDestroy() {
    if (instance == this) instance = nullptr;
}

void BinWork::beforeFallIn(eng::GameObject& item, Washroom&) { item.setParent(&gameObject(), true); }

void BinWork::complete(Washroom& w) {
    exitWorld(w.DustBin, {-470, -5, 0}, 0.5f, 1, [](Washroom& w) {
        deactivate(w.DustBin);
        activate(w.WebBrush);
        play(w.CleanParticles);
    });
    // The first web is opened outside the callback, without waiting for the bin to leave; the
    // brush that clears it comes out only in the callback.
    enableCollider(at(w.SpiderWeb, 0, "SpiderWeb"));
    show(at(w.WebIndiactions, 0, "WebIndiactions"));
}

void BathWebRemoval::complete(Washroom& w) {
    // Index 4 equals row.steps: the webs are 0 to 3, so this hint is one past the last web.
    // PaintingWashroom (3), BroomWorking (2), FloorClean (4) and MatMachine (2) follow the same
    // rule, so a change of steps must move this index too.
    hide(at(w.WebIndiactions, 4, "WebIndiactions"));
    play(w.FinalParticles);
    exitLocal(w.WebBrush, {-16, 0.71f, 0}, 0.5f, 0, [this](Washroom& w) {
        deactivate(w.WebBrush);
        enableCollider(at(w.SprayWork, 0, "SprayWork"));
        show(at(w.CleanIndications, 0, "CleanIndications"));
        activate(w.SprayBottle);
    });
}

void WashroomBubble::targetDone(eng::GameObject&, Washroom& w) {
    // Clears hints 0 to 8, one for each of the nine spots; hint 9 is left to complete().
    for (int k = 0; k <= 8; ++k) hide(at(w.CleanIndications, k, "CleanIndications"));
}

void WashroomBubble::complete(Washroom& w) {
    hide(at(w.CleanIndications, 9, "CleanIndications"));
    play(w.FinalParticles);
    exitWorld(
        w.SprayBottle, {-470, 43, 0}, 2, 1,
        [this](Washroom& w) {
            // The towel works the same SprayWork list and CleanIndications hints as the spray, so
            // both start over from entry 0.
            enableCollider(at(w.SprayWork, 0, "SprayWork"));
            deactivate(w.SprayBottle);
            activate(w.Towel);
            show(at(w.CleanIndications, 0, "CleanIndications"));
        },
        HandOverOn::StepComplete);
}

void TowelCleaner::complete(Washroom& w) {
    play(w.FinalParticles);
    exitWorld(w.Towel, {-430, 40, 0}, 1, 1, [this](Washroom& w) {
        deactivate(w.Towel);
        activate(w.BrushPaint);
        enableCollider(at(w.Paints, 0, "Paints"));
        show(at(w.BrushIndications, 0, "BrushIndications"));
    });
}

void PaintingWashroom::complete(Washroom& w) {
    play(w.FinalParticles);
    hide(at(w.BrushIndications, 3, "BrushIndications"));
    exitWorld(w.BrushPaint, {-500, -5, 0}, 0.5f, 1, [this](Washroom& w) {
        deactivate(w.BrushPaint);
        activate(w.Broom);
        enableCollider(at(w.Brooms, 0, "Brooms"));
        show(at(w.BroomIndications, 0, "BroomIndications"));
    });
}

void BroomWorking::complete(Washroom& w) {
    hide(at(w.BroomIndications, 2, "BroomIndications"));
    play(w.FinalParticles);
    exitWorld(w.Broom, {-500, -5, 0}, 0.5f, 1, [this](Washroom& w) {
        deactivate(w.Broom);
        activate(w.Scrub);
        enableCollider(at(w.ScrubWork, 0, "ScrubWork"));
        show(at(w.ScrubIndiactions, 0, "ScrubIndiactions"));
    });
}

void FloorClean::whileOverlapping(Washroom& w) { switchAnimator(w.Scrub, true); }

// Gets no controller argument, unlike whileOverlapping, so it looks the instance up and does
// nothing when there is none.
void FloorClean::leaving() {
    if (Washroom::instance) switchAnimator(Washroom::instance->Scrub, false);
}

void FloorClean::complete(Washroom& w) {
    play(w.FinalParticles);
    hide(at(w.ScrubIndiactions, 4, "ScrubIndiactions"));
    exitWorld(
        w.Scrub, {-440, 40, 0}, 1, 1,
        [this](Washroom& w) {
            deactivate(w.Scrub);
            activate(w.CleaningMachine);
            enableCollider(at(w.MachineWork, 0, "MachineWork"));
            show(at(w.MachineIndiactions, 0, "MachineIndiactions"));
        },
        HandOverOn::StepComplete);
}

void MatMachine::complete(Washroom& w) {
    hide(at(w.MachineIndiactions, 2, "MachineIndiactions"));
    play(w.FinalParticles);
    exitWorld(
        w.CleaningMachine, {-440, 40, 0}, 1, 1,
        [this](Washroom& w) {
            deactivate(w.CleaningMachine);
            // Only the Button is enabled; the object is not activated here, so it must already be
            // active to be pressed.
            enableButtonOf(w.BrokenMirror);
            show(at(w.HandIndications, 0, "HandIndications"));
        },
        HandOverOn::StepComplete);
}

void GlassFix::complete(Washroom& w) {
    play(w.FinalParticles);
    // The whole close-up moves, not just the glass piece, and the button that opens it is switched
    // off with it.
    exitWorld(w.Mirror, {-1600, 0, 0}, 1, 2, [this](Washroom& w) {
        deactivate(w.Mirror);
        deactivate(w.BrokenMirror);
        enableButtonOf(w.ComodBtn);
        show(at(w.HandIndications, 1, "HandIndications"));
    });
}

void registerWashroomStations(eng::TypeRegistry& types) {
    registerStation<BinWork>(types, "BinWork", "Counter");
    registerStation<BathWebRemoval>(types, "BathWebRemoval");
    registerStation<WashroomBubble>(types, "WashroomBubble");
    registerStation<TowelCleaner>(types, "TowelCleaner", "count");
    registerStation<PaintingWashroom>(types, "PaintingWashroom");
    registerStation<BroomWorking>(types, "BroomWorking");
    registerStation<FloorClean>(types, "FloorClean", "count");
    registerStation<MatMachine>(types, "MatMachine", "count");
    // The piece and its frame are one pair: nothing to count.
    registerStation<GlassFix>(types, "GlassFix", "");
}

}  // namespace game
