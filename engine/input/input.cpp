// Pointer routing. Queued actions are delivered in order once a frame.
//
// World: on Down, every enabled box collider on an active object that holds the finger is a
// candidate (the finger unprojected through the main camera, or into its canvas's space for
// colliders on a canvas). The topmost wins: UI over world; in the world the highest
// (sortingLayer, sortingOrder) of the object's SpriteRenderer, on a canvas the canvas's
// drawing rank; then the nearest z; then the later in hierarchy order. Its object's
// components get onMouseDown, onMouseDrag every later frame while the finger is held (sent by
// dragHeld before each physics step, along the finger's path, the last at the finger), and
// onMouseUp on lift - unless the collider was destroyed or disabled, or its object
// deactivated or destroyed, in between: then the press is dropped silently.
//
// UI: the topmost raycast target under the finger is pressed. Its events go to the nearest
// object, from the target upwards, that handles pointer events (a Button, or any component
// that is not one of the engine's drawing, layout or physics parts), to that object's active
// and enabled components: down; begin drag once the finger moved beyond a few pixels, then
// drag on each move; end drag and up on lift; click when lifted over a target whose handler
// is the same object. A press on a button (or on a child of one) is not also a world press.
//
// Modal panels: while any ModalPanel is open, a press goes to the UI target or collider under
// the finger only when it lies inside an open panel; anything else under the finger gets
// nothing, so a settings panel over a room is never cleaned through.
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <typeinfo>

#include "engine/audio/audio.h"
#include "engine/core/registry.h"
#include "engine/core/scene_tree.h"
#include "engine/fx/animator.h"
#include "engine/fx/particles.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {
constexpr float kDragThreshold = 10;  // screen pixels before a press becomes a drag

const Camera* mainCameraOf(const SceneTree& world) {
    const Camera* camera = Camera::main;
    if (!camera || &camera->world() != &world || !camera->isActiveAndEnabled()) return nullptr;
    return camera;
}

// Engine parts that never handle pointer events themselves, so UI events pass them upwards.
bool isPassive(const Component& c) {
    return typeid(c) == typeid(ModalPanel) || dynamic_cast<const Graphic*>(&c) || dynamic_cast<const Canvas*>(&c) ||
           dynamic_cast<const CanvasGroup*>(&c) || dynamic_cast<const BoxCollider2D*>(&c) ||
           dynamic_cast<const ParticleSystem*>(&c) || dynamic_cast<const Camera*>(&c) ||
           dynamic_cast<const Animator*>(&c) || dynamic_cast<const AudioSource*>(&c);
}

GameObject* handlerFor(GameObject* target) {
    for (GameObject* o = target; o; o = o->parent())
        for (auto& c : o->components())
            if (!c->destroyed() && !isPassive(*c)) return o;
    return target;
}

bool inside(const GameObject* object, const std::vector<GameObject*>& panels) {
    for (const GameObject* o = object; o; o = o->parent())
        if (std::find(panels.begin(), panels.end(), o) != panels.end()) return true;
    return false;
}

bool underButton(const GameObject* target) {
    for (const GameObject* o = target; o; o = o->parent())
        if (o->getComponent<Button>()) return true;
    return false;
}
}  // namespace

struct Input::Impl {
    UiList ui;
    long uiFrame = -1;  // the frame `ui` was collected in
    std::vector<PointerAction> delivering;
    std::vector<Component*> receivers;

    // The world press.
    BoxCollider2D* heldCollider = nullptr;
    // The UI press.
    GameObject* uiTarget = nullptr;   // the raycast target pressed
    GameObject* uiHandler = nullptr;  // the object that receives its events
    Vec2 pressPosition{};
    bool dragging = false;

    struct Candidate {
        BoxCollider2D* collider;
        std::tuple<int, int, int, float> rank;  // higher wins
        std::vector<int> place;                  // hierarchy position: the later wins a tie
        bool operator<(const Candidate& o) const { return std::tie(rank, place) < std::tie(o.rank, o.place); }
    };
    std::vector<Candidate> candidates;
    std::vector<GameObject*> modals;  // the open modal panels at the last press

    void refreshUi(SceneTree& world) {
        if (uiFrame == world.time().frameCount) return;
        ui.collect(world);
        uiFrame = world.time().frameCount;
    }

    // Sibling indices from the root down: depth-first order compares as these sequences do.
    static std::vector<int> placeOf(const GameObject& o) {
        std::vector<int> place;
        for (const GameObject* p = &o; p; p = p->parent()) place.push_back(p->siblingIndex());
        std::reverse(place.begin(), place.end());
        return place;
    }

