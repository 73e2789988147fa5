// Trigger physics, one fixed step at a time.
//
// Data: every collider has a Body in `bodies_` (its slot, reused after it leaves) holding its
// world box, cached until its object's transformVersion() or its size or offset changes. The
// broad phase is a hashed grid (bounds_grid.h) of the colliders that can pair: a box that moves
// within its cells does not touch it. Nothing is polled: the scene tree tells us when a
// collider's object moves and the collider when its shape changes (both queue the body), and
// the tree's hierarchyChanges() count tells us when anything may have been switched on or off.
//
// A step:
//   1. refresh: the queued bodies, or every body when the count moved: which can pair
//      (enabled, active, not being destroyed); new bounds for those that moved. A body whose
//      box, ability to pair or trigger flag changed is marked changed; it joins, leaves or
//      moves in the grid. So a step in a still room costs nothing here.
//   2. pairs: a contact between two unchanged bodies still holds as it was. Each changed body
//      asks the grid for the boxes in its cells (O(1) each for like sizes); those that may pair and whose
//      boxes really overlap (separating axes) join. So a step costs the refresh plus the
//      neighbourhoods of what moved, never all pairs.
//   3. events: compared with the last step's contacts: exits (gone), enters (new), stays (all
//      current), each sorted by the colliders' creation serials so the order never depends on
//      memory, timing or hashing.
//   4. deliver. Callbacks change colliders and objects, so each event is checked first: one
//      whose collider was able to pair at the start of the step and no longer is (disabled,
//      deactivated or destroyed by an earlier event) is skipped. A skipped enter leaves no
//      contact and a skipped exit keeps it, so the next step settles the pair and every enter
//      gets exactly one exit. Both bodies of a skipped event count as changed next step.
//      While the scene tree's hierarchyChanges() and our removals stand where they were when
//      the events were made, no callback has changed anything the check reads, so it is not
//      made. Stays go only to the objects that had a component handling stays as the step
//      began: most contacts are between boxes nobody listens to every step.
// Nothing is freed during a step, so the only container a callback can change under us is an
// object's component list, which we copy before sending.
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/core/scene_tree.h"

namespace eng {

namespace {

// Prefetch distance, in bodies, of the passes that visit bodies scattered in memory.
constexpr std::size_t kAhead = 8;
// The same for weighing candidates, each a small part of a wait on the memory: asked for
// this far ahead, a large world's waits overlap.
constexpr std::size_t kWeighAhead = 32;

// Asks the memory for every line of *p (a hint: the result is the same without it).
template <class T>
void prefetchAll(const T* p) {
    for (std::size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(reinterpret_cast<const char*>(p) + at);
}

// Sorts pairs by (serialA, serialB). A large world finds thousands each step: a radix sort on
// serialA costs a few passes over them where a comparison sort grows as n log n and
// mispredicts most of its branches; the few pairs that share a serialA are then put in order
// among themselves. Each pass sorts on up to 11 bits (a count table that stays in the nearest
// cache), as few passes as the serials' bits need: two up to four million colliders.
template <class P>
void sortBySerials(std::vector<P>& pairs, std::vector<P>& scratch, std::uint64_t largestSerial) {
    if (pairs.size() < 256) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    constexpr int kMostDigitBits = 11;
    const int bits = std::max(1, static_cast<int>(std::bit_width(largestSerial)));
    const int passes = (bits + kMostDigitBits - 1) / kMostDigitBits;
    const int digitBits = (bits + passes - 1) / passes;
    const std::size_t digits = std::size_t{1} << digitBits;
    const std::uint64_t digitMask = digits - 1;
    scratch.resize(pairs.size());
    std::array<std::uint32_t, std::size_t{1} << kMostDigitBits> starts;
    auto pass = [&](int shift) {
        auto digitOf = [&](const P& p) { return (p.serialA >> shift) & digitMask; };
        std::fill_n(starts.begin(), digits, 0);
        for (const P& p : pairs) ++starts[digitOf(p)];
        if (starts[digitOf(pairs[0])] == pairs.size()) return;  // all share this digit
        std::uint32_t at = 0;
        for (std::size_t d = 0; d < digits; ++d) at += std::exchange(starts[d], at);
        for (const P& p : pairs) scratch[starts[digitOf(p)]++] = p;
        pairs.swap(scratch);
    };
    for (int b = 0; b < passes; ++b) pass(digitBits * b);
    for (auto run = pairs.begin(); run != pairs.end();) {
        auto end = std::find_if(run + 1, pairs.end(), [&](const P& p) { return p.serialA != run->serialA; });
        if (end - run > 1) std::sort(run, end);
        run = end;
    }
}

Bounds boundsOf(const WorldBox& box) {
    Vec2 c = box.centre, e = box.extent();
    return {c.x - e.x, c.y - e.y, c.x + e.x, c.y + e.y};
}

}  // namespace

Physics::Physics(SceneTree& world) : tree_(world) {
    world.setTransformWatcher([this](GameObject& object, std::uint32_t tag) { objectMoved(object, tag); });
}

Physics::~Physics() { tree_.setTransformWatcher(nullptr); }

// ---- membership ----

void Physics::addCollider(BoxCollider2D& collider) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
        marks_.push_back(0);
        shapes_.emplace_back();
        if (slot % 64 == 0) changedBits_.push_back(0);
    }
    Body& body = bodies_[slot];
    body = Body{};
    body.collider = &collider;
    body.serial = ++lastSerial_;
    shapes_[slot] = Shape{};
    shapes_[slot].serial = body.serial;
    shapes_[slot].object = &collider.gameObject();
    collider.physicsSlot = static_cast<int>(slot);
    ++bodyCount_;
    // The object's tag is its collider's slot + 1, or kSeveral when it has more than one.
    GameObject& object = collider.gameObject();
    tree_.watchTransform(object, object.watchTag() == 0 ? slot + 1 : kSeveral);
    marks_[slot] |= kNew;
    queue(slot);
}

