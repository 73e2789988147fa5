// The living room's eleven stations, one row each, in the order of the room's chain:
//
//   rubbish -> bin        LivingRoomDustbin      9 items     hand-over: WebBrush
//   webs                  LivingRoomWeb          5 webs      hand-over: GreenTowel, GreenLayer[0]
//   green film            GreenLayerRemoval      2 films     hand-over: SprayBottel, Dusting[0]
//   foam on the spots     LivingroomBubble       6 spots     hand-over: Towel, Dusting[0] again
//   wipe the spots        LivingroomDustremoval  6 spots     hand-over: Scrub, ScrubCleaner[0]
//   scrub the drops       ScrubCleaningroom      5 drops     hand-over: Machine, MudCleaner[0]
//   vacuum the mud        MachineCleanerinroom   8 mud       hand-over: Brush, PaintCleaner[0]
//   paint over stains     LivingRoomPaint        3 stains    hand-over: the lantern's button
//   wipe the lantern      GlassCleaner           2 spots     hand-over: clean lantern, AquaBtn
//   spray the aquarium    SprayOnglass           1 glass     at once:   the lid's button; then glassTowel
//   wipe the aquarium     GlassDirtRemoval       1 glass     the towel's own "Away" tweens
//
// Between the paint brush and the decoration pickers come the lantern's glass pieces and the
// fish out and back (aquarium_lantern.h). Every exit move is a world move.
#pragma once
#include "game/rooms/living/living_controller.h"
#include "game/stations/bin_station.h"
#include "game/stations/rub_station.h"
#include "game/shell/sound_manager.h"

