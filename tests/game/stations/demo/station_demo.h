// A small cleaning chain that shows the station families working together, for the tests only: a
// bin takes two pieces of rubbish, a brush rubs out two webs, a spray foams two spots, and two
// items are carried to their slots. Each step hands over to the next, as a room does.
//
//   bin (DemoBin) -> brush (DemoWebRemoval) -> spray (DemoFoamSpray) -> items (DemoPlacing) -> Done
//
// The controller holds the tools, the target and hint lists and the particle effect; the
// stations reach it through StationDemoController::instance.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "game/stations/bin_station.h"
#include "game/stations/reveal_station.h"
#include "game/stations/rub_station.h"

namespace eng {
class ParticleSystem;
class TypeRegistry;
}  // namespace eng

namespace game {

class StationDemoController : public eng::Component {
public:
    static StationDemoController* instance;

    eng::GameObject* Bin = nullptr;
    eng::GameObject* Brush = nullptr;
    eng::GameObject* Spray = nullptr;
    eng::GameObject* Items = nullptr;  // the carried items' holder
    eng::GameObject* Done = nullptr;   // shown when the chain is over
    std::vector<eng::GameObject*> Webs, WebHints, Spots, SpotHints;
    eng::ParticleSystem* Sparkle = nullptr;

    void awake() override;
    void onDestroy() override;
};

class DemoBin : public BinStation<DemoBin, StationDemoController> {
public:
    static constexpr BinRow row{.guard = {"Bin", kBinItemTag},
                                .landingSound = 1,
                                .shrinkItem = true,
                                .fallIn = kRoomFallIn,
                                .steps = 2,
                                .reset = CounterReset::AtHandOver};

protected:
    void complete(StationDemoController& demo) override;
};

class DemoWebRemoval : public RubStation<DemoWebRemoval, StationDemoController> {
public:
    static constexpr RubRow<StationDemoController> row{
        .guard = {"Brush", "Web"},
        .family = Rub::Out,
        .rate = -0.5f,
        .threshold = 0.1f,
        .loop = 0,
        .targets = {"Webs", &StationDemoController::Webs},
        .hints = {"WebHints", &StationDemoController::WebHints},
        .steps = 2,
        .reset = CounterReset::AtHandOver};

protected:
    void complete(StationDemoController& demo) override;
};

class DemoFoamSpray : public RubStation<DemoFoamSpray, StationDemoController> {
public:
    static constexpr RubRow<StationDemoController> row{
        .guard = {"Spray", "Spot"},
        .family = Rub::In,
        .rate = 0.5f,
        .threshold = 0.9f,
        .loop = 1,
        .layer = "Foam",
        .hideTargetChild = "Dirt",  // under the foam
        .targets = {"Spots", &StationDemoController::Spots},
        .hints = {"SpotHints", &StationDemoController::SpotHints},
        .steps = 2,
        .reset = CounterReset::AtCompletion};

protected:
    void complete(StationDemoController& demo) override;
};

class DemoPlacing : public RevealStation<DemoPlacing, StationDemoController> {
public:
    static constexpr RevealPair pairs[] = {{"Cup", "CupSlot", "wait"}, {"Plate", "PlateSlot", "wait"}};
    static constexpr RevealRow row{.pairs = pairs,
                                   .sitsOn = SitsOn::Item,
                                   .reveal = Reveal::FadeIn,
                                   .steps = 2,
                                   .reset = CounterReset::AtCompletion,
                                   .test = CountTest::EveryEvent};

protected:
    void complete(StationDemoController& demo) override;
};

void registerStationDemo(eng::TypeRegistry& types);

}  // namespace game
