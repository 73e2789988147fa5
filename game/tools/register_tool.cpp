// stub: being written
#include "game/register.h"
namespace game { void registerToolTypes(eng::TypeRegistry&) {} }
