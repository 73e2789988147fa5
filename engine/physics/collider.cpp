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

WorldBox worldBoxOf(const Affine& m, Vec2 size, Vec2 offset) {
    return {m.apply({offset.x, offset.y, 0}).xy(), m.applyVector({size.x * 0.5f, 0}),
            m.applyVector({0, size.y * 0.5f})};
}

WorldBox BoxCollider2D::worldBox() const { return worldBoxOf(gameObject().worldMatrix(), size_, offset_); }

void BoxCollider2D::worldCorners(Vec2 out[4]) const {
    WorldBox box = worldBox();
    out[0] = box.centre - box.halfX - box.halfY;
    out[1] = box.centre + box.halfX - box.halfY;
    out[2] = box.centre + box.halfX + box.halfY;
    out[3] = box.centre - box.halfX + box.halfY;
}

bool BoxCollider2D::overlapPoint(Vec2 worldPoint) const { return worldBox().contains(worldPoint); }

void BoxCollider2D::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    reshaped();
}

void BoxCollider2D::setOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    reshaped();
}

void BoxCollider2D::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    reshaped();
}

void BoxCollider2D::reshaped() {
    if (physics_) physics_->colliderChanged(*this);
}

void BoxCollider2D::onAttach() {
    physics_ = &world().service<Physics>();
    physics_->addCollider(*this);
}

void BoxCollider2D::onDetach() {
    if (physics_) physics_->removeCollider(*this);
    physics_ = nullptr;
}

void registerPhysicsTypes(TypeRegistry& types) {
    types.add<BoxCollider2D>("BoxCollider2D")
        .property<Vec2>("size", [](BoxCollider2D& c, Vec2 v) { c.setSize(v); })
        .property<Vec2>("offset", [](BoxCollider2D& c, Vec2 v) { c.setOffset(v); })
        .property<bool>("isTrigger", [](BoxCollider2D& c, bool v) { c.setTrigger(v); })
        .dump([](const BoxCollider2D& collider, Json& record) { record["collider"] = collider.enabled(); });
}

}  // namespace eng
