// The living room's drag variant (see drag3.h).
//
//   press    a "Towel" hides LanternIndications[3] (the towel's own hint) while it is held
//   drag     a fish to take out ("Fade2") stays inside its rectangle, on the plane z = 0
//   release  home first; then a "Towel" shows LanternIndications[3] again
#include "game/rooms/living/drag3.h"

#include "game/lists.h"
#include "game/rooms/living/living_controller.h"

namespace game {

void Drag3::showTowelHint(bool shown) {
    LivingroomScript* living = LivingroomScript::instance;
    if (!living) return;
    if (eng::GameObject* hint = listItem(*this, living->LanternIndications, 3, "LanternIndications"))
        hint->setActive(shown);
}

void Drag3::pressExtras() {
    if (named("Towel")) showTowelHint(false);
}

void Drag3::dragExtras() {
    if (tagged("Fade2")) clampLocalPosition(-215, 175, -170, 300);
}

void Drag3::afterReturnExtras() {
    if (named("Towel")) showTowelHint(true);
}

void registerLivingDrag(eng::TypeRegistry& types) { registerDrag<Drag3>(types, "Drag3"); }

}  // namespace game
