// Box colliders for trigger physics. The box is `size` (world units before the object's
// scale) centred at `offset` from the object's origin, and follows the object's position,
// rotation and scale. The component's enabled flag switches the collider on and off.
#pragma once
#include "engine/core/object.h"

namespace eng {

// A box in world space: a centre and two half-edge vectors. A rotated, scaled box is a
// rotated rectangle; under a parent with non-uniform scale a rotated child's box is sheared
// into a parallelogram, which the same tests handle. Edges count as inside (closed boxes).
struct WorldBox {
    Vec2 centre;
    Vec2 halfX;  // from the centre to the middle of the +x edge
    Vec2 halfY;  // from the centre to the middle of the +y edge

    bool contains(Vec2 point) const;
    // Separating-axis test: the world axes, then the four edge normals.
    bool overlaps(const WorldBox& other) const;
    // True when both edges lie on the world axes, so the bounding box is the box itself.
    bool axisAligned() const { return halfX.y == 0 && halfY.x == 0; }
    Vec2 extent() const;  // half size of the axis-aligned bounding box
};

// The box of `size` centred at `offset` in the space of `m`.
WorldBox worldBoxOf(const Affine& m, Vec2 size, Vec2 offset);

class Physics;

class BoxCollider2D : public Component {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    // The box as it stands now in world space.
    WorldBox worldBox() const;
    // The box's four corners in world space, counter-clockwise from local (-x, -y).
    void worldCorners(Vec2 out[4]) const;
    // Is the world point inside the box?
    bool overlapPoint(Vec2 worldPoint) const;

    void onAttach() override;
    void onDetach() override;

    // Engine bookkeeping (physics broadphase slot).
    int physicsSlot = -1;

private:
    void reshaped();  // tells physics the box changed

    Vec2 size_{1, 1};
    Vec2 offset_{0, 0};
    bool isTrigger_ = true;
    Physics* physics_ = nullptr;  // while attached
};

void registerPhysicsTypes(class TypeRegistry& types);

}  // namespace eng
