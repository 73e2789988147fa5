// stub: being written
#include "game/register.h"
namespace game { void registerStationTypes(eng::TypeRegistry&) {} }
