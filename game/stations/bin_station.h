// Bin stations: an item dropped into the bin is taken for good and falls in.
//
// When another collider enters the bin's trigger:
//   1. guard: the bin's name and the item tag "DustbinWork"
//   2. Sound n where the row has one, and a random tool sound (unless the row is silent)
//   3. the item shrunk to half at once, where the row says so
//   4. the item's drag component and box collider removed: it cannot be grabbed again, and one
//      held by the finger gets no release, so it is not returned (a row may keep the drag: the
//      item then goes back on release, and its fall-in tweens carry it in from there)
//   5. extras before the fall-in (hide a hint, re-parent under the bin, a fixed local position)
//   6. the item's authored tweens restarted with the room's three ids: they carry it in
//   7. extras after the fall-in; counter + 1; at N the completion, in which the bin itself is the
//      tool tweened away
//
//   class DustBinWork : public BinStation<DustBinWork, GameplayScript> {
//   public:
//       static constexpr BinRow row{.guard = {"DustBin", "DustbinWork"}, .landingSound = Sfx::Bloop,
//                                   .fallIn = kKitchenFallIn, .steps = 8, .reset = CounterReset::AtHandOver};
//   protected:
//       void complete(GameplayScript& k) override { exitLocal(k.Dustbin, {-13.7f, -2.31f, 0}, 1, 2, ...); }
//   };
#pragma once
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/stations/station.h"

namespace game {

// The ids of an item's authored fall-in tweens.
struct FallIn {
    const char* scale;
    const char* rotate;
    const char* move;
};
inline constexpr FallIn kKitchenFallIn{"Scale_Object", "Rotate_Object", "Move_Object"};
inline constexpr FallIn kRoomFallIn{"ScaleObj", "RotateObj", "MoveObj"};

inline constexpr const char* kBinItemTag = "DustbinWork";

struct BinRow {
    Guard guard;
    int landingSound = -1;     // Sound n as an item lands; -1: none
    bool shrinkItem = false;   // scale the item to (0.5, 0.5, 0.5) at once
    FallIn fallIn = kRoomFallIn;
    bool toolSound = true;     // a random tool sound as an item lands
    bool keepDrag = false;     // only the collider goes; the drag component stays
    int steps = 0;             // N
    CounterReset reset = CounterReset::AtCompletion;
    CountTest test = CountTest::WhenCounted;
    Once once = Once::ByCount;
};

template <class Self, class Room> class BinStation : public Station<Self, Room> {
public:
    void onTriggerEnter(eng::BoxCollider2D& otherCollider) override {
        const BinRow& row = Self::row;
        if (Station<Self, Room>::toolLeaving) return;
        eng::GameObject& item = otherCollider.gameObject();
        if (!row.guard.passes(this->gameObject(), item)) return this->testCompletion(false);
        Room* room = this->room();
        if (!room) return;

        if (row.landingSound >= 0) this->sound(row.landingSound);
        if (row.toolSound) this->randomToolSound();
        if (row.shrinkItem) item.setLocalScale({0.5f, 0.5f, 0.5f});
        if (row.keepDrag) this->removeCollider(item);
        else this->removeDragAndCollider(item);
        beforeFallIn(item, *room);
        for (const char* id : {row.fallIn.scale, row.fallIn.rotate, row.fallIn.move})
            eng::AuthoredTween::restartById(item, id);
        afterFallIn(item, *room);
        ++Station<Self, Room>::counter;
        this->testCompletion(true);
    }

protected:
    virtual void beforeFallIn(eng::GameObject& /*item*/, Room&) {}
    virtual void afterFallIn(eng::GameObject& /*item*/, Room&) {}
};

}  // namespace game
