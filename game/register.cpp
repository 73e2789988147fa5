#include "game/register.h"

#include "engine/core/registry.h"

namespace game {
void registerGameTypes(eng::TypeRegistry& types) {
    registerShellTypes(types);
    registerToolTypes(types);
    registerStationTypes(types);
    registerKitchenTypes(types);
    registerWashroomTypes(types);
}
}  // namespace game
