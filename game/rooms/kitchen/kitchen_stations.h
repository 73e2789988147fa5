// The kitchen's twelve stations, one row each, in the order of the kitchen's chain:
//
//   rubbish -> bin        DustBinWork           8 items      hand-over: WebBrush
//   webs                  WebRemoval            5 webs       hand-over: SprayBottle, Cleaner[0]
//   foam on the spots     BuubleSpray           6 spots      at once:   the sponge, Cleaner[0]
//   wipe the spots        DustRemoval           6 spots      hand-over: Scrub, FloorDust[0]
//   scrub the floor       WaterRemoval          6 drops      hand-over: SuckerMachine
//   vacuum                DustRemovalFromFloor  4 garbage    hand-over: PaintBrush
//   paint the wall        PaintWork             2 patches    at once:   the six items and slots
//   items to their slots  FadeWork              6 items      hand-over: the fridge button
//   fridge rubbish        FridgeDustbin         13 items     hand-over: BottleSpray, FridgeDirt[0]
//   foam in the fridge    FridgeBubble          6 spots      at once:   FridgeCleaner
//   wipe the fridge       FridgeDustRemoval     10 spots     hand-over: the fridge items
//   fill the fridge       FridgeFadeWork        8 items      hand-over: the fridge's next button
//
// Between them the controller's buttons open the fridge (after FadeWork) and close it (after
// FridgeFadeWork), which opens the decoration pickers. Moves are local unless marked world.
#pragma once
#include "game/rooms/kitchen/kitchen_controller.h"
#include "game/stations/bin_station.h"
#include "game/stations/reveal_station.h"
#include "game/stations/rub_station.h"
#include "game/shell/sound_manager.h"