namespace game {

using Living = LivingroomScript;

class LivingRoomDustbin : public BinStation<LivingRoomDustbin, Living> {
public:
    static constexpr BinRow row{.guard = {"BinHead", kBinItemTag}, .landingSound = Sfx::Bloop, .shrinkItem = true,
                                .fallIn = kRoomFallIn, .keepDrag = true, .steps = 9, .reset = CounterReset::AtHandOver};

protected:
    void complete(Living& l) override;
};

class LivingRoomWeb : public RubStation<LivingRoomWeb, Living> {
public:
    static constexpr RubRow<Living> row{.guard = {"Webbrush", "Web1"}, .family = Rub::Out, .rate = -0.3f,
                                        .threshold = 0.1f, .loop = 0,
                                        .targets = {"SpiderWeb", &Living::SpiderWeb},
                                        .hints = {"WebIndications", &Living::WebIndications},
                                        .steps = 5, .reset = CounterReset::AtHandOver,
                                        .test = CountTest::EveryEvent, .once = Once::RemoveOwnCollider};

protected:
    void complete(Living& l) override;
};

class GreenLayerRemoval : public RubStation<GreenLayerRemoval, Living> {
public:
    static constexpr RubRow<Living> row{.guard = {"GreenTowel", "Fade"}, .family = Rub::Out, .rate = -0.3f,
                                        .threshold = 0.1f, .loop = 2,
                                        .targets = {"GreenLayer", &Living::GreenLayer},
                                        .hints = {"GreenTowelIndications", &Living::GreenTowelIndications},
                                        .steps = 2, .reset = CounterReset::AtHandOver,
                                        .test = CountTest::EveryEvent, .once = Once::RemoveOwnCollider};

protected:
    void complete(Living& l) override;
};

class LivingroomBubble : public RubStation<LivingroomBubble, Living> {
public:
    static constexpr RubRow<Living> row{.guard = {"SprayBottle", "Bubble1"}, .family = Rub::In, .rate = 0.4f,
                                        .threshold = 0.9f, .loop = 1, .layer = "Foam", .overlapEffect = &Living::Spray,
                                        .targets = {"Dusting", &Living::Dusting},
                                        .hints = {"SprayIndications", &Living::SprayIndications},
                                        .steps = 6, .reset = CounterReset::AtHandOver};

protected:
    // Exactly one spray hint stays: all of them go before the next one shows.
    void targetDone(eng::GameObject& target, Living& l) override;
    void complete(Living& l) override;
};

class LivingroomDustremoval : public RubStation<LivingroomDustremoval, Living> {
public:
    static constexpr RubRow<Living> row{.guard = {"BlueTowel", "Bubble1"}, .family = Rub::Out, .rate = -0.3f,
                                        .threshold = 0.1f, .loop = 2,
                                        .targets = {"Dusting", &Living::Dusting},
                                        .hints = {"SprayIndications", &Living::SprayIndications},
                                        .steps = 6, .reset = CounterReset::AtHandOver,
                                        .test = CountTest::EveryEvent, .once = Once::RemoveOwnCollider};

protected:
    void complete(Living& l) override;
};

class ScrubCleaningroom : public RubStation<ScrubCleaningroom, Living> {
public:
    static constexpr RubRow<Living> row{.guard = {"Scrub", "WaterDrop1"}, .family = Rub::Out, .rate = -0.3f,
                                        .threshold = 0.1f, .loop = 3,
                                        .targets = {"ScrubCleaner", &Living::ScrubCleaner},
                                        .hints = {"ScrubIndications", &Living::ScrubIndications},
                                        .steps = 5, .reset = CounterReset::AtHandOver,
                                        .test = CountTest::EveryEvent, .once = Once::RemoveOwnCollider};

protected:
    // The scrub scrubs (its own animation) only while it touches a drop.
    void whileOverlapping(Living&) override { runOwnAnimator(true); }
    void leaving() override { runOwnAnimator(false); }
    void complete(Living& l) override;

private:
    void runOwnAnimator(bool on);
};

class MachineCleanerinroom : public RubStation<MachineCleanerinroom, Living> {
public:
    static constexpr RubRow<Living> row{.guard = {"Collider", "Mud1"}, .family = Rub::Out, .rate = -0.3f,
                                        .threshold = 0.1f, .loop = 4,
                                        .targets = {"MudCleaner", &Living::MudCleaner},
                                        .hints = {"MachineIndications", &Living::MachineIndications},
                                        .steps = 8, .reset = CounterReset::AtHandOver,
                                        .test = CountTest::EveryEvent, .once = Once::RemoveOwnCollider};

protected:
    void complete(Living& l) override;
};

class LivingRoomPaint : public RubStation<LivingRoomPaint, Living> {
public:
    static constexpr RubRow<Living> row{.guard = {"Brush", "Paint1"}, .family = Rub::Out, .rate = -0.3f,
                                        .threshold = 0.1f, .loop = 5, .toolSound = false,
                                        .targets = {"PaintCleaner", &Living::PaintCleaner},
                                        .hints = {"PaintIndiactions", &Living::PaintIndiactions},
                                        .steps = 3, .reset = CounterReset::AtHandOver,
                                        .test = CountTest::EveryEvent, .once = Once::RemoveOwnCollider};

protected:
    void complete(Living& l) override;
};

class GlassCleaner : public RubStation<GlassCleaner, Living> {
public:
    static constexpr RubRow<Living> row{.guard = {"Towel", "Machinebubble1"}, .family = Rub::Out, .rate = -0.5f,
                                        .threshold = 0.1f, .loop = 2, .steps = 2,
                                        .reset = CounterReset::AtHandOver};

protected:
    // Both spots are open from the start: no list or hint moves on.
    void advance(Living&) override {}
    void leaving() override { stopOneShot(); }
    void complete(Living& l) override;
};

// The aquarium glass is one target worked by two tools in turn, without a counter: each tool
// fades its layer and finishes once, the first time the layer passes its threshold.
struct GlassRow {
    Guard guard;
    float rate = 0;                  // negative rubs out, positive rubs in
    float threshold = 0;
    int loop = 0;
    const char* layer = nullptr;     // the child of that name (the spray film); nullptr the glass itself
    int hiddenHint = 0;              // AquariumIndications entry hidden on every touch
    eng::ParticleSystem* Living::*jet = nullptr;
};

template <class Self> class GlassStation : public StationBase {
public:
    static void checkScene(const std::string& path, const std::string& typeName, eng::CheckContext& check) {
        if (Self::row.layer) checkNamedChildren(path, typeName, Self::row.guard, {{"layer", Self::row.layer}}, check);
    }
    void onTriggerStay(eng::BoxCollider2D& otherCollider, float dt) override;
    void onTriggerExit(eng::BoxCollider2D&) override;

protected:
    virtual void finish(eng::GameObject& glass, Living& l) = 0;

private:
    bool finished_ = false;
};

class SprayOnglass : public GlassStation<SprayOnglass> {
public:
    static constexpr GlassRow row{.guard = {"SprayBottle", "FridgeDirt"}, .rate = 0.4f, .threshold = 0.9f,
                                  .loop = 1, .layer = "Spray", .hiddenHint = 2, .jet = &Living::SprayGlass};

protected:
    void finish(eng::GameObject& glass, Living& l) override;
};

class GlassDirtRemoval : public GlassStation<GlassDirtRemoval> {
public:
    static constexpr GlassRow row{.guard = {"Towel", "FridgeDirt"}, .rate = -0.4f, .threshold = 0.1f, .loop = 2,
                                  .hiddenHint = 1};

protected:
    void finish(eng::GameObject& glass, Living& l) override;
};

void registerLivingStations(eng::TypeRegistry& types);

}  // namespace game
