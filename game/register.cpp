#include "game/register.h"

#include "engine/scene/registry.h"

namespace game {
void registerGameTypes(eng::TypeRegistry&) {}
}  // namespace game