    // Every enabled collider on an active object under the finger, with its drawing rank:
    // world colliders at the camera's unprojection of the finger, canvas colliders at the
    // finger's place in their canvas.
    void collidersUnder(SceneTree& world, Vec2 screen) {
        candidates.clear();
        if (const Camera* camera = mainCameraOf(world)) {
            float depth = -camera->gameObject().position().z;
            Vec2 point = camera->screenToWorldPoint({screen.x, screen.y, depth}).xy();
            for (BoxCollider2D* collider : world.service<Physics>().collidersAt(point)) {
                const GameObject& o = collider->gameObject();
                if (canvasOf(o)) continue;
                auto* sprite = o.getComponent<SpriteRenderer>();
                candidates.push_back({collider,
                                      {0, sprite ? sprite->sortingLayer : 0, sprite ? sprite->sortingOrder : 0,
                                       -o.position().z},
                                      placeOf(o)});
            }
        }
        for (int rank = 0; rank < ui.canvasCount(); ++rank) {
            const Canvas& canvas = ui.canvasAt(rank);
            for (BoxCollider2D* collider : world.service<Physics>().collidersAt(screenToCanvas(canvas, screen).xy())) {
                const GameObject& o = collider->gameObject();
                if (canvasOf(o) != &canvas) continue;
                candidates.push_back({collider, {1, rank, 0, -o.position().z}, placeOf(o)});
            }
        }
    }

    template <class Call> void sendAll(GameObject& object, bool activeOnly, Call call) {
        receivers.clear();
        for (auto& c : object.components()) receivers.push_back(c.get());
        for (Component* c : receivers) {
            if (c->destroyed() || (activeOnly && !c->isActiveAndEnabled())) continue;
            call(*c);
        }
    }
};

Input::Input(SceneTree& world) : world_(world), impl_(std::make_unique<Impl>()) {
    world.onObjectDestroyed([this](GameObject& o) {
        if (&o == worldTarget_) {
            worldTarget_ = nullptr;
            impl_->heldCollider = nullptr;
        }
        if (&o == impl_->uiTarget || &o == impl_->uiHandler) {
            impl_->uiTarget = impl_->uiHandler = nullptr;
            impl_->dragging = false;
        }
    });
    world.onComponentDestroyed([this](Component& c) {
        if (&c == impl_->heldCollider) {
            worldTarget_ = nullptr;
            impl_->heldCollider = nullptr;
        }
    });
}

Input::~Input() = default;

void Input::push(PointerAction action) { queue_.push_back(action); }

