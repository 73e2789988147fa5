// The bedroom's room controller. It holds every object the bedroom's stations and its drag
// component reach through `BedroomScript::instance` (the seven tools, the target and hint lists,
// the particle effects and the decoration phase), answers the bedroom's buttons and runs its six
// decoration pickers; the background pick unlocks the living room ("Living" = 2).
//
// Like the kitchen it has no state machine: each step is opened by the objects and colliders the
// previous step switched on (see bedroom_stations.h for the chain). The room is laid out on the
// canvas, in reference pixels; every decorated picture is a canvas image.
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

class BedroomScript : public eng::Component {
public:
    static BedroomScript* instance;

    // Tools, in the order they are used.
    eng::GameObject* DustBin = nullptr;
    eng::GameObject* WebBrush = nullptr;
    eng::GameObject* SprayBottel = nullptr;
    eng::GameObject* Towel = nullptr;
    eng::GameObject* Scrub = nullptr;
    eng::GameObject* CleaningMachine = nullptr;
    eng::GameObject* PaintBrush = nullptr;

    // Decoration phase: the picker bar and the pictures it changes.
    eng::GameObject* MainScroller = nullptr;
    eng::Image* BedRefer = nullptr;
    eng::Image* DrawRefer = nullptr;
    eng::Image* Curtainrefer = nullptr;
    eng::Image* LampRefer = nullptr;
    eng::Image* RagRefer = nullptr;
    eng::Image* BGRefer = nullptr;

    // Single hints, buttons and screens.
    eng::GameObject* DustIndication = nullptr;
    eng::GameObject* MachineCleaning = nullptr;
    eng::GameObject* Nextbtn = nullptr;
    eng::GameObject* ButtonParent = nullptr;
    eng::GameObject* FakeLoading = nullptr;
    eng::GameObject* LoadingObj = nullptr;
    eng::ParticleSystem* Spray = nullptr;

    // Target lists, worked in order, and their hints; each holds one entry more than its step's
    // count (the last target opens entry N).
    std::vector<eng::GameObject*> SpiderWeb, SprayWork, ScrubWork, PaintWork;
    std::vector<eng::GameObject*> ScrollItems;
    std::vector<eng::GameObject*> Webindiaction, SprayIndications, ScrubIndications, PaintIndications;
    std::vector<eng::Button*> Mainscroller;

    // The choices of each category, by the item's place in its scroller.
    std::vector<const eng::Sprite*> Beds, Drawers, Curtains, Lamps, Rags, BGS;

    bool Vrel = false;  // true while ButtonParent is shown
    eng::ParticleSystem* CleanParticles = nullptr;
    eng::ParticleSystem* FinalParticles = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Show_InterstiitalAds();
    void WebSound();
    void FloorSound();

    // Buttons.
    void falsescrollers();
    void furniture(int i);
    void Buttons();
    void NextScene();
    void YesBtn();
    void HomeBtn();
    void ReplayBtn();

    // Decoration pickers.
    void Bed(int i);
    void Drawer(int i);
    void Windows(int i);
    void Lamp(int i);
    void Rag(int i);
    void Bg(int i);

private:
    // Shows sprite i of `sprites` on `picture` (a missing sprite is logged and the picture kept)
    // and plays the particles.
    void pick(eng::Image* picture, const std::vector<const eng::Sprite*>& sprites, int i, const char* arrayName,
              eng::ParticleSystem* particles, bool nativeSize = false);
    // A pick of the first five categories: the picture, the particles, a win sound unless a
    // one-shot is still sounding, then the next category's button.
    void pickAndOpen(eng::Image* picture, const std::vector<const eng::Sprite*>& sprites, int i, const char* arrayName,
                     int nextCategory, bool nativeSize = false);
};

void registerBedroomController(eng::TypeRegistry& types);

}  // namespace game
