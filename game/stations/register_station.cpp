// Registers the station types that belong to no room: the demonstration chain.
#include "game/register.h"
#include "game/stations/station_demo.h"

namespace game {
void registerStationTypes(eng::TypeRegistry& types) { registerStationDemo(types); }
}  // namespace game
