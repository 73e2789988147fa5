// Trigger physics, one fixed step at a time.
//
// Data: every collider has a Body in `bodies_` (its slot, reused after it leaves) holding its
// world box, cached until its object's transformVersion() or its size or offset changes. The
// broad phase is a hashed grid (bounds_grid.h) of the colliders that can pair: a box that moves
// within its cells does not touch it.
//
// A step:
//   1. refresh: which colliders can pair (enabled, active, not being destroyed); new bounds
//      for those that moved. A body whose box, ability to pair or trigger flag changed is
//      marked changed; it joins, leaves or moves in the grid.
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
// Nothing is freed during a step, so the only container a callback can change under us is an
// object's component list, which we copy before sending.
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/scene_tree.h"

namespace eng {

namespace {

Bounds boundsOf(const WorldBox& box) {
    Vec2 c = box.centre, e = box.extent();
    return {c.x - e.x, c.y - e.y, c.x + e.x, c.y + e.y};
}

}  // namespace

Physics::Physics(SceneTree&) {}

// ---- membership ----

void Physics::addCollider(BoxCollider2D& collider) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    Body& body = bodies_[slot];
    body = Body{};
    body.collider = &collider;
    body.serial = ++lastSerial_;
    collider.physicsSlot = static_cast<int>(slot);
    ++bodyCount_;
}

void Physics::removeCollider(BoxCollider2D& collider) {
    if (collider.physicsSlot < 0) return;
    auto slot = static_cast<std::uint32_t>(collider.physicsSlot);
    if (slot >= bodies_.size() || bodies_[slot].collider != &collider) return;
    std::uint64_t serial = bodies_[slot].serial;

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
    body = Body{};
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

bool Physics::sameBody(const GameObject& a, const GameObject& b) {
    return &a == &b || a.isAncestorOf(b) || b.isAncestorOf(a);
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
    // Callbacks never reach events_; they may grow bodies_, so no Body& is held across them.
    for (const Event& event : events_) deliver(event, dt);
}

void Physics::refreshBodies() {
    changed_.clear();
    for (std::size_t slot = 0; slot < bodies_.size(); ++slot) {
        Body& body = bodies_[slot];
        BoxCollider2D* collider = body.collider;
        if (!collider) continue;
        bool wasUsable = body.usable;
        body.usable = canPair(*collider);
        body.changed = body.retest;
        body.retest = false;
        if (!body.usable) {
            grid_.remove(static_cast<std::uint32_t>(slot), body.place);
            if (wasUsable) body.changed = true;
        } else {
            std::uint64_t version = collider->gameObject().transformVersion();
            bool moved = body.shapeVersion != version || !(body.shapeSize == collider->size) ||
                         !(body.shapeOffset == collider->offset);
            if (moved) {
                body.box = collider->worldBox();
                body.bounds = boundsOf(body.box);
                body.shapeVersion = version;
                body.shapeSize = collider->size;
                body.shapeOffset = collider->offset;
            }
            if (moved || !wasUsable || body.trigger != collider->isTrigger) {
                body.trigger = collider->isTrigger;
                grid_.move(static_cast<std::uint32_t>(slot), body.bounds, body.place);
                body.changed = true;
            }
        }
        if (body.changed) changed_.push_back(static_cast<std::uint32_t>(slot));
    }
    if (grid_.wantsNewCells()) {
        // The boxes are now mostly of another size (a room of another scale): cells to match.
        grid_.reset(grid_.cellsFor());
        for (std::size_t slot = 0; slot < bodies_.size(); ++slot)
            if (bodies_[slot].collider && bodies_[slot].usable)
                grid_.insert(static_cast<std::uint32_t>(slot), bodies_[slot].bounds, bodies_[slot].place);
    }
}

void Physics::findPairs() {
    kept_.clear();
    for (const Pair& p : contacts_)
        if (!bodies_[p.slotA].changed && !bodies_[p.slotB].changed) kept_.push_back(p);
    queried_.clear();
    for (std::uint32_t slot : changed_)
        if (bodies_[slot].usable) queryAround(slot);
    std::sort(queried_.begin(), queried_.end());
    // Disjoint: every queried pair has a changed body, no kept pair does.
    found_.clear();
    std::merge(kept_.begin(), kept_.end(), queried_.begin(), queried_.end(), std::back_inserter(found_));
}

void Physics::queryAround(std::uint32_t slot) {
    const Body& self = bodies_[slot];
    grid_.query(self.bounds, [&](std::uint32_t otherSlot) {
        if (otherSlot == slot) return;
        const Body& other = bodies_[otherSlot];
        if (!other.bounds.meets(self.bounds)) return;
        if (!self.trigger && !other.trigger) return;
        // Two changed bodies find each other twice: keep the look from the older one.
        if (other.changed && other.serial < self.serial) return;
        if (sameBody(self.collider->gameObject(), other.collider->gameObject())) return;
        if (!self.box.overlaps(other.box)) return;
        if (self.serial < other.serial) queried_.push_back({self.serial, other.serial, slot, otherSlot});
        else queried_.push_back({other.serial, self.serial, otherSlot, slot});
    });
}

void Physics::collectEvents() {
    events_.clear();
    // Exits: last step's contacts no longer found. Enters: found pairs that are new.
    auto pushDifference = [this](const std::vector<Pair>& from, const std::vector<Pair>& without, EventKind kind) {
        std::size_t k = 0;
        for (const Pair& p : from) {
            while (k < without.size() && without[k] < p) ++k;
            if (k < without.size() && without[k] == p) continue;
            events_.push_back({kind, false, p});
        }
    };
    pushDifference(contacts_, found_, EventKind::Exit);
    const std::size_t firstEnter = events_.size();
    pushDifference(found_, contacts_, EventKind::Enter);
    // Stays for every contact; those just entered are marked, merging along the enters.
    std::size_t enter = firstEnter;
    const std::size_t enterEnd = events_.size();
    for (const Pair& p : found_) {
        bool fresh = enter < enterEnd && events_[enter].pair == p;
        if (fresh) ++enter;
        events_.push_back({EventKind::Stay, fresh, p});
    }
    // From here contacts_ is what delivery would leave if nothing were skipped.
    for (std::size_t i = 0; i < enterEnd; ++i) countContact(events_[i].pair, i < firstEnter ? -1 : 1);
    contacts_.swap(found_);
    byBValid_ = false;
}

bool Physics::stillEligible(std::uint32_t slot, std::uint64_t serial) const {
    if (!registered(slot, serial)) return false;
    const Body& body = bodies_[slot];
    return !body.usable || canPair(*body.collider);
}

void Physics::deliver(const Event& event, float dt) {
    const Pair& p = event.pair;
    bool eligible = stillEligible(p.slotA, p.serialA) && stillEligible(p.slotB, p.serialB);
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
            break;
    }
    send(event.kind, p.slotA, p.serialA, p.slotB, p.serialB, dt);
    send(event.kind, p.slotB, p.serialB, p.slotA, p.serialA, dt);
}

void Physics::send(EventKind kind, std::uint32_t receiverSlot, std::uint64_t receiverSerial, std::uint32_t otherSlot,
                   std::uint64_t otherSerial, float dt) {
    if (!registered(receiverSlot, receiverSerial) || !registered(otherSlot, otherSerial)) return;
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
    if (registered(pair.slotA, pair.serialA)) bodies_[pair.slotA].retest = true;
    if (registered(pair.slotB, pair.serialB)) bodies_[pair.slotB].retest = true;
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
