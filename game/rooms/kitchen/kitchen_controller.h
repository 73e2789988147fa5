// The kitchen's room controller. It holds every object the kitchen's stations and its drag
// component reach through `GameplayScript::instance` (tools, target and hint lists, particle
// effects, the fridge and the decoration phase), answers the kitchen's buttons and runs its six
// decoration pickers; the window pick unlocks the bedroom ("Bedroom" = 1).
//
// The kitchen has no state machine: each step is made possible by the objects and colliders
// that the previous step switched on (see kitchen_stations.h for the chain).
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Button;
class ParticleSystem;
class SpriteRenderer;
class TypeRegistry;
struct Sprite;
}  // namespace eng

namespace game {

class GameplayScript : public eng::Component {
public:
    static GameplayScript* instance;

    // Tools.
    eng::GameObject* Dustbin = nullptr;
    eng::GameObject* WebBrush = nullptr;
    eng::GameObject* SprayBottle = nullptr;
    eng::GameObject* Spunch = nullptr;
    eng::GameObject* Scrub = nullptr;
    eng::GameObject* SuckerMachine = nullptr;
    eng::GameObject* PaintBrush = nullptr;
    eng::GameObject* FridgeDustBin = nullptr;
    eng::GameObject* BottleSpray = nullptr;
    eng::GameObject* FridgeCleaner = nullptr;

    // Target lists, worked in order.
    std::vector<eng::GameObject*> SpiderWeb, Cleaner, FloorDust, FloorMud, BrokenWall, FridgeDirt;
    // Hint lists. The room brings a hint out, the scene's guide picks the one hand drawn
    // (docs/child-play.md). Indications holds the hints no station counts through:
    std::vector<eng::GameObject*> Indications, WebIndications, CleanIndications, ScrubIndications,
        MachineIndications, FridgeIndications;
    static constexpr int kBinHint = 0;        // Indications: the bin's, while rubbish is held
    static constexpr int kItemsHint = 1;      // the items to their slots, once the bin has gone
    static constexpr int kFridgeBinHint = 7;  // the fridge bin's, while old food is held (2 to 6 unused)

    // Items, slots and the fridge.
    eng::GameObject* fadework = nullptr;
    eng::GameObject* fadeitem = nullptr;
    eng::GameObject* FloorCleaning = nullptr;
    eng::Button* FridgeBtn = nullptr;
    eng::GameObject* OpenFridge = nullptr;
    eng::GameObject* FadeItems = nullptr;
    eng::GameObject* ItemBar = nullptr;
    eng::GameObject* NextBtn = nullptr;

    // Decoration phase.
    eng::GameObject* Scrollview = nullptr;
    std::vector<eng::Button*> MainScroller;
    std::vector<eng::GameObject*> ScrollItems;
    eng::GameObject* ForwardLast = nullptr;
    eng::GameObject* NextButtonLast = nullptr;
    eng::SpriteRenderer* furnitur = nullptr;
    eng::SpriteRenderer* Dinig = nullptr;
    eng::SpriteRenderer* Rug = nullptr;
    eng::SpriteRenderer* fridgeWork = nullptr;
    eng::SpriteRenderer* MachineWork = nullptr;
    eng::SpriteRenderer* Window = nullptr;
    std::vector<const eng::Sprite*> Furniture, Chairs, Rugs, Fridges, Machines, Windows;

    // Panels.
    eng::GameObject* ButtonParent = nullptr;
    bool Vrel = false;
    eng::GameObject* Settingpanel = nullptr;
    eng::GameObject* FakeLoading = nullptr;

    // Particle effects.
    eng::ParticleSystem* CleanParticles = nullptr;
    eng::ParticleSystem* WinParticles = nullptr;
    eng::ParticleSystem* spray = nullptr;
    eng::ParticleSystem* Spray = nullptr;
    eng::ParticleSystem* Decoration = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Show_InterstiitalAds();

    // Buttons.
    void Buttons();
    void Settings();
    void Cross();
    void HomeBtn();
    void SelectionBtn();
    void YesBtn();
    void NextScene();
    void ReplayBtn();
    void Openfridge();
    void FridgeClose();
    void furniture(int i);
    void NextWork();
    void falsescrollers();

    // Decoration pickers.
    void furnwork(int i);
    void ChairWork(int i);
    void RugWork(int i);
    void FridgeWork(int i);
    void Machine(int i);
    void WindowWork(int i);

    // Called from the scene data (animation events).
    void WebSound();
    void FloorSound();
    void ItemSound();
    void fridgeitems();
    void Fadeworking();

private:
    // Sets the decorated object's sprite from its array (kept, and logged, when i is past its
    // end), plays the particles and the win sound unless a one-shot is still sounding.
    void pick(eng::SpriteRenderer* target, const std::vector<const eng::Sprite*>& sprites, int i,
              const char* arrayName, eng::ParticleSystem* particles);
    void enableCategory(int index);
};

void registerKitchenController(eng::TypeRegistry& types);

}  // namespace game
