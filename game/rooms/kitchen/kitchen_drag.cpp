// The kitchen's drag variant (see kitchen_drag.h).
//
//   press    a rubbish item ("DustbinWork") brings out the two bin hints (kBinHint and
//            kFridgeBinHint); the scene's guide draws the hand of the one that has work;
//            the "Scrub" starts its animation
//   drag     the "SuckerMachine" stays inside its rectangle of the floor, on the plane z = 0
//   release  the rubbish hints go again, the scrub stops (level); then home
// An item that a bin takes while held gets no release, so its hints stay: the fridge bin hides
// kFridgeBinHint itself.
#include "game/rooms/kitchen/kitchen_drag.h"

#include "engine/fx/animator.h"
#include "game/rooms/kitchen/kitchen_controller.h"
#include "game/lists.h"
#include "game/stations/bin_station.h"

namespace game {

void drag::showBinHints(bool shown) {
    GameplayScript* kitchen = GameplayScript::instance;
    if (!kitchen) return;
    for (int i : {GameplayScript::kBinHint, GameplayScript::kFridgeBinHint})
        if (eng::GameObject* hint = listItem(*this, kitchen->Indications, i, "Indications")) hint->setActive(shown);
}

void drag::runAnimator(bool on) {
    if (auto* animator = getComponent<eng::Animator>()) animator->setEnabled(on);
    // Stopped mid-wiggle it would wait tilted, its corners out of the finger's reach.
    if (!on) gameObject().setLocalRotation(0);
}

void drag::pressExtras() {
    if (tagged(kBinItemTag)) showBinHints(true);
    if (named("Scrub")) runAnimator(true);
}

void drag::dragExtras() {
    if (named("SuckerMachine")) clampLocalPosition(-1.5f, 7.44f, -1.3f, 0.51f);
}

void drag::releaseExtras() {
    if (tagged(kBinItemTag)) showBinHints(false);
    if (named("Scrub")) runAnimator(false);
}

void registerKitchenDrag(eng::TypeRegistry& types) { registerDrag<drag>(types, "drag"); }

}  // namespace game
