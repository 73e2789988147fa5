#include "game/register.h"

#include "engine/scene/registry.h"

namespace game {
void registerGameTypes(eng::TypeRegistry& types) {
    registerShellTypes(types);
    registerToolTypes(types);
    registerStationTypes(types);
    registerKitchenTypes(types);
    registerGarageTypes(types);
}
}  // namespace game
