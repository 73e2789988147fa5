// Canvas layout and the UI element list.
//
// An element's canvas position is its world position minus the canvas object's, in canvas
// (reference) pixels; times the canvas's scale factor it is a screen position. Each frame the
// renderer and the pointer router ask for the same UiList: every active canvas, ordered by
// sortingOrder and then hierarchy order, each followed by its elements in hierarchy order
// (a canvas nested in another is its own canvas). Canvas groups multiply their alpha into
// the subtree and can let rays through it.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/fx/particles.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"

namespace eng {

// An override above zero wins, and setting it to 0 returns to the derived scale. Otherwise only
// the heights count, so a wider screen shows more canvas instead of larger elements: a reference
// height of 720 on a screen 1080 high gives 1.5, whatever the width. A reference height of zero or
// less gives 1, which also keeps the division valid.
float Canvas::scaleFactor() const {
    if (scaleOverride_ > 0) return scaleOverride_;
    if (referenceResolution.y <= 0) return 1;
    return static_cast<float>(world().screen().height) / referenceResolution.y;
}

Canvas* canvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>()) return canvas;
    return nullptr;
}

// ---- Button ----

bool Button::clickable() const {
    if (!isActiveAndEnabled() || !interactable) return false;
    // The walk goes up to the root and does not stop at a canvas, so one enabled group with
    // interactable off blocks the buttons in its whole subtree, including those under a nested
    // canvas.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
                if (group->enabled() && !group->destroyed() && !group->interactable) return false;
    return true;
}

Color Button::tint() const {
    // Asked before pressed_, so a button that stops being clickable while held shows as disabled,
    // not pressed.
    if (!clickable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::click() {
    // Checked again at the click, because the button or a group above it may have changed since
    // the pointer went down.
    if (!clickable()) return;
    // A copy: a handler may rebind this button.
    std::vector<MethodBinding> bindings = onClick;
    for (const MethodBinding& b : bindings) b.invoke();
}

// A press on a button that is not clickable leaves pressed_ false; the release clears it without
// asking.
void Button::onPointerDown(const PointerEvent&) { pressed_ = clickable(); }
void Button::onPointerUp(const PointerEvent&) { pressed_ = false; }
void Button::onPointerClick(const PointerEvent&) { click(); }

// ---- layout ----

bool ScreenRect::contains(Vec2 point) const {
    Vec2 d = point - centre;
    // Turning the offset back by the rectangle's rotation reduces the test to an upright box. With
    // rotation 90, size 100 x 20 and a point 40 above the centre, the offset (0, 40) becomes (40,
    // 0), and 40 <= 50 and 0 <= 10 put it inside. Taking absolute sizes lets mirrored rectangles
    // work, and points exactly on the edge count as inside.
    float r = -rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    Vec2 local{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    return std::fabs(local.x) <= std::fabs(size.x) * 0.5f && std::fabs(local.y) <= std::fabs(size.y) * 0.5f;
}

// With the canvas object at (100, 50) and a scale factor of 1.5, the point (140, 70) lands at (60,
// 30) on screen. The z is dropped, which is why the way back takes it from the canvas object.
Vec2 canvasToScreen(const Canvas& canvas, Vec3 point) {
    Vec3 origin = canvas.gameObject().position();
    return (point - origin).xy() * canvas.scaleFactor();
}

Vec3 screenToCanvas(const Canvas& canvas, Vec2 screen) {
    Vec3 origin = canvas.gameObject().position();
    float scale = canvas.scaleFactor();
    // A screen height of 0 makes the derived scale 0; using 1 then avoids dividing by zero.
    if (scale == 0) scale = 1;
    return {origin.x + screen.x / scale, origin.y + screen.y / scale, origin.z};
}

ScreenRect elementRect(const Canvas& canvas, const GameObject& object, Vec2 size) {
    const GameObject& root = canvas.gameObject();
    Vec3 scale = object.lossyScale(), rootScale = root.lossyScale();
    // Scale is taken relative to the canvas object, so scaling that object does not resize its
    // elements here. An element with lossy scale 3 under a canvas with 2 gets 1.5; a width of 100
    // at factor 1.5 then covers 225 screen pixels. If the canvas's scale is 0 on an axis, the
    // element's own scale is used as it is. A negative ratio gives the negative size that means
    // mirrored.
    auto ratio = [](float a, float b) { return b != 0 ? a / b : a; };
    float factor = canvas.scaleFactor();
    return {canvasToScreen(canvas, object.position()),
            {size.x * ratio(scale.x, rootScale.x) * factor, size.y * ratio(scale.y, rootScale.y) * factor},
            object.rotation() - root.rotation()};
}

// Writes `out` only when it returns true, so callers must test the result before using the
// rectangle.
bool uiElementRect(const UiElement& element, ScreenRect& out) {
    Vec2 size;
    if (auto* image = dynamic_cast<const Image*>(element.component)) size = image->size;
    else if (auto* raw = dynamic_cast<const RawImage*>(element.component)) size = raw->size;
    else if (auto* text = dynamic_cast<const Text*>(element.component)) size = text->size;
    else return false;
    out = elementRect(*element.canvas, element.component->gameObject(), size);
    return true;
}

// ---- the element list ----

namespace {
// Visits parents before children and siblings in order, which is the order collect() keeps for
// ties. An inactive object cuts off its subtree, while a disabled canvas is merely left out and
// the search goes on below it.
void findCanvases(GameObject& object, std::vector<std::pair<Canvas*, long>>& out, long& seq) {
    if (!object.activeInHierarchy()) return;
    for (auto& c : object.components())
        if (auto* canvas = dynamic_cast<Canvas*>(c.get()))
            if (canvas->isActiveAndEnabled()) out.emplace_back(canvas, seq++);
    for (std::size_t i = 0; i < object.childCount(); ++i) findCanvases(*object.child(i), out, seq);
}

bool isElement(Component* c) {
    return dynamic_cast<Image*>(c) || dynamic_cast<RawImage*>(c) || dynamic_cast<Text*>(c) ||
           dynamic_cast<ParticleSystem*>(c);
}

bool catchesRays(const Component* c) {
    if (auto* image = dynamic_cast<const Image*>(c)) return image->raycastTarget;
    if (auto* raw = dynamic_cast<const RawImage*>(c)) return raw->raycastTarget;
    if (auto* text = dynamic_cast<const Text*>(c)) return text->raycastTarget;
    return false;
}
}  // namespace

void UiList::collect(SceneTree& world) {
    canvases_.clear();
    elements_.clear();
    long seq = 0;
    for (GameObject* root : world.roots()) findCanvases(*root, canvases_, seq);
    // The sort must be stable, since the comparison sees only sortingOrder: canvases A, B, C with
    // orders 1, 0, 1 come out as B, A, C.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](auto& a, auto& b) {
        return a.first->sortingOrder < b.first->sortingOrder;
    });
    for (auto& [canvas, _] : canvases_) {
        // Emptied for each canvas and appended right after its walk, so an onTop element rises
        // above its own canvas's elements but stays below the canvases that follow.
        onTop_.clear();
        // The last argument marks the canvas's own object; without it the walk would take that
        // canvas for a nested one and return at once.
        walk(canvas->gameObject(), *canvas, 1, true, true);
        elements_.insert(elements_.end(), onTop_.begin(), onTop_.end());
    }
}

// `alpha` and `blocks` are passed by value, so what a group changes reaches its own subtree and
// not its siblings. An active nested canvas ends the walk here because collect() walks it
// separately, and its elements would otherwise be listed twice. A disabled one does not, so its
// elements belong to the outer canvas.
void UiList::walk(GameObject& object, const Canvas& canvas, float alpha, bool blocks, bool top) {
    if (!object.activeInHierarchy()) return;
    const auto& components = object.components();
    if (!top)
        for (auto& c : components)
            if (auto* nested = dynamic_cast<Canvas*>(c.get()); nested && nested->isActiveAndEnabled()) return;
    // Groups get their own pass before the elements, so a group also affects graphics on its own
    // object whatever the component order. Two nested groups of alpha 0.5 give 0.25, and once one
    // lets rays through, nothing deeper can block them again.
    for (auto& c : components)
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->isActiveAndEnabled()) {
            alpha *= group->alpha;
            blocks = blocks && group->blocksRaycasts;
        }
    // Disabled elements are listed too; raycast() filters them out itself.
    for (auto& c : components)
        if (!c->destroyed() && isElement(c.get())) {
            const auto* image = dynamic_cast<const Image*>(c.get());
            (image && image->onTop ? onTop_ : elements_).push_back({c.get(), &canvas, alpha, blocks});
        }
    for (std::size_t i = 0; i < object.childCount(); ++i) walk(*object.child(i), canvas, alpha, blocks, false);
}

