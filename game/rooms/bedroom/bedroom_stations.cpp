// The bedroom's stations: what each row does beyond its family (see bedroom_stations.h).
#include "game/rooms/bedroom/bedroom_stations.h"

#include "engine/fx/animator.h"
#include "game/shell/sound_manager.h"

namespace game {

// Supplies the bedroom steps that differ from station to station, chiefly what happens once a
// station's last target is done. Each complete() sends the finished tool off with exitWorld and
// passes a callback that hides that tool and brings out what comes next. Control therefore passes
// along the chain through the shared Bedroom object, not by calls between stations.
DustBinWorking* DustBinWorking::instance = nullptr;

namespace {
void runAnimator(eng::GameObject* tool, bool on) {
    if (!tool) return;
    if (auto* animator = tool->getComponent<eng::Animator>()) animator->setEnabled(on);
}
// Seven spots use hints 0 to 6; the eighth entry, index 7, is what hint(counter) asks for once the
// count is 7.
constexpr int kSprayHints = 8;
}  // namespace

// Undoes Drag2::pressExtras, which shows this hint on a press, so it comes back with the next item
// picked up.
void DustBinWorking::beforeFallIn(eng::GameObject&, Bedroom& b) { hide(b.DustIndication); }

void DustBinWorking::complete(Bedroom& b) {
    exitWorld(b.DustBin, {-470, -5, 0}, 0.5f, 0.5f, [](Bedroom& b) {
        deactivate(b.DustBin);
        activate(b.WebBrush);
        play(b.CleanParticles);
    });
    // The first web is ready while the bin is still leaving.
    enableCollider(at(b.SpiderWeb, 0, "SpiderWeb"));
    show(at(b.Webindiaction, 0, "Webindiaction"));
}

void WebRemoving::complete(Bedroom& b) {
    play(b.CleanParticles);
    exitWorld(b.WebBrush, {-500, -5, 0}, 0.5f, 1, [this](Bedroom& b) {
        deactivate(b.WebBrush);
        activate(b.SprayBottel);
        show(at(b.SprayIndications, 0, "SprayIndications"));
    });
}

void Bubbles::advance(Bedroom& b) {
    enableCollider(target(counter));
    // The hiding has to come before the show, since the loop also covers the hint about to appear:
    // with counter at 3, hints 0 to 7 go and hint 3 returns.
    for (int i = 0; i < kSprayHints; ++i) hide(at(b.SprayIndications, i, "SprayIndications"));
    show(hint(counter));
}

void Bubbles::complete(Bedroom& b) {
    hide(hint(7));
    play(b.CleanParticles);
    exitWorld(
        b.SprayBottel, {-470, 43, 0}, 2, 1,
        [this](Bedroom& b) {
            deactivate(b.SprayBottel);
            activate(b.Towel);
            // TowelDust works the same two lists as this station, so both start over at entry 0.
            show(at(b.SprayIndications, 0, "SprayIndications"));
            // The towel starts on the first foamed spot.
            enableCollider(at(b.SprayWork, 0, "SprayWork"));
        },
        HandOverOn::StepComplete);
}

void TowelDust::targetDone(eng::GameObject&, Bedroom& b) { play(b.CleanParticles); }

void TowelDust::complete(Bedroom& b) {
    exitWorld(b.Towel, {-430, 40, 0}, 1, 1, [this](Bedroom& b) {
        deactivate(b.Towel);
        activate(b.Scrub);
        enableCollider(at(b.ScrubWork, 0, "ScrubWork"));
        show(at(b.ScrubIndications, 0, "ScrubIndications"));
    });
}

void FloorCleaner::whileOverlapping(Bedroom& b) { runAnimator(b.Scrub, true); }

void FloorCleaner::leaving() {
    // No room is passed in here, so the scrub is reached through the instance pointer, which has
    // to be tested first.
    if (Bedroom::instance) runAnimator(Bedroom::instance->Scrub, false);
}

void FloorCleaner::complete(Bedroom& b) {
    exitWorld(
        b.Scrub, {-440, 40, 0}, 1, 1,
        [](Bedroom& b) {
            deactivate(b.Scrub);
            activate(b.CleaningMachine);
            activate(b.MachineCleaning);
            play(b.CleanParticles);
        },
        HandOverOn::StepComplete);
}

void MachineCleaner::complete(Bedroom& b) {
    // The row names no hint list, so what FloorCleaner's hand-over showed beside the machine is
    // hidden by hand.
    hide(b.MachineCleaning);
    exitWorld(b.CleaningMachine, {-470, 50, 0}, 1.5f, 0, [this](Bedroom& b) {
        deactivate(b.CleaningMachine);
        sound(Sfx::MachineDone);
        play(b.CleanParticles);
        activate(b.PaintBrush);
        show(at(b.PaintIndications, 0, "PaintIndications"));
    });
}

void Painting::complete(Bedroom& b) {
    exitWorld(b.PaintBrush, {-470, 60, 0}, 1.5f, 0, [](Bedroom& b) {
        play(b.CleanParticles);
        deactivate(b.PaintBrush);
        activate(b.MainScroller);
    });
}

// The string is the name a station's count is listed under, so the differing spellings are names
// to keep; an empty one leaves the count out.
void registerBedroomStations(eng::TypeRegistry& types) {
    registerStation<DustBinWorking>(types, "DustBinWorking", "Counter");
    registerStation<WebRemoving>(types, "WebRemoving", "counter");
    registerStation<Bubbles>(types, "Bubbles", "counter");
    registerStation<TowelDust>(types, "TowelDust", "count");
    registerStation<FloorCleaner>(types, "FloorCleaner", "count");
    // One target and no counter: nothing of it is listed in the dump, but its started flag is
    // set back with the room's others when the bedroom wakes.
    registerStation<MachineCleaner>(types, "MachineCleaner", "");
    registerStation<Painting>(types, "Painting", "count");
}

}  // namespace game
