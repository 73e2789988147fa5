// What every cleaning station shares: the guard, the station counter, the once-only completion,
// the exit tween with its hand-over, checked access to the room controller's lists, and the
// small scene operations the rows are written in.
//
// A station is a component on a tool (or on a bin, an item or a slot) that hears trigger
// events, changes its targets, counts them in its class's counter and, at the step's count N,
// runs its completion: effects, then an exit tween of the tool whose completion callback is the
// hand-over to the next step. The three families build on Station<Self, Room>:
//   rub_station.h     rub-out and rub-in, while a tool keeps overlapping a target
//   bin_station.h     an item dropped into a bin
//   reveal_station.h  an item carried to its slot
// A room's station is one row: a `static constexpr row` with its parameters, plus the overrides
// for what its table says beyond the family (always `complete`, often a hand-over lambda).
//
// Counters: Station<Self, Room> gives each class its own static `counter`, shared by all its
// instances (six items may count into one total) and kept across scene loads. registerStation
// files every station under its room, and the room's controller zeroes them all when it wakes
// (resetRoomStations<Room>()), so a visit left mid-chain does not carry its count into the next
// one and no room keeps a list of its own that could miss a class.
//
// Completion runs once per step. It is tested when the counter grows, or on every event of the
// component where the row says so; then it keeps to the once-rule by the way the row names:
// the count passes N only once (or the completion resets it in the same event), the station
// removes its own trigger collider, or a started flag (cleared when the counter resets). On top
// of that, a completion that sends its tool off closes the step until the hand-over: whatever
// the finger does while the tool glides away (sweeps back over the targets, drops another item)
// is not heard, so nothing is counted, sounded or completed twice.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {
class BoxCollider2D;
class Graphic;
class ParticleSystem;
}  // namespace eng

namespace game {

// Which pair of objects a station acts on: its own object's name and the other's tag. A guard
// with no name is a tag match: the station's own tag must equal the other's.
struct Guard {
    const char* onObject = nullptr;
    const char* otherTag = nullptr;

    bool passes(const eng::GameObject& self, const eng::GameObject& other) const;
};
inline constexpr Guard kTagMatch{};

enum class CounterReset { AtCompletion, AtHandOver, AtStartAndCompletion, AtStartAndHandOver, Never };
enum class CountTest { WhenCounted, EveryEvent };
enum class Once { ByCount, RemoveOwnCollider, StartedFlag };
enum class Space { World, Local };
enum class HandOverOn { Complete, StepComplete };

// The counting rules alone, for a station outside the families (the families' rows carry the
// same four fields with their own parameters).
struct CountRow {
    int steps = 0;  // N
    CounterReset reset = CounterReset::AtCompletion;
    CountTest test = CountTest::WhenCounted;
    Once once = Once::ByCount;
};

// A list of a room controller, with the name its entries are reported under.
template <class Room> struct RoomList {
    const char* name = nullptr;
    std::vector<eng::GameObject*> Room::*list = nullptr;
};

// The non-template half: scene operations and checked list access.
class StationBase : public eng::Component {
public:
    StationBase() = default;

protected:
    // Entry `index` of a list, or nullptr (logged with the list's name) past its end.
    eng::GameObject* at(const std::vector<eng::GameObject*>& list, int index, const char* listName) const;

    // Each does nothing for a missing object.
    static void activate(eng::GameObject* object);
    static void deactivate(eng::GameObject* object);
    static void show(eng::GameObject* hint) { activate(hint); }
    static void hide(eng::GameObject* hint) { deactivate(hint); }
    static void enableCollider(eng::GameObject* object);
    static void disableCollider(eng::GameObject* object);
    static void play(eng::ParticleSystem* effect);
    static void stop(eng::ParticleSystem* effect);
    // Keeps emitting: plays only when the effect is not already emitting.
    static void keepPlaying(eng::ParticleSystem* effect);
    // Colour writes are opaque white with the new alpha, whatever the tint was.
    static void writeAlpha(eng::Graphic& layer, float alpha);
    // Raises the alpha of an object's graphic (a tool looks dirtier after each target).
    static void raiseAlpha(eng::GameObject* object, float by);
    static eng::Graphic* graphicOf(eng::GameObject* object);
    static eng::GameObject* childOf(eng::GameObject* object, int index);
    static eng::GameObject* childNamed(eng::GameObject* object, const char* name);

    // Sounds, through the scene's sound manager (nothing without one).
    static void sound(int index);
    static void randomToolSound();
    static void stopOneShot();
    static void startToolLoop(int k);
    static void stopToolLoop(int k);

    // Destroys the item's drag component and box collider (end of frame; from now on it cannot
    // be grabbed, gets no release and triggers nothing). The drag lets go of the item at once,
    // so whatever is done with the item next (a bin taking it in) is not undone by the drag.
    void removeDragAndCollider(eng::GameObject& item);
    // The drag component alone: a tool that leaves while the finger still holds it goes on
    // leaving, and a release later does not bring it back to where it was picked up.
    void removeDrag(eng::GameObject& item);
    // The box collider alone.
    void removeCollider(eng::GameObject& item);

    // Moves the tool to `to` over `duration` after `delay`; `handOver` runs on the tween's
    // completion (or at each step completion), and only while this station exists.
    void exitTween(eng::GameObject* tool, Space space, eng::Vec3 to, float duration, float delay,
                   std::function<void()> handOver, HandOverOn on);

