// Trigger physics, one fixed step at a time.
//
// Data: every collider has a Body in `bodies_` (its slot, reused after it leaves) holding its
// world box, cached until its object's transformVersion() or its size or offset changes. The
// broadphase is sweep-and-prune on x: `sweep_` holds each collider's bounds, kept sorted by
// minX across steps with an insertion sort, which costs little because most colliders do not
// move between steps. Colliders that cannot pair sit at +infinity, at the end.
//
// A step:
//   1. refresh: which colliders can pair (enabled, active, not being destroyed); new bounds
//      for those that moved. A body whose box, ability to pair or trigger flag changed is
//      marked changed.
//   2. pairs: a contact between two unchanged bodies still holds as it was. Around each
//      changed body, a look along the sorted array (back by at most the widest box) finds
//      the bounds it meets; those that may pair and whose boxes really overlap (separating
//      axes) join. So a step costs the refresh plus the neighbourhoods of what moved, never
//      all pairs.
//   3. events: compared with the last step's contacts: exits (gone), enters (new), stays (all
//      current), each sorted by the colliders' creation serials so the order never depends on
//      memory or timing.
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

constexpr float kFar = std::numeric_limits<float>::infinity();
constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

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
    body.sweepIndex = static_cast<std::uint32_t>(sweep_.size());
    sweep_.push_back({kFar, kFar, kFar, kFar, slot, false});
    ++addedSinceStep_;
    collider.physicsSlot = static_cast<int>(slot);
    ++bodyCount_;
}

void Physics::removeCollider(BoxCollider2D& collider) {
    if (collider.physicsSlot < 0) return;
    auto slot = static_cast<std::uint32_t>(collider.physicsSlot);
    if (slot >= bodies_.size() || bodies_[slot].collider != &collider) return;
    std::uint64_t serial = bodies_[slot].serial;

    // End its contacts first, then tell the other sides: their callbacks may add colliders.
    struct Side {
        std::uint32_t slot;
        std::uint64_t serial;
    };
    std::vector<Side> others;
    std::erase_if(contacts_, [&](const Pair& p) {
        if (p.serialA == serial) others.push_back({p.slotB, p.serialB});
        else if (p.serialB == serial) others.push_back({p.slotA, p.serialA});
        else return false;
        return true;
    });
    // Still registered while the others hear of it, so each of their components gets the exit.
    for (const Side& other : others)
        if (registered(other.slot, other.serial)) send(EventKind::Exit, other.slot, other.serial, slot, serial, 0);

    if (!registered(slot, serial)) return;
    Body& body = bodies_[slot];
    sweep_[body.sweepIndex] = {kFar, kFar, kFar, kFar, kNoSlot, false};
    sweepHasDead_ = true;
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
    if (sweepHasDead_) compactSweep();
    refreshBodies();
    sortSweep();
    findPairs();
    collectEvents();
    skippedEnters_.clear();
    // Callbacks never reach events_; they may grow bodies_, so no Body& is held across them.
    for (const Event& event : events_) deliver(event, dt);
}

void Physics::compactSweep() {
    std::erase_if(sweep_, [](const SweepEntry& e) { return e.slot == kNoSlot; });
    for (std::size_t i = 0; i < sweep_.size(); ++i) bodies_[sweep_[i].slot].sweepIndex = static_cast<std::uint32_t>(i);
    sweepHasDead_ = false;
}

