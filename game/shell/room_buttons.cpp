// The rooms' shared buttons (see room_buttons.h).
#include "game/shell/room_buttons.h"

#include "engine/scene/world.h"
#include "game/scene_ops.h"
#include "game/shell/scene_flow.h"
#include "game/shell/sound_manager.h"

namespace game::room_buttons {

void toggleMenu(bool& open, eng::GameObject* row, MenuClick click) {
    // Taken before the flip, so it holds the old state: with OnClose, a press that finds open true
    // hides the row and clicks, while one that finds it false shows the row silently.
    const bool closing = open;
    open = !open;
    setActive(row, open);
    if (closing || click == MenuClick::Always) SoundManager::playSound(Sfx::Click);
}

void leave(eng::Component& room, const std::string& scene) {
    room.world().loadScene(scene);
    SoundManager::playSound(Sfx::Click);
}

void leaveThroughLoading(eng::Component& room, eng::GameObject* loading, eng::GameObject* row, const std::string& scene) {
    setActive(row, false);
    // With a null loading object this only logs; the row is already hidden and the click still
    // plays.
    showLoadingScreen(room, loading, scene);
    SoundManager::playSound(Sfx::Click);
}

void confirmLeave(eng::Component& room) { room.world().loadScene("Selection"); }

void replay(eng::GameObject* fakeLoading, eng::GameObject* row) {
    // No scene name is passed here, so a LoadingScript on this object acts on the LoadNextScene it
    // already holds.
    setActive(fakeLoading, true);
    setActive(row, false);
    SoundManager::playSound(Sfx::Click);
}

}  // namespace game::room_buttons
