/*
 * Shows a panel from which a grown-up can clear the game's progress. Open only hands the parental
 * gate a callback, and that callback is what shows Panel. StartOver then puts up the question, and
 * StartOverYes or StartOverNo answers it. The component keeps no step of its own: where the
 * grown-up is shows only in which of the three objects are active.
 */
#include "game/shell/grownups_corner.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/scene/world.h"
#include "game/shell/parental_gate.h"
#include "game/shell/sound_manager.h"
#include "game/scene_ops.h"

namespace game {

namespace {
// The progress keys the rooms write (see scene_flow.h); the selection greets a newly unlocked
// room once and remembers it under "Greeted" + key.
constexpr const char* kProgressKeys[] = {"Bedroom", "Living", "Bath", "Garage"};

}  // namespace

// Writes two zeros per room, for instance Bath and GreetedBath. A room whose key is not in
// kProgressKeys keeps its progress, so a new room needs its key added there.
void GrownUpsCorner::startHouseOver(eng::Settings& settings) {
    for (const char* key : kProgressKeys) {
        settings.setInt(key, 0);
        settings.setInt(std::string("Greeted") + key, 0);
    }
}

void GrownUpsCorner::Open() {
    SoundManager::playSound(Sfx::Click);
    if (!ParentalGate::instance) {
        world().log().line("GrownUpsCorner: no parental gate; the corner stays closed");
        return;
    }
    // The callback holds a bare this, and the gate is kept across scene loads; the gate drops it
    // once the scene name changes. Close leaves the two start-over objects as they are, so both
    // are hidden here before the panel shows.
    ParentalGate::instance->ask([this] {
        setActive(StartOverAsk, false);
        setActive(StartedOver, false);
        setActive(Panel, true);
    });
}

void GrownUpsCorner::Close() {
    setActive(Panel, false);
    SoundManager::playSound(Sfx::Click);
}

void GrownUpsCorner::StartOver() {
    // After an earlier start over its result may still be showing; it goes first, so that question
    // and result are not up together.
    setActive(StartedOver, false);
    setActive(StartOverAsk, true);
    SoundManager::playSound(Sfx::Click);
}

void GrownUpsCorner::StartOverYes() {
    startHouseOver(world().settings());
    world().log().line("grown-ups' corner: the house starts over");
    setActive(StartOverAsk, false);
    setActive(StartedOver, true);
    SoundManager::playSound(Sfx::Click);
}

void GrownUpsCorner::StartOverNo() {
    setActive(StartOverAsk, false);
    SoundManager::playSound(Sfx::Click);
}

void registerGrownUpsCorner(eng::TypeRegistry& types) {
    types.add<GrownUpsCorner>("GrownUpsCorner")
        .referencesRequired()
        .field("Panel", &GrownUpsCorner::Panel)
        .field("StartOverAsk", &GrownUpsCorner::StartOverAsk)
        .field("StartedOver", &GrownUpsCorner::StartedOver)
        .method("Open", &GrownUpsCorner::Open)
        .method("Close", &GrownUpsCorner::Close)
        .method("StartOver", &GrownUpsCorner::StartOver)
        .method("StartOverYes", &GrownUpsCorner::StartOverYes)
        .method("StartOverNo", &GrownUpsCorner::StartOverNo);
}

}  // namespace game
