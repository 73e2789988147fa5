// Copies of textures prepared for SDL's software renderer, which is quick at only two things:
// copying a texture at its own size, and alpha-blending one at its own size with no colour or
// alpha modulation. Stretching, turning, tinting or fading while drawing each cost several
// times as much (turned quads through SDL_RenderGeometry about ten times), so the renderer
// draws each texture from a copy with its on-screen size, turn, flips and colour already
// applied. The renderer uses this only when it draws through the software renderer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// Everything a copy has applied to its texture's pixels.
struct CopyLook {
    int width = 0, height = 0;  // on-screen pixels before turning
    int turn = 0;               // counter-clockwise, in steps of 1 / kTurnSteps of a full turn
    bool flipX = false, flipY = false;
    std::uint32_t colour = 0xFFFFFFFF;  // modulation, 0xRRGGBBAA

    static constexpr int kTurnSteps = 1440;  // quarter degrees
    bool operator==(const CopyLook&) const = default;
};

class SoftwareCopies {
public:
    // Pixels of copies kept before the least recently drawn are dropped.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{32} << 20;
    static constexpr long kKeepFrames = 300;  // copies not drawn for this long are dropped

    explicit SoftwareCopies(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudgetBytes);
    ~SoftwareCopies();
    SoftwareCopies(const SoftwareCopies&) = delete;
    SoftwareCopies& operator=(const SoftwareCopies&) = delete;

    // Keeps a copy of the pixels a texture was made from (any format; the caller keeps its own).
    void addSource(SDL_Texture* texture, SDL_Surface* pixels);
    // Forgets a texture's pixels and frees every copy made from them.
    void removeSource(SDL_Texture* texture);

    struct Copy {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // the turned copy's bounding box
    };
    // The copy of `texture` with `look`, made now if it was not kept, and marked as drawn in
    // `frame`. An empty copy when the texture has no source, the size is out of range or
    // memory ran out: then the caller draws the texture itself.
    Copy copyOf(SDL_Texture* texture, const CopyLook& look, long frame);

    // At the end of a frame: drops copies not drawn for kKeepFrames, then, while the copies
    // exceed the budget, the least recently drawn ones (never those drawn in `frame`).
    void trim(long frame);

    std::size_t bytes() const;   // pixels held by copies and sources
    std::size_t copies() const;  // copies kept

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
