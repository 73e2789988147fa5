/*
 * Gathers the registration of the kitchen's controller, stations and drag variant behind one call
 * on the type registry.
 */
#include "game/register.h"
#include "game/rooms/kitchen/kitchen_controller.h"
#include "game/rooms/kitchen/kitchen_stations.h"
#include "game/rooms/kitchen/kitchen_drag.h"

namespace game {
void registerKitchenTypes(eng::TypeRegistry& types) {
    registerKitchenController(types);
    registerKitchenStations(types);
    registerKitchenDrag(types);
}
}  // namespace game
