// One frame's drawing as a list of SDL calls, played into the renderer's target once the frame
// has been gathered. Drawing in software, most of a frame is what the last one drew (a room
// behind a dimmed close-up, a scene behind the confetti), and SDL's blending of it costs
// milliseconds. So, given the target's pixels, the list keeps them as they were after the part
// that it shared with the last frames, and next time puts them back instead of drawing that
// part again. What is drawn after it is drawn as always, so every pixel is what drawing
// everything would give.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/software_copies.h"

namespace eng {

class DrawList {
public:
    DrawList() = default;
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Calls are gathered in order. `content` names what a texture shows (two calls with the
    // same content and parameters draw the same pixels; 0 is never the same as anything); a
    // prepared copy is named by its source's content and its look.
    void clear(SDL_Color colour);
    void copy(SDL_Texture* texture, std::uint64_t content, const CopyLook& look, const SDL_Rect* src,
              const SDL_FRect& dst, SDL_Color modulation = {255, 255, 255, 255});
    void copyTurned(SDL_Texture* texture, std::uint64_t content, const SDL_Rect* src, const SDL_FRect& dst,
                    double angle, SDL_RendererFlip flip, SDL_Color modulation);
    // Textured triangles, blended.
    void geometry(SDL_Texture* texture, std::uint64_t content, const SDL_Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount);

    // Plays the gathered calls and starts the next frame. With `target` (the surface the
    // renderer draws into, or nullptr) the part shared with the last frame may be put back
    // rather than drawn.
    void play(SDL_Renderer* renderer, SDL_Surface* target);

    // The last play: calls played and calls put back from kept pixels.
    std::size_t played() const { return played_; }
    std::size_t reused() const { return reused_; }
    // Bytes of kept pixels.
    std::size_t keptBytes() const;

private:
    struct Call {
        enum class Kind : std::uint8_t { Clear, Copy, CopyTurned, Geometry };
        Kind kind = Kind::Clear;
        SDL_Texture* texture = nullptr;  // how to draw it; `content` and `look` say what it shows
        std::uint64_t content = 0;
        CopyLook look;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color colour{0, 0, 0, 0};  // the clear colour, or the texture's modulation
        bool whole = true;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        double area = 0;  // pixels covered (a bound), to judge whether keeping them pays
    };
    struct Frame {
        std::vector<Call> calls;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        void reset();
    };
    // Where the target's pixels land: a call list draws the same pixels only into the same.
    struct Place {
        SDL_Surface* surface = nullptr;
        int width = 0, height = 0, pitch = 0;
        SDL_Rect viewport{};
        float scaleX = 1, scaleY = 1;
        bool operator==(const Place&) const;
    };

    static bool same(const Call& a, const Frame& fa, const Call& b, const Frame& fb);
    std::size_t sharedStart() const;
    void run(SDL_Renderer* renderer, std::size_t from, std::size_t to);
    bool keep(SDL_Renderer* renderer, SDL_Surface* target);
    void putBack(SDL_Renderer* renderer, SDL_Surface* target);
    void forget();

    Frame now_, last_;
    SDL_Surface* kept_ = nullptr;  // the target's pixels after the first keptAt_ calls
    std::size_t keptAt_ = 0;
    Place keptPlace_;
    long idleFrames_ = 0;  // plays in a row that did not use the kept pixels
    std::size_t played_ = 0, reused_ = 0;
};

}  // namespace eng
