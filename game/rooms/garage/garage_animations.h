// The garage's animation-event handlers. Some garage steps are played as animations rather than
// fades: the tree taker pulling a branch (stage 2), the nail picker pulling a nail (stage 5),
// the pump's strokes (stage 10), the rim, the petrol and the broken tyre. The animations are
// scene data; their events (or buttons) call these operations, each of which switches its
// animation off and moves the garage on: it counts, arms the next target, shows the next hint,
// or hands over to the next tool through GarageScript::instance.
//
//   TreeAnimHandler  Stop (a branch), Stopper (a nail), brokentyre, StartAnim
//   TyreScript       StartAnim, StopANim (one stroke counted), Stopper (ends stage 10 once three are counted)
//   FinalRimANim     Stopper2: the tyre work fades away, the light button shows
//   PetrolAnim       PetrolStop: the picker panel shows
//
// A branch or nail is counted once per finished animation: an end event that arrives while
// its animation is no longer running (a second event of one pass) is logged and ignored, so a
// target is never skipped.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class TypeRegistry;
}

namespace game {

class GarageScript;

class TreeAnimHandler : public eng::Component {
public:
    static TreeAnimHandler* instance;  // the handler that woke last: the running stage's
    static int counter;

    eng::GameObject* Anim = nullptr;
    std::vector<eng::GameObject*> Trees, TreeIndications;

    void awake() override { instance = this; }
    void onDestroy() override;

    void StartAnim();
    void Stop();
    void Stopper();
    void brokentyre();

private:
    using HandOver = void (*)(GarageScript&, TreeAnimHandler&);
    // Both end events: the tool comes home and shows, the count goes on; at `last` the tool
    // and the animation object leave and `handOver` runs.
    void finishTarget(eng::GameObject* GarageScript::*tool, eng::Vec3 home, float homeSeconds, int last,
                      HandOver handOver, const char* event);
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class TyreScript : public eng::Component {
public:
    static int counter;  // finished strokes
    eng::GameObject* Anim = nullptr;

    void StartAnim();
    void StopANim();
    void Stopper();
};

class FinalRimANim : public eng::Component {
public:
    static constexpr float kFadeDelay = 1;
    static constexpr float kFadeSeconds = 5;
    void Stopper2();
};

class PetrolAnim : public eng::Component {
public:
    eng::GameObject* SCrollMain = nullptr;
    void PetrolStop();
};

void registerGarageAnimations(eng::TypeRegistry& types);

}  // namespace game
