// The answer to a child who is early: the right tool held over a target whose turn has not come
// yet. Only the next target of a chain is live (its collider on), so without this nothing at
// all would happen there. Instead that target wiggles with the soft chime and the hand glides
// from it to the one that is next. Nothing is counted and the chain's order stays as it is.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace game {

class EarlyAnswer {
public:
    // Once a frame, from the station on the tool, with the next target and those after it. A
    // later target answers once each time the held tool comes over it, unless the tool is on
    // the next one too (then it is working, and that is answer enough).
    void watch(eng::Component& station, const eng::GameObject* next, const std::vector<eng::GameObject*>& later);

private:
    void answer(eng::Component& station, eng::GameObject& target);

    eng::GameObject* touched_ = nullptr;  // the early target under the tool now
    eng::Tween wiggle_;
};

}  // namespace game