void Physics::colliderChanged(BoxCollider2D& collider) {
    if (collider.physicsSlot < 0) return;
    auto slot = static_cast<std::uint32_t>(collider.physicsSlot);
    marks_[slot] |= kReshaped;
    queue(slot);
}

void Physics::objectMoved(GameObject& object, std::uint32_t tag) {
    if (tag != kSeveral) {
        // The tag is the slot's while the collider is there (leaving clears it), and queueing
        // a slot whose collider has no move is harmless: the object is not read here, which
        // in a large world would wait on memory for every move.
        if (tag - 1 < bodies_.size()) queue(tag - 1);
        return;
    }
    for (const auto& component : object.components())
        if (auto* collider = dynamic_cast<BoxCollider2D*>(component.get()); collider && collider->physicsSlot >= 0)
            queue(static_cast<std::uint32_t>(collider->physicsSlot));
}

void Physics::queue(std::uint32_t slot) {
    if (marked(slot, kQueued)) return;
    marks_[slot] |= kQueued;
    queued_.push_back(slot);
}

void Physics::removeCollider(BoxCollider2D& collider) {
    if (collider.physicsSlot < 0) return;
    auto slot = static_cast<std::uint32_t>(collider.physicsSlot);
    if (slot >= bodies_.size() || bodies_[slot].collider != &collider) return;
    std::uint64_t serial = bodies_[slot].serial;
    ++removals_;

    // End its contacts first, then tell the other sides: their callbacks may add colliders.
    // The pairs stay in contacts_ until the next purge (one pass for any number of leavers, as
    // when a scene unloads); until then the leaver's serial marks them as gone.
    struct Side {
        std::uint32_t slot;
        std::uint64_t serial;
    };
    std::vector<Side> others;
    if (bodies_[slot].contacts > 0) {
        auto live = [this](std::uint64_t s) { return !removedSerials_.contains(s); };
        for (auto p = std::lower_bound(contacts_.begin(), contacts_.end(), Pair{serial, 0, 0, 0});
             p != contacts_.end() && p->serialA == serial; ++p)
            if (live(p->serialB)) others.push_back({p->slotB, p->serialB});
        if (!byBValid_) {
            byB_ = contacts_;
            std::sort(byB_.begin(), byB_.end(), [](const Pair& a, const Pair& b) {
                return a.serialB != b.serialB ? a.serialB < b.serialB : a.serialA < b.serialA;
            });
            byBValid_ = true;
        }
        for (auto p = std::lower_bound(byB_.begin(), byB_.end(), serial,
                                       [](const Pair& a, std::uint64_t s) { return a.serialB < s; });
             p != byB_.end() && p->serialB == serial; ++p)
            if (live(p->serialA)) others.push_back({p->slotA, p->serialA});
        removedSerials_.insert(serial);
        bodies_[slot].contacts = 0;
        for (const Side& other : others) --bodies_[other.slot].contacts;
    }
    // Still registered while the others hear of it, so each of their components gets the exit.
    for (const Side& other : others)
        if (registered(other.slot, other.serial)) send(EventKind::Exit, other.slot, other.serial, slot, serial, 0);

    if (!registered(slot, serial)) return;
    Body& body = bodies_[slot];
    grid_.remove(slot, body.place);
    if (collider.gameObject().watchTag() == slot + 1) tree_.watchTransform(collider.gameObject(), 0);
    body = Body{};
    if (marked(slot, kHearsStay)) --hearers_;
    marks_[slot] &= kQueued;  // a slot stays in queued_ until the next step, whoever takes it
    setChanged(slot, false);
    freeSlots_.push_back(slot);
    collider.physicsSlot = -1;
    --bodyCount_;
}

