// The washroom's room controller. It holds every object the washroom's stations and its toilet
// close-up reach through `WashrromScript::instance` (tools, target and hint lists, the mirror
// and toilet close-ups, particle effects), answers the room's buttons and runs its three
// decoration pickers; the mat pick unlocks the garage ("Garage" = 4).
//
// Like the kitchen it has no state machine: each step is made possible by the objects and
// colliders that the previous step switched on (see washroom_stations.h for the chain and
// washroom_toilet.h for the close-up). The room is laid out on the canvas in reference pixels.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Button;
class Image;
class ParticleSystem;
class TypeRegistry;
struct Sprite;
}  // namespace eng

namespace game {

class WashrromScript : public eng::Component {
public:
    static WashrromScript* instance;

    // Tools and objects of the cleaning steps.
    eng::GameObject* DustBin = nullptr;
    eng::GameObject* WebBrush = nullptr;
    eng::GameObject* SprayBottle = nullptr;
    eng::GameObject* Towel = nullptr;
    eng::GameObject* BrushPaint = nullptr;
    eng::GameObject* Broom = nullptr;
    eng::GameObject* Scrub = nullptr;
    eng::GameObject* CleaningMachine = nullptr;
    eng::GameObject* Mirror = nullptr;        // the mirror close-up with the glass piece
    eng::GameObject* BrokenMirror = nullptr;  // a button that opens it
    // The toilet close-up.
    eng::GameObject* SprayBottle2 = nullptr;
    eng::GameObject* Towel2 = nullptr;
    eng::GameObject* Harpic = nullptr;
    eng::GameObject* Dirt = nullptr;
    eng::GameObject* FlushButton = nullptr;
    eng::GameObject* Soap = nullptr;
    eng::GameObject* Flowers = nullptr;
    eng::GameObject* Comod = nullptr;
    eng::GameObject* ComodBtn = nullptr;
    eng::GameObject* DirtComod = nullptr;

    // Decoration phase and buttons.
    eng::Image* MirrorRefer = nullptr;
    eng::Image* BasinRefer = nullptr;
    eng::Image* RugRefer = nullptr;
    eng::GameObject* MainScroll = nullptr;
    eng::GameObject* Mirror2 = nullptr;
    eng::GameObject* NextButton = nullptr;
    eng::GameObject* LoadingObj = nullptr;
    eng::GameObject* ButtonParent = nullptr;

    // Target lists, worked in order.
    std::vector<eng::GameObject*> SpiderWeb, SprayWork, SprayWork2, Paints, Brooms, ScrubWork, MachineWork;
    // The picker bar: item scrollers and category buttons, by category (basin, mirror, mat).
    std::vector<eng::GameObject*> ScrollItems;
    std::vector<eng::Button*> MainScrollerItems;
    // Hint lists.
    std::vector<eng::GameObject*> WebIndiactions, CleanIndications, BrushIndications, BroomIndications,
        ScrubIndiactions, MachineIndiactions, HandIndications, ComodIndications;

    // Sprites of the decoration phase, by the item's place in its scroller.
    std::vector<const eng::Sprite*> Basins, Glasses, Mats;

    // Particle effects.
    eng::ParticleSystem* spray = nullptr;
    eng::ParticleSystem* spray2 = nullptr;
    eng::ParticleSystem* CleanParticles = nullptr;
    eng::ParticleSystem* FinalParticles = nullptr;
    eng::ParticleSystem* LastParticles = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Show_InterstiitalAds();
    void WebSound();
    void FloorSound();

    // Buttons.
    void YesBtn();
    void NextScene();
    void HomeBtn();
    void ReplayBtn();
    void falsescrollers();
    void Decoration(int i);

    // Decoration pickers.
    void Basin(int i);
    void Mirrors(int i);
    void Rugs(int i);

private:
    // Sets the picture from its array at its native size; false (logged, picture kept) when
    // the array has no entry i.
    bool showSprite(eng::Image* picture, const std::vector<const eng::Sprite*>& sprites, int i, const char* arrayName);
    void enableCategory(int index);
};

void registerWashroomController(eng::TypeRegistry& types);

}  // namespace game
