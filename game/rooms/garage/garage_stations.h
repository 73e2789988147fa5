// The garage's twelve stations, in the order of the car's chain:
//
//   stage  station              on                 targets           end
//   1      CarWebClean          the web brush      3 webs            hand-over: TreeTaker
//   2      CollisionScript      the tree taker's   5 branches        the tree animation's end
//                               hand                                  (TreeAnimHandler::Stop)
//   3      AirBlower            the blower         5 leaves blown    hand-over: Brush
//   4      BrushWOrk            the brush          2 mud patches     hand-over: Nailpicker
//   5      NailpickerCollision  the nail picker    3 nails           the nail animation's end
//                                                                     (TreeAnimHandler::Stopper)
//   6      SpunchBubbles        the sponge         3 foam patches    hand-over: PipeShower
//   7      WaterOnCar           the shower head    the water layer   hand-over: Dryer
//   8      DryerCar             the dryer          the water layer   hand-over: Pump
//   9      pumpscript           the pump           the valve         the pump button
//   11     GlassComletion       the glue           the cracked glass the wire button
//   then   tyreCollision        the new tyre       its place         Screw and ScrewDriver
//          ScrewDriverWork      each screw         the driver's tips the unscrewing animation
//
// Stage 10 (three inflations) is TyreScript's (garage_animations.h). Rub stations are rows on
// the rub family; the others act once when the other object enters. Moves are local unless
// marked world.
#pragma once
#include "game/rooms/garage/garage_controller.h"
#include "game/stations/rub_station.h"

namespace game {

using Garage = GarageScript;

class CarWebClean : public RubStation<CarWebClean, Garage> {
public:
    static constexpr RubRow<Garage> row{.guard = {"WebBrush", "Web1"}, .family = Rub::Out, .rate = -0.3f,
                                        .threshold = 0.1f, .loop = 0,
                                        .targets = {"SpiderWeb", &Garage::SpiderWeb},
                                        .hints = {"Webindiaction", &Garage::Webindiaction},
                                        .steps = 3, .reset = CounterReset::AtHandOver,
                                        .once = Once::RemoveOwnCollider};

protected:
    void targetDone(eng::GameObject& target, Garage& g) override;
    void complete(Garage& g) override;

private:
    eng::GameObject* lastTarget_ = nullptr;
};

class BrushWOrk : public RubStation<BrushWOrk, Garage> {
public:
    static constexpr RubRow<Garage> row{.guard = {"Brush", "Fade5"}, .family = Rub::Out, .rate = -0.3f,
                                        .threshold = 0.1f, .loop = 3, .steps = 2,
                                        .reset = CounterReset::AtCompletion};

protected:
    void targetDone(eng::GameObject& target, Garage&) override { lastTarget_ = &target; }
    void advance(Garage&) override {}
    void complete(Garage& g) override;

private:
    eng::GameObject* lastTarget_ = nullptr;
};

class SpunchBubbles : public RubStation<SpunchBubbles, Garage> {
public:
    static constexpr RubRow<Garage> row{.guard = {"Spunch", "Machinebubble1"}, .family = Rub::In, .rate = 0.3f,
                                        .threshold = 0.9f, .loop = 2, .hideTargetChild = "Stain", .steps = 3,
                                        .reset = CounterReset::AtCompletion, .test = CountTest::EveryEvent};

protected:
    void advance(Garage&) override {}
    void complete(Garage& g) override;
};

// The spray raises the water layer over the car while the fifteen dust layers under it fall.
class WaterOnCar : public RubStation<WaterOnCar, Garage> {
public:
    static constexpr RubRow<Garage> row{.guard = {"Shower", "FridgeDirt"}, .family = Rub::In, .rate = 0.1f,
                                        .threshold = 0.9f, .loop = 1, .overlapEffect = &Garage::Shower,
                                        .steps = 1, .reset = CounterReset::AtCompletion};
    static constexpr float kDustRate = -0.3f;
    static constexpr int kDustLayers = 15;

    void onTriggerStay(eng::BoxCollider2D& other, float dt) override;

protected:
    void whileOverlapping(Garage& g) override;
    void targetDone(eng::GameObject& target, Garage& g) override;
    void advance(Garage&) override {}
    void complete(Garage& g) override;

private:
    float step_ = 0;
    eng::GameObject* layer_ = nullptr;
};

// The dryer takes the water layer away (tag match), and sends a name twin off with its "Start"
// tweens.
class DryerCar : public Station<DryerCar, Garage> {
public:
    static constexpr CountRow row{.steps = 1, .reset = CounterReset::Never};
    static constexpr float kRate = -0.15f;
    static constexpr float kThreshold = 0.1f;
    static constexpr int kLoop = 2;

    void onTriggerStay(eng::BoxCollider2D& other, float dt) override;
    void onTriggerExit(eng::BoxCollider2D&) override { stopToolLoop(kLoop); }

protected:
    void complete(Garage&) override {}

private:
    void dry(eng::GameObject& layer, float dt);
};

class AirBlower : public Station<AirBlower, Garage> {
public:
    static constexpr CountRow row{.steps = 5};

    void awake() override { counter = 0; }
    void onTriggerEnter(eng::BoxCollider2D& other) override;

protected:
    void complete(Garage& g) override;

private:
    eng::GameObject* lastEntered_ = nullptr;
};

// On the tree taker's hand: the tool hides, the tree animation counts the branch when it ends.
class CollisionScript : public StationBase {
public:
    void onTriggerEnter(eng::BoxCollider2D& other) override;
};

// On the nail picker: it hides, the nail animation counts the nail when it ends.
class NailpickerCollision : public StationBase {
public:
    void onTriggerEnter(eng::BoxCollider2D& other) override;
};

class pumpscript : public StationBase {
public:
    eng::GameObject* Indiacation = nullptr;
    void onTriggerEnter(eng::BoxCollider2D& other) override;
};

class GlassComletion : public StationBase {
public:
    eng::GameObject* Indiacation = nullptr;
    void onTriggerEnter(eng::BoxCollider2D& other) override;
};

class tyreCollision : public StationBase {
public:
    void onTriggerEnter(eng::BoxCollider2D& other) override;
};

class ScrewDriverWork : public Station<ScrewDriverWork, Garage> {
public:
    static constexpr CountRow row{.steps = 1, .reset = CounterReset::Never};
    eng::GameObject* Animation = nullptr;
    void onTriggerEnter(eng::BoxCollider2D& other) override;

protected:
    void complete(Garage&) override {}
};

void registerGarageStations(eng::TypeRegistry& types);

}  // namespace game