// ---- queries ----

bool Physics::canPair(const BoxCollider2D& collider) {
    if (!collider.enabled() || collider.destroyed()) return false;
    const GameObject& object = collider.gameObject();
    if (!object.activeInHierarchy()) return false;
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->destroyed()) return false;
    return true;
}

std::vector<BoxCollider2D*> Physics::collidersAt(Vec2 worldPoint) const {
    std::vector<const Body*> hits;
    for (const Body& body : bodies_)
        if (body.collider && canPair(*body.collider) && body.collider->overlapPoint(worldPoint)) hits.push_back(&body);
    std::sort(hits.begin(), hits.end(), [](const Body* a, const Body* b) { return a->serial < b->serial; });
    std::vector<BoxCollider2D*> out;
    out.reserve(hits.size());
    for (const Body* body : hits) out.push_back(body->collider);
    return out;
}

// ---- the step ----

void Physics::step(float dt) {
    purgeRemoved();
    refreshBodies();
    findPairs();
    collectEvents();
    skippedEnters_.clear();
    calmChanges_ = tree_.hierarchyChanges();
    calmRemovals_ = removals_;
    // Callbacks never reach events_; they may grow bodies_, so no Body& is held across them.
    for (const Event& event : events_) deliver(event, dt);
}

void Physics::refreshBodies() {
    for (std::uint32_t slot : changed_) setChanged(slot, false);
    changed_.clear();
    const bool filling = grid_.count() == 0;
    // Moves and new shapes are pushed to queued_; what can change whether a collider pairs or
    // who hears it (activity, enabling, destruction, new components) only counts, so after
    // such a change every collider is looked at.
    if (tree_.hierarchyChanges() != refreshedAt_) {
        for (std::size_t slot = 0; slot < bodies_.size(); ++slot)
            if (bodies_[slot].collider) refreshBody(static_cast<std::uint32_t>(slot), true);
    } else {
        // The queued bodies lie anywhere in memory, and so do their objects: ask for both
        // ahead, so that a large world's waits overlap.
        for (std::size_t i = 0; i < queued_.size(); ++i) {
            if (i + 2 * kAhead < queued_.size()) prefetchBody(queued_[i + 2 * kAhead]);
            if (i + kAhead < queued_.size())
                if (const std::uint32_t ahead = queued_[i + kAhead]; bodies_[ahead].collider)
                    prefetchAll(shapes_[ahead].object);
            const std::uint32_t slot = queued_[i];
            if (bodies_[slot].collider) refreshBody(slot, marked(slot, kNew));
        }
    }
    for (std::uint32_t slot : queued_) marks_[slot] &= static_cast<std::uint8_t>(~kQueued);
    queued_.clear();
    refreshedAt_ = tree_.hierarchyChanges();
    // The boxes that left their cells, filed anew: the cells they leave and join lie anywhere
    // in the table, so ask for them ahead.
    for (std::size_t i = 0; i < regrid_.size(); ++i) {
        if (i + kAhead < regrid_.size()) {
            const std::uint32_t ahead = regrid_[i + kAhead];
            grid_.prefetch(bodies_[ahead].place);
            grid_.prefetch(shapes_[ahead].bounds);
        }
        const std::uint32_t slot = regrid_[i];
        grid_.move(slot, shapes_[slot].bounds, bodies_[slot].place);
    }
    regrid_.clear();
    if (grid_.wantsNewCells() || (filling && grid_.count() > 0 && grid_.cellsFor() != grid_.cellSizeClass())) {
        // The boxes are now mostly of another size (a room of another scale, or the first
        // boxes of a room): cells to match.
        grid_.reset(grid_.cellsFor());
        for (std::size_t slot = 0; slot < bodies_.size(); ++slot)
            if (bodies_[slot].collider && marked(static_cast<std::uint32_t>(slot), kUsable))
                grid_.insert(static_cast<std::uint32_t>(slot), shapes_[slot].bounds, bodies_[slot].place);
    }
}

