// The living room's stations: what each row does beyond its family (see living_stations.h).
#include "game/rooms/living/living_stations.h"

#include "engine/fx/animator.h"
#include "engine/fx/particles.h"
#include "engine/render/graphic.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/rooms/living/aquarium_lantern.h"
#include "game/shell/sound_manager.h"

namespace game {

namespace {
// Touches only the Button component; the object's own active state is left as it is. A null
// object, or one without a Button, is passed over, so callers need no check of their own.
void enableButtonOn(eng::GameObject* object) {
    if (!object) return;
    if (auto* button = object->getComponent<eng::Button>()) button->setEnabled(true);
}
}  // namespace

// The first web's collider and hint come on at once, while the bin is still leaving. WebBrush
// waits for the hand-over, so for a moment the web is open with no brush to work it. The later
// tool stations open their next target inside the hand-over instead.
void LivingRoomDustbin::complete(Living& l) {
    enableCollider(at(l.SpiderWeb, 0, "SpiderWeb"));
    show(at(l.WebIndications, 0, "WebIndications"));
    exitWorld(l.Dustbin, {-470, -5, 0}, 0.5f, 1, [](Living& l) {
        deactivate(l.Dustbin);
        activate(l.WebBrush);
        play(l.CleanParticles);
    });
}

void LivingRoomWeb::complete(Living& l) {
    exitWorld(l.WebBrush, {-500, -5, 0}, 0.5f, 1, [this](Living& l) {
        deactivate(l.WebBrush);
        activate(l.GreenTowel);
        // Opened in the same step that brings the towel, so the film cannot take a touch before
        // its tool is there.
        enableCollider(at(l.GreenLayer, 0, "GreenLayer"));
        play(l.CleanParticles);
        show(at(l.GreenTowelIndications, 0, "GreenTowelIndications"));
    });
}

void GreenLayerRemoval::complete(Living& l) {
    exitWorld(l.GreenTowel, {-500, -5, 0}, 0.5f, 1, [this](Living& l) {
        deactivate(l.GreenTowel);
        activate(l.SprayBottel);
        enableCollider(at(l.Dusting, 0, "Dusting"));
        play(l.CleanParticles);
        show(at(l.SprayIndications, 0, "SprayIndications"));
    });
}

void LivingroomBubble::targetDone(eng::GameObject&, Living& l) {
    // Indices 0 to 6 are seven hints, one more than the row's six steps, so the entry past the
    // last spot is swept as well.
    for (int k = 0; k <= 6; ++k) hide(at(l.SprayIndications, k, "SprayIndications"));
}

void LivingroomBubble::complete(Living& l) {
    // The sweep in targetDone() comes before the next hint shows, so entry 6 is cleared once more
    // here, after the sixth spot.
    hide(at(l.SprayIndications, 6, "SprayIndications"));
    play(l.CleanParticles);
    exitWorld(l.SprayBottel, {-500, 400, 0}, 1, 0, [this](Living& l) {
        deactivate(l.SprayBottel);
        // The foam and wipe rows share both Dusting and SprayIndications. The wiping pass walks
        // the same spots a second time, so collider and hint start again from entry 0.
        enableCollider(at(l.Dusting, 0, "Dusting"));
        show(at(l.SprayIndications, 0, "SprayIndications"));
        activate(l.Towel);
    });
}

void LivingroomDustremoval::complete(Living& l) {
    exitWorld(l.Towel, {-500, -5, 0}, 0.5f, 1, [this](Living& l) {
        deactivate(l.Towel);
        activate(l.Scrub);
        enableCollider(at(l.ScrubCleaner, 0, "ScrubCleaner"));
        // This sound belongs to the hand-over: it is heard when the scrub appears, not when the
        // last spot is wiped.
        sound(Sfx::Whoosh);
        play(l.CleanParticles);
        show(at(l.ScrubIndications, 0, "ScrubIndications"));
    });
}

// Called with true on overlap and with false on leaving, so repeated calls with the same value
// must stay harmless. Without an Animator the scrub still works, just unanimated.
void ScrubCleaningroom::runOwnAnimator(bool on) {
    if (auto* animator = getComponent<eng::Animator>()) animator->setEnabled(on);
}

void ScrubCleaningroom::complete(Living& l) {
    exitWorld(l.Scrub, {-500, -5, 0}, 0.5f, 1, [this](Living& l) {
        deactivate(l.Scrub);
        activate(l.Machine);
        enableCollider(at(l.MudCleaner, 0, "MudCleaner"));
        play(l.CleanParticles);
        show(at(l.MachineIndications, 0, "MachineIndications"));
    });
}

void MachineCleanerinroom::complete(Living& l) {
    // Played before the exit move is started, so it marks the end of the vacuuming and not the
    // arrival of the brush.
    sound(Sfx::MachineDone);
    exitWorld(l.Machine, {-500, -5, 0}, 5, 1, [this](Living& l) {
        deactivate(l.Machine);
        activate(l.Brush);
        enableCollider(at(l.PaintCleaner, 0, "PaintCleaner"));
        play(l.CleanParticles);
        show(at(l.PaintIndiactions, 0, "PaintIndiactions"));
    });
}

void LivingRoomPaint::complete(Living& l) {
    SoundManager::playRandomWinSound();
    exitWorld(l.Brush, {-500, -5, 0}, 0.5f, 1, [this](Living& l) {
        deactivate(l.Brush);
        // No tool follows the brush. The chain goes on through a button, so the next step waits
        // for a tap on the dirty lantern.
        enableButtonOn(l.Dirtcenterhang);
        show(at(l.LanternIndications, 0, "LanternIndications"));
        play(l.CleanParticles);
    });
}

void GlassCleaner::complete(Living& l) {
    play(l.CleanParticles);
    sound(Sfx::GlassShine);
    exitWorld(l.SmallTowel, {1307, -39, 0}, 1, 0, [this](Living& l) {
        deactivate(l.SmallTowel);
        // The dirty lantern goes and the clean one comes in the same hand-over, so the two are
        // never swapped while the towel is still on its way out.
        deactivate(l.Dirtcenterhang);
        activate(l.Lantern);
        deactivate(l.OpenLantern);
        enableButtonOn(l.AquaBtn);
        show(at(l.AquariumIndications, 0, "AquariumIndications"));
    });
}

// Each overlap event moves the layer's alpha by rate times dt. With the spray's rate of 0.4 and a
// dt of 0.02 that is 0.008 an event, so a film starting at 0 needs about 113 events to reach 0.9.
template <class Self> void GlassStation<Self>::onTriggerStay(eng::BoxCollider2D& otherCollider, float dt) {
    const GlassRow& row = Self::row;
    eng::GameObject& glass = otherCollider.gameObject();
    // Checked before anything else, so a touch on a wrong object hides no hint and starts neither
    // loop nor jet.
    if (!row.guard.passes(gameObject(), glass)) return;
    Living* room = Living::instance;
    if (!room) return warnOnce("no room controller in the scene");

    hide(at(room->AquariumIndications, row.hiddenHint, "AquariumIndications"));
    startToolLoop(row.loop);
    // The test is made at compile time: a row without a jet, such as the towel's, gets no code
    // here that would go through a null member pointer.
    if constexpr (Self::row.jet != nullptr) keepPlaying(room->*row.jet);
    eng::Graphic* layer = row.layer ? graphicOf(childNamed(&glass, row.layer)) : graphicOf(&glass);
    if (!layer) return warnOnce("target " + glass.path() + " has no faded layer");
    writeAlpha(*layer, layer->alpha() + row.rate * dt);
    float alpha = layer->alpha();
    // The sign of the rate picks the side of the threshold: the towel (-0.4) is done at 0.1 or
    // below, the spray (0.4) at 0.9 or above.
    bool reached = row.rate < 0 ? alpha <= row.threshold : alpha >= row.threshold;
    if (!reached || finished_) return;
    // Set before finish(), because onTriggerExit() reads it: an exit event caused by finish()
    // taking away the tool or the glass must not bring the old hint back.
    finished_ = true;
    finish(glass, *room);
}

template <class Self> void GlassStation<Self>::onTriggerExit(eng::BoxCollider2D&) {
    const GlassRow& row = Self::row;
    if constexpr (Self::row.jet != nullptr)
        if (Living::instance) stop(Living::instance->*row.jet);
    // Needs no room controller, so the loop is stopped even when the instance is already gone.
    stopToolLoop(row.loop);
    // Let go before the glass is done: its hint comes back, or the child would be left with
    // no hand to follow.
    if (!finished_ && Living::instance) show(at(Living::instance->AquariumIndications, row.hiddenHint, "AquariumIndications"));
}

void SprayOnglass::finish(eng::GameObject&, Living& l) {
    SoundManager::playRandomWinSound();
    play(l.CleanParticles);
    enableButtonOn(l.OpenedHead1);
    // The bottle leaves even from a finger still holding it, and stays gone when it lets go.
    if (l.GlassBottle) removeDrag(*l.GlassBottle);
    // The callback is handed no room, and the room may be gone by the end of the move, so it looks
    // the instance up again and checks it instead of keeping `l`. The towel therefore comes only
    // after the bottle has left, unlike the lid's button above.
    exitTween(l.GlassBottle, Space::World, {1100, -5, 0}, 2, 0,
              [] {
                  if (Living::instance) activate(Living::instance->glassTowel);
              },
              HandOverOn::Complete);
}

void GlassDirtRemoval::finish(eng::GameObject& glass, Living& l) {
    show(at(l.AquariumIndications, 3, "AquariumIndications"));
    deactivate(&glass);
    SoundManager::playRandomWinSound();
    play(l.CleanParticles);
    // Separate from the deactivation: if the glass is ever switched on again, its collider stays
    // off.
    disableCollider(&glass);
    if (l.glassTowel) {
        removeDrag(*l.glassTowel);  // as the bottle: gone for good, held or not
        // Where the towel goes is set by the tweens in the scene, not by a position here; the id
        // must match theirs.
        eng::AuthoredTween::restartById(*l.glassTowel, "Away");
    }
}

void registerLivingStations(eng::TypeRegistry& types) {
    registerStation<LivingRoomDustbin>(types, "LivingRoomDustbin", "Counter");
    registerStation<LivingRoomWeb>(types, "LivingRoomWeb");
    registerStation<GreenLayerRemoval>(types, "GreenLayerRemoval");
    registerStation<LivingroomBubble>(types, "LivingroomBubble");
    registerStation<LivingroomDustremoval>(types, "LivingroomDustremoval");
    registerStation<ScrubCleaningroom>(types, "ScrubCleaningroom");
    registerStation<MachineCleanerinroom>(types, "MachineCleanerinroom");
    registerStation<LivingRoomPaint>(types, "LivingRoomPaint");
    registerStation<GlassCleaner>(types, "GlassCleaner");
    // Only the spray names a layer child, so only it has something to check in the scene. For the
    // towel, whose row leaves `layer` null, checkScene() would do nothing.
    types.add<SprayOnglass>("SprayOnglass").sceneCheck([](const std::string& path, eng::CheckContext& check) {
        SprayOnglass::checkScene(path, "SprayOnglass", check);
    });
    types.add<GlassDirtRemoval>("GlassDirtRemoval");
}

}  // namespace game
