// stub: being written
#include "game/register.h"
namespace game { void registerKitchenTypes(eng::TypeRegistry&) {} }
