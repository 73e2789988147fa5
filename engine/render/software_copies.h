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
    // Pixels of copies kept before the least recently drawn are dropped. A fading or growing
    // picture makes a copy a frame; 6 MB holds a screen and a half of them, and keeps a room's
    // peak in a window under 64 MB (8 MB put the bedroom's celebration over it).
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{6} << 20;
    static constexpr long kKeepFrames = 300;  // copies not drawn for this long are dropped

    explicit SoftwareCopies(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudgetBytes);
    ~SoftwareCopies();
    SoftwareCopies(const SoftwareCopies&) = delete;
    SoftwareCopies& operator=(const SoftwareCopies&) = delete;

    // A texture of `pixels` (any format) that copies can be made from: ARGB8888 and lockable,
    // so the copies read its own pixels and a picture is held once, not also as a surface.
    static SDL_Texture* readableTexture(SDL_Renderer* renderer, SDL_Surface* pixels);
    // Makes copies of `texture` (made by readableTexture) from now on.
    void addSource(SDL_Texture* texture);
    // Forgets a texture and frees every copy made from it.
    void removeSource(SDL_Texture* texture);

    struct Copy {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // the turned copy's bounding box
    };
    // The copy of `texture` with `look`, made now if it was not kept, and marked as drawn in
    // `frame`. A look that changes nothing (its own size, upright, white) is the texture itself,
    // with blending off when it is opaque. An empty copy when the texture is no source, the
    // size is out of range or memory ran out: then the caller draws the texture itself (with
    // blending on).
    Copy copyOf(SDL_Texture* texture, const CopyLook& look, long frame);
    // Whether copyOf would hand this copy out without making anything (kept, or the texture
    // itself, or nothing to make it from).
    bool ready(SDL_Texture* texture, const CopyLook& look) const;

    // At the end of a frame: drops copies not drawn for kKeepFrames, then, while the copies
    // exceed the budget, the least recently drawn ones (never those drawn in `frame`). Room for
    // a new copy is made the same way, the picture's own other looks going first: a fading
    // picture's last colour is what it will not be drawn in again.
    void trim(long frame);
    // Drops every copy not drawn in `frame` (a new scene's first).
    void dropUndrawn(long frame);

    std::size_t bytes() const;   // pixels held by copies (the sources are the renderer's)
    std::uint64_t madeBytes() const;  // pixels of every copy made so far (a frame's: the difference)
    std::size_t copies() const;  // copies kept

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
