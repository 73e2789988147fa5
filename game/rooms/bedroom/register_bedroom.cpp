/*
 * Registers the bedroom's component types in one call: the controller first, then the stations and
 * the drag variant.
 */
#include "game/register.h"
#include "game/rooms/bedroom/bedroom_controller.h"
#include "game/rooms/bedroom/bedroom_drag.h"
#include "game/rooms/bedroom/bedroom_stations.h"

namespace game {
void registerBedroomTypes(eng::TypeRegistry& types) {
    registerBedroomController(types);
    registerBedroomStations(types);
    registerBedroomDrag(types);
}
}  // namespace game
