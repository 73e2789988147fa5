// Dragging tools and items in the world with the finger.
//
// Every draggable object carries one drag component, and all of them share this core:
//   press    offset = position - finger point; startPosition = position; then the press extras
//   drag     position = finger point + offset, so the grabbed point stays under the finger;
//            then the drag extras
//   release  the release extras, then straight back to startPosition (no tween), then the
//            after-return extras
// While held, the object and everything drawn under it are lifted above the rest of the room
// (their sorting order raised by kHeldLift; on a canvas, where later siblings draw on top, the
// object moves to the end of its canvas for the gesture), so what the finger carries is never
// hidden behind another item or a hint; they drop back on release, or when the drag component
// goes (a bin took it).
// A tool works at its drawn working end (a sponge's face, a broom's bristles, a spray's nozzle):
// `workingEnd` and `workingSize` give that box in the tool's own space. While the tool waits,
// its collider covers its whole picture, so a press anywhere on it picks it up; from the press
// on, every move puts the working end kFingerGap screen pixels above the fingertip (close
// enough to feel under the finger, not hidden by it) instead of keeping the grabbed point
// there, and the collider shrinks to the working box until the finger lets go. Loose items
// have no working end and keep the grab offset.
// A tool therefore only works while it is held: let go, and it is home again. Items dropped
// into a bin never come back, because the bin removes their drag component and collider while
// they are held, and a component that is gone gets no release.
//
// A variant is the core plus a few extras: derive from WorldDrag and override the hooks you
// need (each variant registers under its own name with registerDrag<T>):
//
//   class Drag3 : public WorldDrag {
//       void dragExtras() override { if (tagged("Fade2")) clampLocalPosition(-215, 175, -170, 300); }
//   };
// The tools that carry a cap (a tube's, a paint brush's; the bedroom brush's glint) lose it when
// they are first picked up, whichever variant drags them: the core keeps their names in one list.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {
class Image;
}

namespace game {

class WorldDrag : public eng::Component {
public:
    eng::Vec3 offset{};         // position minus the finger's world point at the press
    eng::Vec3 startPosition{};  // world position at the press; where a release puts it back
    // The working box of a tool, centre and size in its own space (before its scale); none
    // while the size is zero.
    eng::Vec2 workingEnd{};
    eng::Vec2 workingSize{};

    static constexpr int kHeldLift = 1000;
    // A pointing hand draws just under what the finger holds, over the rest of the room.
    static constexpr int kHandOrder = kHeldLift - 1;
    static constexpr float kFingerGap = 24;  // screen pixels from the fingertip up to the working end

    bool hasWorkingEnd() const { return workingSize.x > 0 && workingSize.y > 0; }
    // Where the working end is now, in the world.
    eng::Vec3 workingPoint() const;

    // The finger's world point (eng::FingerPoint::world) is what the gesture follows: press
    // and drag agree on it even without a camera.
    void onMouseDown(const eng::FingerPoint& finger) final;
    void onMouseDrag(const eng::FingerPoint& finger) final;
    void onMouseUp(const eng::FingerPoint& finger) final;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

    bool lifted() const { return lifted_; }

protected:
    virtual void pressExtras() {}
    virtual void dragExtras() {}
    virtual void releaseExtras() {}      // before the return home
    virtual void afterReturnExtras() {}  // after it

    bool named(const char* name) const { return gameObject().name() == name; }
    bool tagged(const char* tag) const { return gameObject().tag() == tag; }
    // Pulls the local position back inside the rectangle and puts it on the local plane z = 0.
    void clampLocalPosition(float xMin, float xMax, float yMin, float yMax);

private:
    // A tool in the capped list loses its first child (a cap, a cover) for good on its press.
    void takeCapOff();
    void lift(bool up);
    void useWorkingBox(bool use);
    void placeWorkingEnd(const eng::FingerPoint& finger);
    void liftOnCanvas(bool up);
    bool lifted_ = false;
    eng::GameObject* homeParent_ = nullptr;  // while lifted on a canvas: where it goes back to
    int homeIndex_ = -1;                     // and its place among its siblings there
    std::vector<eng::Image*> raisedImages_;  // made to draw over the canvas's hands while held
    bool working_ = false;                   // the collider is the working box
    eng::Vec2 pickUpSize_{}, pickUpOffset_{};  // and the box it had while the tool waited
};

// Washroom, garage and garden tools and items: the core alone.
class Drag1 : public WorldDrag {};

// Registers a drag variant with its two fields.
template <class T> eng::TypeBuilder<T> registerDrag(eng::TypeRegistry& types, const std::string& name) {
    return types.add<T>(name)
        .template field<eng::Vec3>("offset", &T::offset)
        .template field<eng::Vec3>("startPosition", &T::startPosition)
        .template field<eng::Vec2>("workingEnd", &T::workingEnd)
        .template field<eng::Vec2>("workingSize", &T::workingSize);
}

}  // namespace game
