// Keyframe animation from the scene file: clips with tracks on position, scale, rotation,
// alpha and sprite, and events that call bindable methods on the object's components at given
// times. Enabled means playing from where it stands; speed 0 freezes it.
//
// Scene form of the "clips" field:
//   [{"name": "Wipe", "length": 1, "loop": true,
//     "tracks": [{"target": "Head", "property": "localPosition",
//                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}]},
//                {"target": "", "property": "sprite", "keys": [{"time": 0, "sprite": "kitchen/web"}]}],
//     "events": [{"time": 0.5, "method": "WebSound"}, {"time": 1, "method": "Fadeworking", "arg": 3}]}]
// Properties: "localPosition", "localScale" ([x, y, z] or [x, y]), "rotation", "alpha" (numbers),
// "sprite" (a sprite name, held until the next key).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

struct Sprite;

struct AnimationKey {
    float time = 0;
    Vec3 value{};            // position / scale; rotation in x; alpha in x
    const Sprite* sprite = nullptr;
};

struct AnimationTrack {
    enum class Property { LocalPosition, LocalScale, Rotation, Alpha, Sprite };
    std::string target;      // child path relative to the animated object; "" = itself
    Property property = Property::LocalPosition;
    std::vector<AnimationKey> keys;  // in time order
};

struct AnimationEvent {
    float time = 0;
    std::string method;      // a bindable method of a component on the animated object,
    MethodArg arg;
    Component* target = nullptr;  // or of this component, when the event names one ("path#Type")
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order
};

class Animator : public Component {
public:
    static constexpr int kMaxPassesPerFrame = 8;  // a very short looping clip at high speed

    std::vector<AnimationClip> clips;
    std::string defaultClip;  // "" = the first clip
    float speed = 1;

    void play(const std::string& clipName);  // from its start
    const std::string& currentClip() const { return current_; }
    float clipTime() const { return time_; }
    // A clip is set and has not run to the end of a non-looping pass.
    bool isPlaying() const { return clipIndex_ >= 0 && playing_; }
    // A pass that will end (its clip does not loop) is playing.
    bool finishing() const;
    // For a scene about to be kept: plays such a pass to its end at once, its events included.
    // False when there was none.
    bool playToEnd();

    void onEnable() override;
    void update() override;

private:
    void advance(float dt);
    // Fires the pass's events up to `until`; false when an event stopped this animator or
    // started another clip.
    bool fireEventsUpTo(float until);
    void fire(const AnimationEvent& event);
    void sample(const AnimationClip& clip, float t);
    GameObject* resolve(const std::string& path);
    void warnOnce(const std::string& message);

    std::string current_;
    int clipIndex_ = -1;
    float time_ = 0;
    std::size_t nextEvent_ = 0;   // the first event of this pass not yet fired
    bool playing_ = false;
    std::uint64_t playCount_ = 0; // tells an event loop that play() started something new
    std::vector<std::string> warned_;
};

void registerAnimatorTypes(TypeRegistry& types);

}  // namespace eng
