// The bedroom's drag variant (see bedroom_drag.h).
//
//   press    a rubbish item ("DustbinWork") shows the bin's hint, DustIndication; it stays out
//            after the release, and goes when an item lands in the bin
//   release  home, like every drag
#include "game/rooms/bedroom/bedroom_drag.h"

#include "game/rooms/bedroom/bedroom_controller.h"
#include "game/stations/bin_station.h"

namespace game {

void Drag2::pressExtras() {
    if (tagged(kBinItemTag))
        if (BedroomScript* bedroom = BedroomScript::instance; bedroom && bedroom->DustIndication)
            bedroom->DustIndication->setActive(true);
}

void registerBedroomDrag(eng::TypeRegistry& types) { registerDrag<Drag2>(types, "Drag2"); }

}  // namespace game
