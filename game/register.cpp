/*
 * Passes one type registry through the registration function of each area in turn; a new area's
 * types reach the program's registry through a call added here.
 */
#include "game/register.h"

#include "engine/core/registry.h"

namespace game {
void registerGameTypes(eng::TypeRegistry& types) {
    registerShellTypes(types);
    registerToolTypes(types);
    registerKitchenTypes(types);
    registerGardenTypes(types);
    registerCrossPromoTypes(types);
    registerAdTypes(types);
    registerBedroomTypes(types);
    registerLivingTypes(types);
    registerWashroomTypes(types);
    registerGarageTypes(types);
}
}  // namespace game
