/*
 * Components hand their routines, scheduled calls and enabled changes to the scene tree through
 * their object, so all but the enabled flag need a component that is already attached. Objects
 * store only local transform values. A change to these marks the object and everything below it
 * dirty, and worldMatrix() rebuilds a matrix when it is next read. World-space setters convert to
 * local values through the parent, then take the same path.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/core/registry.h"

namespace eng {

// ---- Component ----

Component::~Component() = default;

SceneTree& Component::world() const { return object_->world(); }

// Returned by reference, so the empty name is a static that outlives the call.
const std::string& Component::typeName() const {
    static const std::string unregistered;
    return type_ ? type_->name : unregistered;
}

// The shared pointer holds a dummy char and serves as a token: only this component owns it, so
// weak copies expire when the component is freed.
std::weak_ptr<const void> Component::lifetime() const {
    if (!lifetime_) lifetime_ = std::make_shared<const char>(0);
    return lifetime_;
}

// Before attachment only the flag changes; there is no tree to tell yet.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) object_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}

void Component::startCoroutine(Routine routine) { world().startRoutine(*this, std::move(routine)); }
void Component::stopAllCoroutines() { world().stopRoutines(*this); }
void Component::invoke(std::function<void()> call, float delay) { world().schedule(*this, std::move(call), delay); }
void Component::cancelInvokes() { world().cancelScheduled(*this); }

// ---- GameObject ----

GameObject::GameObject(SceneTree& world, std::uint64_t id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->activeChanged(*this);
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

GameObject* GameObject::findChild(const std::string& name) const {
    for (auto& c : children_) if (c->name_ == name) return c.get();
    return nullptr;
}

// Roots have no parent list, so their order comes from the tree; -1 means the object was not found
// in its list.
int GameObject::siblingIndex() const {
    if (!parent_) {
        auto roots = world_->roots();
        for (std::size_t i = 0; i < roots.size(); ++i) if (roots[i] == this) return static_cast<int>(i);
        return -1;
    }
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return -1;
}

bool GameObject::isAncestorOf(const GameObject& other) const {
    for (const GameObject* p = other.parent_; p; p = p->parent_) if (p == this) return true;
    return false;
}

std::string GameObject::path() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = this; o; o = o->parent_) chain.push_back(o);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject* o = *it;
        std::vector<GameObject*> siblings = o->parent_ ? o->parent_->children() : o->world_->roots();
        int same = 0, index = 0;
        for (GameObject* s : siblings) {
            if (s->name_ != o->name_) continue;
            // With roots A, B, A the last one ends with same = 2 and index = 1, giving "A[1]",
            // while B stays plain.
            if (s == o) index = same;
            ++same;
        }
        if (!out.empty()) out += '/';
        out += o->name_;
        if (same > 1) {
            out += '[';
            out += std::to_string(index);
            out += ']';
        }
    }
    return out;
}

// Goes down even through objects already dirty, since each change must raise their versions and
// reach the watcher.
void GameObject::markTransformDirty() {
    worldDirty_ = true;
    ++transformVersion_;
    if (watchTag_ != 0) world_->transformChanged(*this);
    for (auto& c : children_) c->markTransformDirty();
}

void GameObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markTransformDirty();
}

void GameObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    markTransformDirty();
}

void GameObject::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    markTransformDirty();
}

// A dirty parent is rebuilt first by the recursion. Under a parent at x = 10 with scale 2, local x
// = 3 lands at 16.
const Affine& GameObject::worldMatrix() const {
    if (worldDirty_) {
        Affine local = Affine::trs(localPosition_, localRotation_, localScale_);
        world_matrix_ = parent_ ? parent_->worldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_matrix_;
}

void GameObject::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->worldMatrix().inverse().apply(p) : p);
}

float GameObject::rotation() const {
    float r = localRotation_;
    for (const GameObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
    return r;
}

void GameObject::setRotation(float degrees) {
    setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

// Multiplies scales axis by axis and ignores rotation, so it is approximate under a rotated,
// unevenly scaled ancestor.
Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* o = parent_; o; o = o->parent_)
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    return s;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays, int siblingIndex) {
    // Taking itself or a descendant as parent would make a cycle.
    if (parent == parent_ || parent == this || (parent && isAncestorOf(*parent))) return;
    // Read before the move, because these values derive from the old parent chain.
    Vec3 pos = position();
    float rot = rotation();
    Vec3 scale = lossyScale();
    world_->reparent(*this, parent, siblingIndex);
    if (worldPositionStays) {
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 becomes local 3; a zero parent scale keeps the
        // world value instead of dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        localRotation_ = parent ? rot - parent->rotation() : rot;
        markTransformDirty();
        setPosition(pos);
    } else {
        // The local values stay, but the world matrix now depends on another parent.
        markTransformDirty();
    }
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.object_ = this;
    // typeid on the reference gives the most derived type; an unregistered one leaves typeName()
    // empty.
    ref.type_ = world_->types().find(std::type_index(typeid(ref)));
    // Counted once, here, so noteType() must run before attaching; otherwise the default flags
    // count the component as a listener.
    if (ref.hearsStay_) ++stayListeners_;
    if (ref.hearsTriggers_) ++triggerListeners_;
    components_.push_back(std::move(component));
    // Runs once the object, type and component list are set, so the hook can use them.
    ref.onAttach();
    world_->attached(ref);
    return ref;
}

}  // namespace eng
