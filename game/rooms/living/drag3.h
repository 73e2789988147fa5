// The living room's drag variant: the shared core plus the lantern towel's hint and the fish's
// rectangle between the tank and the bowl.
#pragma once
#include "game/tools/world_drag.h"

namespace game {

class Drag3 : public WorldDrag {
protected:
    void pressExtras() override;
    void dragExtras() override;
    void afterReturnExtras() override;

private:
    void showTowelHint(bool shown);
};

void registerLivingDrag(eng::TypeRegistry& types);

}  // namespace game
