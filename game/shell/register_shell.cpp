// stub: being written
#include "game/register.h"
namespace game { void registerShellTypes(eng::TypeRegistry&) {} }
