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
// While the finger holds the tool, a later target of L under it answers the child who is early
// (early_answer.h); after the completion nothing is heard until the hand-over (station.h).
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
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/graphic.h"
#include "game/stations/early_answer.h"
#include "game/stations/station.h"

namespace game {

enum class Rub { Out, In };

// A layer faded besides the tested one: a child of the target, by name, with its own rate, per
// second or per physics step. Only the main layer is tested against the threshold.
struct SecondLayer {
    const char* child = nullptr;  // nullptr: none
    float rate = 0;
    bool perStep = false;
};

// What becomes of a done target.
enum class Retire {
    Whole,     // collider off; a rubbed-out target is also switched off
    HideOnly,  // a rubbed-out target is switched off but its collider stays (spots that come back)
    Keep,      // it stays as it is, collider on (one big patch worked until clean, then left);
               // once done it is not counted or sounded again
};

template <class Room> struct RubRow {
    Guard guard;
    Rub family = Rub::Out;
    float rate = 0;            // alpha per second: negative rubs out, positive rubs in
    float threshold = 0;       // out: done at alpha <= threshold; in: at alpha >= threshold
    int loop = 0;              // the sound manager's tool loop while it works; -1: none
    const char* layer = nullptr;  // the faded layer: the child of that name, nullptr the target itself
    SecondLayer secondLayer{};
    const char* hideTargetChild = nullptr;  // the child of the target deactivated when it is done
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

    // The children the row names, with the row field that names each.
    std::vector<std::pair<const char*, const char*>> namedChildren() const {
        std::vector<std::pair<const char*, const char*>> named;
        if (layer) named.push_back({"layer", layer});
        if (secondLayer.child) named.push_back({"secondLayer.child", secondLayer.child});
        if (hideTargetChild) named.push_back({"hideTargetChild", hideTargetChild});
        return named;
    }
};

// At load: every object the row can work on (the guard's tag, with a collider) has each child
// the row names. Errors name the target and the row field.
void checkNamedChildren(const std::string& stationPath, const std::string& stationType, const Guard& guard,
                        const std::vector<std::pair<const char*, const char*>>& named, eng::CheckContext& check);

template <class Self, class Room> class RubStation : public Station<Self, Room> {
public:
    static void checkScene(const std::string& path, const std::string& typeName, eng::CheckContext& check) {
        checkNamedChildren(path, typeName, Self::row.guard, Self::row.namedChildren(), check);
    }

    void onTriggerStay(eng::BoxCollider2D& otherCollider, float dt) override {
        const auto& row = Self::row;
        if (Station<Self, Room>::toolLeaving) return;
        eng::GameObject& other = otherCollider.gameObject();
        if (!row.guard.passes(this->gameObject(), other)) return this->testCompletion(false);
        Room* room = this->room();
        if (!room) return;
        // A patch that is kept once clean is not counted or sounded again.
        if (row.retire == Retire::Keep && done(other)) return;

        if (row.loop >= 0) this->startToolLoop(row.loop);
        if constexpr (Self::row.overlapEffect != nullptr) this->keepPlaying(room->*row.overlapEffect);
        whileOverlapping(*room);

        if (!fade(other, dt)) return this->testCompletion(false);

        if (row.retire == Retire::Whole) this->disableCollider(&other);
        if (row.retire != Retire::Keep && row.family == Rub::Out) this->deactivate(&other);
        if (row.hideTargetChild) this->deactivate(this->childNamed(&other, row.hideTargetChild));
        targetDone(other, *room);
        if (row.dirtierTool != 0) this->raiseAlpha(this->childOf(&this->gameObject(), 0), row.dirtierTool);
        if (row.stopOneShot) this->stopOneShot();
        ++Station<Self, Room>::counter;
        advance(*room);
        if (row.toolSound) this->randomToolSound();
        this->testCompletion(true);
    }

    void onTriggerExit(eng::BoxCollider2D&) override { stopWorking(); }

    // The right tool held over a later target of the list, before its turn: that target answers
    // (see EarlyAnswer).
    void update() override {
        if constexpr (Self::row.targets.list != nullptr) {
            if (Station<Self, Room>::toolLeaving || !Room::instance) return;
            const auto& list = Room::instance->*Self::row.targets.list;
            const auto next = static_cast<std::size_t>(std::max(0, Station<Self, Room>::counter));
            std::vector<eng::GameObject*> later;
            for (std::size_t i = next + 1; i < list.size(); ++i)
                if (list[i] && Self::row.guard.passes(this->gameObject(), *list[i])) later.push_back(list[i]);
            early_.watch(*this, next < list.size() ? list[next] : nullptr, later);
        }
    }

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

    eng::Graphic* fadedLayer(eng::GameObject& target) {
        const auto& row = Self::row;
        return row.layer ? this->graphicOf(this->childNamed(&target, row.layer)) : this->graphicOf(&target);
    }
    bool reached(float alpha) const {
        return Self::row.family == Rub::Out ? alpha <= Self::row.threshold : alpha >= Self::row.threshold;
    }
    bool done(eng::GameObject& target) {
        eng::Graphic* layer = fadedLayer(target);
        return layer && reached(layer->alpha());
    }

    // Fades the layers of one step; true when the tested layer has reached the threshold.
    bool fade(eng::GameObject& target, float dt) {
        const auto& row = Self::row;
        eng::Graphic* layer = fadedLayer(target);
        if (!layer) {
            this->warnOnce("target " + target.path() + " has no faded layer" +
                           (row.layer ? std::string(" \"") + row.layer + "\"" : std::string()));
            return false;
        }
        this->writeAlpha(*layer, layer->alpha() + row.rate * dt);
        if (row.secondLayer.child) {
            if (eng::Graphic* second = this->graphicOf(this->childNamed(&target, row.secondLayer.child)))
                this->writeAlpha(*second, second->alpha() + row.secondLayer.rate * (row.secondLayer.perStep ? 1 : dt));
        }
        return reached(layer->alpha());
    }

    EarlyAnswer early_;
};

}  // namespace game
