// Keyframe animation from the scene file: clips with tracks on position, scale, rotation,
// alpha and sprite, and events that call bindable methods on the object's components at given
// times. Enabled means playing from where it stands; speed 0 freezes it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/registry.h"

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
    std::vector<AnimationKey> keys;
};

struct AnimationEvent {
    float time = 0;
    std::string method;      // a bindable method of a component on the animated object
    MethodArg arg;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

class Animator : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;  // "" = the first clip
    float speed = 1;

    void play(const std::string& clipName);  // from its start
    const std::string& currentClip() const { return current_; }
    float clipTime() const { return time_; }

    void onEnable() override;
    void update() override;

private:
    std::string current_;
    float time_ = 0;
};

void registerAnimatorTypes(TypeRegistry& types);

}  // namespace eng
