// The living room's controller. It holds every object the living room's stations, its close-ups
// (the hanging lantern and the aquarium) and its drag component reach through
// `LivingroomScript::instance`, answers the room's buttons and runs its seven decoration
// pickers; the background pick unlocks the washroom ("Bath" = 3).
//
// There is no state machine: each step is made possible by the objects, colliders and buttons
// that the previous step switched on (living_stations.h gives the chain).
#pragma once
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

class LivingroomScript : public eng::Component {
public:
    static LivingroomScript* instance;

    // Tools, in the order they are used.
    eng::GameObject* Dustbin = nullptr;
    eng::GameObject* WebBrush = nullptr;
    eng::GameObject* GreenTowel = nullptr;
    eng::GameObject* SprayBottel = nullptr;
    eng::GameObject* Towel = nullptr;
    eng::GameObject* Scrub = nullptr;
    eng::GameObject* Machine = nullptr;
    eng::GameObject* Brush = nullptr;
    eng::GameObject* SmallTowel = nullptr;
    eng::GameObject* GlassBottle = nullptr;
    eng::GameObject* glassTowel = nullptr;

    // The lantern and the aquarium.
    eng::GameObject* Dirtcenterhang = nullptr;
    eng::GameObject* Lantern = nullptr;
    eng::GameObject* OpenLantern = nullptr;
    eng::GameObject* AquaBtn = nullptr;
    eng::GameObject* Aquarium = nullptr;
    eng::GameObject* OpenedHead1 = nullptr;
    eng::GameObject* Bowl = nullptr;
    eng::GameObject* Bowl2 = nullptr;
    eng::GameObject* OpenHead = nullptr;
    eng::GameObject* FishAnim = nullptr;
    eng::GameObject* FishAnim2 = nullptr;

    // Target lists, worked in order.
    std::vector<eng::GameObject*> SpiderWeb, GreenLayer, Dusting, ScrubCleaner, MudCleaner, PaintCleaner, FishSmall,
        FishBack;
    // Hint lists.
    std::vector<eng::GameObject*> WebIndications, GreenTowelIndications, SprayIndications, ScrubIndications,
        MachineIndications, PaintIndiactions, LanternIndications, AquariumIndications, FishIndications;

    // Decoration phase.
    eng::GameObject* MainScrollers = nullptr;
    std::vector<eng::Button*> MainScroller;
    std::vector<eng::GameObject*> ScrollItems;
    eng::Image* SofaRefer = nullptr;
    eng::Image* TableRefer = nullptr;
    eng::Image* RugsRefer = nullptr;
    eng::Image* RodsRefer = nullptr;
    eng::Image* Curtainrefer = nullptr;
    eng::Image* LanternRefer = nullptr;
    eng::Image* Bgrefer = nullptr;
    std::vector<const eng::Sprite*> Sofa, Table, Rugs, Rod, Curtains, Lanterns, BGS;
    eng::GameObject* Nextbtn = nullptr;

    // Buttons and flags.
    eng::GameObject* ButtonParent = nullptr;
    bool Vrel = false;

    // Particle effects.
    eng::ParticleSystem* Spray = nullptr;
    eng::ParticleSystem* SprayGlass = nullptr;
    eng::ParticleSystem* CleanParticles = nullptr;
    eng::ParticleSystem* FinalParticles = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Buttons.
    void Decoration(int i);
    void falsescrollers();
    void Buttons();
    void HomeBtn();
    void YesBtn();
    void sound();
    void next();
    void Show_InterstiitalAds();

    // Decoration pickers.
    void SOfa(int i);
    void Tables(int i);
    void Rag(int i);
    void Rods(int i);
    void Windows(int i);
    void Lanterning(int i);
    void Bg(int i);

    // Called from the scene data (animation events).
    void WebSound();
    void FloorSound();

private:
    enum class PickSound { UnlessBusy, Always };
    // Sets the picture's sprite from its array (a missing variant is logged and the old sprite
    // kept: the pick's other effects still happen), plays the particles and a win sound.
    void pick(eng::Image* picture, const std::vector<const eng::Sprite*>& sprites, int i, const char* arrayName,
              eng::ParticleSystem* particles, PickSound sound, bool nativeSize = false);
    void enableCategory(int index);
};

void registerLivingController(eng::TypeRegistry& types);

}  // namespace game
