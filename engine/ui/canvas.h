// Canvases and their elements. A Canvas on an object makes its descendants UI: their positions
// are canvas (reference) pixels from the canvas object's origin, bottom-left; the canvas is
// drawn over the world, scaled from its reference resolution to the screen by `scaleFactor`.
// Later siblings draw (and receive the pointer) on top of earlier ones.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

class Camera;

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    int sortingOrder = 0;     // canvases with a higher order draw on top
    Camera* camera = nullptr; // informational; canvases draw in screen space
    // Canvas pixels to screen pixels; derived from the screen and reference heights unless
    // set in the scene data.
    float scaleFactor() const;
    void setScaleFactor(float f) { scaleOverride_ = f; }

private:
    float scaleOverride_ = 0;
};

// Fades a subtree and lets it stop catching the pointer.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// Clicks while its component is enabled and it is interactable; shows pressed and disabled
// states by tinting the graphics on its object (the tint multiplies their own colour).
class Button : public Component {
public:
    bool interactable = true;
    std::vector<MethodBinding> onClick;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool pressed() const { return pressed_; }
    // Enabled, interactable and under no canvas group that is not.
    bool clickable() const;
    Color tint() const;
    void click();  // runs onClick if clickable

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;
    void onDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

// The canvas an object belongs to (its own or its nearest ancestor's), or nullptr.
Canvas* canvasOf(const GameObject& object);

// ---- layout: where canvas elements are on screen ----

// A rectangle on screen: centre and size in screen pixels (origin bottom-left), rotated
// counter-clockwise by `rotation` degrees about its centre. Negative sizes mean mirrored.
struct ScreenRect {
    Vec2 centre;
    Vec2 size;
    float rotation = 0;

    bool contains(Vec2 point) const;
};

// A point of a canvas's space (world coordinates of its objects) on screen, and back (the
// point on the canvas object's z).
Vec2 canvasToScreen(const Canvas& canvas, Vec3 point);
Vec3 screenToCanvas(const Canvas& canvas, Vec2 screen);
// The rectangle of an element of `size` canvas pixels centred on `object`.
ScreenRect elementRect(const Canvas& canvas, const GameObject& object, Vec2 size);

// One drawable or ray-catching component on a canvas, with what its canvas groups say.
struct UiElement {
    Component* component;   // Image, RawImage, Text or ParticleSystem
    const Canvas* canvas;
    float groupAlpha;       // product of the canvas groups' alphas above it
    bool blocksRaycasts;    // false under a canvas group that lets rays through
};

// Every canvas element in drawing order: canvases by sortingOrder (then hierarchy order),
// elements in hierarchy order within their canvas, those marked onTop last. Rebuilt each frame into kept storage.
class UiList {
public:
    void collect(SceneTree& world);
    const std::vector<UiElement>& elements() const { return elements_; }
    // The topmost element under a screen point that catches rays, or nullptr.
    const UiElement* raycast(Vec2 screen) const;
    // A canvas's place in drawing order (higher on top); -1 when it is not drawn.
    int canvasRank(const Canvas& canvas) const;
    // The drawn canvases by rank, bottom first.
    int canvasCount() const { return static_cast<int>(canvases_.size()); }
    const Canvas& canvasAt(int rank) const { return *canvases_[static_cast<std::size_t>(rank)].first; }

private:
    void walk(GameObject& object, const Canvas& canvas, float alpha, bool blocks, bool top);
    std::vector<std::pair<Canvas*, long>> canvases_;
    std::vector<UiElement> elements_;
    std::vector<UiElement> onTop_;  // the current canvas's elements drawn after the rest
};

// The rectangle a canvas element covers on screen (ParticleSystems cover nothing).
bool uiElementRect(const UiElement& element, ScreenRect& out);

void registerUiTypes(TypeRegistry& types);

}  // namespace eng