void Physics::refreshBodies() {
    changed_.clear();
    maxWidth_ = 0;
    for (std::size_t slot = 0; slot < bodies_.size(); ++slot) {
        Body& body = bodies_[slot];
        BoxCollider2D* collider = body.collider;
        if (!collider) continue;
        bool wasUsable = body.usable;
        body.usable = canPair(*collider);
        body.changed = body.retest;
        body.retest = false;
        SweepEntry& entry = sweep_[body.sweepIndex];
        if (!body.usable) {
            if (wasUsable) {
                entry = {kFar, kFar, kFar, kFar, entry.slot, false};
                body.changed = true;
            }
        } else {
            std::uint64_t version = collider->gameObject().transformVersion();
            bool moved = body.shapeVersion != version || !(body.shapeSize == collider->size) ||
                         !(body.shapeOffset == collider->offset);
            if (moved) {
                body.box = collider->worldBox();
                body.width = 2 * body.box.extent().x;
                body.shapeVersion = version;
                body.shapeSize = collider->size;
                body.shapeOffset = collider->offset;
            }
            if (moved || !wasUsable || entry.trigger != collider->isTrigger) {
                Vec2 c = body.box.centre, e = body.box.extent();
                entry = {c.x - e.x, c.x + e.x, c.y - e.y, c.y + e.y, entry.slot, collider->isTrigger};
                body.changed = true;
            }
            maxWidth_ = std::max(maxWidth_, body.width);
        }
        if (body.changed) changed_.push_back(static_cast<std::uint32_t>(slot));
    }
}

void Physics::sortSweep() {
    if (addedSinceStep_ > 16 + sweep_.size() / 8) {
        // A scene just loaded: sort afresh.
        std::sort(sweep_.begin(), sweep_.end(), [](const SweepEntry& a, const SweepEntry& b) { return a.minX < b.minX; });
        for (std::size_t i = 0; i < sweep_.size(); ++i) bodies_[sweep_[i].slot].sweepIndex = static_cast<std::uint32_t>(i);
    } else {
        // Insertion sort: near-linear on an array that was sorted last step.
        for (std::size_t i = 1; i < sweep_.size(); ++i) {
            if (!(sweep_[i].minX < sweep_[i - 1].minX)) continue;
            SweepEntry moving = sweep_[i];
            std::size_t j = i;
            for (; j > 0 && moving.minX < sweep_[j - 1].minX; --j) {
                sweep_[j] = sweep_[j - 1];
                bodies_[sweep_[j].slot].sweepIndex = static_cast<std::uint32_t>(j);
            }
            sweep_[j] = moving;
            bodies_[moving.slot].sweepIndex = static_cast<std::uint32_t>(j);
        }
    }
    addedSinceStep_ = 0;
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
    const std::uint32_t at = self.sweepIndex;
    const SweepEntry e = sweep_[at];
    auto consider = [&](const SweepEntry& f) {
        if (f.maxX < e.minX || f.maxY < e.minY || f.minY > e.maxY) return;
        if (!e.trigger && !f.trigger) return;
        const Body& other = bodies_[f.slot];
        // Two changed bodies find each other twice: keep the look from the older one.
        if (other.changed && other.serial < self.serial) return;
        if (sameBody(self.collider->gameObject(), other.collider->gameObject())) return;
        if (!self.box.overlaps(other.box)) return;
        if (self.serial < other.serial) queried_.push_back({self.serial, other.serial, slot, f.slot});
        else queried_.push_back({other.serial, self.serial, f.slot, slot});
    };
    for (std::size_t j = at + 1; j < sweep_.size() && sweep_[j].minX <= e.maxX; ++j) consider(sweep_[j]);
    // Behind: entries starting further left than the widest box cannot reach us.
    const float reach = e.minX - maxWidth_;
    for (std::size_t j = at; j-- > 0 && sweep_[j].minX >= reach;) consider(sweep_[j]);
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
    contacts_.swap(found_);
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

void Physics::addContact(const Pair& pair) {
    auto at = std::lower_bound(contacts_.begin(), contacts_.end(), pair);
    if (at == contacts_.end() || !(*at == pair)) contacts_.insert(at, pair);
}

void Physics::eraseContact(const Pair& pair) {
    auto at = std::lower_bound(contacts_.begin(), contacts_.end(), pair);
    if (at != contacts_.end() && *at == pair) contacts_.erase(at);
}

}  // namespace eng
