// The garden: a cleaning area outside the house in three steps, built like a room.
//
//   1. the bin (DustBin, its opening "BinHead" carries GaRDENDUSTbIN): 13 garbage items on Drag1;
//      at the thirteenth the bin glides to (-470, -5, 0) and the net comes out
//   2. the net (NetWork): three bees, one after another. A catch switches the bee's collider off,
//      hides the net and runs the catching animation on NetAnim, whose events (GardenNetHandle)
//      bring the net back home and make the next bee catchable; the third shows the brush
//   3. the brush (BrushDirt): dirt spots rubbed away one after another, with no end of its own
//
// The garden makes no sound and shows no hint from its code; the scene data adds the hands.
// Positions are reference pixels under a camera that shows 1280 x 720 world units.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "game/stations/bin_station.h"
#include "game/stations/rub_station.h"

namespace eng {
class BoxCollider2D;
class TypeRegistry;
}  // namespace eng

namespace game {

class Gardenscript : public eng::Component {
public:
    static Gardenscript* instance;

    eng::GameObject* DustBin = nullptr;
    eng::GameObject* Net = nullptr;
    eng::GameObject* Brush = nullptr;
    std::vector<eng::GameObject*> Bees;  // in catching order; 1 and 2 are indexed
    std::vector<eng::GameObject*> Dirt;  // in brushing order, one more than can be brushed

    void awake() override;
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

// Step 1: an item dropped into the bin's opening stays in it, carried along with the bin.
class GaRDENDUSTbIN : public BinStation<GaRDENDUSTbIN, Gardenscript> {
public:
    static constexpr BinRow row{.guard = {"BinHead", kBinItemTag}, .fallIn = kRoomFallIn, .toolSound = false,
                                .steps = 13, .reset = CounterReset::AtHandOver};

protected:
    void beforeFallIn(eng::GameObject& item, Gardenscript&) override;
    void complete(Gardenscript& g) override;
};

// Step 3: the brush wipes a spot of its own tag; a wiped spot is only hidden.
class BrushDirt : public RubStation<BrushDirt, Gardenscript> {
public:
    static constexpr RubRow<Gardenscript> row{
        .guard = kTagMatch, .family = Rub::Out, .rate = -0.3f, .threshold = 0.1f, .loop = -1,
        .retire = Retire::HideOnly, .toolSound = false, .targets = {"Dirt", &Gardenscript::Dirt},
        .steps = -1, .reset = CounterReset::Never};

protected:
    void complete(Gardenscript&) override {}  // the brush step has no end of its own
};

// Step 2: the net catches a bee of its own tag.
class NetWork : public eng::Component {
public:
    eng::GameObject* NetAnim = nullptr;  // carries the catching animation and GardenNetHandle

    void onTriggerEnter(eng::BoxCollider2D& other) override;
};

// The catching animation's events, on the animated object itself.
class GardenNetHandle : public eng::Component {
public:
    void Stopper();      // end of the first catch: the net comes back, Bees[1] can be caught
    void Stopper2();     // end of the second: the same for Bees[2]
    void StopperlAST();  // end of the third: the brush comes out, the animation goes

private:
    void netBackAndNextBee(int bee);
    void stopAnimation();
};

void registerGardenTypes(eng::TypeRegistry& types);

}  // namespace game
