#include "game/rooms/garage/garage_controller.h"

#include "engine/core/scene_tree.h"
#include "engine/fx/particles.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "game/ads/ad_calls.h"
#include "game/lists.h"
#include "game/rooms/garage/garage_animations.h"
#include "game/rooms/garage/garage_stations.h"
#include "game/scene_ops.h"
#include "game/shell/sound_manager.h"

namespace game {

GarageScript* GarageScript::instance = nullptr;

namespace {
// A pick: the picture takes the chosen sprite when there is one (a missing one is logged and
// the old picture stays); the particles and the win sound come either way.
void pick(GarageScript& garage, eng::Image* picture, const std::vector<const eng::Sprite*>& sprites, int i,
          const char* arrayName, eng::ParticleSystem* particles) {
    if (const eng::Sprite* const* chosen = listSlot(garage, sprites, i, arrayName))
        if (picture) picture->sprite = *chosen;
    play(particles);
    SoundManager::winSoundUnlessBusy();
}
}  // namespace

void GarageScript::awake() {
    instance = this;
    // A visit left mid-chain must not carry its counts (the next screw's index above all) into
    // this one.
    resetRoomStations<GarageScript>();
}

void GarageScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GarageScript::start() { SoundManager::playSound(Sfx::WebSwish); }

// The room's interstitial: the pacing overlay, then an ad if one is ready.
void GarageScript::Show_InterstiitalAds() { requestRoomInterstitial(); }

void GarageScript::AirSound() { SoundManager::playSound(Sfx::AirWhirr); }

void GarageScript::BtnSound() { SoundManager::playSound(Sfx::Click); }

void GarageScript::TyresChange(int i) { pick(*this, Tyrerefer, Tyres, i, "Tyres", FinalParticles); }

void GarageScript::CarChange(int i) {
    pick(*this, CarRefer, Cars, i, "Cars", LastParticles);
    if (NextButton) NextButton->setActive(true);
}

void registerGarageController(eng::TypeRegistry& types) {
    using G = GarageScript;
    types.add<G>("GarageScript")
        .referencesRequired()
        .field("Tyrerefer", &G::Tyrerefer)
        .field("CarRefer", &G::CarRefer)
        .field("NextButton", &G::NextButton)
        .field("TyreAnim", &G::TyreAnim)
        .field("WebBrush", &G::WebBrush)
        .field("TreeTaker", &G::TreeTaker)
        .field("Blower", &G::Blower)
        .field("Brush", &G::Brush)
        .field("Nailpicker", &G::Nailpicker)
        .field("Spunch", &G::Spunch)
        .field("PipeShower", &G::PipeShower)
        .field("Dryer", &G::Dryer)
        .field("Pump", &G::Pump)
        .field("PumpBtn", &G::PumpBtn)
        .field("Glue", &G::Glue)
        .field("ScrewDriver", &G::ScrewDriver)
        .field("Screw", &G::Screw)
        .field("TyreWork", &G::TyreWork)
        .field("WireButton", &G::WireButton)
        .field("LightBtn", &G::LightBtn)
        .field("TyreBtn", &G::TyreBtn)
        .field("Nails", &G::Nails)
        // The web stage touches entry 3 as its third web goes; the shower fades 15 dust
        // layers; the screws need one entry past the last screw.
        .field("SpiderWeb", &G::SpiderWeb, 4)
        .field("Webindiaction", &G::Webindiaction, 4)
        .field("Dust", &G::Dust, 15)
        .field("Screws", &G::Screws, 2)
        .field("Shower", &G::Shower)
        .field("Tyres", &G::Tyres, 1)
        .field("Cars", &G::Cars, 1)
        .field("CleanParticles", &G::CleanParticles)
        .field("FinalParticles", &G::FinalParticles)
        .field("LastParticles", &G::LastParticles)
        .method("Show_InterstiitalAds", &G::Show_InterstiitalAds)
        .method("AirSound", &G::AirSound)
        .method("BtnSound", &G::BtnSound)
        .method("TyresChange", &G::TyresChange)
        .method("CarChange", &G::CarChange);
}

}  // namespace game
