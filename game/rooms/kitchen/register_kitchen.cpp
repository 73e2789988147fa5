#include "game/register.h"
#include "game/rooms/kitchen/kitchen_controller.h"

namespace game {
void registerKitchenTypes(eng::TypeRegistry& types) {
    registerKitchenController(types);
}
}  // namespace game
