// Trigger physics: finds which box colliders overlap, once per fixed step, and tells both
// objects' components when a contact begins (enter), lasts (stay, every step including the
// first) and ends (exit). A pair counts when both colliders are enabled on objects active in
// the hierarchy, at least one is a trigger, and neither object is the other or its ancestor.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace eng {

class SceneTree;

class Physics {
public:
    explicit Physics(SceneTree& world);  // the world it serves; colliders register themselves
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // One fixed step of `dt` game seconds: find contacts, then deliver exit, enter and stay
    // events in that order, each kind in creation order of the colliders.
    void step(float dt);

    // Enabled colliders on active objects whose box holds the world point, in creation order.
    std::vector<BoxCollider2D*> collidersAt(Vec2 worldPoint) const;

    std::size_t colliderCount() const { return bodyCount_; }
    std::size_t contactCount() const { return contacts_.size(); }

    // Called by BoxCollider2D when it joins and leaves its object. Leaving ends its contacts
    // at once, with exit events to the other side.
    void addCollider(BoxCollider2D& collider);
    void removeCollider(BoxCollider2D& collider);

private:
    // A registered collider and what was last computed for it.
    struct Body {
        BoxCollider2D* collider = nullptr;  // nullptr: a free slot
        std::uint64_t serial = 0;           // creation order; orders pairs and events
        std::uint64_t shapeVersion = 0;     // transformVersion the box was computed at (0: never)
        Vec2 shapeSize, shapeOffset;        // the fields the box was computed from
        WorldBox box;
        float width = 0;       // of the bounds on x
        bool usable = false;   // could pair at the start of this step
        bool changed = false;  // box, usability or trigger flag changed at the start of this step
        bool retest = false;   // an event of its was skipped: look at its pairs afresh next step
        std::uint32_t sweepIndex = 0;
    };
    // The sweep array entry: a copy of the bounds, kept sorted by minX. Colliders that cannot
    // pair hold minX = +infinity and so gather at the end.
    struct SweepEntry {
        float minX, maxX, minY, maxY;
        std::uint32_t slot;
        bool trigger;
    };
    // Two colliders, the one created first as `a`.
    struct Pair {
        std::uint64_t serialA, serialB;
        std::uint32_t slotA, slotB;
        bool operator<(const Pair& o) const { return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB; }
        bool operator==(const Pair& o) const { return serialA == o.serialA && serialB == o.serialB; }
    };
    enum class EventKind : std::uint8_t { Exit, Enter, Stay };
    struct Event {
        EventKind kind;
        bool fresh;  // a stay in the step of its enter
        Pair pair;
    };

    void compactSweep();
    void refreshBodies();
    void sortSweep();
    void findPairs();
    void queryAround(std::uint32_t slot);
    void collectEvents();
    void deliver(const Event& event, float dt);
    bool stillEligible(std::uint32_t slot, std::uint64_t serial) const;
    // Sends one event to every component of the receiver's object, about the other collider.
    void send(EventKind kind, std::uint32_t receiverSlot, std::uint64_t receiverSerial, std::uint32_t otherSlot,
              std::uint64_t otherSerial, float dt);
    bool registered(std::uint32_t slot, std::uint64_t serial) const {
        return slot < bodies_.size() && bodies_[slot].collider && bodies_[slot].serial == serial;
    }
    void retestPair(const Pair& pair);
    void addContact(const Pair& pair);
    void eraseContact(const Pair& pair);
    static bool canPair(const BoxCollider2D& collider);
    static bool sameBody(const GameObject& a, const GameObject& b);

    std::vector<Body> bodies_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t bodyCount_ = 0;
    std::uint64_t lastSerial_ = 0;
    std::vector<SweepEntry> sweep_;
    bool sweepHasDead_ = false;     // entries of removed colliders wait for the next step
    std::size_t addedSinceStep_ = 0;  // many new entries: sort afresh rather than insert
    float maxWidth_ = 0;            // the widest usable bounds, which limits how far back a query looks
    std::vector<Pair> contacts_;    // sorted: the contacts whose enter was delivered
    // Scratch, kept for its capacity.
    std::vector<std::uint32_t> changed_;  // slots whose body changed this step
    std::vector<Pair> kept_;              // contacts of bodies that did not change
    std::vector<Pair> queried_;           // pairs found around changed bodies
    std::vector<Pair> found_;             // this step's overlapping pairs
    std::vector<Event> events_;           // this step's events, in delivery order
    std::vector<Pair> skippedEnters_;     // this step's enters that were skipped
};

}  // namespace eng
