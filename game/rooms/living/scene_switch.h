// What a tap in the living room opens and closes: a close-up view, the lid of the aquarium,
// the next hint. The room's steps only switch buttons, colliders and objects on; what a tap on
// the dirty lantern, the aquarium or its lid then shows is told here, in the scene data.
//
// Apply() (bound to a button, or run on its own once `Watched` is gone) activates `Show`,
// deactivates `Hide`, enables the box colliders of `Colliders`, restarts the authored tweens
// `TweenId` of `Tweened`. It runs once: a second tap on the same button does nothing.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng { class TypeRegistry; }

namespace game {

class SceneSwitch : public eng::Component {
public:
    std::vector<eng::GameObject*> Show, Hide, Colliders;
    eng::GameObject* Tweened = nullptr;
    std::string TweenId;
    // When set, Apply() runs by itself on the first frame this object is no longer active.
    eng::GameObject* Watched = nullptr;
    bool Click = true;  // the button click (Sound 0) when applied

    void Apply();
    void update() override;

private:
    bool applied_ = false;
};

void registerSceneSwitch(eng::TypeRegistry& types);

}  // namespace game
