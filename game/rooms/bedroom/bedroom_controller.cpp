/*
 * Answers the bedroom's buttons and runs its decoration phase. furniture() opens one category's
 * scroller, and the pickers go through pick(), which changes the picture and plays particles. The
 * first five, by way of pickAndOpen(), then enable the next category's button; the last, Bg(),
 * shows Nextbtn and records progress instead. List entries are read through the checked helpers,
 * so a wrong index is logged and the rest of the step still runs. Other bedroom code reaches the
 * room through `instance`, which is set in awake() and cleared on destruction.
 */
#include "game/rooms/bedroom/bedroom_controller.h"

#include "engine/core/registry.h"
#include "engine/fx/particles.h"
#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/ads/ad_calls.h"
#include "game/lists.h"
#include "game/rooms/bedroom/bedroom_stations.h"
#include "game/scene_ops.h"
#include "game/shell/scene_flow.h"
#include "game/shell/sound_manager.h"
#include "game/shell/room_buttons.h"

namespace game {

BedroomScript* BedroomScript::instance = nullptr;

namespace {
// Mainscroller follows the pickers' order: bed 0, drawer 1, windows 2, lamp 3, rag 4, background
// 5. The next-category numbers passed below depend on it.
constexpr int kCategories = 6;
}  // namespace

void BedroomScript::awake() {
    // The latest controller to wake takes the pointer over, even if an earlier one still exists.
    instance = this;
    // The bin, web and spray counts are reset only by their hand-overs: a visit left in the
    // middle of one of them must not carry its count into this one.
    resetRoomStations<BedroomScript>();
}

void BedroomScript::onDestroy() {
    // A controller destroyed after another has woken must not clear the pointer the newer one set.
    if (instance == this) instance = nullptr;
}

void BedroomScript::start() { SoundManager::playSound(Sfx::RoomStart); }

// The room's interstitial: the pacing overlay, then an ad if one is ready.
void BedroomScript::Show_InterstiitalAds() { requestRoomInterstitial(); }

void BedroomScript::WebSound() { SoundManager::playSound(Sfx::WebSwish); }
void BedroomScript::FloorSound() { SoundManager::playSound(Sfx::AirWhirr); }

void BedroomScript::falsescrollers() {
    // The order has no effect on the result, since all six are hidden. The indices are written
    // out, so raising kCategories alone would leave a new scroller open.
    for (int k : {0, 2, 3, 4, 5, 1}) setActive(listItem(*this, ScrollItems, k, "ScrollItems"), false);
}

void BedroomScript::furniture(int i) {
    // Closing comes first, or the scroller just opened would be hidden again. furniture(2) hides 0
    // to 5, then shows 2; furniture(6) on a list of six leaves all closed and logs the index.
    falsescrollers();
    setActive(listItem(*this, ScrollItems, i, "ScrollItems"), true);
    play(CleanParticles);
    SoundManager::playSound(Sfx::Click);
}

void BedroomScript::Buttons() { room_buttons::toggleMenu(Vrel, ButtonParent); }

void BedroomScript::NextScene() {
    setActive(LoadingObj, true);
    // Without a LoadingObj no scene name is set and nothing is logged here; the click still
    // sounds.
    if (LoadingObj) {
        if (auto* loading = LoadingObj->getComponent<LoadingScript>()) loading->LoadNextScene = "Selection";
        else world().log().line("BedroomScript on \"" + gameObject().path() + "\": LoadingObj has no LoadingScript");
    }
    SoundManager::playSound(Sfx::Click);
}

void BedroomScript::YesBtn() { room_buttons::confirmLeave(*this); }

void BedroomScript::HomeBtn() { room_buttons::leave(*this, "MainMenu"); }

void BedroomScript::ReplayBtn() { room_buttons::replay(FakeLoading, ButtonParent); }

void BedroomScript::pick(eng::Image* picture, const std::vector<const eng::Sprite*>& sprites, int i,
                         const char* arrayName, eng::ParticleSystem* particles, bool nativeSize) {
    // Past the end of its sprites a pick still does everything else (above all, the next
    // category and the progress key); the picture keeps what it showed.
    if (const eng::Sprite* const* chosen = listSlot(*this, sprites, i, arrayName); chosen && picture) {
        // `chosen` points at the list's entry, so only an index outside the list keeps the old
        // picture. The sprite goes in before the resize so that the size follows the new one.
        picture->sprite = *chosen;
        if (nativeSize) picture->setNativeSize();
    }
    play(particles);
}

void BedroomScript::pickAndOpen(eng::Image* picture, const std::vector<const eng::Sprite*>& sprites, int i,
                                const char* arrayName, int nextCategory, bool nativeSize) {
    pick(picture, sprites, i, arrayName, CleanParticles, nativeSize);
    SoundManager::winSoundUnlessBusy();
    // Runs even when the sprite index was bad: with three beds, Bed(7) keeps the old picture yet
    // still enables entry 1. Nothing here disables a button again, so earlier categories can be
    // picked anew.
    if (eng::Button* button = listItem(*this, Mainscroller, nextCategory, "Mainscroller")) button->setEnabled(true);
}

void BedroomScript::Bed(int i) { pickAndOpen(BedRefer, Beds, i, "Beds", 1, /*nativeSize=*/true); }
void BedroomScript::Drawer(int i) { pickAndOpen(DrawRefer, Drawers, i, "Drawers", 2); }
void BedroomScript::Windows(int i) { pickAndOpen(Curtainrefer, Curtains, i, "Curtains", 3); }
void BedroomScript::Lamp(int i) { pickAndOpen(LampRefer, Lamps, i, "Lamps", 4); }
void BedroomScript::Rag(int i) { pickAndOpen(RagRefer, Rags, i, "Rags", 5); }

void BedroomScript::Bg(int i) {
    pick(BGRefer, BGS, i, "BGS", FinalParticles);
    setActive(Nextbtn, true);
    SoundManager::winSoundUnlessBusy();
    // Written on each background pick, whatever the index, and before Nextbtn is used; repeated
    // picks store the same value.
    world().settings().setInt("Living", 2);
}

void registerBedroomController(eng::TypeRegistry& types) {
    using B = BedroomScript;
    // MainScroller, one object, and Mainscroller, the list of category buttons, differ only in a
    // capital letter; keep each name with its own member.
    types.add<B>("BedroomScript")
        .referencesRequired()
        .field("DustBin", &B::DustBin)
        .field("WebBrush", &B::WebBrush)
        .field("SprayBottel", &B::SprayBottel)
        .field("Towel", &B::Towel)
        .field("Scrub", &B::Scrub)
        .field("CleaningMachine", &B::CleaningMachine)
        .field("PaintBrush", &B::PaintBrush)
        .field("MainScroller", &B::MainScroller)
        .field("BedRefer", &B::BedRefer)
        .field("DrawRefer", &B::DrawRefer)
        .field("Curtainrefer", &B::Curtainrefer)
        .field("LampRefer", &B::LampRefer)
        .field("RagRefer", &B::RagRefer)
        .field("BGRefer", &B::BGRefer)
        .field("DustIndication", &B::DustIndication)
        .field("MachineCleaning", &B::MachineCleaning)
        .field("Nextbtn", &B::Nextbtn)
        .field("ButtonParent", &B::ButtonParent)
        .field("FakeLoading", &B::FakeLoading)
        .field("LoadingObj", &B::LoadingObj)
        .field("Spray", &B::Spray)
        // Each step of N targets reaches entry N of its lists.
        .field("SpiderWeb", &B::SpiderWeb, 5)
        .field("SprayWork", &B::SprayWork, 8)
        .field("ScrubWork", &B::ScrubWork, 6)
        .field("PaintWork", &B::PaintWork, 4)
        .field("ScrollItems", &B::ScrollItems, kCategories)
        .field("Webindiaction", &B::Webindiaction, 5)
        .field("SprayIndications", &B::SprayIndications, 8)
        .field("ScrubIndications", &B::ScrubIndications, 6)
        .field("PaintIndications", &B::PaintIndications, 4)
        .field("Mainscroller", &B::Mainscroller, kCategories)
        .field("Beds", &B::Beds)
        .field("Drawers", &B::Drawers)
        .field("Curtains", &B::Curtains)
        .field("Lamps", &B::Lamps)
        .field("Rags", &B::Rags)
        .field("BGS", &B::BGS)
        .field("Vrel", &B::Vrel)
        .field("CleanParticles", &B::CleanParticles)
        .field("FinalParticles", &B::FinalParticles)
        .method("Show_InterstiitalAds", &B::Show_InterstiitalAds)
        .method("WebSound", &B::WebSound)
        .method("FloorSound", &B::FloorSound)
        .method("falsescrollers", &B::falsescrollers)
        .method("furniture", &B::furniture)
        .method("Bed", &B::Bed)
        .method("Drawer", &B::Drawer)
        .method("Windows", &B::Windows)
        .method("Lamp", &B::Lamp)
        .method("Rag", &B::Rag)
        .method("Bg", &B::Bg)
        .method("Buttons", &B::Buttons)
        .method("NextScene", &B::NextScene)
        .method("YesBtn", &B::YesBtn)
        .method("HomeBtn", &B::HomeBtn)
        .method("ReplayBtn", &B::ReplayBtn);
}

}  // namespace game