// Goes backwards because the last element drawn is the topmost. Alpha plays no part, so a fully
// faded group still catches rays unless blocksRaycasts is off. The returned pointer points into
// elements_ and is good only until the next collect().
const UiElement* UiList::raycast(Vec2 screen) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->blocksRaycasts || !it->component->isActiveAndEnabled() || !catchesRays(it->component)) continue;
        ScreenRect rect;
        if (uiElementRect(*it, rect) && rect.contains(screen)) return &*it;
    }
    return nullptr;
}

// The rank is the index after sorting, so it reflects the last collect(), not changes made to
// sortingOrder since.
int UiList::canvasRank(const Canvas& canvas) const {
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        if (canvases_[i].first == &canvas) return static_cast<int>(i);
    return -1;
}

// ---- registration ----

void registerUiTypes(TypeRegistry& types) {
    types.add<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .range(1, 1e5)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("camera", &Canvas::camera)
        .property<float>("scaleFactor", [](Canvas& c, float f) { c.setScaleFactor(f); });

    types.add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("interactable", &CanvasGroup::interactable);

    // The onClick check keeps this pointer, so the registry must stay at the same address for as
    // long as that check can run.
    TypeRegistry* registry = &types;
    types.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .custom(
            "onClick", kBindingListKind,
            [registry](const Json& v, CheckContext& ctx) { checkBindingList(v, ctx, *registry); },
            [](Button& b, const Json& v, ReadContext& ctx) { b.onClick = readBindingList(v, ctx); })
        .dump([](const Button& b, Json& record) {
            record["button"] = {{"enabled", b.enabled()}, {"interactable", b.interactable}};
            std::string bindings;
            for (auto& binding : b.onClick) {
                if (!bindings.empty()) bindings += ", ";
                bindings += binding.describe();
            }
            record["onClick"] = bindings;
        });
}

}  // namespace eng
