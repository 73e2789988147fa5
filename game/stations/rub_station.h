// Rub stations: a tool kept over a target fades one of its layers, step by step, until a
// threshold. rub-out lowers the alpha until the target is retired (collider off, object
// deactivated); rub-in raises a layer (foam, bubbles) until the target is done (collider off,
// the target stays visible).
//
// Once per physics step while another collider overlaps the station's trigger:
//   1. guard: own name and the other's tag (or a tag match)
//   2. start tool loop k unless it plays; the overlap effect and extras
//   3. layer alpha a -> a + rate * dt, written as (1, 1, 1, a'); not clamped, so it may pass the
//      threshold by up to one step; a second layer (a child) by its own rate per second or per step
//   4. not yet at the threshold (out: a' <= threshold, in: a' >= threshold): stop here
//   5. retire the target; per-target extras; counter + 1; enable L[counter], show I[counter];
//      a random tool sound; at N the completion
// Any collider leaving the trigger stops tool loop k and the overlap effect (no guard: the next
// overlap step starts them again). A target left half-faded keeps its alpha and goes on from
// it at the next overlap.
//
//   class WebRemoval : public RubStation<WebRemoval, GameplayScript> {
//   public:
//       static constexpr RubRow<GameplayScript> row{
//           .guard = {"WebBrush", "Web1"}, .family = Rub::Out, .rate = -0.3f, .threshold = 0.1f, .loop = 0,
//           .targets = {"SpiderWeb", &GameplayScript::SpiderWeb},
//           .hints = {"WebIndications", &GameplayScript::WebIndications},
//           .steps = 5, .reset = CounterReset::AtHandOver};
//   protected:
//       void complete(GameplayScript& k) override { ... exitLocal(k.WebBrush, {-16, 0.71f, 0}, 0.5f, 1, ...); }
//   };
#pragma once
#include "engine/physics/collider.h"
#include "engine/render/graphic.h"
#include "game/stations/station.h"

namespace game {

enum class Rub { Out, In };

// A layer faded besides the tested one: a child of the target with its own rate, per second
// or per physics step. Only the main layer is tested against the threshold.
struct SecondLayer {
    int child = -1;  // -1: none
    float rate = 0;
    bool perStep = false;
};

// What becomes of a done target.
enum class Retire {
    Whole,     // collider off; a rubbed-out target is also switched off
    HideOnly,  // a rubbed-out target is switched off but its collider stays (spots that come back)
    Keep,      // it stays as it is, collider on (one big patch worked until clean, then left)
};

template <class Room> struct RubRow {
    Guard guard;
    Rub family = Rub::Out;
    float rate = 0;            // alpha per second: negative rubs out, positive rubs in
    float threshold = 0;       // out: done at alpha <= threshold; in: at alpha >= threshold
    int loop = 0;              // the sound manager's tool loop while it works; -1: none
    int layer = -1;            // the faded layer: -1 the target's own graphic, else that child's
    SecondLayer secondLayer{};
    int hideTargetChild = -1;  // a child of the target deactivated when the target is done
    Retire retire = Retire::Whole;
    eng::ParticleSystem* Room::*overlapEffect = nullptr;  // emits while overlapping
    bool stopOneShot = false;  // stop the one-shot source before the new tool sound
    float dirtierTool = 0;     // raise the alpha of the tool's child 0 by this per target
    bool toolSound = true;     // a random tool sound per target done
    RoomList<Room> targets{};  // L, advanced with the counter
    RoomList<Room> hints{};    // I, advanced with the counter
    int steps = 0;             // N
    CounterReset reset = CounterReset::AtCompletion;
    CountTest test = CountTest::WhenCounted;
    Once once = Once::ByCount;
};

template <class Self, class Room> class RubStation : public Station<Self, Room> {
public:
    void onTriggerStay(eng::BoxCollider2D& otherCollider, float dt) override {
        const auto& row = Self::row;
        eng::GameObject& other = otherCollider.gameObject();
        if (!row.guard.passes(this->gameObject(), other)) return this->testCompletion(false);
        Room* room = this->room();
        if (!room) return;

        if (row.loop >= 0) this->startToolLoop(row.loop);
        if constexpr (Self::row.overlapEffect != nullptr) this->keepPlaying(room->*row.overlapEffect);
        whileOverlapping(*room);

        if (!fade(other, dt)) return this->testCompletion(false);

        if (row.retire == Retire::Whole) this->disableCollider(&other);
        if (row.retire != Retire::Keep && row.family == Rub::Out) this->deactivate(&other);
        if (row.hideTargetChild >= 0) this->deactivate(this->childOf(&other, row.hideTargetChild));
        targetDone(other, *room);
        if (row.dirtierTool != 0) this->raiseAlpha(this->childOf(&this->gameObject(), 0), row.dirtierTool);
        if (row.stopOneShot) this->stopOneShot();
        ++Station<Self, Room>::counter;
        advance(*room);
        if (row.toolSound) this->randomToolSound();
        this->testCompletion(true);
    }

    void onTriggerExit(eng::BoxCollider2D&) override { stopWorking(); }

protected:
    void ownColliderRemoved() override { stopWorking(); }
    // Overlap extras beyond the row's effect (an animator switched on, a second effect).
    virtual void whileOverlapping(Room&) {}
    // Per-target extras, after the target is retired and before it is counted.
    virtual void targetDone(eng::GameObject& /*target*/, Room&) {}
    // The next target and hint; a station that always advances the same entries overrides it.
    virtual void advance(Room&) {
        int next = Station<Self, Room>::counter;
        this->enableCollider(target(next));
        this->show(hint(next));
    }
    // Leave extras beyond stopping the loop and the overlap effect.
    virtual void leaving() {}

    // L[i] and I[i] of the row's lists (nullptr, logged, past their end).
    eng::GameObject* target(int i) { return entry(Self::row.targets, i); }
    eng::GameObject* hint(int i) { return entry(Self::row.hints, i); }

private:
    // The tool is off the target: its loop, its overlap effect and the station's leave extras.
    void stopWorking() {
        const auto& row = Self::row;
        if (row.loop >= 0) this->stopToolLoop(row.loop);
        if constexpr (Self::row.overlapEffect != nullptr)
            if (Room::instance) this->stop(Room::instance->*row.overlapEffect);
        leaving();
    }
    eng::GameObject* entry(const RoomList<Room>& list, int i) {
        if (!list.list || !Room::instance) return nullptr;
        return this->at(Room::instance->*list.list, i, list.name);
    }

    // Fades the layers of one step; true when the tested layer has reached the threshold.
    bool fade(eng::GameObject& target, float dt) {
        const auto& row = Self::row;
        eng::Graphic* layer = row.layer < 0 ? this->graphicOf(&target) : this->graphicOf(this->childOf(&target, row.layer));
        if (!layer) {
            this->warnOnce("target " + target.path() + " has no faded layer" +
                           (row.layer < 0 ? std::string() : " on child " + std::to_string(row.layer)));
            return false;
        }
        this->writeAlpha(*layer, layer->alpha() + row.rate * dt);
        if (row.secondLayer.child >= 0) {
            if (eng::Graphic* second = this->graphicOf(this->childOf(&target, row.secondLayer.child)))
                this->writeAlpha(*second, second->alpha() + row.secondLayer.rate * (row.secondLayer.perStep ? 1 : dt));
        }
        float alpha = layer->alpha();
        return row.family == Rub::Out ? alpha <= row.threshold : alpha >= row.threshold;
    }
};

}  // namespace game
