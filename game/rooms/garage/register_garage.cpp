/*
 * Enters the garage's types in the registry: first the controller, then the stations, then the
 * animation handlers.
 */
#include "game/register.h"
#include "game/rooms/garage/garage_animations.h"
#include "game/rooms/garage/garage_controller.h"
#include "game/rooms/garage/garage_stations.h"

namespace game {
void registerGarageTypes(eng::TypeRegistry& types) {
    registerGarageController(types);
    registerGarageStations(types);
    registerGarageAnimations(types);
}
}  // namespace game
