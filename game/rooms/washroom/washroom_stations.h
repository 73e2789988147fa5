// The washroom's eight cleaning stations and the mirror repair, one row each, in the order of
// the washroom's chain:
//
//   rubbish -> bin        BinWork            10 items   at once: SpiderWeb[0]; hand-over: WebBrush
//   webs                  BathWebRemoval      4 webs    hand-over: SprayBottle, SprayWork[0]
//   foam on the spots     WashroomBubble      9 spots   hand-over: Towel, SprayWork[0] again
//   wipe the spots        TowelCleaner        9 spots   hand-over: BrushPaint, Paints[0]
//   paint the wall        PaintingWashroom    3 patches hand-over: Broom, Brooms[0]
//   sweep                 BroomWorking        2 piles   hand-over: Scrub, ScrubWork[0]
//   scrub the floor       FloorClean          4 drops   hand-over: CleaningMachine, MachineWork[0]
//   clean the mat         MatMachine          2 muds    hand-over: the broken mirror's button
//   the mirror's glass    GlassFix            1 piece   hand-over: the toilet's button
//
// Then the toilet close-up (washroom_toilet.h). Exit moves are world moves unless marked local;
// every faded layer is a canvas image.
#pragma once
#include "game/rooms/washroom/washroom_controller.h"
#include "game/stations/bin_station.h"
#include "game/stations/reveal_station.h"
#include "game/stations/rub_station.h"
#include "game/shell/sound_manager.h"

namespace game {

using Washroom = WashrromScript;

class BinWork : public BinStation<BinWork, Washroom> {
public:
    static inline BinWork* instance = nullptr;  // set when it wakes; nothing reads it
    static constexpr BinRow row{.guard = {"BinHead", kBinItemTag}, .landingSound = Sfx::Bloop, .fallIn = kRoomFallIn,
                                .steps = 10, .reset = CounterReset::AtHandOver};

    void awake() override { instance = this; }
    void onDestroy() override;

protected:
    // The item travels with the bin from now on.
    void beforeFallIn(eng::GameObject& item, Washroom&) override;
    void complete(Washroom& w) override;
};

class BathWebRemoval : public RubStation<BathWebRemoval, Washroom> {
public:
    static constexpr RubRow<Washroom> row{.guard = {"WebBrush", "Web1"}, .family = Rub::Out, .rate = -0.3f,
                                          .threshold = 0.1f, .loop = 0, .stopOneShot = true,
                                          .targets = {"SpiderWeb", &Washroom::SpiderWeb},
                                          .hints = {"WebIndiactions", &Washroom::WebIndiactions},
                                          .steps = 4, .reset = CounterReset::AtHandOver};

protected:
    void complete(Washroom& w) override;
};

class WashroomBubble : public RubStation<WashroomBubble, Washroom> {
public:
    static constexpr RubRow<Washroom> row{.guard = {"SprayBottle", "Bubble1"}, .family = Rub::In, .rate = 0.5f,
                                          .threshold = 0.9f, .loop = 1, .layer = "Foam",
                                          .overlapEffect = &Washroom::spray,
                                          .targets = {"SprayWork", &Washroom::SprayWork},
                                          .hints = {"CleanIndications", &Washroom::CleanIndications},
                                          .steps = 9, .reset = CounterReset::AtHandOver};

protected:
    // Every spray hint goes before the next one shows.
    void targetDone(eng::GameObject& target, Washroom& w) override;
    void complete(Washroom& w) override;
};

// The three stations whose counters also start again when their tool first comes out.
template <class Self> class RubFromStart : public RubStation<Self, Washroom> {
public:
    void start() override { Station<Self, Washroom>::resetCounter(); }
};

class TowelCleaner : public RubFromStart<TowelCleaner> {
public:
    static constexpr RubRow<Washroom> row{.guard = {"Towel", "Bubble1"}, .family = Rub::Out, .rate = -0.6f,
                                          .threshold = 0.1f, .loop = 2,
                                          .secondLayer = {.child = "Foam", .rate = -0.4f}, .dirtierTool = 0.2f,
                                          .targets = {"SprayWork", &Washroom::SprayWork},
                                          .hints = {"CleanIndications", &Washroom::CleanIndications},
                                          .steps = 9, .reset = CounterReset::AtHandOver};

protected:
    void complete(Washroom& w) override;
};

class PaintingWashroom : public RubStation<PaintingWashroom, Washroom> {
public:
    static constexpr RubRow<Washroom> row{.guard = {"Brush", "Paint1"}, .family = Rub::Out, .rate = -0.3f,
                                          .threshold = 0.1f, .loop = 5,
                                          .targets = {"Paints", &Washroom::Paints},
                                          .hints = {"BrushIndications", &Washroom::BrushIndications},
                                          .steps = 3, .reset = CounterReset::AtHandOver,
                                          .once = Once::RemoveOwnCollider};

protected:
    void complete(Washroom& w) override;
};

class BroomWorking : public RubStation<BroomWorking, Washroom> {
public:
    static constexpr RubRow<Washroom> row{.guard = {"Collider", "Finish"}, .family = Rub::Out, .rate = -0.3f,
                                          .threshold = 0.1f, .loop = 3,
                                          .targets = {"Brooms", &Washroom::Brooms},
                                          .hints = {"BroomIndications", &Washroom::BroomIndications},
                                          .steps = 2, .reset = CounterReset::AtHandOver,
                                          .once = Once::RemoveOwnCollider};

protected:
    void complete(Washroom& w) override;
};

class FloorClean : public RubFromStart<FloorClean> {
public:
    static constexpr RubRow<Washroom> row{.guard = {"Collide", "WaterDrop1"}, .family = Rub::Out, .rate = -0.3f,
                                          .threshold = 0, .loop = 3,
                                          .targets = {"ScrubWork", &Washroom::ScrubWork},
                                          .hints = {"ScrubIndiactions", &Washroom::ScrubIndiactions},
                                          .steps = 4, .reset = CounterReset::AtHandOver};

protected:
    // The scrub scrubs (its animator) only while it touches a drop.
    void whileOverlapping(Washroom& w) override;
    void leaving() override;
    void complete(Washroom& w) override;
};

class MatMachine : public RubFromStart<MatMachine> {
public:
    static constexpr RubRow<Washroom> row{.guard = {"MachineCollide", "Mud1"}, .family = Rub::Out, .rate = -0.3f,
                                          .threshold = 0, .loop = 4,
                                          .targets = {"MachineWork", &Washroom::MachineWork},
                                          .hints = {"MachineIndiactions", &Washroom::MachineIndiactions},
                                          .steps = 2, .reset = CounterReset::AtHandOver};

protected:
    void complete(Washroom& w) override;
};

// On the glass piece: carried into the frame that shares its tag, it lights the frame's glass
// and the close-up slides away. One piece, one frame: no counter.
class GlassFix : public RevealStation<GlassFix, Washroom> {
public:
    // The repair has no tool sound of its own: the glass fading in is the answer.
    static constexpr RevealRow row{.sitsOn = SitsOn::Item, .reveal = Reveal::FadeIn, .steps = 1,
                                   .reset = CounterReset::AtCompletion, .test = CountTest::WhenCounted,
                                   .toolSound = false};

protected:
    void complete(Washroom& w) override;
};

void registerWashroomStations(eng::TypeRegistry& types);

}  // namespace game
