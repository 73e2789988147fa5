/*
 * Answers the kitchen's buttons, its animation events and its decoration picks, mostly by
 * switching scene objects on and off. Opening the fridge brings out its bin, and closing it starts
 * the decoration phase by showing Scrollview. From there furniture() opens one row of variants, a
 * pick method swaps the sprite through pick() and enables the button of the next category, and the
 * window pick ends the chain by saving the progress key. Other kitchen code reaches the same
 * objects through the static instance, which is valid from awake to onDestroy.
 */
#include "game/rooms/kitchen/kitchen_controller.h"

#include "engine/scene/world.h"
#include "engine/fx/particles.h"
#include "engine/physics/collider.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/ads/ad_calls.h"
#include "game/rooms/kitchen/kitchen_stations.h"
#include "game/lists.h"
#include "game/scene_ops.h"
#include "game/shell/sound_manager.h"
#include "game/shell/room_buttons.h"

namespace game {

GameplayScript* GameplayScript::instance = nullptr;

namespace {
// A button that was not bound is skipped, so callers need no null check of their own.
void enableButton(eng::Button* button, bool on) {
    if (button) button->setEnabled(on);
}
}  // namespace

void GameplayScript::awake() {
    instance = this;
    // A visit left mid-chain must not carry its counts into this one.
    resetRoomStations<GameplayScript>();
}

void GameplayScript::onDestroy() {
    // Clears the pointer only if it is still this object's: a newer controller may already have
    // set it in its own awake, and wiping it would cut that room off.
    if (instance == this) instance = nullptr;
}

void GameplayScript::start() {
    Show_InterstiitalAds();
    SoundManager::playSound(Sfx::RoomStart);
}

// The room's interstitial request: the pacing overlay, then an ad if a network has one.
void GameplayScript::Show_InterstiitalAds() { requestRoomInterstitial(); }

void GameplayScript::Buttons() { room_buttons::toggleMenu(Vrel, ButtonParent, room_buttons::MenuClick::OnClose); }

void GameplayScript::Settings() {
    setActive(Settingpanel, true);
    SoundManager::playSound(Sfx::Click);
}

void GameplayScript::Cross() {
    setActive(Settingpanel, false);
    SoundManager::playSound(Sfx::Click);
}

void GameplayScript::HomeBtn() { room_buttons::leave(*this, "MainMenu"); }

void GameplayScript::SelectionBtn() { room_buttons::leave(*this, "Selection"); }

void GameplayScript::YesBtn() { room_buttons::confirmLeave(*this); }

// Loads the scene directly, without going through room_buttons::leave as HomeBtn and SelectionBtn
// do.
void GameplayScript::NextScene() { world().loadScene("Selection"); }

void GameplayScript::ReplayBtn() { room_buttons::replay(FakeLoading); }

// Hides the sixth web hint (index 5) and switches the fridge button off, so a second tap cannot
// run this again. FridgeClose leaves the button off too.
void GameplayScript::Openfridge() {
    setActive(OpenFridge, true);
    setActive(FridgeDustBin, true);
    setActive(listItem(*this, WebIndications, 5, "WebIndications"), false);
    enableButton(FridgeBtn, false);
    SoundManager::playSound(Sfx::Click);
}

void GameplayScript::FridgeClose() {
    setActive(OpenFridge, false);
    setActive(Scrollview, true);
    setActive(NextBtn, false);
    enableButton(FridgeBtn, false);
    SoundManager::playSound(Sfx::Click);
}

// Hides all six rows whichever one is open, so callers need not remember the last choice.
void GameplayScript::falsescrollers() {
    for (int k = 0; k < 6; ++k) setActive(listItem(*this, ScrollItems, k, "ScrollItems"), false);
}

// Opening a row shows its closer; once the window has been picked the way on stays too, so a
// child who goes back to change something never loses it.
void GameplayScript::furniture(int i) {
    // Has to run before the chosen row is shown: furniture(2) hides rows 0 to 5 and then shows row
    // 2. In the reverse order the row would vanish at once.
    falsescrollers();
    setActive(listItem(*this, ScrollItems, i, "ScrollItems"), true);
    setActive(ForwardLast, true);
    SoundManager::playSound(Sfx::Click);
}

// Closes the open row together with its closer. NextButtonLast is left alone, so it stays visible
// if the window has been picked.
void GameplayScript::NextWork() {
    falsescrollers();
    setActive(ForwardLast, false);
    SoundManager::playSound(Sfx::Click);
}

// A variant without a sprite (an index past the array) is logged and the old sprite kept; the
// rest of the pick still happens, so a short array never costs the next category or the
// progress key.
void GameplayScript::pick(eng::SpriteRenderer* target, const std::vector<const eng::Sprite*>& sprites, int i,
                          const char* arrayName, eng::ParticleSystem* particles) {
    // Points at the slot in the array, not at the sprite itself, so a null here means there is no
    // such slot and it must be tested before it is dereferenced.
    const eng::Sprite* const* chosen = listSlot(*this, sprites, i, arrayName);
    if (chosen && target) target->sprite = *chosen;
    play(particles);
    SoundManager::winSoundUnlessBusy();
}

// The picks form a chain through this index: furnwork enables 1, ChairWork 2, RugWork 3,
// FridgeWork 4 and Machine 5. Nothing here enables 0, so the first category must be usable from
// the start. Picking again in an earlier category only enables a button that is already on.
void GameplayScript::enableCategory(int index) {
    enableButton(listItem(*this, MainScroller, index, "MainScroller"), true);
}

void GameplayScript::furnwork(int i) {
    pick(furnitur, Furniture, i, "Furniture", CleanParticles);
    enableCategory(1);
}

void GameplayScript::ChairWork(int i) {
    pick(Dinig, Chairs, i, "Chairs", CleanParticles);
    // Follows pick() because the win sound gives way to a one-shot that is still sounding; a click
    // played earlier could silence it.
    SoundManager::playSound(Sfx::Click);
    enableCategory(2);
}

void GameplayScript::RugWork(int i) {
    pick(Rug, Rugs, i, "Rugs", CleanParticles);
    enableCategory(3);
}

void GameplayScript::FridgeWork(int i) {
    pick(fridgeWork, Fridges, i, "Fridges", CleanParticles);
    enableCategory(4);
}

void GameplayScript::Machine(int i) {
    pick(MachineWork, Machines, i, "Machines", CleanParticles);
    enableCategory(5);
}

// The last category, so it enables no further one and swaps the closer for the way on. If
// furniture() is called later, ForwardLast comes back and both stay visible.
void GameplayScript::WindowWork(int i) {
    pick(Window, Windows, i, "Windows", WinParticles);
    setActive(ForwardLast, false);
    setActive(NextButtonLast, true);
    // Written at every window pick, even when i is past the end of Windows, since pick() returns
    // normally in that case. Writing 1 again changes nothing.
    world().settings().setInt("Bedroom", 1);
}

void GameplayScript::WebSound() { SoundManager::playSound(Sfx::WebSwish); }
void GameplayScript::FloorSound() { SoundManager::playSound(Sfx::AirWhirr); }
void GameplayScript::ItemSound() { SoundManager::playSound(Sfx::ItemPop); }
void GameplayScript::fridgeitems() { SoundManager::playSound(Sfx::FridgeDoor); }

// Does two independent things: it sends the bin away and makes the six items touchable. The
// colliders go on at once, while the hint waits for a delay of 2 and a move of 1, so the items can
// already be used for about 3 before the hand appears. Without a Dustbin there is no tween, and so
// no hint, but the items are still enabled.
void GameplayScript::Fadeworking() {
    if (Dustbin) {
        eng::GameObject* bin = Dustbin;
        world().service<eng::Tweens>().localMove(*bin, {-13.7f, -2.31f, 0}, 1).delay(2).onComplete([this, bin] {
            bin->setActive(false);
            setActive(listItem(*this, Indications, kItemsHint, "Indications"), true);
        });
    }
    if (!fadework) return;
    for (std::size_t k = 0; k < 6; ++k) {
        // The items are found by their position under fadework, so their order and number in the
        // scene matter. A missing child is logged and skipped, and the remaining ones are still
        // enabled.
        eng::GameObject* item = fadework->child(k);
        if (!item) {
            world().log().line("fadework has no child " + std::to_string(k));
            continue;
        }
        // Covers every box collider on the item, since enabling just the first would leave an item
        // with several only partly touchable.
        for (auto* collider : item->getComponents<eng::BoxCollider2D>()) collider->setEnabled(true);
    }
}

void registerKitchenController(eng::TypeRegistry& types) {
    using G = GameplayScript;
    // The strings are the names under which fields and methods are bound, and case counts: spray
    // and Spray, or furniture and Furniture, are different entries. The list lengths have to cover
    // the indexes used above, such as 6 for WebIndications because Openfridge reads index 5, and 8
    // for Indications because kFridgeBinHint is 7. Each indexes() names the list that the int
    // argument of the method before it selects from, so it must stay directly behind that method.
    types.add<G>("GameplayScript")
        .referencesRequired()
        .field("Dustbin", &G::Dustbin)
        .field("WebBrush", &G::WebBrush)
        .field("SprayBottle", &G::SprayBottle)
        .field("Spunch", &G::Spunch)
        .field("Scrub", &G::Scrub)
        .field("SuckerMachine", &G::SuckerMachine)
        .field("PaintBrush", &G::PaintBrush)
        .field("FridgeDustBin", &G::FridgeDustBin)
        .field("BottleSpray", &G::BottleSpray)
        .field("FridgeCleaner", &G::FridgeCleaner)
        .field("SpiderWeb", &G::SpiderWeb, 6)
        .field("Cleaner", &G::Cleaner, 7)
        .field("FloorDust", &G::FloorDust, 7)
        .field("FloorMud", &G::FloorMud, 5)
        .field("BrokenWall", &G::BrokenWall, 2)
        .field("FridgeDirt", &G::FridgeDirt, 11)
        .field("Indications", &G::Indications, 8)
        .field("WebIndications", &G::WebIndications, 6)
        .field("CleanIndications", &G::CleanIndications, 7)
        .field("ScrubIndications", &G::ScrubIndications, 8)
        .field("MachineIndications", &G::MachineIndications, 6)
        .field("FridgeIndications", &G::FridgeIndications, 11)
        .field("fadework", &G::fadework)
        .field("fadeitem", &G::fadeitem)
        .field("FloorCleaning", &G::FloorCleaning)
        .field("FridgeBtn", &G::FridgeBtn)
        .field("OpenFridge", &G::OpenFridge)
        .field("FadeItems", &G::FadeItems)
        .field("ItemBar", &G::ItemBar)
        .field("NextBtn", &G::NextBtn)
        .field("Scrollview", &G::Scrollview)
        .field("MainScroller", &G::MainScroller, 6)
        .field("ScrollItems", &G::ScrollItems, 6)
        .field("ForwardLast", &G::ForwardLast)
        .field("NextButtonLast", &G::NextButtonLast)
        .field("furnitur", &G::furnitur)
        .field("Dinig", &G::Dinig)
        .field("Rug", &G::Rug)
        .field("fridgeWork", &G::fridgeWork)
        .field("MachineWork", &G::MachineWork)
        .field("Window", &G::Window)
        .field("Furniture", &G::Furniture)
        .field("Chairs", &G::Chairs)
        .field("Rugs", &G::Rugs)
        .field("Fridges", &G::Fridges)
        .field("Machines", &G::Machines)
        .field("Windows", &G::Windows)
        .field("ButtonParent", &G::ButtonParent)
        .field("Vrel", &G::Vrel)
        .field("Settingpanel", &G::Settingpanel)
        .field("FakeLoading", &G::FakeLoading)
        .field("CleanParticles", &G::CleanParticles)
        .field("WinParticles", &G::WinParticles)
        .field("spray", &G::spray)
        .field("Spray", &G::Spray)
        .field("Decoration", &G::Decoration)
        .method("Buttons", &G::Buttons)
        .method("Settings", &G::Settings)
        .method("Cross", &G::Cross)
        .method("HomeBtn", &G::HomeBtn)
        .method("SelectionBtn", &G::SelectionBtn)
        .method("YesBtn", &G::YesBtn)
        .method("NextScene", &G::NextScene)
        .method("ReplayBtn", &G::ReplayBtn)
        .method("Openfridge", &G::Openfridge)
        .method("FridgeClose", &G::FridgeClose)
        .method("furniture", &G::furniture)
        .indexes("ScrollItems")
        .method("NextWork", &G::NextWork)
        .method("falsescrollers", &G::falsescrollers)
        .method("furnwork", &G::furnwork)
        .indexes("Furniture")
        .method("ChairWork", &G::ChairWork)
        .indexes("Chairs")
        .method("RugWork", &G::RugWork)
        .indexes("Rugs")
        .method("FridgeWork", &G::FridgeWork)
        .indexes("Fridges")
        .method("Machine", &G::Machine)
        .indexes("Machines")
        .method("WindowWork", &G::WindowWork)
        .indexes("Windows")
        .method("WebSound", &G::WebSound)
        .method("FloorSound", &G::FloorSound)
        .method("ItemSound", &G::ItemSound)
        .method("fridgeitems", &G::fridgeitems)
        .method("Fadeworking", &G::Fadeworking)
        .method("Show_InterstiitalAds", &G::Show_InterstiitalAds);
}

}  // namespace game
