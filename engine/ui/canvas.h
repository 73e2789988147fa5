// Canvases and their elements. A Canvas on an object makes its descendants UI: their positions
// are canvas (reference) pixels from the canvas object's origin, bottom-left; the canvas is
// drawn over the world, scaled from its reference resolution to the screen by `scaleFactor`.
// Later siblings draw (and receive the pointer) on top of earlier ones.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/registry.h"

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
// states by tinting the Image on its object.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<MethodBinding> onClick;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool pressed() const { return pressed_; }
    void click();  // runs onClick if enabled and interactable

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;

private:
    bool pressed_ = false;
};

// The canvas an object belongs to (its own or its nearest ancestor's), or nullptr.
Canvas* canvasOf(const GameObject& object);

void registerUiTypes(TypeRegistry& types);

}  // namespace eng
