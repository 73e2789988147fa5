// The living room's two close-ups after the paint brush: the hanging lantern (its two glass
// pieces put back, then its spots wiped by GlassCleaner) and the aquarium (its glass sprayed and
// wiped, then four fish carried out into a bowl and four carried back).
//
//   glass piece -> its place   FadeGlassesWork   2 pieces   at once:  the lantern towel
//   fish -> the bowl           FishRemoval       4 fish     the bowl leaves 3 s later, in 2 s
//   fish -> the tank           FishBAck          4 fish     the second bowl leaves 5 s later;
//                                                           then the aquarium closes and the
//                                                           picker bar opens
//
// AnimHandler switches the two fish animations on (a fish out, a fish back) and off (their
// animation events); FishBackHandler is the same ending as FishBAck's, driven by an animation;
// AnimationHandler freezes an animation on its current frame.
#pragma once
#include "game/rooms/living/living_controller.h"
#include "game/stations/reveal_station.h"
#include "game/shell/sound_manager.h"

namespace game {

class FadeGlassesWork : public RevealStation<FadeGlassesWork, LivingroomScript> {
public:
    // A piece fits the place that shares its tag; the place shows at once.
    static constexpr RevealRow row{.sitsOn = SitsOn::Slot, .reveal = Reveal::WhiteAtOnce, .landingSound = Sfx::Click,
                                   .steps = 2, .reset = CounterReset::AtCompletion, .test = CountTest::EveryEvent,
                                   .toolSound = false};

protected:
    void complete(LivingroomScript& l) override;
};

// On the bowl's catch area: a fish ("Fade2") dropped in is taken out of the tank.
class FishRemoval : public Station<FishRemoval, LivingroomScript> {
public:
    static constexpr CountRow row{.steps = 4, .reset = CounterReset::AtHandOver, .test = CountTest::EveryEvent,
                                  .once = Once::StartedFlag};
    void onTriggerEnter(eng::BoxCollider2D& other) override;

protected:
    void complete(LivingroomScript& l) override;
};

// On each fish to be put back ("Fade3"): carried onto the tank's area ("Collider"), it is home.
class FishBAck : public Station<FishBAck, LivingroomScript> {
public:
    static constexpr CountRow row{.steps = 4, .reset = CounterReset::AtHandOver, .test = CountTest::EveryEvent,
                                  .once = Once::StartedFlag};
    void onTriggerEnter(eng::BoxCollider2D& other) override;

protected:
    void complete(LivingroomScript& l) override;
};

// The fish step's ending as an animation event.
class FishBackHandler : public eng::Component {
public:
    void Next();
};

// Switches the fish animations: on for every fish moved, off at the end of each animation.
class AnimHandler : public eng::Component {
public:
    static AnimHandler* instance;

    void awake() override { instance = this; }
    void onDestroy() override;

    void Fish1();
    void Fish2();
    void stopper();
    void stopper2();
};

// Freezes the animation of its own object on the frame where its event is.
class AnimationHandler : public eng::Component {
public:
    void MachineWork();
};

void registerAquariumLantern(eng::TypeRegistry& types);

}  // namespace game
