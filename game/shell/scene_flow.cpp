// The splash, the loading bar, the main menu and the room selection (see scene_flow.h).
//
// Button sounds go through the scene's sound manager: Sound 0 is the click, Sound 1 greets
// the main menu. The room buttons of the selection are silent.
#include "game/shell/scene_flow.h"

#include "engine/core/files.h"
#include "engine/net/web.h"
#include "engine/scene/snapshot.h"
#include "engine/scene/world.h"
#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"
#include "game/lists.h"
#include "game/shell/sound_manager.h"
#include "game/scene_ops.h"

namespace game {

namespace {
constexpr int kMenuGreeting = Sfx::Bloop;
constexpr int kMainMenuIndex = 1;  // the scene after the splash in the scene list

}  // namespace

void showLoadingScreen(eng::Component& caller, eng::GameObject* loadingObj, const std::string& scene) {
    if (!loadingObj) {
        caller.world().log().line(caller.typeName() + ": no loading screen to open \"" + scene + "\"");
        return;
    }
    loadingObj->setActive(true);
    if (auto* bar = loadingObj->getComponent<LoadingScript>()) {
        bar->LoadNextScene = scene;
        caller.world().prepareSceneAhead(scene);  // read and checked while the bar fills
    } else
        caller.world().log().line(caller.typeName() + ": \"" + loadingObj->path() + "\" has no LoadingScript");
}

// ---- Loading (the splash) ----

void Loading::start() { startCoroutine(ChangeScene()); }

eng::Routine Loading::ChangeScene() {
    const auto& scenes = world().sceneList();
    if (kMainMenuIndex < static_cast<int>(scenes.size())) world().prepareSceneAhead(scenes[kMainMenuIndex]);
    co_await eng::WaitForSeconds(kSplashSeconds);
    world().loadScene(kMainMenuIndex);
}

// ---- LoadingScript ----

void LoadingScript::onEnable() {
    if (LoadingBar) LoadingBar->setFillAmount(0);
    // Cleared with the bar, so one loading screen can be shown and used again.
    loadRequested_ = false;
}

void LoadingScript::update() {
    if (!LoadingBar) {
        if (!reportedNoBar_) world().log().line("LoadingScript on \"" + gameObject().path() + "\" has no LoadingBar");
        reportedNoBar_ = true;
        return;
    }
    // Full in the frame the sum reaches 1; acts in the next frame.
    if (LoadingBar->fillAmount() != 1) {
        LoadingBar->setFillAmount(LoadingBar->fillAmount() + world().time().deltaTime * speed);
        return;
    }
    if (!LoadNextScene.empty()) {
        if (loadRequested_ && world().sceneFailed(LoadNextScene)) {
            // Still here after asking: the scene could not be loaded. Give the screen below back
            // to the child instead of a full bar for ever.
            world().log().line("LoadingScript: \"" + LoadNextScene + "\" could not be opened; back to \"" +
                               world().sceneName() + "\"");
            gameObject().setActive(false);
            return;
        }
        if (!loadRequested_) world().loadScene(LoadNextScene);
        loadRequested_ = true;
        return;
    }
    setActive(Active_NextObject, true);
    gameObject().setActive(false);
}

// ---- MainMenuScript ----

void MainMenuScript::start() { SoundManager::playSound(kMenuGreeting); }

void MainMenuScript::playBtn() {
    showLoadingScreen(*this, LoadingObj, NextScene_Name);
    SoundManager::playSound(Sfx::Click);
}

void MainMenuScript::SettingBtn() {
    setActive(SettingPanel, true);
    SoundManager::playSound(Sfx::Click);
}

void MainMenuScript::cross() {
    setActive(SettingPanel, false);
    SoundManager::playSound(Sfx::Click);
}

void MainMenuScript::Exit() {
    setActive(ExitPanel, true);
    SoundManager::playSound(Sfx::Click);
}

void MainMenuScript::No() {
    setActive(ExitPanel, false);
    SoundManager::playSound(Sfx::Click);
}

void MainMenuScript::Yes() {
    world().quit();
    SoundManager::playSound(Sfx::Click);
}

void MainMenuScript::buttons() {
    Check = !Check;
    setActive(Buttons, Check);
    SoundManager::playSound(Sfx::Click);
}

// ---- SelectionScript ----

void SelectionScript::start() {
    NextOn();
    Living();
    BathroomWork();
    Garageswork();
    showUnavailableRooms();
}

void SelectionScript::update() { showUnavailableRooms(); }

// A room whose scene could not be loaded looks and acts locked again, even when unlocked.
void SelectionScript::showUnavailableRooms() {
    const char* const scenes[] = {"Bedroom", "LivingRoom", "Bathroom", "Garage"};
    eng::GameObject* const overlays[] = {Bedroom, livingRoom, Bathroom, Garage};
    for (int i = 0; i < 4; ++i) {
        if (!world().sceneFailed(scenes[i])) continue;
        setActive(overlays[i], true);
        if (static_cast<std::size_t>(i) < Buttons.size() && Buttons[static_cast<std::size_t>(i)])
            Buttons[static_cast<std::size_t>(i)]->setEnabled(false);
    }
}

void SelectionScript::unlockIf(const char* key, int unlockValue, eng::GameObject* lockOverlay, int button) {
    if (world().settings().getInt(key) != unlockValue) return;
    setActive(lockOverlay, false);
    if (static_cast<std::size_t>(button) < Done.size()) setActive(Done[static_cast<std::size_t>(button)], true);
    if (eng::Button* room = listItem(*this, Buttons, button, "Buttons")) room->setEnabled(true);
}

// Each call ties together a settings key, its unlocking value, an overlay and an index into
// Buttons, where the index is the value minus one. These keys are not the scene names: "Living"
// and "Bath" unlock cards whose scenes are "LivingRoom" and "Bathroom".
void SelectionScript::NextOn() { unlockIf("Bedroom", 1, Bedroom, 0); }
void SelectionScript::Living() { unlockIf("Living", 2, livingRoom, 1); }
void SelectionScript::BathroomWork() { unlockIf("Bath", 3, Bathroom, 2); }
void SelectionScript::Garageswork() { unlockIf("Garage", 4, Garage, 3); }

void SelectionScript::openThroughLoadingBar(const std::string& scene) { showLoadingScreen(*this, LoadingObj, scene); }

// ---- RoomPicture ----

void RoomPicture::start() {
    const std::string path = eng::picturePath(world().settings().path(), Room);
    std::string bytes, error;
    if (path.empty() || !Picture || !eng::readTextFile(path, bytes)) return;
    picture_ = eng::decodePicture(bytes, 4096, error);
    if (!picture_) {
        world().log().line("RoomPicture: " + path + ": " + error + "; the card keeps its own picture");
        return;
    }
    // The file is the whole screen; the card shows it small. Held at twice the card's size (crisp
    // on a large window), it costs a fifth of the memory on a selection of finished rooms.
    picture_ = eng::shrunkToFit(std::move(picture_), static_cast<int>(Picture->size.x * 2),
                                static_cast<int>(Picture->size.y * 2));
    Picture->texture = picture_.get();
    Picture->gameObject().setActive(true);
    setActive(Star, true);
}

// These do not check progress themselves; a locked room stays shut because its button is disabled.
void SelectionScript::kitchen() { openThroughLoadingBar("Kitchen"); }
void SelectionScript::Room() { openThroughLoadingBar("Bedroom"); }
void SelectionScript::LivingRoom() { openThroughLoadingBar("LivingRoom"); }
void SelectionScript::Washroom() { openThroughLoadingBar("Bathroom"); }
void SelectionScript::GarageWork() { openThroughLoadingBar("Garage"); }

}  // namespace game
