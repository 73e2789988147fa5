// The kitchen's drag variant: the shared core plus the kitchen's hints, the scrub's animation
// and the cleaning machine's rectangle.
#pragma once
#include "game/tools/world_drag.h"

namespace game {

class drag : public WorldDrag {
protected:
    void pressExtras() override;
    void dragExtras() override;
    void releaseExtras() override;

private:
    void showBinHints(bool shown);
    void runAnimator(bool on);
};

void registerKitchenDrag(eng::TypeRegistry& types);

}  // namespace game