void Physics::setChanged(std::uint32_t slot, bool changed) {
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if (changed) changedBits_[slot / 64] |= bit;
    else changedBits_[slot / 64] &= ~bit;
}

void Physics::prefetchBody(std::uint32_t slot) const {
    prefetchAll(&bodies_[slot]);
    __builtin_prefetch(&shapes_[slot]);
}

// `full`: something may have been switched on or off since the last refresh, so whether the
// body can pair and who hears it are looked at again. Otherwise only what was pushed: a move
// (the object's transform version) or a new shape (kReshaped), without touching the collider.
void Physics::refreshBody(std::uint32_t slot, bool full) {
    Body& body = bodies_[slot];
    Shape& shape = shapes_[slot];
    const BoxCollider2D& collider = *body.collider;
    const GameObject& object = *shape.object;
    bool changed = marked(slot, kRetest);
    const bool reshaped = full || marked(slot, kReshaped);
    const bool wasUsable = marked(slot, kUsable);
    marks_[slot] &= static_cast<std::uint8_t>(~(kRetest | kReshaped | kNew));
    if (full) {
        if (canPair(collider)) marks_[slot] |= kUsable;
        else marks_[slot] &= static_cast<std::uint8_t>(~kUsable);
        if (marked(slot, kHearsStay)) --hearers_;
        marks_[slot] &= static_cast<std::uint8_t>(~(kHearsStay | kHearsTriggers));
        if (object.triggerListeners() > 0) marks_[slot] |= kHearsTriggers;
        if (marked(slot, kUsable) && object.stayListeners() > 0) {
            marks_[slot] |= kHearsStay;
            ++hearers_;
        }
        shape.rooted = object.parent() == nullptr;
    }
    if (!marked(slot, kUsable)) {
        grid_.remove(slot, body.place);
        if (wasUsable) changed = true;
    } else {
        bool moved = body.shapeVersion != object.transformVersion();
        bool triggerChanged = false;
        if (reshaped) {
            moved = moved || !(body.shapeSize == collider.size()) || !(body.shapeOffset == collider.offset());
            body.shapeSize = collider.size();
            body.shapeOffset = collider.offset();
            triggerChanged = shape.trigger != collider.isTrigger();
            shape.trigger = collider.isTrigger();
        }
        if (moved) {
            shape.box = worldBoxOf(object.worldMatrix(), body.shapeSize, body.shapeOffset);
            shape.bounds = boundsOf(shape.box);
            body.shapeVersion = object.transformVersion();
        }
        if (moved || !wasUsable || triggerChanged) {
            if (!grid_.staysFiled(shape.bounds, body.place)) regrid_.push_back(slot);
            changed = true;
        }
    }
    if (changed) {
        setChanged(slot, true);
        changed_.push_back(slot);
    }
}

void Physics::findPairs() {
    // Two passes, each asking the memory ahead for what it will read, so that the waits of a
    // large world overlap: the grid's cells around every changed body give candidates, then
    // each candidate is weighed.
    candidates_.clear();
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (i + 2 * kAhead < changed_.size()) __builtin_prefetch(&shapes_[changed_[i + 2 * kAhead]]);
        if (i + kAhead < changed_.size()) grid_.prefetch(shapes_[changed_[i + kAhead]].bounds);
        const std::uint32_t slot = changed_[i];
        if (!marked(slot, kUsable)) continue;
        grid_.lookAround(
            slot, shapes_[slot].bounds, [&](std::uint32_t other) { candidates_.push_back({slot, other}); },
            [&](std::uint32_t other) { return changedNow(other); });
    }
    queried_.clear();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (i + kWeighAhead < candidates_.size()) __builtin_prefetch(&shapes_[candidates_[i + kWeighAhead].other]);
        weigh(candidates_[i].self, candidates_[i].other);
    }
    sortBySerials(queried_, sortScratch_, lastSerial_);
    // One pass: a contact between two unchanged bodies still holds; the others (touched_) are
    // weighed against what was queried. The found pairs are the kept ones and the queried
    // ones, which are disjoint (every queried pair has a changed body), in order.
    found_.clear();
    touched_.clear();
    std::size_t q = 0;
    for (const Pair& p : contacts_) {
        if (changedNow(p.slotA) || changedNow(p.slotB)) {
            touched_.push_back(p);
            continue;
        }
        while (q < queried_.size() && queried_[q] < p) found_.push_back(queried_[q++]);
        found_.push_back(p);
    }
    found_.insert(found_.end(), queried_.begin() + static_cast<std::ptrdiff_t>(q), queried_.end());
}

