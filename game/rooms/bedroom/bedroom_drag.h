// The bedroom's drag variant: the shared core plus the bin step's hint.
#pragma once
#include "game/tools/world_drag.h"

namespace game {

class Drag2 : public WorldDrag {
protected:
    void pressExtras() override;
};

void registerBedroomDrag(eng::TypeRegistry& types);

}  // namespace game
