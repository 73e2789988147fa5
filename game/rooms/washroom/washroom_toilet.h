// The toilet close-up (`Comod`), the washroom's last task before its pickers:
//
//   1  SprayBottle2  ComodScript          foam on 4 spots (+0.4/s to 0.9)   -> Towel2
//   2  Towel2        ComodCleaner, towel  wipe the 4 spots (-0.45/s to 0)   -> Harpic
//   3  Harpic        ComodCleaner, cleaner poured on the toilet (tag match) -> the toilet animation
//   4  the toilet    ComodAnim            stop: the flush button can be pressed
//   5  FlushButton   ComodAnim.Anim1      water: the dirt goes; stop2: the soap shows
//   6  Soap          ComodCleaner, soap   put on its place -> flowers; 3 s later the close-up
//                                         closes and the picker bar opens
//
// The close-up's tools make no tool loops and no tool sounds. ComodCleaner is one class on three
// objects, told apart by names and tags only: every instance runs all three branches on every
// overlap step, so the scene gives the towel the name "Towel", the cleaner the toilet's tag, and
// the soap's place a tag equal to the soap's name.
#pragma once
#include "engine/core/routine.h"
#include "game/rooms/washroom/washroom_controller.h"
#include "game/stations/station.h"

namespace game {

using Washroom = WashrromScript;

class ComodScript : public Station<ComodScript, Washroom> {
public:
    static constexpr CountRow row{.steps = 4, .reset = CounterReset::AtHandOver};

    void onTriggerStay(eng::BoxCollider2D& other, float dt) override;
    void onTriggerExit(eng::BoxCollider2D& other) override;

protected:
    void complete(Washroom& w) override;
};

class ComodCleaner : public Station<ComodCleaner, Washroom> {
public:
    static constexpr CountRow row{.steps = 4, .reset = CounterReset::AtHandOver, .test = CountTest::EveryEvent,
                                  .once = Once::StartedFlag};

    void start() override { resetCounter(); }
    void onTriggerStay(eng::BoxCollider2D& other, float dt) override;

    // Waits 3 s after the soap, then closes the close-up and opens the pickers.
    eng::Routine ComodWaiter();

protected:
    void complete(Washroom& w) override;

private:
    void towel(eng::GameObject& other, float dt);
    void cleaner(eng::GameObject& other);
    void soap(eng::GameObject& other);
    bool soapDone_ = false;
};

class ComodAnim : public eng::Component {
public:
    static ComodAnim* instance;

    void awake() override { instance = this; }
    void onDestroy() override;

    // Called by the cleaner and by the flush button: the toilet animation plays on from where it stands.
    void Anim1();
    // Animation events.
    void stop();
    void water();
    void stop2();

private:
    void runAnimator(bool on);
};

void registerToiletTypes(eng::TypeRegistry& types);

}  // namespace game
