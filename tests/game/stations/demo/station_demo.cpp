// The demonstration chain's controller and its four stations, each written as a room writes its
// table rows. See station_demo.h.
#include "tests/game/stations/demo/station_demo.h"

#include "engine/fx/particles.h"
#include "engine/core/registry.h"

namespace game {

// Holds the controller that woke last; null before the first one wakes and after that one is
// destroyed.
StationDemoController* StationDemoController::instance = nullptr;

void StationDemoController::awake() {
    instance = this;
    // The counters are static and outlive a visit, so without this a second visit would begin with
    // the count the first one left behind.
    resetStationCounters<DemoBin, DemoWebRemoval, DemoFoamSpray, DemoPlacing>();
}

void StationDemoController::onDestroy() {
    // A newer controller may have taken the pointer by now, and its entry must survive the end of
    // the old one.
    if (instance == this) instance = nullptr;
}

void DemoBin::complete(StationDemoController& demo) {
    play(demo.Sparkle);
    exitWorld(demo.Bin, {-12, -3, 0}, 0.5f, 0.5f, [this](StationDemoController& d) {
        deactivate(d.Bin);
        activate(d.Brush);
        // The rub station switches on each later web as it retires the one before, so only the
        // first has to be switched on by hand.
        enableCollider(at(d.Webs, 0, "Webs"));
        show(at(d.WebHints, 0, "WebHints"));
    });
}

void DemoWebRemoval::complete(StationDemoController& demo) {
    // The lists advance before the completion runs, so the second web has already brought up hint
    // 2 although the step ends here.
    hide(hint(2));
    play(demo.Sparkle);
    exitLocal(demo.Brush, {12, 3, 0}, 0.5f, 0.5f, [this](StationDemoController& d) {
        deactivate(d.Brush);
        activate(d.Spray);
        enableCollider(at(d.Spots, 0, "Spots"));
        show(at(d.SpotHints, 0, "SpotHints"));
    });
}

void DemoFoamSpray::complete(StationDemoController& demo) {
    hide(hint(2));
    // The second spot has just switched on the third, which the leaving spray could otherwise
    // still foam.
    disableCollider(target(2));
    play(demo.Sparkle);
    // The items come at once, while the spray is still on its way out.
    activate(demo.Items);
    // The items are already in play, so this hand-over has only the spray to put away.
    exitLocal(demo.Spray, {12, 3, 0}, 0.5f, 0.5f, [](StationDemoController& d) { deactivate(d.Spray); });
}

void DemoPlacing::complete(StationDemoController& demo) {
    play(demo.Sparkle);
    // The holder stays active at its end point; only Done waits for the hand-over.
    exitWorld(demo.Items, {0, -12, 0}, 1, 0, [](StationDemoController& d) { activate(d.Done); });
}

void registerStationDemo(eng::TypeRegistry& types) {
    types.add<StationDemoController>("StationDemoController")
        .field("Bin", &StationDemoController::Bin)
        .field("Brush", &StationDemoController::Brush)
        .field("Spray", &StationDemoController::Spray)
        .field("Items", &StationDemoController::Items)
        .field("Done", &StationDemoController::Done)
        .field("Webs", &StationDemoController::Webs, 3)
        .field("WebHints", &StationDemoController::WebHints, 3)
        .field("Spots", &StationDemoController::Spots, 3)
        .field("SpotHints", &StationDemoController::SpotHints, 3)
        .field("Sparkle", &StationDemoController::Sparkle);
    registerStation<DemoBin>(types, "DemoBin");
    registerStation<DemoWebRemoval>(types, "DemoWebRemoval");
    registerStation<DemoFoamSpray>(types, "DemoFoamSpray");
    registerStation<DemoPlacing>(types, "DemoPlacing");
}

}  // namespace game
