// Sizes of the drawable components and their registration with the type registry (fields
// under their C++ names; every graphic adds its alpha to the state dump).
#include "engine/render/graphic.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/registry.h"

namespace eng {

// Shrinks by averaging the block of source pixels under each output pixel, with one scale for both
// sides so the proportions hold. A null or empty picture, a limit of zero or less, or a picture
// that already fits gives back the same pointer, so the result may be shared with the caller's
// picture. For 400x200 into 100x100 the scale is min(0.25, 0.5), giving 100x50.
std::shared_ptr<Texture> shrunkToFit(std::shared_ptr<Texture> picture, int maxWidth, int maxHeight) {
    if (!picture || picture->width <= 0 || picture->height <= 0 || maxWidth <= 0 || maxHeight <= 0 ||
        (picture->width <= maxWidth && picture->height <= maxHeight))
        return picture;
    const double scale = std::min(static_cast<double>(maxWidth) / picture->width,
                                  static_cast<double>(maxHeight) / picture->height);
    auto out = std::make_shared<Texture>();
    // Truncation drops the fraction, and the floor of 1 keeps a thin picture from vanishing:
    // 1000x2 at scale 0.1 becomes 100x1.
    out->width = std::max(1, static_cast<int>(picture->width * scale));
    out->height = std::max(1, static_cast<int>(picture->height * scale));
    out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
    // The source columns (or rows) that output pixel k covers: [k * from / to, (k + 1) * from / to).
    auto span = [](int k, int from, int to) {
        // Multiplied as long long so that large sizes cannot overflow int. Each span ends where
        // the next begins, so shrinking 5 to 2 gives [0, 2) and [2, 5), with no source pixel
        // skipped or counted twice.
        const int first = static_cast<int>(static_cast<long long>(k) * from / to);
        const int end = static_cast<int>(static_cast<long long>(k + 1) * from / to);
        // At least one source pixel is kept in a span, so n is never zero in the alpha division.
        return std::pair{first, std::max(end, first + 1)};
    };
    for (int y = 0; y < out->height; ++y) {
        const auto [y0, y1] = span(y, picture->height, out->height);
        for (int x = 0; x < out->width; ++x) {
            const auto [x0, x1] = span(x, picture->width, out->width);
            std::uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = &picture->rgba[(static_cast<std::size_t>(sy) * picture->width + sx) * 4];
                    // Colours are weighted by alpha, so the colour stored in a transparent pixel
                    // does not bleed into edges. Opaque red averaged with transparent black stays
                    // red 255, with alpha (255 + 1) / 2 = 128.
                    r += std::uint64_t{p[0]} * p[3];
                    g += std::uint64_t{p[1]} * p[3];
                    b += std::uint64_t{p[2]} * p[3];
                    a += p[3];
                    ++n;
                }
            std::uint8_t* q = &out->rgba[(static_cast<std::size_t>(y) * out->width + x) * 4];
            // With no alpha in the block there is no weight to divide by; the colour stays as
            // resize left it. Adding half the divisor rounds to nearest.
            if (a > 0) {
                q[0] = static_cast<std::uint8_t>((r + a / 2) / a);
                q[1] = static_cast<std::uint8_t>((g + a / 2) / a);
                q[2] = static_cast<std::uint8_t>((b + a / 2) / a);
            }
            q[3] = static_cast<std::uint8_t>((a + n / 2) / n);
        }
    }
    return out;
}

// A size with either side non-zero wins, even if the other is zero. Otherwise 200 pixels at 100
// per unit make 2 units.
Vec2 SpriteRenderer::drawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    if (!sprite || sprite->pixelsPerUnit <= 0) return {0, 0};
    return {sprite->width / sprite->pixelsPerUnit, sprite->height / sprite->pixelsPerUnit};
}

// In pixels, without dividing by pixelsPerUnit; with no sprite the old size stays.
void Image::setNativeSize() {
    if (sprite) size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

namespace {
// Colour goes through the accessors, not a member pointer, so writes from the registry run
// setColor.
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

    // fillAmount is a property so that writes pass through setFillAmount, while the plain fields
    // are bound straight to their members.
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
