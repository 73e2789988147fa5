// Reveal stations: an item carried to the slot where it belongs makes the slot's picture fully
// visible and is taken away.
//
// When another collider enters the station's trigger:
//   1. guard: one of the row's pairs (own name, other's tag, with the id of the slot's waiting
//      tweens), or a tag match when the row has no pairs
//   2. a random tool sound, and Sound n where the row has one
//   3. the slot's graphic faded to alpha 1 in 1 s, or set to opaque white at once
//   4. the slot's authored tweens with the pair's id paused (its waiting animation)
//   5. the carried item deactivated: the station's own object when it sits on the item, the
//      other object when it sits on the slot
//   6. counter + 1; at N the completion (tested on every entry where the row says so)
#pragma once
#include <span>

#include "engine/physics/collider.h"
#include "game/stations/station.h"

namespace game {

struct RevealPair {
    const char* onObject;
    const char* otherTag;
    const char* pausedTweens = nullptr;  // id of the slot's waiting tweens; nullptr: none
};

enum class SitsOn { Item, Slot };
enum class Reveal { FadeIn, WhiteAtOnce };

struct RevealRow {
    std::span<const RevealPair> pairs{};  // empty: tag match
    SitsOn sitsOn = SitsOn::Item;
    Reveal reveal = Reveal::FadeIn;
    int landingSound = -1;  // Sound n as an item is taken; -1: none
    int steps = 0;          // N
    CounterReset reset = CounterReset::AtCompletion;
    CountTest test = CountTest::WhenCounted;
    Once once = Once::ByCount;
    bool toolSound = true;  // a random tool sound as an item is taken
};

// The non-template steps 2 to 5.
void revealSlot(StationBase& station, const RevealRow& row, const RevealPair* pair, eng::GameObject& slot,
                eng::GameObject& item);
// The row's pair for these two objects, or nullptr when none fits (a tag match gives an empty pair).
const RevealPair* matchingPair(const RevealRow& row, const eng::GameObject& self, const eng::GameObject& other);

template <class Self, class Room> class RevealStation : public Station<Self, Room> {
public:
    void onTriggerEnter(eng::BoxCollider2D& otherCollider) override {
        const RevealRow& row = Self::row;
        if (Station<Self, Room>::toolLeaving) return;
        eng::GameObject& other = otherCollider.gameObject();
        const RevealPair* pair = matchingPair(row, this->gameObject(), other);
        if (!pair) return this->testCompletion(false);
        Room* room = this->room();
        if (!room) return;

        eng::GameObject& slot = row.sitsOn == SitsOn::Item ? other : this->gameObject();
        eng::GameObject& item = row.sitsOn == SitsOn::Item ? this->gameObject() : other;
        revealSlot(*this, row, pair, slot, item);
        revealed(slot, item, *room);
        ++Station<Self, Room>::counter;
        this->testCompletion(true);
    }

protected:
    virtual void revealed(eng::GameObject& /*slot*/, eng::GameObject& /*item*/, Room&) {}
};

}  // namespace game