    // Removes this station's own trigger collider, so that no further event arrives.
    void removeOwnCollider();

    // Logs a fault in the scene data once per station, not on every physics step.
    void warnOnce(const std::string& message);
    std::string who() const;  // "WebRemoval on WebBrush"

private:
    std::set<std::string> warned_;
    // Callbacks hold a weak reference: a hand-over never runs on a station that is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Counter, room access, completion and the exit tween. `Self::row` holds the row's parameters;
// every family's row has `steps`, `reset`, `test` and `once`.
template <class Self, class Room> class Station : public StationBase {
public:
    using RoomType = Room;

    static inline int counter = 0;
    static inline bool completionStarted = false;
    // The step is complete and its tool is on its way off: events are ignored until the hand-over.
    static inline bool toolLeaving = false;

    static void resetCounter() {
        counter = 0;
        completionStarted = false;
    }
    // Everything back as at the first visit; the room's controller does it when it wakes.
    static void resetForVisit() {
        resetCounter();
        toolLeaving = false;
    }

    void start() override {
        if (Self::row.reset == CounterReset::AtStartAndCompletion || Self::row.reset == CounterReset::AtStartAndHandOver)
            resetCounter();
    }

protected:
    using HandOver = std::function<void(Room&)>;

    // The completion at N: effects, the exit tween with its hand-over, steps done at once.
    virtual void complete(Room& room) = 0;

    // The room controller, or nullptr (logged once) when the scene has none.
    Room* room() {
        if (!Room::instance) warnOnce("no room controller in the scene");
        return Room::instance;
    }

    // After an event: run the completion when the count is due, once per step.
    void testCompletion(bool counted) {
        const auto& row = Self::row;
        if (!counted && row.test == CountTest::WhenCounted) return;
        if (counter != row.steps) return;
        if (row.once == Once::StartedFlag) {
            if (completionStarted) return;
            completionStarted = true;
        }
        Room* controller = room();
        if (!controller) return;
        completing_ = true;
        complete(*controller);
        completing_ = false;
        if (row.reset == CounterReset::AtCompletion || row.reset == CounterReset::AtStartAndCompletion)
            resetCounter();
        if (row.once == Once::RemoveOwnCollider) {
            removeOwnCollider();
            ownColliderRemoved();
        }
    }
    // A station that takes its own collider away hears no leave from what it overlapped; what
    // the leave would have stopped stops here.
    virtual void ownColliderRemoved() {}

    // Exit tweens; the hand-over gets the room controller and, where the row says so, resets
    // the counter after it.
    void exitLocal(eng::GameObject* tool, eng::Vec3 to, float duration, float delay, HandOver handOver = {},
                   HandOverOn on = HandOverOn::Complete) {
        exitTween(tool, Space::Local, to, duration, delay, wrap(std::move(handOver)), on);
    }
    void exitWorld(eng::GameObject* tool, eng::Vec3 to, float duration, float delay, HandOver handOver = {},
                   HandOverOn on = HandOverOn::Complete) {
        exitTween(tool, Space::World, to, duration, delay, wrap(std::move(handOver)), on);
    }

private:
    // An exit sent from the completion closes the step until its hand-over runs.
    std::function<void()> wrap(HandOver handOver) {
        bool resets = Self::row.reset == CounterReset::AtHandOver || Self::row.reset == CounterReset::AtStartAndHandOver;
        bool closes = completing_;
        if (closes) toolLeaving = true;
        if (!handOver && !resets && !closes) return {};
        return [handOver = std::move(handOver), resets, closes] {
            if (closes) toolLeaving = false;
            if (handOver) {
                if (!Room::instance) return;
                handOver(*Room::instance);
            }
            if (resets) resetCounter();
        };
    }

    bool completing_ = false;
};

// Puts the named stations back as at a first visit (for a few stations built by hand).
template <class... Stations> void resetStationCounters() { (Stations::resetForVisit(), ...); }

// The resets of every station registered for a room.
template <class Room> std::vector<void (*)()>& roomStationResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

// Every station of the room back as at a first visit; its controller calls it when it wakes.
template <class Room> void resetRoomStations() {
    for (void (*reset)() : roomStationResets<Room>()) reset();
}

// Files a reset under the room, once however many registries are built.
template <class Room> void fileRoomReset(void (*reset)()) {
    auto& resets = roomStationResets<Room>();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

// Registers a station with its counter, listed in the state dump as "Class.counter" (not listed
// with an empty name), files its reset under its room, and gives the loader the check of the
// children its row names.
template <class T>
eng::TypeBuilder<T> registerStation(eng::TypeRegistry& types, const std::string& name,
                                    const std::string& counterName = "counter") {
    fileRoomReset<typename T::RoomType>(&T::resetForVisit);
    eng::TypeBuilder<T> builder = types.add<T>(name);
    if (!counterName.empty()) builder.staticInt(counterName, &T::counter);
    if constexpr (requires { T::checkScene(name, name, std::declval<eng::CheckContext&>()); })
        builder.sceneCheck([name](const std::string& path, eng::CheckContext& check) { T::checkScene(path, name, check); });
    return builder;
}

}  // namespace game
