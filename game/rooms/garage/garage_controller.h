// The garage's room controller. Unlike the other rooms' controllers it runs no step of its own:
// it is the registry of the car, its tools, buttons, target lists, sprite arrays and particle
// effects that the garage's stations (garage_stations.h) and animation handlers
// (garage_animations.h) reach through `GarageScript::instance`, plus three sounds and the two
// pickers. Every stage hands over to the next by itself; the garage writes no progress key and
// loads no scene (its next button is bound in the scene data).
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

class GarageScript : public eng::Component {
public:
    static GarageScript* instance;

    // The pickers' pictures and the leave button.
    eng::Image* Tyrerefer = nullptr;
    eng::Image* CarRefer = nullptr;
    eng::GameObject* NextButton = nullptr;
    eng::GameObject* TyreAnim = nullptr;

    // Tools, in stage order.
    eng::GameObject* WebBrush = nullptr;
    eng::GameObject* TreeTaker = nullptr;
    eng::GameObject* Blower = nullptr;
    eng::GameObject* Brush = nullptr;
    eng::GameObject* Nailpicker = nullptr;
    eng::GameObject* Spunch = nullptr;
    eng::GameObject* PipeShower = nullptr;
    eng::GameObject* Dryer = nullptr;
    eng::GameObject* Pump = nullptr;
    eng::GameObject* PumpBtn = nullptr;
    eng::GameObject* Glue = nullptr;
    eng::GameObject* ScrewDriver = nullptr;
    eng::GameObject* Screw = nullptr;

    // The tyre change and the buttons between its steps.
    eng::Image* TyreWork = nullptr;
    eng::Button* WireButton = nullptr;
    eng::GameObject* LightBtn = nullptr;
    eng::GameObject* TyreBtn = nullptr;
    eng::GameObject* Nails = nullptr;

    // Target and hint lists.
    std::vector<eng::GameObject*> SpiderWeb, Webindiaction, Dust, Screws;

    eng::ParticleSystem* Shower = nullptr;
    std::vector<const eng::Sprite*> Tyres, Cars;
    eng::ParticleSystem* CleanParticles = nullptr;
    eng::ParticleSystem* FinalParticles = nullptr;
    eng::ParticleSystem* LastParticles = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Show_InterstiitalAds();
    void AirSound();
    void BtnSound();
    void TyresChange(int i);
    void CarChange(int i);
};

void registerGarageController(eng::TypeRegistry& types);

}  // namespace game
