// Box colliders for trigger physics. The box is `size` (world units before the object's
// scale) centred at `offset` from the object's origin, and follows the object's position,
// rotation and scale.
#pragma once
#include "engine/core/object.h"

namespace eng {

class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool isTrigger = true;

    // The box's four corners in world space.
    void worldCorners(Vec2 out[4]) const;
    // Is the world point inside the box?
    bool overlapPoint(Vec2 worldPoint) const;

    void onAttach() override;
    void onDetach() override;

    // Engine bookkeeping (physics broadphase slot).
    int physicsSlot = -1;
};

void registerPhysicsTypes(class TypeRegistry& types);

}  // namespace eng