namespace game {

using Kitchen = GameplayScript;

// The base receives the class itself as its first parameter, which lets the shared bin logic read
// this row and call this complete() without knowing the station. The other stations here are built
// the same way.
class DustBinWork : public BinStation<DustBinWork, Kitchen> {
public:
    // The guard pairs the bin's name with the tag of the rubbish. The fridge bin uses the same
    // tag, so the name is what tells the two bins apart. The count is kept until the hand-over,
    // not cleared at the eighth item.
    static constexpr BinRow row{.guard = {"DustBin", kBinItemTag}, .landingSound = Sfx::Bloop, .fallIn = kKitchenFallIn,
                                .steps = 8, .reset = CounterReset::AtHandOver};

protected:
    void complete(Kitchen& k) override;
};

// Five webs rubbed away one after another with the web brush; complete() then brings out the spray
// bottle.
class WebRemoval : public RubStation<WebRemoval, Kitchen> {
public:
    // In all the rub rows here the sign of the rate follows the family: Out rows count down to a
    // low threshold, In rows count up to a high one. A web that starts at 1 is done at 0.1, so it
    // has to lose 0.9, which is three times the rate of 0.3. A rate with the wrong sign would move
    // away from its threshold.
    static constexpr RubRow<Kitchen> row{.guard = {"WebBrush", "Web1"}, .family = Rub::Out, .rate = -0.3f,
                                         .threshold = 0.1f, .loop = 0,
                                         .targets = {"SpiderWeb", &Kitchen::SpiderWeb},
                                         .hints = {"WebIndications", &Kitchen::WebIndications},
                                         .steps = 5, .reset = CounterReset::AtHandOver};

protected:
    void complete(Kitchen& k) override;
};

// First of two passes over the Cleaner spots: this one builds the foam up, DustRemoval then takes
// it off.
class BuubleSpray : public RubStation<BuubleSpray, Kitchen> {
public:
    // Foam that starts at 0 is done at 0.9, which is 1.8 times the rate of 0.5. The effect is the
    // member spray in lower case; FridgeBubble uses Spray, a different member, so mind the
    // capital. The count is cleared at completion because the next station is brought out in that
    // same call.
    static constexpr RubRow<Kitchen> row{.guard = {"SprayBottle", "Machinebubble"}, .family = Rub::In,
                                         .rate = 0.5f, .threshold = 0.9f, .loop = 1, .hideTargetChild = "Stain",
                                         .overlapEffect = &Kitchen::spray,
                                         .targets = {"Cleaner", &Kitchen::Cleaner},
                                         .hints = {"CleanIndications", &Kitchen::CleanIndications},
                                         .steps = 6, .reset = CounterReset::AtCompletion};

protected:
    void complete(Kitchen& k) override;
};

// Second pass over the Cleaner spots, with the same targets, hints and second guard string as
// BuubleSpray; the first guard string keeps the two tools apart.
class DustRemoval : public RubStation<DustRemoval, Kitchen> {
public:
    // Two layers fade under one rub. The main one goes by -0.4 and decides when the spot is done,
    // at 0.1; the child "Bubbles" has its own, much smaller rate, applied per step. The step count
    // must stay equal to that of BuubleSpray, or spots would be foamed and never wiped, or the
    // reverse.
    static constexpr RubRow<Kitchen> row{.guard = {"Cleaner", "Machinebubble"}, .family = Rub::Out,
                                         .rate = -0.4f, .threshold = 0.1f, .loop = 2,
                                         .secondLayer = {.child = "Bubbles", .rate = -0.09f, .perStep = true},
                                         .dirtierTool = 0.4f,
                                         .targets = {"Cleaner", &Kitchen::Cleaner},
                                         .hints = {"CleanIndications", &Kitchen::CleanIndications},
                                         .steps = 6, .reset = CounterReset::AtStartAndCompletion};

protected:
    void complete(Kitchen& k) override;
};

// The six floor spots in FloorDust, rubbed out with the scrub, whose animation the kitchen's drag
// variant runs while it is held.
class WaterRemoval : public RubStation<WaterRemoval, Kitchen> {
public:
    // With a threshold of 0 a spot has to vanish completely, where the webs and the wiped spots
    // already count as done at 0.1.
    static constexpr RubRow<Kitchen> row{.guard = {"Scrub", "WaterDrop1"}, .family = Rub::Out, .rate = -0.4f,
                                         .threshold = 0, .loop = 3,
                                         .targets = {"FloorDust", &Kitchen::FloorDust},
                                         .hints = {"ScrubIndications", &Kitchen::ScrubIndications},
                                         .steps = 6, .reset = CounterReset::AtStartAndCompletion};

protected:
    void complete(Kitchen& k) override;
};

// The vacuum step, four pieces in FloorMud. Its hints take up the first four entries of
// MachineIndications; the two after them are used for the wall.
class DustRemovalFromFloor : public RubStation<DustRemovalFromFloor, Kitchen> {
public:
    // The first guard string is "Collider", not the machine's own name, so renaming that object in
    // the scene would stop the station from recognising its tool.
    static constexpr RubRow<Kitchen> row{.guard = {"Collider", "Garbage1"}, .family = Rub::Out, .rate = -0.3f,
                                         .threshold = 0, .loop = 4, .stopOneShot = true,
                                         .targets = {"FloorMud", &Kitchen::FloorMud},
                                         .hints = {"MachineIndications", &Kitchen::MachineIndications},
                                         .steps = 4, .reset = CounterReset::AtCompletion};

protected:
    void complete(Kitchen& k) override;
};

// Two wall patches painted over. It differs from the other rub stations here in overriding
// advance(), since its hints do not start at entry 0 of their list.
class PaintWork : public RubStation<PaintWork, Kitchen> {
public:
    // Patches are entries 0 and 1 of BrokenWall. The vacuum's complete() opens the first and
    // advance() the second, so raising the step count alone would leave a third patch closed.
    static constexpr RubRow<Kitchen> row{.guard = {"PaintBrush", "Paint1"}, .family = Rub::Out, .rate = -0.3f,
                                         .threshold = 0, .loop = 5,
                                         .targets = {"BrokenWall", &Kitchen::BrokenWall},
                                         .hints = {"MachineIndications", &Kitchen::MachineIndications},
                                         .steps = 2, .reset = CounterReset::AtCompletion};

protected:
    // Every patch opens the second one and its hint, whatever the count.
    void advance(Kitchen&) override;
    void complete(Kitchen& k) override;
};

// Six items carried to their places, matched through an explicit table of names.
class FadeWork : public RevealStation<FadeWork, Kitchen> {
public:
    // The last string is one more than the number in the middle one: "Fade" goes with "1", "Fade1"
    // with "2", up to "Fade5" with "6". The table has six entries for the row's six steps; add or
    // remove one and the step count must change with it.
    static constexpr RevealPair pairs[] = {
        {"FadeWorking", "Fade2", "3"}, {"Juice", "Fade1", "2"},    {"Cake", "Fade3", "4"},
        {"ChocoBottle", "Fade4", "5"}, {"Utensils", "Fade5", "6"}, {"Butter", "Fade", "1"},
    };
    // The station sits on the items, so the logic runs on whichever item is being carried.
    // EveryEvent asks for the completion test on every event, not just after a match.
    static constexpr RevealRow row{.pairs = pairs, .sitsOn = SitsOn::Item, .reveal = Reveal::FadeIn, .steps = 6,
                                   .reset = CounterReset::AtCompletion, .test = CountTest::EveryEvent};

protected:
    void complete(Kitchen& k) override;
};

// The second bin of the room, with thirteen items. It adds the two hooks around the fall: one
// clears the hint, the other sets the item's resting place.
class FridgeDustbin : public BinStation<FridgeDustbin, Kitchen> {
public:
    // Sound and fall are those of the first bin. The count is cleared at completion here, whereas
    // DustBinWork keeps its count until the hand-over.
    static constexpr BinRow row{.guard = {"FridgeDustBin", kBinItemTag}, .landingSound = Sfx::Bloop,
                                .fallIn = kKitchenFallIn, .steps = 13, .reset = CounterReset::AtCompletion};

protected:
    void beforeFallIn(eng::GameObject& item, Kitchen& k) override;
    void afterFallIn(eng::GameObject& item, Kitchen& k) override;
    void complete(Kitchen& k) override;
};

// Foam on the first six entries of FridgeDirt. It hides its hints itself through targetDone().
class FridgeBubble : public RubStation<FridgeBubble, Kitchen> {
public:
    // The guard names "SprayBottle" although the tool is the member BottleSpray; "Bubble1" is what
    // separates this row from the kitchen's first spray. Foam from 0 to 0.9 is 2.25 times the rate
    // of 0.4. The layer that changes is given by name, "Foam".
    static constexpr RubRow<Kitchen> row{.guard = {"SprayBottle", "Bubble1"}, .family = Rub::In, .rate = 0.4f,
                                         .threshold = 0.9f, .loop = 1, .layer = "Foam",
                                         .overlapEffect = &Kitchen::Spray, .stopOneShot = true,
                                         .targets = {"FridgeDirt", &Kitchen::FridgeDirt},
                                         .hints = {"FridgeIndications", &Kitchen::FridgeIndications},
                                         .steps = 6, .reset = CounterReset::AtCompletion};

protected:
    void targetDone(eng::GameObject& target, Kitchen& k) override;
    void complete(Kitchen& k) override;
};

// Wipes the fridge over the same list as FridgeBubble, but goes on to ten spots, so FridgeDirt and
// FridgeIndications need entries up to 9 at least.
class FridgeDustRemoval : public RubStation<FridgeDustRemoval, Kitchen> {
public:
    // From 1 down to 0 is twice the rate of 0.5. The loop number is the one DustRemoval uses, as
    // FridgeBubble shares its loop with BuubleSpray.
    static constexpr RubRow<Kitchen> row{.guard = {"FridgeCleaner", "Bubble1"}, .family = Rub::Out,
                                         .rate = -0.5f, .threshold = 0, .loop = 2, .stopOneShot = true,
                                         .dirtierTool = 0.1f,
                                         .targets = {"FridgeDirt", &Kitchen::FridgeDirt},
                                         .hints = {"FridgeIndications", &Kitchen::FridgeIndications},
                                         .steps = 10, .reset = CounterReset::AtCompletion};

protected:
    void complete(Kitchen& k) override;
};

// Last station of the chain. When the eight items are in, the bar leaves and the next button
// appears.
class FridgeFadeWork : public RevealStation<FridgeFadeWork, Kitchen> {
public:
    // The row has no table of pairs, unlike FadeWork, and the station sits on the slot, not on the
    // item. The slot shows at once with no fade.
    static constexpr RevealRow row{.sitsOn = SitsOn::Slot, .reveal = Reveal::WhiteAtOnce, .landingSound = Sfx::Bloop,
                                   .steps = 8, .reset = CounterReset::AtCompletion,
                                   .test = CountTest::EveryEvent};

protected:
    void complete(Kitchen& k) override;
};

void registerKitchenStations(eng::TypeRegistry& types);

}  // namespace game