void Physics::weigh(std::uint32_t slot, std::uint32_t otherSlot) {
    const Shape& self = shapes_[slot];
    const Shape& other = shapes_[otherSlot];
    if (!other.bounds.meets(self.bounds)) return;
    if (!self.trigger && !other.trigger) return;
    // Two changed bodies find each other twice: keep the look from the older one.
    if (changedNow(otherSlot) && other.serial < self.serial) return;
    if (!self.box.overlaps(other.box)) return;
    if (self.object == other.object) return;
    if (!(self.rooted && other.rooted) && sameBody(*self.object, *other.object)) return;
    if (self.serial < other.serial) queried_.push_back({self.serial, other.serial, slot, otherSlot});
    else queried_.push_back({other.serial, self.serial, otherSlot, slot});
}

void Physics::collectEvents() {
    events_.clear();
    // Exits: last step's contacts no longer found. Enters: found pairs that are new. Both
    // have a changed body, so they are what the changed bodies' old and new pairs do not share.
    auto pushDifference = [this](const std::vector<Pair>& from, const std::vector<Pair>& without, EventKind kind) {
        std::size_t k = 0;
        for (const Pair& p : from) {
            while (k < without.size() && without[k] < p) ++k;
            if (k < without.size() && without[k] == p) continue;
            events_.push_back({kind, false, p});
        }
    };
    pushDifference(touched_, queried_, EventKind::Exit);
    const std::size_t firstEnter = events_.size();
    pushDifference(queried_, touched_, EventKind::Enter);
    // Stays for every contact that somebody hears; those just entered are marked, merging
    // along the enters.
    std::size_t enter = firstEnter;
    const std::size_t enterEnd = events_.size();
    if (hearers_ > 0)
        for (const Pair& p : found_) {
            bool fresh = enter < enterEnd && events_[enter].pair == p;
            if (fresh) ++enter;
            if (marked(p.slotA, kHearsStay) || marked(p.slotB, kHearsStay)) events_.push_back({EventKind::Stay, fresh, p});
        }
    // From here contacts_ is what delivery would leave if nothing were skipped.
    for (std::size_t i = 0; i < enterEnd; ++i) countContact(events_[i].pair, i < firstEnter ? -1 : 1);
    contacts_.swap(found_);
    byBValid_ = false;
}

bool Physics::stillEligible(std::uint32_t slot, std::uint64_t serial) const {
    if (!registered(slot, serial)) return false;
    const Body& body = bodies_[slot];
    return !marked(slot, kUsable) || canPair(*body.collider);
}

void Physics::deliver(const Event& event, float dt) {
    const Pair& p = event.pair;
    bool eligible = calm() || (stillEligible(p.slotA, p.serialA) && stillEligible(p.slotB, p.serialB));
    switch (event.kind) {
        case EventKind::Exit:
            if (!eligible) {
                if (registered(p.slotA, p.serialA) && registered(p.slotB, p.serialB)) addContact(p);
                retestPair(p);
                return;
            }
            break;
        case EventKind::Enter:
            if (!eligible) {
                eraseContact(p);
                skippedEnters_.push_back(p);
                retestPair(p);
                return;
            }
            break;
        case EventKind::Stay:
            if (!eligible) return;
            if (event.fresh && std::find(skippedEnters_.begin(), skippedEnters_.end(), p) != skippedEnters_.end()) return;
            if (hearsStay(p.slotA)) send(event.kind, p.slotA, p.serialA, p.slotB, p.serialB, dt);
            if (hearsStay(p.slotB)) send(event.kind, p.slotB, p.serialB, p.slotA, p.serialA, dt);
            return;
    }
    send(event.kind, p.slotA, p.serialA, p.slotB, p.serialB, dt);
    send(event.kind, p.slotB, p.serialB, p.slotA, p.serialA, dt);
}

