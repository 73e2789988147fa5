// The kitchen's stations: what each row does beyond its family (see kitchen_stations.h).
#include "game/rooms/kitchen/kitchen_stations.h"

#include "engine/ui/canvas.h"
#include "game/shell/sound_manager.h"

namespace game {

// The bin waits 2 s, then takes 1 s to slide off to the left, so the web brush appears about 3 s
// after the last item. Swapping the two inside the hand-over keeps the brush from showing while
// the bin is still on screen.
void DustBinWork::complete(Kitchen& k) {
    exitLocal(k.Dustbin, {-13.7f, -2.31f, 0}, 1, 2, [](Kitchen& k) {
        deactivate(k.Dustbin);
        activate(k.WebBrush);
        play(k.Decoration);
    });
}

// Entry 5 lies past the hints of the five webs (0 to 4). It is hidden here because
// FadeWork::complete shows the same entry again much later, as the hint that goes with the fridge
// button.
void WebRemoval::complete(Kitchen& k) {
    hide(at(k.WebIndications, 5, "WebIndications"));
    play(k.Decoration);
    exitLocal(k.WebBrush, {-16, 0.71f, 0}, 0.5f, 1, [this](Kitchen& k) {
        deactivate(k.WebBrush);
        // Spot 0 and its hint open together with the bottle; BuubleSpray works through the same
        // Cleaner list from there.
        enableCollider(at(k.Cleaner, 0, "Cleaner"));
        show(at(k.CleanIndications, 0, "CleanIndications"));
        activate(k.SprayBottle);
    });
}

// The sponge comes out in the same call, with no hand-over to wait for. DustRemoval rubs the same
// Cleaner list as this station, so spot 0 and its hint have to be opened a second time.
void BuubleSpray::complete(Kitchen& k) {
    play(k.Decoration);
    exitLocal(k.SprayBottle, {-16, 1, 0}, 0.5f, 1);
    deactivate(k.SprayBottle);
    activate(k.Spunch);
    enableCollider(at(k.Cleaner, 0, "Cleaner"));
    show(at(k.CleanIndications, 0, "CleanIndications"));
}

// The scrub, the first floor spot and its hint appear together once the sponge is gone, 1 s of
// waiting plus half a second of moving.
void DustRemoval::complete(Kitchen& k) {
    play(k.Decoration);
    exitLocal(k.Spunch, {-16, 1, 0}, 0.5f, 1, [this](Kitchen& k) {
        deactivate(k.Spunch);
        activate(k.Scrub);
        enableCollider(at(k.FloorDust, 0, "FloorDust"));
        show(at(k.ScrubIndications, 0, "ScrubIndications"));
    });
}

// The mud and its hint open at once, but the machine comes only when the scrub has left, about 2 s
// later (1 s wait, 1 s move).
void WaterRemoval::complete(Kitchen& k) {
    deactivate(k.FloorCleaning);
    hide(at(k.ScrubIndications, 7, "ScrubIndications"));
    play(k.Decoration);
    exitLocal(k.Scrub, {-16, 1, 0}, 1, 1, [](Kitchen& k) {
        deactivate(k.Scrub);
        activate(k.SuckerMachine);
    });
    enableCollider(at(k.FloorMud, 0, "FloorMud"));
    show(at(k.MachineIndications, 0, "MachineIndications"));
}

// The machine takes 5 s to leave after a 1 s wait, so the paint brush follows the open wall patch
// by about 6 s. MachineIndications serves two stations: entries 0 to 3 belong to the four pieces
// of garbage, 4 and 5 to the two wall patches.
void DustRemovalFromFloor::complete(Kitchen& k) {
    play(k.Decoration);
    sound(Sfx::MachineDone);
    exitLocal(k.SuckerMachine, {-16, 1, 0}, 5, 1, [](Kitchen& k) {
        deactivate(k.SuckerMachine);
        activate(k.PaintBrush);
    });
    enableCollider(at(k.BrokenWall, 0, "BrokenWall"));
    show(at(k.MachineIndications, 4, "MachineIndications"));
}

// The indices are fixed because the hint list is shared with the vacuum step: patch 1 has hint 4 +
// 1 = 5, while an index equal to the count would land on a garbage hint.
void PaintWork::advance(Kitchen& k) {
    enableCollider(at(k.BrokenWall, 1, "BrokenWall"));
    show(at(k.MachineIndications, 5, "MachineIndications"));
}

// The items and their slots are usable straight away, while the brush still needs about 5 s to
// leave.
void PaintWork::complete(Kitchen& k) {
    play(k.Decoration);
    exitLocal(k.PaintBrush, {-16, 1, 0}, 4, 1, [](Kitchen& k) { deactivate(k.PaintBrush); });
    activate(k.fadeitem);
    activate(k.fadework);
}

// The move is in world coordinates and starts without delay. The fridge button is enabled only at
// its end, 2 s later, together with the hint that WebRemoval::complete had hidden.
void FadeWork::complete(Kitchen& k) {
    exitWorld(k.fadeitem, {13, -0.56f, 0}, 2, 0, [this](Kitchen& k) {
        if (k.FridgeBtn) k.FridgeBtn->setEnabled(true);
        show(at(k.WebIndications, 5, "WebIndications"));
        sound(Sfx::ItemsDone);
    });
}

// An item taken by the bin gets no release, so drag::releaseExtras never hides the hint that the
// press brought out.
void FridgeDustbin::beforeFallIn(eng::GameObject&, Kitchen& k) { hide(at(k.Indications, Kitchen::kFridgeBinHint, "Indications")); }

// Runs after the fall and gives every item the same final place, in the coordinates of its parent.
void FridgeDustbin::afterFallIn(eng::GameObject& item, Kitchen&) {
    item.setLocalPosition({-2.48f, -0.35f, 10.49418f});
}

void FridgeDustbin::complete(Kitchen& k) {
    play(k.Decoration);
    exitLocal(k.FridgeDustBin, {-16, 1, 0}, 1, 2, [this](Kitchen& k) {
        deactivate(k.FridgeDustBin);
        activate(k.BottleSpray);
        enableCollider(at(k.FridgeDirt, 0, "FridgeDirt"));
        show(at(k.FridgeIndications, 0, "FridgeIndications"));
    });
}

// The index is the live counter, so which hint goes depends on whether the family calls this
// before or after it raises the count. Keep that order in mind when changing either side.
void FridgeBubble::targetDone(eng::GameObject&, Kitchen& k) {
    hide(at(k.FridgeIndications, counter, "FridgeIndications"));
}

// The six foam spots are entries 0 to 5, but FridgeDirt goes on for the ten wiping steps. Entry 6
// and its hint are therefore closed here, and wiping starts again from entry 0 in the hand-over.
void FridgeBubble::complete(Kitchen& k) {
    hide(at(k.FridgeIndications, 6, "FridgeIndications"));
    disableCollider(at(k.FridgeDirt, 6, "FridgeDirt"));
    play(k.CleanParticles);
    exitLocal(k.BottleSpray, {-16, 1, 0}, 1, 1, [this](Kitchen& k) {
        deactivate(k.BottleSpray);
        enableCollider(at(k.FridgeDirt, 0, "FridgeDirt"));
        show(at(k.FridgeIndications, 0, "FridgeIndications"));
    });
    // The cleaner is out at once, about 2 s before the hand-over opens the first spot for it.
    activate(k.FridgeCleaner);
}

void FridgeDustRemoval::complete(Kitchen& k) {
    play(k.CleanParticles);
    exitLocal(k.FridgeCleaner, {-16, 1, 0}, 1, 1, [](Kitchen& k) {
        deactivate(k.FridgeCleaner);
        activate(k.FadeItems);
        activate(k.ItemBar);
    });
}

// The bar leaves to the right, unlike the tools, and without a delay; the next button shows when
// it is gone, 1 s later.
void FridgeFadeWork::complete(Kitchen& k) {
    play(k.CleanParticles);
    exitLocal(k.ItemBar, {16, 1, 0}, 1, 0, [](Kitchen& k) {
        deactivate(k.ItemBar);
        activate(k.NextBtn);
    });
}

// Each string is the name by which the registry knows the type. They repeat the class names letter
// for letter, odd spellings included, so renaming a class does not by itself rename its entry.
void registerKitchenStations(eng::TypeRegistry& types) {
    registerStation<DustBinWork>(types, "DustBinWork");
    registerStation<WebRemoval>(types, "WebRemoval");
    registerStation<BuubleSpray>(types, "BuubleSpray");
    registerStation<DustRemoval>(types, "DustRemoval");
    registerStation<WaterRemoval>(types, "WaterRemoval");
    registerStation<DustRemovalFromFloor>(types, "DustRemovalFromFloor");
    registerStation<PaintWork>(types, "PaintWork");
    registerStation<FadeWork>(types, "FadeWork");
    registerStation<FridgeDustbin>(types, "FridgeDustbin");
    registerStation<FridgeBubble>(types, "FridgeBubble");
    registerStation<FridgeDustRemoval>(types, "FridgeDustRemoval");
    registerStation<FridgeFadeWork>(types, "FridgeFadeWork");
}

}  // namespace game
