// The object model: scene objects (GameObject) with a name, a tag, an active flag, a transform
// and ordered children, and the components that give them behaviour.
//
// Lifecycle, relied on everywhere (the scene tree drives it):
//   awake    once, when the component first finds its object active in the hierarchy
//   onEnable each time it becomes active and enabled (right after awake the first time)
//   start    once, before its first update
//   update / lateUpdate / fixedUpdate while active and enabled
//   onDisable when it stops being active and enabled
//   onDestroy at the end of the frame in which it (or its object) was destroyed
// Deactivating an object stops the routines of its components; scheduled calls keep running
// until their component is destroyed. Destruction is deferred to the end of the frame, so
// pointers taken during a frame stay valid until then.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace eng {

class SceneTree;
class GameObject;
class BoxCollider2D;
struct TypeInfo;
struct PointerEvent;
struct FingerPoint;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *object_; }
    SceneTree& world() const;
    template <class T> T* getComponent() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyPending_; }
    // The registered type name ("SpriteRenderer", "GameplayScript"), or "" for unregistered types.
    const std::string& typeName() const;
    const TypeInfo* typeInfo() const { return type_; }
    // Expires when this component is freed: for holders that must not outlive it (bindings).
    std::weak_ptr<const void> lifetime() const;

    // Routines: run now up to the first co_await; owned by this component.
    void startCoroutine(Routine routine);
    void stopAllCoroutines();
    // Scheduled calls: run after `delay` seconds of game time; dropped when this component is
    // destroyed (not when it is disabled).
    void invoke(std::function<void()> call, float delay);
    void cancelInvokes();

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Trigger physics (both objects' components get them). `dt` is the physics step.
    virtual void onTriggerEnter(BoxCollider2D& /*other*/) {}
    virtual void onTriggerStay(BoxCollider2D& /*other*/, float /*dt*/) {}
    virtual void onTriggerExit(BoxCollider2D& /*other*/) {}

    // World pointer: sent to the topmost object whose enabled collider is under the finger,
    // with where the finger is.
    virtual void onMouseDown(const FingerPoint&) {}
    virtual void onMouseDrag(const FingerPoint&) {}
    virtual void onMouseUp(const FingerPoint&) {}

    // UI pointer: sent to the topmost raycast target on a canvas.
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}

    // Engine-internal: called when the component is attached to its object (before awake, even
    // on an inactive object) and just before it is freed. Engine systems register here.
    virtual void onAttach() {}
    virtual void onDetach() {}

    // Does the component's type handle onTriggerStay, or any trigger event? Physics sends
    // nothing where nobody listens. Known where the type is (addComponent<T>, registered
    // types); true otherwise.
    bool hearsTriggerStay() const { return hearsStay_; }
    bool hearsTriggers() const { return hearsTriggers_; }
    // Does the type have an update, late update or fixed update of its own? The scene tree's
    // per-phase lists hold only those that do. Known and assumed as for the trigger events.
    bool hasUpdate() const { return hasUpdate_; }
    bool hasLateUpdate() const { return hasLateUpdate_; }
    bool hasFixedUpdate() const { return hasFixedUpdate_; }
    template <class T> void noteType() {
        using Hook = void (Component::*)();
        hasUpdate_ = !std::is_same_v<decltype(&T::update), Hook>;
        hasLateUpdate_ = !std::is_same_v<decltype(&T::lateUpdate), Hook>;
        hasFixedUpdate_ = !std::is_same_v<decltype(&T::fixedUpdate), Hook>;
        hearsStay_ = !std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(BoxCollider2D&, float)>;
        hearsTriggers_ = hearsStay_ ||
                         !std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(BoxCollider2D&)> ||
                         !std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(BoxCollider2D&)>;
    }

private:
    friend class GameObject;
    friend class SceneTree;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool hearsStay_ = true;
    bool hearsTriggers_ = true;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    bool hasFixedUpdate_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool destroyedCalled_ = false;
    mutable std::shared_ptr<const void> lifetime_;  // made on first ask
};

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    SceneTree& world() const { return *world_; }
    std::uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyed() const { return destroyPending_; }
    // Kept across scene loads (it or its root was given to dontDestroyOnLoad).
    bool keptAcrossLoads() const { return persistent_ || (parent_ && parent_->keptAcrossLoads()); }

    // Hierarchy. Children are ordered; the parent owns them.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::vector<GameObject*> children() const;
    GameObject* findChild(const std::string& name) const;
    int siblingIndex() const;
    // Re-parent (nullptr: to the scene root). Keeps the world position, rotation and scale
    // unless worldPositionStays is false, in which case the local values are kept. The object
    // goes last among its new siblings, or at `siblingIndex` when that is a place among them.
    void setParent(GameObject* parent, bool worldPositionStays = true, int siblingIndex = -1);
    bool isAncestorOf(const GameObject& other) const;
    // Path from the scene root, siblings of the same name picked as Name[k] (k from 0),
    // e.g. "Canvas/Panel/Button[1]".
    std::string path() const;

    // Transform. Positions are 3-vectors; rotation is about z in degrees.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 position() const { return worldMatrix().apply({0, 0, 0}); }
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec3 lossyScale() const;
    const Affine& worldMatrix() const;
    Vec3 transformPoint(Vec3 local) const { return worldMatrix().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldMatrix().inverse().apply(world); }
    // Changes whenever this object's world transform may have changed (its own or an ancestor's).
    std::uint64_t transformVersion() const { return transformVersion_; }

    // Components.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->template noteType<T>();
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // What the scene tree's transform watcher keeps here (0: not watched).
    std::uint32_t watchTag() const { return watchTag_; }
    // How many of its components handle onTriggerStay, and any trigger event.
    std::uint32_t stayListeners() const { return stayListeners_; }
    std::uint32_t triggerListeners() const { return triggerListeners_; }

private:
    friend class SceneTree;
    GameObject(SceneTree& world, std::uint64_t id, std::string name);
    Component& attach(std::unique_ptr<Component> component);
    void markTransformDirty();

    SceneTree* world_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool persistent_ = false;
    std::uint32_t watchTag_ = 0;  // not 0: the tree tells its watcher when the transform changes
    std::uint32_t stayListeners_ = 0;
    std::uint32_t triggerListeners_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    mutable Affine world_matrix_{};
    mutable bool worldDirty_ = true;
    std::uint64_t transformVersion_ = 1;
};

template <class T> T* Component::getComponent() const { return object_->getComponent<T>(); }

// One object, or one holding the other: parts of one body (a tool and its head, an item and
// its label), which never trigger on each other and are held together.
inline bool sameBody(const GameObject& a, const GameObject& b) {
    return &a == &b || a.isAncestorOf(b) || b.isAncestorOf(a);
}

// Where the finger is for the world pointer events. Input works it out once per event, so a
// handler never asks for the finger itself (during a drag the finger is a point of its path
// over the frame, not where it is at the end).
struct FingerPoint {
    Vec2 screen;          // screen pixels, origin bottom-left
    Vec3 world;           // unprojected through the main camera at the depth of its z: on the
                          // plane z = 0 in front of it; the origin when there is no camera
    Vec3 canvas;          // in the space of the pressed object's canvas; `world` off a canvas
    float worldPerPixel;  // world units a screen pixel there; 0 when there is no camera
};

// Pointer data for the UI events; positions in screen pixels, origin bottom-left.
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    GameObject* pressTarget = nullptr;
    bool dragging = false;
};

}  // namespace eng
