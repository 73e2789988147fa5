/*
 * Gathers the living room's registrations into one call, so that scene data can name its
 * controller, stations, close-ups, drag variant and scene switches.
 */
#include "game/register.h"
#include "game/rooms/living/aquarium_lantern.h"
#include "game/rooms/living/drag3.h"
#include "game/rooms/living/living_controller.h"
#include "game/rooms/living/living_stations.h"
#include "game/rooms/living/scene_switch.h"

namespace game {
void registerLivingTypes(eng::TypeRegistry& types) {
    registerLivingController(types);
    registerLivingStations(types);
    registerAquariumLantern(types);
    registerLivingDrag(types);
    registerSceneSwitch(types);
}
}  // namespace game
