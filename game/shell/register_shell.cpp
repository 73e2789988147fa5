// Registers the shell's components: their fields (as scene files name them) and the methods
// that buttons bind to.
#include "engine/audio/audio.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "game/register.h"
#include "game/shell/child_play.h"
#include "game/shell/grownups_corner.h"
#include "game/shell/picker_guide.h"
#include "game/shell/scene_flow.h"
#include "game/shell/sound_manager.h"
#include "game/shell/when_all_hidden.h"

namespace game {

// Each string is the name scene data uses, and the pointer beside it is the C++ member it reaches.
// When a member is renamed, only the pointer has to follow; changing the string cuts off the
// scenes that use it. Spelling and case count, uneven as they are.
void registerShellTypes(eng::TypeRegistry& types) {
    types.add<Loading>("Loading").neededIn("Splash");  // without it the game never leaves the splash

    // The closing optional() belongs to the field just before it, Active_NextObject, so a field
    // added to this chain must not come between the two.
    types.add<LoadingScript>("LoadingScript")
        .referencesRequired()
        .field("LoadingBar", &LoadingScript::LoadingBar)
        .field("speed", &LoadingScript::speed)
        .field("LoadNextScene", &LoadingScript::LoadNextScene)
        .field("Active_NextObject", &LoadingScript::Active_NextObject)
        .optional();  // only bars that show an object instead of loading a scene

    // Buttons is a field and buttons a method, told apart only by the case of the first letter.
    types.add<MainMenuScript>("MainMenuScript")
        .referencesRequired()
        .field("SettingPanel", &MainMenuScript::SettingPanel)
        .field("ExitPanel", &MainMenuScript::ExitPanel)
        .field("Buttons", &MainMenuScript::Buttons)
        .field("Check", &MainMenuScript::Check)
        .field("LoadingObj", &MainMenuScript::LoadingObj)
        .field("NextScene_Name", &MainMenuScript::NextScene_Name)
        .method("playBtn", &MainMenuScript::playBtn)
        .method("SettingBtn", &MainMenuScript::SettingBtn)
        .method("cross", &MainMenuScript::cross)
        .method("Exit", &MainMenuScript::Exit)
        .method("No", &MainMenuScript::No)
        .method("Yes", &MainMenuScript::Yes)
        .method("buttons", &MainMenuScript::buttons);

    // livingRoom is a field and LivingRoom a method. These names are also separate from the
    // progress keys that starting over clears: the key is Living where the field is livingRoom,
    // and Bath where the field is Bathroom.
    types.add<SelectionScript>("SelectionScript")
        .referencesRequired()
        .field("Buttons", &SelectionScript::Buttons, 4)
        .field("Bedroom", &SelectionScript::Bedroom)
        .field("livingRoom", &SelectionScript::livingRoom)
        .field("Bathroom", &SelectionScript::Bathroom)
        .field("Garage", &SelectionScript::Garage)
        .field("LoadingObj", &SelectionScript::LoadingObj)
        .field("Done", &SelectionScript::Done)
        .method("kitchen", &SelectionScript::kitchen)
        .method("Room", &SelectionScript::Room)
        .method("LivingRoom", &SelectionScript::LivingRoom)
        .method("Washroom", &SelectionScript::Washroom)
        .method("GarageWork", &SelectionScript::GarageWork);

    types.add<RoomPicture>("RoomPicture")
        .field("Room", &RoomPicture::Room)
        .field("Picture", &RoomPicture::Picture)
        .field("Star", &RoomPicture::Star);

    // Sounds are picked by their position in Sound, as with Sfx::Click or a LockedCard's
    // SoundIndex, so the order of that list in the scene has to match the Sfx values.
    types.add<SoundManager>("SoundManager")
        .field("Sound", &SoundManager::Sound, 18)
        .field("WinSound", &SoundManager::WinSound, 1)
        .field("ToolSound", &SoundManager::ToolSound, 1)
        .method("PlaySoundsOne", &SoundManager::PlaySoundsOne)
        .method("PlayWinSound", &SoundManager::PlayWinSound)
        .method("PlayToolSound", &SoundManager::PlayToolSound);

    // Registered by name alone: a scene can carry it, but finds no field to set and no method to
    // bind.
    types.add<BGsoundController>("BGsoundController");

    types.add<SettingPanel>("SettingPanel")
        .referencesRequired()
        .field("OffimgMusic", &SettingPanel::OffimgMusic)
        .field("OffImgSound", &SettingPanel::OffImgSound)
        .method("musicOff", &SettingPanel::musicOff)
        .method("MusicOn", &SettingPanel::MusicOn)
        .method("VolumeOff", &SettingPanel::VolumeOff)
        .method("VolumeON", &SettingPanel::VolumeON);

    // These components list their fields and methods in functions of their own. A new field or
    // method goes there; only a new function of this kind needs a call here.
    registerChildPlayTypes(types);
    registerGrownUpsCorner(types);
    registerWhenAllHidden(types);
    registerPickerGuideTypes(types);
}

}  // namespace game