bool Physics::calm() const {
    return tree_.hierarchyChanges() == calmChanges_ && removals_ == calmRemovals_;
}

bool Physics::hearsStay(std::uint32_t slot) const { return marked(slot, kHearsStay); }

bool Physics::hearsTriggers(std::uint32_t slot) const {
    if (calm()) return marked(slot, kHearsTriggers);
    return shapes_[slot].object->triggerListeners() > 0;
}

void Physics::send(EventKind kind, std::uint32_t receiverSlot, std::uint64_t receiverSerial, std::uint32_t otherSlot,
                   std::uint64_t otherSerial, float dt) {
    // While calm, both are still registered and the receiver's flags hold: most receivers are
    // answered from marks_ alone.
    if (calm() && !marked(receiverSlot, kHearsTriggers)) return;
    if (!registered(receiverSlot, receiverSerial) || !registered(otherSlot, otherSerial)) return;
    if (!hearsTriggers(receiverSlot)) return;  // its components would do nothing
    BoxCollider2D& other = *bodies_[otherSlot].collider;
    const auto& owned = bodies_[receiverSlot].collider->gameObject().components();

    // A callback may add components to the object: send to a copy of the list.
    constexpr std::size_t kInline = 16;
    Component* inlineCopy[kInline];
    std::vector<Component*> bigCopy;
    Component** receivers = inlineCopy;
    const std::size_t count = owned.size();
    if (count > kInline) {
        bigCopy.resize(count);
        receivers = bigCopy.data();
    }
    for (std::size_t i = 0; i < count; ++i) receivers[i] = owned[i].get();

    for (std::size_t i = 0; i < count; ++i) {
        switch (kind) {
            case EventKind::Enter: receivers[i]->onTriggerEnter(other); break;
            case EventKind::Stay: receivers[i]->onTriggerStay(other, dt); break;
            case EventKind::Exit: receivers[i]->onTriggerExit(other); break;
        }
        // Only a scene loaded at once from inside a callback frees colliders mid-step.
        if (!registered(receiverSlot, receiverSerial) || !registered(otherSlot, otherSerial)) return;
    }
}

// ---- the contact list (sorted by serials) ----

void Physics::retestPair(const Pair& pair) {
    for (auto [slot, serial] : {std::pair{pair.slotA, pair.serialA}, std::pair{pair.slotB, pair.serialB}})
        if (registered(slot, serial)) {
            marks_[slot] |= kRetest;
            queue(slot);
        }
}

void Physics::purgeRemoved() {
    if (removedSerials_.empty()) return;
    std::erase_if(contacts_, [this](const Pair& p) {
        return removedSerials_.contains(p.serialA) || removedSerials_.contains(p.serialB);
    });
    removedSerials_.clear();
    byBValid_ = false;
}

std::size_t Physics::contactCount() const {
    if (removedSerials_.empty()) return contacts_.size();
    return static_cast<std::size_t>(std::count_if(contacts_.begin(), contacts_.end(), [this](const Pair& p) {
        return !removedSerials_.contains(p.serialA) && !removedSerials_.contains(p.serialB);
    }));
}

void Physics::addContact(const Pair& pair) {
    purgeRemoved();
    auto at = std::lower_bound(contacts_.begin(), contacts_.end(), pair);
    if (at != contacts_.end() && *at == pair) return;
    contacts_.insert(at, pair);
    byBValid_ = false;
    countContact(pair, 1);
}

void Physics::eraseContact(const Pair& pair) {
    purgeRemoved();
    auto at = std::lower_bound(contacts_.begin(), contacts_.end(), pair);
    if (at == contacts_.end() || !(*at == pair)) return;
    contacts_.erase(at);
    byBValid_ = false;
    countContact(pair, -1);
}

// Every entry of contacts_ names two registered colliders (leaving ends a collider's contacts),
// so both counts can be kept as entries come and go.
void Physics::countContact(const Pair& pair, int change) {
    bodies_[pair.slotA].contacts += static_cast<std::uint32_t>(change);
    bodies_[pair.slotB].contacts += static_cast<std::uint32_t>(change);
}

}  // namespace eng
