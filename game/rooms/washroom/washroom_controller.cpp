/*
 * Runs the washroom outside its cleaning steps: it publishes the room through `instance`, answers
 * the leave and replay buttons and handles the decoration picks. Decoration() shows one scroll
 * list at a time, and each picker puts the chosen sprite on its picture. The picks form a chain:
 * Basin() enables category 1, Mirrors() enables category 2, and Rugs() saves the progress and
 * shows NextButton. Scene data reaches the fields and methods by the names registered at the end.
 */
#include "game/rooms/washroom/washroom_controller.h"

#include "engine/core/registry.h"
#include "engine/fx/particles.h"
#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/ads/ad_calls.h"
#include "game/lists.h"
#include "game/rooms/washroom/washroom_stations.h"
#include "game/rooms/washroom/washroom_toilet.h"
#include "game/scene_ops.h"
#include "game/shell/scene_flow.h"
#include "game/shell/sound_manager.h"
#include "game/shell/room_buttons.h"

namespace game {

WashrromScript* WashrromScript::instance = nullptr;

void WashrromScript::awake() {
    // Set in awake(), so that code running from start() onwards can already find the room.
    instance = this;
    // A visit left mid-chain must not carry its counts into this one.
    resetRoomStations<WashrromScript>();
}

void WashrromScript::onDestroy() {
    // If another washroom has already put itself in `instance`, as can happen around a reload, the
    // old one must not clear the new one's pointer.
    if (instance == this) instance = nullptr;
}

void WashrromScript::start() { SoundManager::playSound(Sfx::RoomStart); }

// The room's interstitial: the pacing overlay, then an ad if one is ready.
void WashrromScript::Show_InterstiitalAds() { requestRoomInterstitial(); }

void WashrromScript::WebSound() { SoundManager::playSound(Sfx::WebSwish); }
void WashrromScript::FloorSound() { SoundManager::playSound(Sfx::AirWhirr); }

void WashrromScript::YesBtn() { room_buttons::confirmLeave(*this); }

// Takes only the loading object; unlike HomeBtn() and ReplayBtn() it does not pass ButtonParent
// on.
void WashrromScript::NextScene() { showLoadingScreen(*this, LoadingObj, "Selection"); }

void WashrromScript::HomeBtn() { room_buttons::leaveThroughLoading(*this, LoadingObj, ButtonParent, "MainMenu"); }

void WashrromScript::ReplayBtn() { room_buttons::leaveThroughLoading(*this, LoadingObj, ButtonParent, "Bathroom"); }

void WashrromScript::falsescrollers() {
    for (int k : {0, 2, 1}) setActive(listItem(*this, ScrollItems, k, "ScrollItems"), false);
}

void WashrromScript::Decoration(int i) {
    // Must come first: closing the lists after opening the chosen one would hide that one as well.
    falsescrollers();
    setActive(listItem(*this, ScrollItems, i, "ScrollItems"), true);
}

// Returns true only when the sprite was replaced, which also proves that `picture` is not null;
// callers rely on this before they use the picture. A missing slot or picture leaves the old
// sprite in place. A slot that exists but holds null is still assigned.
bool WashrromScript::showSprite(eng::Image* picture, const std::vector<const eng::Sprite*>& sprites, int i,
                                const char* arrayName) {
    const eng::Sprite* const* chosen = listSlot(*this, sprites, i, arrayName);
    if (!chosen || !picture) return false;
    picture->sprite = *chosen;
    return true;
}

// Nothing in this class disables a category again, so the earlier ones stay open and a player can
// go back and change a pick.
void WashrromScript::enableCategory(int index) {
    if (eng::Button* category = listItem(*this, MainScrollerItems, index, "MainScrollerItems")) category->setEnabled(true);
}

// Only the resizing depends on the sprite. Sound, particles and the next category follow in either
// case, so a missing picture cannot block the chain.
void WashrromScript::Basin(int i) {
    if (showSprite(BasinRefer, Basins, i, "Basins")) BasinRefer->setNativeSize();
    SoundManager::winSoundUnlessBusy();
    play(FinalParticles);
    enableCategory(1);
}

void WashrromScript::Mirrors(int i) {
    setActive(Mirror2, false);
    bool shown = showSprite(MirrorRefer, Glasses, i, "Glasses");
    // The scale goes back to 1 so that the native size set below is not multiplied by a scale left
    // on the object. Both steps are skipped when no sprite was set, which leaves the old mirror as
    // it was.
    if (shown) MirrorRefer->gameObject().setLocalScale({1, 1, 1});
    SoundManager::winSoundUnlessBusy();
    if (shown) MirrorRefer->setNativeSize();
    play(FinalParticles);
    enableCategory(2);
}

// Ends the chain, so it shows NextButton where the other pickers enable a category, and plays
// LastParticles instead of FinalParticles. Picking another mat simply stores the same 4 again.
void WashrromScript::Rugs(int i) {
    // The room is finished with the first mat, whatever the picture.
    world().settings().setInt("Garage", 4);
    if (showSprite(RugRefer, Mats, i, "Mats")) RugRefer->setNativeSize();
    SoundManager::winSoundUnlessBusy();
    play(LastParticles);
    setActive(NextButton, true);
}

void registerWashroomController(eng::TypeRegistry& types) {
    using W = WashrromScript;
    // The strings are the names the scene data uses, odd spellings included, so renaming a member
    // must leave its string alone. ScrollItems and MainScrollerItems are registered with 3, which
    // fits the indices 0 to 2 used above; a fourth list would also have to be added to
    // falsescrollers(), or it would stay open.
    types.add<W>("WashrromScript")
        .referencesRequired()
        .field("DustBin", &W::DustBin)
        .field("WebBrush", &W::WebBrush)
        .field("SprayBottle", &W::SprayBottle)
        .field("Towel", &W::Towel)
        .field("BrushPaint", &W::BrushPaint)
        .field("Broom", &W::Broom)
        .field("Scrub", &W::Scrub)
        .field("CleaningMachine", &W::CleaningMachine)
        .field("Mirror", &W::Mirror)
        .field("BrokenMirror", &W::BrokenMirror)
        .field("SprayBottle2", &W::SprayBottle2)
        .field("Towel2", &W::Towel2)
        .field("Harpic", &W::Harpic)
        .field("Dirt", &W::Dirt)
        .field("FlushButton", &W::FlushButton)
        .field("Soap", &W::Soap)
        .field("Flowers", &W::Flowers)
        .field("Comod", &W::Comod)
        .field("ComodBtn", &W::ComodBtn)
        .field("DirtComod", &W::DirtComod)
        .field("MirrorRefer", &W::MirrorRefer)
        .field("BasinRefer", &W::BasinRefer)
        .field("RugRefer", &W::RugRefer)
        .field("MainScroll", &W::MainScroll)
        .field("Mirror2", &W::Mirror2)
        .field("NextButton", &W::NextButton)
        .field("LoadingObj", &W::LoadingObj)
        .field("ButtonParent", &W::ButtonParent)
        .field("SpiderWeb", &W::SpiderWeb, 5)
        .field("SprayWork", &W::SprayWork, 10)
        .field("SprayWork2", &W::SprayWork2, 5)
        .field("Paints", &W::Paints, 4)
        .field("Brooms", &W::Brooms, 3)
        .field("ScrubWork", &W::ScrubWork, 5)
        .field("MachineWork", &W::MachineWork, 3)
        .field("ScrollItems", &W::ScrollItems, 3)
        .field("MainScrollerItems", &W::MainScrollerItems, 3)
        .field("WebIndiactions", &W::WebIndiactions, 5)
        .field("CleanIndications", &W::CleanIndications, 10)
        .field("BrushIndications", &W::BrushIndications, 4)
        .field("BroomIndications", &W::BroomIndications, 3)
        .field("ScrubIndiactions", &W::ScrubIndiactions, 5)
        .field("MachineIndiactions", &W::MachineIndiactions, 3)
        .field("HandIndications", &W::HandIndications, 3)
        .field("ComodIndications", &W::ComodIndications, 5)
        .field("Basins", &W::Basins)
        .field("Glasses", &W::Glasses)
        .field("Mats", &W::Mats)
        .field("spray", &W::spray)
        .field("spray2", &W::spray2)
        .field("CleanParticles", &W::CleanParticles)
        .field("FinalParticles", &W::FinalParticles)
        .field("LastParticles", &W::LastParticles)
        .method("Show_InterstiitalAds", &W::Show_InterstiitalAds)
        .method("WebSound", &W::WebSound)
        .method("FloorSound", &W::FloorSound)
        .method("YesBtn", &W::YesBtn)
        .method("NextScene", &W::NextScene)
        .method("HomeBtn", &W::HomeBtn)
        .method("ReplayBtn", &W::ReplayBtn)
        .method("falsescrollers", &W::falsescrollers)
        .method("Decoration", &W::Decoration)
        .method("Basin", &W::Basin)
        .method("Mirrors", &W::Mirrors)
        .method("Rugs", &W::Rugs);
}

}  // namespace game
