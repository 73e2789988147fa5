// Things that draw: sprites in the world and images, raw images and texts on a canvas.
// Everything drawn has a colour (with alpha), which tweens and stations fade.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {

// Pixels held in memory (generated or downloaded pictures): RGBA, 8 bits a channel, rows top
// to bottom. Renderers upload them on first use and again whenever `version` changes.
struct Texture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 1;
    // Lets a renderer's cache tell this texture from a later one at the same address.
    std::shared_ptr<const int> identity = std::make_shared<const int>(0);
};

// `picture` made small enough to fit maxWidth x maxHeight, its shape kept, each pixel the
// average of those it covers (weighted by their alpha, so see-through pixels leave no dark
// fringe); the picture itself where it already fits.
std::shared_ptr<Texture> shrunkToFit(std::shared_ptr<Texture> picture, int maxWidth, int maxHeight);

// A picture: a file from the content folder, decoded by each renderer that draws it, or
// pixels in memory (`texture` set). Sizes in pixels.
struct Sprite {
    std::string name;     // "kitchen/web"
    Texture* texture = nullptr;
    int width = 0, height = 0;
    float pixelsPerUnit = 100;  // world units = pixels / pixelsPerUnit
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }

protected:
    Color color_{};
};

// A sprite in the world, drawn through the main camera. Its world size is `size` when set
// (non-zero), otherwise the sprite's native size; both scaled by the object's scale.
class SpriteRenderer : public Graphic {
public:
    const Sprite* sprite = nullptr;
    Vec2 size{0, 0};
    int sortingLayer = 0;  // higher draws on top
    int sortingOrder = 0;  // within a layer, higher draws on top
    bool flipX = false, flipY = false;

    Vec2 drawSize() const;
};

// Canvas elements: positions are in canvas (reference) pixels, origin bottom-left of the
// canvas; `size` is the element's rectangle centred on its object (pivot at the centre).
class Image : public Graphic {
public:
    // Horizontal fills from the left, Vertical from the bottom, Radial clockwise from the top.
    enum class FillMethod { None, Horizontal, Vertical, Radial };
    const Sprite* sprite = nullptr;  // none: a plain rectangle of the colour
    Vec2 size{100, 100};
    bool raycastTarget = true;
    // Drawn after every other element of its canvas, wherever it stands in the hierarchy (a
    // pointing hand that must show over the room it points into).
    bool onTop = false;
    FillMethod fillMethod = FillMethod::None;

    float fillAmount() const { return fill_; }
    void setFillAmount(float f) { fill_ = f < 0 ? 0 : (f > 1 ? 1 : f); }
    void setNativeSize();

private:
    float fill_ = 1;
};

// A canvas element showing a texture set at run time (downloaded images).
class RawImage : public Graphic {
public:
    Texture* texture = nullptr;
    Vec2 size{100, 100};
    bool raycastTarget = true;
};

// One line (or a few wrapped lines) of text, centred in its rectangle.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;  // canvas pixels
    Vec2 size{200, 50};
    bool raycastTarget = true;
};

void registerRenderTypes(class TypeRegistry& types);

}  // namespace eng
