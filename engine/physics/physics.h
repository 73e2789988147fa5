// Trigger physics: finds which box colliders overlap, once per fixed step, and tells both
// objects' components when a contact begins (enter), lasts (stay, every step including the
// first) and ends (exit). A pair counts when both colliders are enabled on objects active in
// the hierarchy, at least one is a trigger, and neither object is the other or its ancestor.
#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/bounds_grid.h"
#include "engine/physics/collider.h"

namespace eng {

class SceneTree;

class Physics {
public:
    explicit Physics(SceneTree& world);  // the world it serves; colliders register themselves
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // One fixed step of `dt` game seconds: find contacts, then deliver exit, enter and stay
    // events in that order, each kind in creation order of the colliders.
    void step(float dt);

    // Enabled colliders on active objects whose box holds the world point, in creation order.
    std::vector<BoxCollider2D*> collidersAt(Vec2 worldPoint) const;

    std::size_t colliderCount() const { return bodyCount_; }
    std::size_t contactCount() const;

    // Called by BoxCollider2D when it joins and leaves its object. Leaving ends its contacts
    // at once, with exit events to the other side.
    void addCollider(BoxCollider2D& collider);
    void removeCollider(BoxCollider2D& collider);
    // Called by BoxCollider2D when its size, offset or trigger flag changes.
    void colliderChanged(BoxCollider2D& collider);

private:
    // A registered collider and what was last computed for it: one cache line.
    struct alignas(64) Body {
        BoxCollider2D* collider = nullptr;  // nullptr: a free slot
        std::uint64_t serial = 0;           // creation order; orders pairs and events
        std::uint64_t shapeVersion = 0;     // transformVersion the box was computed at (0: never)
        Vec2 shapeSize, shapeOffset;        // the collider's, as the box was computed
        GridPlace place;       // filed in the grid while kUsable
        std::uint32_t contacts = 0;  // entries in contacts_
    };
    // What weighing a pair reads of a body, apart from the rest of the body and one cache
    // line long, so that each candidate costs one read however large the world.
    struct alignas(64) Shape {
        Bounds bounds;  // of the box on the world axes: what the grid files and tests first
        WorldBox box;
        std::uint64_t serial = 0;           // the body's
        const GameObject* object = nullptr; // the collider's
        bool trigger = false;  // isTrigger as of the start of this step
        bool rooted = false;   // its object had no parent at the last refresh (re-parenting refreshes all)
    };
    static_assert(sizeof(Body) == 64 && sizeof(Shape) == 64, "a body and a shape are a cache line each");
    // A body's flags, one byte each in marks_, so that the passes over every contact and every
    // candidate read a small array. "This step" is as of its refresh.
    enum Mark : std::uint8_t {
        kUsable = 1,          // could pair this step
        kQueued = 2,          // in queued_: look at it at the next step
        kNew = 4,             // not yet refreshed
        kReshaped = 8,        // its size, offset or trigger flag was set since the last step
        kRetest = 16,         // an event of its was skipped: look at its pairs afresh next step
        kHearsTriggers = 32,  // a component of its object handles some trigger event
        kHearsStay = 64,      // a component of its object handles stays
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

    static constexpr std::uint32_t kSeveral = ~std::uint32_t{0};  // watch tag: more than one collider
    void refreshBodies();
    void refreshBody(std::uint32_t slot, bool full);
    void queue(std::uint32_t slot);
    void objectMoved(GameObject& object, std::uint32_t tag);
    bool marked(std::uint32_t slot, Mark mark) const { return (marks_[slot] & mark) != 0; }
    // Its box, usability or trigger flag changed this step (as of its refresh).
    bool changedNow(std::uint32_t slot) const { return (changedBits_[slot / 64] >> (slot % 64) & 1) != 0; }
    void setChanged(std::uint32_t slot, bool changed);
    void prefetchBody(std::uint32_t slot) const;  // what refreshing it reads
    void findPairs();
    // A changed body and one filed in a cell it covers: a pair when they may pair and meet.
    void weigh(std::uint32_t slot, std::uint32_t otherSlot);
    void collectEvents();
    void deliver(const Event& event, float dt);
    bool stillEligible(std::uint32_t slot, std::uint64_t serial) const;
    // Nothing that decides who may hear an event has changed since this step's contacts were found.
    bool calm() const;
    bool hearsStay(std::uint32_t slot) const;  // as the step began
    bool hearsTriggers(std::uint32_t slot) const;  // now
    // Sends one event to every component of the receiver's object, about the other collider.
    void send(EventKind kind, std::uint32_t receiverSlot, std::uint64_t receiverSerial, std::uint32_t otherSlot,
              std::uint64_t otherSerial, float dt);
    bool registered(std::uint32_t slot, std::uint64_t serial) const {
        return slot < bodies_.size() && bodies_[slot].collider && bodies_[slot].serial == serial;
    }
    void retestPair(const Pair& pair);
    void addContact(const Pair& pair);
    void eraseContact(const Pair& pair);
    void countContact(const Pair& pair, int change);
    void purgeRemoved();
    static bool canPair(const BoxCollider2D& collider);

    SceneTree& tree_;
    std::vector<Body, LargeArrayAllocator<Body>> bodies_;
    std::vector<std::uint8_t> marks_;      // Mark bits, by slot
    // Whether each slot changed this step, a bit each: the passes over every contact and every
    // candidate ask it of slots all over the world, and at a bit a slot it stays in the
    // nearest cache where a byte a slot would not.
    std::vector<std::uint64_t> changedBits_;
    std::size_t hearers_ = 0;              // bodies marked kHearsStay
    std::vector<Shape, LargeArrayAllocator<Shape>> shapes_;            // by slot
    std::vector<std::uint32_t> queued_;    // slots moved, reshaped, new or retested since the last step
    std::uint64_t refreshedAt_ = ~std::uint64_t{0};  // hierarchyChanges() at the last refresh
    std::vector<std::uint32_t> freeSlots_;
    std::size_t bodyCount_ = 0;
    std::uint64_t lastSerial_ = 0;
    std::uint64_t removals_ = 0;  // colliders that ever left
    std::uint64_t calmChanges_ = 0, calmRemovals_ = 0;  // the counts as this step's events were made
    BoundsGrid grid_;  // the usable colliders' bounds
    std::vector<Pair> contacts_;    // sorted: the contacts whose enter was delivered
    std::unordered_set<std::uint64_t> removedSerials_;  // colliders gone since contacts_ was purged
    std::vector<Pair> byB_;         // contacts_ by (serialB, serialA), to find a leaver's pairs
    bool byBValid_ = false;
    // Scratch, kept for its capacity.
    std::vector<std::uint32_t> changed_;  // slots that changed this step
    std::vector<std::uint32_t> regrid_;   // slots whose boxes left their cells this step
    std::vector<Pair> touched_;           // last step's contacts with a changed body
    struct Candidate {
        std::uint32_t self, other;
    };
    std::vector<Candidate> candidates_;   // changed bodies and what shares their cells
    std::vector<Pair> queried_;           // pairs found around changed bodies
    std::vector<Pair> sortScratch_;
    std::vector<Pair> found_;             // this step's overlapping pairs
    std::vector<Event> events_;           // this step's events, in delivery order
    std::vector<Pair> skippedEnters_;     // this step's enters that were skipped
};

}  // namespace eng