void Input::dispatch() {
    Impl& d = *impl_;
    // Actions pushed by the handlers below wait for the next frame.
    d.delivering.clear();
    d.delivering.swap(queue_);
    bool pressedThisFrame = false;

    auto heldValid = [&] {
        if (!worldTarget_) return false;
        if (!d.heldCollider || !d.heldCollider->isActiveAndEnabled() || worldTarget_->destroyed()) {
            worldTarget_ = nullptr;
            d.heldCollider = nullptr;
            return false;
        }
        return true;
    };
    auto event = [&](Vec2 delta) {
        return PointerEvent{position_, d.pressPosition, delta, d.uiTarget, d.dragging};
    };
    auto sendUi = [&](auto call) {
        if (d.uiHandler && !d.uiHandler->destroyed()) d.sendAll(*d.uiHandler, true, call);
    };

    auto release = [&](Vec2 at) {
        Vec2 delta = at - position_;
        position_ = at;
        down_ = false;
        if (d.uiHandler) {
            PointerEvent e = event(delta);
            GameObject* pressed = d.uiHandler;
            if (d.dragging) sendUi([&](Component& c) { c.onEndDrag(e); });
            sendUi([&](Component& c) { c.onPointerUp(e); });
            d.refreshUi(world_);
            const UiElement* over = d.ui.raycast(at);
            if (over && d.uiHandler == pressed && handlerFor(&over->component->gameObject()) == pressed)
                sendUi([&](Component& c) { c.onPointerClick(e); });
            d.uiTarget = d.uiHandler = nullptr;
            d.dragging = false;
        }
        if (heldValid()) {
            GameObject* target = worldTarget_;
            worldTarget_ = nullptr;
            d.heldCollider = nullptr;
            const FingerPoint finger = fingerAt(at, target);
            d.sendAll(*target, false, [&](Component& c) { c.onMouseUp(finger); });
        }
    };

    auto press = [&](Vec2 at) {
        if (down_) release(position_);
        position_ = at;
        down_ = true;
        pressedThisFrame = true;
        d.pressPosition = at;
        d.dragging = false;
        d.refreshUi(world_);
        // The panels open now; with any, only what lies inside one may take the press.
        d.modals.clear();
        world_.forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (auto& c : o.components())
                if (!c->destroyed() && c->enabled() && dynamic_cast<const ModalPanel*>(c.get())) {
                    d.modals.push_back(&o);
                    return;
                }
        });
        const bool modal = !d.modals.empty();
        bool buttonTookIt = false;
        const UiElement* hit = d.ui.raycast(at);
        if (hit && modal && !inside(&hit->component->gameObject(), d.modals)) return;  // the panel takes it
        if (hit) {
            d.uiTarget = &hit->component->gameObject();
            d.uiHandler = handlerFor(d.uiTarget);
            buttonTookIt = underButton(d.uiTarget);
            PointerEvent e = event({0, 0});
            sendUi([&](Component& c) { c.onPointerDown(e); });
        }
        if (buttonTookIt) return;
        d.collidersUnder(world_, at);
        const Impl::Candidate* best = nullptr;
        for (const auto& c : d.candidates)
            if ((!modal || inside(&c.collider->gameObject(), d.modals)) && (!best || *best < c)) best = &c;
        if (!best) return;
        d.heldCollider = best->collider;
        worldTarget_ = &best->collider->gameObject();
        const FingerPoint finger = fingerAt(at, worldTarget_);
        d.sendAll(*worldTarget_, false, [&](Component& c) { c.onMouseDown(finger); });
    };

    auto move = [&](Vec2 at) {
        Vec2 delta = at - position_;
        position_ = at;
        if (!down_ || !d.uiHandler) return;
        if (!d.dragging) {
            Vec2 moved = at - d.pressPosition;
            if (std::hypot(moved.x, moved.y) <= kDragThreshold) return;
            d.dragging = true;
            PointerEvent e = event(delta);
            sendUi([&](Component& c) { c.onBeginDrag(e); });
        }
        PointerEvent e = event(delta);
        sendUi([&](Component& c) { c.onDrag(e); });
    };

    for (const PointerAction& action : d.delivering) {
        switch (action.kind) {
            case PointerAction::Kind::Down: press(action.position); break;
            case PointerAction::Kind::Move: move(action.position); break;
            case PointerAction::Kind::Up:
                if (down_) release(action.position);
                else position_ = action.position;
                break;
        }
    }
    d.delivering.clear();

    dragDue_ = down_ && !pressedThisFrame && heldValid();
    if (pressedThisFrame && down_) lastDragPoint_ = position_;
}

void Input::dragHeld(float t) {
    if (!dragDue_) return;
    Impl& d = *impl_;
    if (!worldTarget_ || !d.heldCollider || !d.heldCollider->isActiveAndEnabled() || worldTarget_->destroyed()) {
        dragDue_ = false;
        return;
    }
    const FingerPoint finger = fingerAt(lastDragPoint_ + (position_ - lastDragPoint_) * t, worldTarget_);
    d.sendAll(*worldTarget_, false, [&](Component& c) { c.onMouseDrag(finger); });
    if (t >= 1) {
        lastDragPoint_ = position_;
        dragDue_ = false;
    }
}

void registerInputTypes(TypeRegistry& types) { types.add<ModalPanel>("ModalPanel"); }

FingerPoint Input::fingerAt(Vec2 screen, const GameObject* object) const {
    FingerPoint finger{screen, {}, {}, 0};
    if (const Camera* camera = mainCameraOf(world_)) {
        const float depth = -camera->gameObject().position().z;
        finger.world = camera->screenToWorldPoint({screen.x, screen.y, depth});
        finger.worldPerPixel = camera->unitsPerPixel();
    }
    const Canvas* canvas = object ? canvasOf(*object) : nullptr;
    finger.canvas = canvas ? screenToCanvas(*canvas, screen) : finger.world;
    return finger;
}

std::optional<Vec2> Input::screenPointOf(const GameObject& object) const { return screenPointOf(object, object.position()); }

std::optional<Vec2> Input::screenPointOf(const GameObject& object, Vec3 point) const {
    if (const Canvas* canvas = canvasOf(object)) return canvasToScreen(*canvas, point);
    const Camera* camera = mainCameraOf(world_);
    if (!camera) return std::nullopt;
    return camera->worldToScreenPoint(point).xy();
}

}  // namespace eng
