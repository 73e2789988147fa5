// The bedroom's seven stations, one row each, in the order of the bedroom's chain:
//
//   rubbish -> bin     DustBinWorking   9 items    at once: SpiderWeb[0]; hand-over: WebBrush
//   webs               WebRemoving      4 webs     hand-over: SprayBottel, SprayIndications[0]
//   foam on the spots  Bubbles          7 spots    hand-over: Towel, SprayWork[0] again
//   wipe the spots     TowelDust        7 spots    hand-over: Scrub, ScrubWork[0]
//   scrub the drops    FloorCleaner     5 drops    hand-over: CleaningMachine, MachineCleaning
//   the mud            MachineCleaner   1 patch    hand-over: PaintBrush, PaintIndications[0], Sound 11
//   paint the wall     Painting         3 patches  hand-over: the picker bar
//
// Every faded layer is a canvas image; every exit is a world move in reference pixels to a point
// left of the screen. The mud is the one target that is not retired: the machine works it until
// it is clean and leaves it there, collider and all.
#pragma once
#include "game/rooms/bedroom/bedroom_controller.h"
#include "game/stations/bin_station.h"
#include "game/stations/rub_station.h"

namespace game {

using Bedroom = BedroomScript;

class DustBinWorking : public BinStation<DustBinWorking, Bedroom> {
public:
    static DustBinWorking* instance;  // the bin that woke last; nothing reads it
    static constexpr BinRow row{.guard = {"BinHead", kBinItemTag}, .shrinkItem = true, .fallIn = kRoomFallIn,
                                .steps = 9, .reset = CounterReset::AtHandOver};

    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

protected:
    void beforeFallIn(eng::GameObject& item, Bedroom& b) override;
    void complete(Bedroom& b) override;
};

class WebRemoving : public RubStation<WebRemoving, Bedroom> {
public:
    static constexpr RubRow<Bedroom> row{.guard = {"Webbrush", "Web1"}, .family = Rub::Out, .rate = -0.3f,
                                         .threshold = 0.1f, .loop = 0,
                                         .targets = {"SpiderWeb", &Bedroom::SpiderWeb},
                                         .hints = {"Webindiaction", &Bedroom::Webindiaction},
                                         .steps = 4, .reset = CounterReset::AtHandOver,
                                         .once = Once::RemoveOwnCollider};

protected:
    void complete(Bedroom& b) override;
};

class Bubbles : public RubStation<Bubbles, Bedroom> {
public:
    static constexpr RubRow<Bedroom> row{.guard = {"Bottle", "Bubble1"}, .family = Rub::In, .rate = 0.4f,
                                         .threshold = 0.9f, .loop = 1, .layer = "Foam",
                                         .overlapEffect = &Bedroom::Spray,
                                         .targets = {"SprayWork", &Bedroom::SprayWork},
                                         .hints = {"SprayIndications", &Bedroom::SprayIndications},
                                         .steps = 7, .reset = CounterReset::AtHandOver};

protected:
    // Only the next spot's hint is out: all eight go before it shows.
    void advance(Bedroom& b) override;
    void complete(Bedroom& b) override;
};

class TowelDust : public RubStation<TowelDust, Bedroom> {
public:
    static constexpr RubRow<Bedroom> row{.guard = {"Towel", "Bubble1"}, .family = Rub::Out, .rate = -0.4f,
                                         .threshold = 0.1f, .loop = 2,
                                         .secondLayer = {.child = "Foam", .rate = -0.4f},
                                         .dirtierTool = 0.2f,
                                         .targets = {"SprayWork", &Bedroom::SprayWork},
                                         .hints = {"SprayIndications", &Bedroom::SprayIndications},
                                         .steps = 7, .reset = CounterReset::AtStartAndHandOver};

protected:
    void targetDone(eng::GameObject& target, Bedroom& b) override;
    void complete(Bedroom& b) override;
};

class FloorCleaner : public RubStation<FloorCleaner, Bedroom> {
public:
    static constexpr RubRow<Bedroom> row{.guard = {"Scrub", "WaterDrop1"}, .family = Rub::Out, .rate = -0.3f,
                                         .threshold = 0, .loop = 3,
                                         .targets = {"ScrubWork", &Bedroom::ScrubWork},
                                         .hints = {"ScrubIndications", &Bedroom::ScrubIndications},
                                         .steps = 5, .reset = CounterReset::AtStartAndHandOver};

protected:
    // The scrub's animation plays while it scrubs a drop.
    void whileOverlapping(Bedroom& b) override;
    void leaving() override;
    void complete(Bedroom& b) override;
};

class MachineCleaner : public RubStation<MachineCleaner, Bedroom> {
public:
    static constexpr RubRow<Bedroom> row{.guard = {"Collider", "Mud1"}, .family = Rub::Out, .rate = -0.3f,
                                         .threshold = 0, .loop = 4, .retire = Retire::Keep,
                                         .steps = 1, .reset = CounterReset::Never, .once = Once::StartedFlag};

protected:
    void complete(Bedroom& b) override;
};

class Painting : public RubStation<Painting, Bedroom> {
public:
    static constexpr RubRow<Bedroom> row{.guard = {"PaintBrush", "Paint1"}, .family = Rub::Out, .rate = -0.3f,
                                         .threshold = 0.1f, .loop = 5,
                                         .targets = {"PaintWork", &Bedroom::PaintWork},
                                         .hints = {"PaintIndications", &Bedroom::PaintIndications},
                                         .steps = 3, .reset = CounterReset::AtStartAndHandOver};

protected:
    void complete(Bedroom& b) override;
};

void registerBedroomStations(eng::TypeRegistry& types);

}  // namespace game
