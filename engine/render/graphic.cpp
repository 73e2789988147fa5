// Sizes of the drawable components and their registration with the type registry (fields
// under their C++ names; every graphic adds its alpha to the state dump).
#include "engine/render/graphic.h"

#include "engine/core/registry.h"

namespace eng {

Vec2 SpriteRenderer::drawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    if (!sprite || sprite->pixelsPerUnit <= 0) return {0, 0};
    return {sprite->width / sprite->pixelsPerUnit, sprite->height / sprite->pixelsPerUnit};
}

void Image::setNativeSize() {
    if (sprite) size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

namespace {
template <class T> void addColour(TypeBuilder<T>& type) {
    type.template property<Color>("color", [](T& g, Color c) { g.setColor(c); },
                                   [](const T& g) { return g.color(); });
    type.dump([](const T& g, Json& record) { record["alpha"] = g.alpha(); });
}
}  // namespace

void registerRenderTypes(TypeRegistry& types) {
    auto sprite = types.add<SpriteRenderer>("SpriteRenderer");
    sprite.field("sprite", &SpriteRenderer::sprite)
        .field("size", &SpriteRenderer::size)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
    addColour(sprite);

    auto image = types.add<Image>("Image");
    image.field("sprite", &Image::sprite)
        .field("size", &Image::size)
        .field("raycastTarget", &Image::raycastTarget)
        .field("onTop", &Image::onTop)
        .enumField("fillMethod", &Image::fillMethod,
                   {{"None", Image::FillMethod::None},
                    {"Horizontal", Image::FillMethod::Horizontal},
                    {"Vertical", Image::FillMethod::Vertical},
                    {"Radial", Image::FillMethod::Radial}})
        .property<float>("fillAmount", [](Image& i, float f) { i.setFillAmount(f); },
                                  [](const Image& i) { return i.fillAmount(); });
    addColour(image);

    auto raw = types.add<RawImage>("RawImage");
    raw.field("size", &RawImage::size).field("raycastTarget", &RawImage::raycastTarget);
    addColour(raw);

    auto text = types.add<Text>("Text");
    text.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("size", &Text::size)
        .field("raycastTarget", &Text::raycastTarget);
    addColour(text);
}

}  // namespace eng
