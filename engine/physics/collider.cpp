// Box collider geometry and registration. The world box is the local box (offset +- size/2)
// mapped through the object's world matrix; overlap is the separating-axis test for two
// parallelograms: they are apart exactly when their shadows on one of the world axes or one
// of the four edge normals do not meet.
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/physics/physics.h"
#include "engine/core/registry.h"

namespace eng {

namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 perpendicular(Vec2 v) { return {-v.y, v.x}; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Half the length of the box's shadow on `axis` (scaled by the axis length).
float radiusOn(const WorldBox& box, Vec2 axis) {
    return std::abs(dot(box.halfX, axis)) + std::abs(dot(box.halfY, axis));
}

bool separatedOn(const WorldBox& a, const WorldBox& b, Vec2 axis) {
    return std::abs(dot(b.centre - a.centre, axis)) > radiusOn(a, axis) + radiusOn(b, axis);
}

}  // namespace

bool WorldBox::contains(Vec2 point) const {
    // Solve point = centre + a*halfX + b*halfY; inside when |a| and |b| are at most 1.
    float area = cross(halfX, halfY);
    if (area == 0) return false;  // a box of no size holds no point
    Vec2 d = point - centre;
    float a = cross(d, halfY) / area, b = cross(halfX, d) / area;
    return std::abs(a) <= 1 && std::abs(b) <= 1;
}

bool WorldBox::overlaps(const WorldBox& other) const {
    // The world axes first: cheap, and they keep boxes of no width exact (a flat box has no
    // second edge normal to try).
    Vec2 gap = other.centre - centre, reach = extent() + other.extent();
    if (std::abs(gap.x) > reach.x || std::abs(gap.y) > reach.y) return false;
    if (axisAligned() && other.axisAligned()) return true;
    return !separatedOn(*this, other, perpendicular(halfX)) && !separatedOn(*this, other, perpendicular(halfY)) &&
           !separatedOn(*this, other, perpendicular(other.halfX)) &&
           !separatedOn(*this, other, perpendicular(other.halfY));
}

Vec2 WorldBox::extent() const {
    return {std::abs(halfX.x) + std::abs(halfY.x), std::abs(halfX.y) + std::abs(halfY.y)};
}

WorldBox BoxCollider2D::worldBox() const {
    const Affine& m = gameObject().worldMatrix();
    return {m.apply({offset.x, offset.y, 0}).xy(), m.applyVector({size.x * 0.5f, 0}),
            m.applyVector({0, size.y * 0.5f})};
}

void BoxCollider2D::worldCorners(Vec2 out[4]) const {
    WorldBox box = worldBox();
    out[0] = box.centre - box.halfX - box.halfY;
    out[1] = box.centre + box.halfX - box.halfY;
    out[2] = box.centre + box.halfX + box.halfY;
    out[3] = box.centre - box.halfX + box.halfY;
}

bool BoxCollider2D::overlapPoint(Vec2 worldPoint) const { return worldBox().contains(worldPoint); }

void BoxCollider2D::onAttach() { world().service<Physics>().addCollider(*this); }
void BoxCollider2D::onDetach() { world().service<Physics>().removeCollider(*this); }

void registerPhysicsTypes(TypeRegistry& types) {
    types.add<BoxCollider2D>("BoxCollider2D")
        .field("size", &BoxCollider2D::size)
        .field("offset", &BoxCollider2D::offset)
        .field("isTrigger", &BoxCollider2D::isTrigger)
        .dump([](const BoxCollider2D& collider, Json& record) { record["collider"] = collider.enabled(); });
}

}  // namespace eng
