/*
 * Holds the living room's shared references and runs its decoration phase. The stations and the
 * drag variant reach the room through the static instance, which is set in awake and cleared in
 * onDestroy. In the decoration phase a category button opens one panel of choices, and a choice
 * goes through pick(), which swaps the sprite, plays particles and a sound, and then enables the
 * next category. The categories thus unlock in a fixed chain from the sofa to the background,
 * whose choice brings up the next button. At the end the type is registered with its fields, list
 * sizes and button methods.
 */
#include "game/rooms/living/living_controller.h"

#include "engine/scene/world.h"
#include "engine/fx/particles.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "game/ads/ad_calls.h"
#include "game/lists.h"
#include "game/rooms/living/living_stations.h"
#include "game/scene_ops.h"
#include "game/shell/sound_manager.h"
#include "game/shell/room_buttons.h"

namespace game {

LivingroomScript* LivingroomScript::instance = nullptr;

// The instance is set first, so anything that runs after this can find the room.
void LivingroomScript::awake() {
    instance = this;
    // A visit left mid-step must not carry its counts into this one: every station of the room
    // starts from 0, not only the bin.
    resetRoomStations<LivingroomScript>();
}

void LivingroomScript::onDestroy() {
    // If another room controller has taken the pointer in the meantime, it is left alone.
    if (instance == this) instance = nullptr;
}

// The bin's count is cleared once more here, after awake has already reset the room's stations.
void LivingroomScript::start() {
    LivingRoomDustbin::resetCounter();
    SoundManager::playSound(Sfx::RoomStart);
}

// Closes every panel before opening panel i, so two are never open together. The index counts from
// 0; with 2, panels 0 to 6 are hidden and panel 2 is shown again.
void LivingroomScript::Decoration(int i) {
    falsescrollers();
    setActive(listItem(*this, ScrollItems, i, "ScrollItems"), true);
}

void LivingroomScript::falsescrollers() {
    // The 7 must match the size registered for ScrollItems below; a panel beyond it would stay
    // open.
    for (int k = 0; k < 7; ++k) setActive(listItem(*this, ScrollItems, k, "ScrollItems"), false);
}

void LivingroomScript::Buttons() { room_buttons::toggleMenu(Vrel, ButtonParent); }

void LivingroomScript::HomeBtn() { room_buttons::leave(*this, "MainMenu"); }

void LivingroomScript::YesBtn() { room_buttons::confirmLeave(*this); }

void LivingroomScript::sound() { SoundManager::playSound(Sfx::Click); }

// The scene change is requested first; the ad request and the click follow in the same call.
void LivingroomScript::next() {
    world().loadScene("Selection");
    Show_InterstiitalAds();
    SoundManager::playSound(Sfx::Click);
}

// The room's interstitial: the pacing overlay, then an ad if one is ready.
void LivingroomScript::Show_InterstiitalAds() { requestRoomInterstitial(); }

// Shared by all seven kinds of choice. The array name is passed along so that a bad index can be
// reported against the right list.
void LivingroomScript::pick(eng::Image* picture, const std::vector<const eng::Sprite*>& sprites, int i,
                            const char* arrayName, eng::ParticleSystem* particles, PickSound sound, bool nativeSize) {
    // Without a valid sprite or picture the old look stays, but the particles and the sound still
    // play, and the caller still unlocks the next category.
    if (const eng::Sprite* const* chosen = listSlot(*this, sprites, i, arrayName); chosen && picture) {
        picture->sprite = *chosen;
        // Takes the size from the new sprite; otherwise the picture keeps its size and the sprite
        // is fitted into it.
        if (nativeSize) picture->setNativeSize();
    }
    play(particles);
    // Always plays a win sound on each tap; the other choice leaves it out while one is busy, so
    // quick tapping does not pile sounds up.
    if (sound == PickSound::Always) SoundManager::playRandomWinSound();
    else SoundManager::winSoundUnlessBusy();
}

// Only ever enables, so going back to an earlier category and choosing again does not lock later
// ones.
void LivingroomScript::enableCategory(int index) {
    if (eng::Button* button = listItem(*this, MainScroller, index, "MainScroller")) button->setEnabled(true);
}

// First link of the chain: the sofa is category 0 and unlocks 1, the tables. It is the one choice
// that resizes its picture, as its call alone passes nativeSize.
void LivingroomScript::SOfa(int i) {
    pick(SofaRefer, Sofa, i, "Sofa", CleanParticles, PickSound::UnlessBusy, /*nativeSize=*/true);
    enableCategory(1);
}

void LivingroomScript::Tables(int i) {
    pick(TableRefer, Table, i, "Table", CleanParticles, PickSound::UnlessBusy);
    enableCategory(2);
}

void LivingroomScript::Rag(int i) {
    pick(RugsRefer, Rugs, i, "Rugs", CleanParticles, PickSound::UnlessBusy);
    enableCategory(3);
}

void LivingroomScript::Rods(int i) {
    pick(RodsRefer, Rod, i, "Rod", CleanParticles, PickSound::UnlessBusy);
    enableCategory(4);
}

// The one category that asks for its sound every time, busy or not.
void LivingroomScript::Windows(int i) {
    pick(Curtainrefer, Curtains, i, "Curtains", CleanParticles, PickSound::Always);
    enableCategory(5);
}

void LivingroomScript::Lanterning(int i) {
    pick(LanternRefer, Lanterns, i, "Lanterns", CleanParticles, PickSound::UnlessBusy);
    enableCategory(6);
}

// Last link: category 6 has no successor in a list of seven, so the next button is shown instead.
// It uses the final particles, and the setting is written again on every background tried, with
// the same value.
void LivingroomScript::Bg(int i) {
    setActive(Nextbtn, true);
    pick(Bgrefer, BGS, i, "BGS", FinalParticles, PickSound::UnlessBusy);
    world().settings().setInt("Bath", 3);
}

void LivingroomScript::WebSound() { SoundManager::playSound(Sfx::WebSwish); }
void LivingroomScript::FloorSound() { SoundManager::playSound(Sfx::AirWhirr); }

void registerLivingController(eng::TypeRegistry& types) {
    using L = LivingroomScript;
    // The strings are the names used from outside the code, so their spelling has to stay as it
    // is, "SprayBottel" and "PaintIndiactions" included. A number after a list is its expected
    // size and must agree with the code that indexes it: Drag3 uses LanternIndications[3], the
    // last of 4, and the fish stations reach index 4 of their lists of 5. The sprite lists carry
    // no number, so the amount of choices is not fixed here.
    types.add<L>("LivingroomScript")
        .referencesRequired()
        .field("Dustbin", &L::Dustbin)
        .field("WebBrush", &L::WebBrush)
        .field("GreenTowel", &L::GreenTowel)
        .field("SprayBottel", &L::SprayBottel)
        .field("Towel", &L::Towel)
        .field("Scrub", &L::Scrub)
        .field("Machine", &L::Machine)
        .field("Brush", &L::Brush)
        .field("SmallTowel", &L::SmallTowel)
        .field("GlassBottle", &L::GlassBottle)
        .field("glassTowel", &L::glassTowel)
        .field("Dirtcenterhang", &L::Dirtcenterhang)
        .field("Lantern", &L::Lantern)
        .field("OpenLantern", &L::OpenLantern)
        .field("AquaBtn", &L::AquaBtn)
        .field("Aquarium", &L::Aquarium)
        .field("OpenedHead1", &L::OpenedHead1)
        .field("Bowl", &L::Bowl)
        .field("Bowl2", &L::Bowl2)
        .field("OpenHead", &L::OpenHead)
        .field("FishAnim", &L::FishAnim)
        .field("FishAnim2", &L::FishAnim2)
        .field("SpiderWeb", &L::SpiderWeb, 6)
        .field("GreenLayer", &L::GreenLayer, 3)
        .field("Dusting", &L::Dusting, 7)
        .field("ScrubCleaner", &L::ScrubCleaner, 6)
        .field("MudCleaner", &L::MudCleaner, 9)
        .field("PaintCleaner", &L::PaintCleaner, 4)
        .field("FishSmall", &L::FishSmall, 5)
        .field("FishBack", &L::FishBack, 5)
        .field("WebIndications", &L::WebIndications, 6)
        .field("GreenTowelIndications", &L::GreenTowelIndications, 3)
        .field("SprayIndications", &L::SprayIndications, 7)
        .field("ScrubIndications", &L::ScrubIndications, 6)
        .field("MachineIndications", &L::MachineIndications, 9)
        .field("PaintIndiactions", &L::PaintIndiactions, 4)
        .field("LanternIndications", &L::LanternIndications, 4)
        .field("AquariumIndications", &L::AquariumIndications, 4)
        .field("FishIndications", &L::FishIndications, 5)
        .field("MainScrollers", &L::MainScrollers)
        .field("MainScroller", &L::MainScroller, 7)
        .field("ScrollItems", &L::ScrollItems, 7)
        .field("SofaRefer", &L::SofaRefer)
        .field("TableRefer", &L::TableRefer)
        .field("RugsRefer", &L::RugsRefer)
        .field("RodsRefer", &L::RodsRefer)
        .field("Curtainrefer", &L::Curtainrefer)
        .field("LanternRefer", &L::LanternRefer)
        .field("Bgrefer", &L::Bgrefer)
        .field("Sofa", &L::Sofa)
        .field("Table", &L::Table)
        .field("Rugs", &L::Rugs)
        .field("Rod", &L::Rod)
        .field("Curtains", &L::Curtains)
        .field("Lanterns", &L::Lanterns)
        .field("BGS", &L::BGS)
        .field("Nextbtn", &L::Nextbtn)
        .field("ButtonParent", &L::ButtonParent)
        .field("Vrel", &L::Vrel)
        .field("Spray", &L::Spray)
        .field("SprayGlass", &L::SprayGlass)
        .field("CleanParticles", &L::CleanParticles)
        .field("FinalParticles", &L::FinalParticles)
        .method("Decoration", &L::Decoration)
        .method("falsescrollers", &L::falsescrollers)
        .method("SOfa", &L::SOfa)
        .method("Tables", &L::Tables)
        .method("Rag", &L::Rag)
        .method("Rods", &L::Rods)
        .method("Windows", &L::Windows)
        .method("Lanterning", &L::Lanterning)
        .method("Bg", &L::Bg)
        .method("Buttons", &L::Buttons)
        .method("HomeBtn", &L::HomeBtn)
        .method("YesBtn", &L::YesBtn)
        .method("sound", &L::sound)
        .method("next", &L::next)
        .method("Show_InterstiitalAds", &L::Show_InterstiitalAds)
        .method("WebSound", &L::WebSound)
        .method("FloorSound", &L::FloorSound);
}

}  // namespace game
