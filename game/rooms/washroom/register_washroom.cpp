/*
 * Registers the washroom's types in one call: the room controller, the cleaning stations and the
 * toilet close-up's classes.
 */
#include "game/register.h"
#include "game/rooms/washroom/washroom_controller.h"
#include "game/rooms/washroom/washroom_stations.h"
#include "game/rooms/washroom/washroom_toilet.h"

namespace game {
void registerWashroomTypes(eng::TypeRegistry& types) {
    registerWashroomController(types);
    registerWashroomStations(types);
    registerToiletTypes(types);
}
}  // namespace game
