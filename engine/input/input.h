// Pointer input: one finger (touch and mouse alike). The platform layer and the input-script
// player push raw pointer actions in screen pixels (origin bottom-left); once a frame, dispatch
// routes them:
//   world: press to the topmost object whose enabled collider is under the finger, drag to it
//          every frame while held (wherever the finger is), release on lift; an object whose
//          collider is destroyed while held gets no release.
//   UI:    down, begin drag, drag, end drag, up and click to the topmost raycast target on a
//          canvas; a canvas group can stop blocking rays.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class SceneTree;

struct PointerAction {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;  // screen pixels, origin bottom-left
};

class Input {
public:
    explicit Input(SceneTree& world);
    ~Input();

    void push(PointerAction action);
    // The finger's screen position and whether it is down, as of the last dispatch.
    Vec2 pointerPosition() const { return position_; }
    bool pointerDown() const { return down_; }

    // Delivers the queued actions (once a frame, from SceneTree::step).
    void dispatch();

    // Where an object's centre shows on screen: through its canvas for UI, else the main
    // camera. Empty when it cannot be placed (no camera).
    std::optional<Vec2> screenPointOf(const GameObject& object) const;

    // The object that holds the world press, if any.
    GameObject* worldPressTarget() const { return worldTarget_; }

    struct Impl;

private:
    SceneTree& world_;
    std::vector<PointerAction> queue_;
    Vec2 position_{};
    bool down_ = false;
    GameObject* worldTarget_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
