// Registers the drag components that reach no room controller (and the canvas drag). Variants whose extras address a
// room's controller are registered with that room.
#include "game/register.h"
#include "game/tools/my_drag_script.h"
#include "game/tools/world_drag.h"

namespace game {
void registerToolTypes(eng::TypeRegistry& types) {
    registerDrag<Drag1>(types, "Drag1");
    registerMyDragScript(types);
}
}  // namespace game
