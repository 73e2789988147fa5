// Pointer input: one finger (touch and mouse alike). The platform layer and the input-script
// player push raw pointer actions in screen pixels (origin bottom-left); once a frame, dispatch
// routes them:
//   world: press to the topmost object whose enabled collider is under the finger, drag to it
//          every frame while held (wherever the finger is), release on lift; an object whose
//          collider is destroyed while held gets no release.
//   UI:    down, begin drag, drag, end drag, up and click to the topmost raycast target on a
//          canvas; a canvas group can stop blocking rays.
//   modal: while a ModalPanel is open (active in the hierarchy), a press reaches only what lies
//          inside an open one; the room below, UI or world, does not react until it closes.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class SceneTree;
class TypeRegistry;

// A panel or dialog that takes all input while it is open. Put it on the panel's object in
// scene data, or derive the panel's own component from it.
class ModalPanel : public Component {};
void registerInputTypes(TypeRegistry& types);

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

    // The finger at a screen point as the world pointer events carry it, for `object` (its
    // canvas point in that object's canvas, if it is on one).
    FingerPoint fingerAt(Vec2 screen, const GameObject* object = nullptr) const;

    // Delivers the queued actions (once a frame, from SceneTree::step). The world drag of the
    // frame is not sent here but by dragHeld, once before each physics step of the frame.
    void dispatch();
    // Sends the held object its drag with the finger `t` (0 < t <= 1) of the way along its path
    // from the last drag to where it is now; does nothing unless a drag is due this frame. So
    // what the finger carries is where the finger is when physics looks, and a quick rub sweeps
    // through a target instead of leaping over it between frames.
    void dragHeld(float t);

    // Where an object's centre shows on screen: through its canvas for UI, else the main
    // camera. Empty when it cannot be placed (no camera).
    std::optional<Vec2> screenPointOf(const GameObject& object) const;
    // The same for any point in the space `object` lives in (its canvas's, or the world).
    std::optional<Vec2> screenPointOf(const GameObject& object, Vec3 point) const;

    // The object that holds the world press, if any.
    GameObject* worldPressTarget() const { return worldTarget_; }

    struct Impl;

private:
    SceneTree& world_;
    std::vector<PointerAction> queue_;
    Vec2 position_{};
    bool down_ = false;
    GameObject* worldTarget_ = nullptr;
    bool dragDue_ = false;     // a held object gets its drag this frame
    Vec2 lastDragPoint_{};     // the finger where the held object was last placed
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
