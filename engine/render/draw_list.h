// One frame's drawing as a list of SDL calls, played into the renderer's target once the frame
// has been gathered. Drawing in software, most of a frame is what the last one drew (a room
// behind a dimmed close-up, a scene behind the confetti), and SDL's blending of it costs
// milliseconds. So, when the target still holds the last frame, only the parts of the screen
// where the calls differ from the last frame's are drawn again, every call that reaches them
// clipped to them: every pixel is what drawing everything would give.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <future>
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
    // `piece` (a picture of one colour all over) repeated over `dst` from its corner, as one
    // copy of dst's size would draw it (dst's corner and size are whole pixels once truncated).
    void fill(SDL_Texture* piece, std::uint64_t content, const CopyLook& look, const SDL_FRect& dst);
    // Textured triangles, blended.
    void geometry(SDL_Texture* texture, std::uint64_t content, const SDL_Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount);

    // Plays the gathered calls and starts the next frame. With `target` (the surface the
    // renderer draws into, or nullptr) only what changed may be drawn: over what the target
    // still holds when `targetKeeps` (a surface only this renderer draws into, a window's, which
    // presenting only reads), over a copy of the last frame kept here otherwise.
    void play(SDL_Renderer* renderer, SDL_Surface* target, bool targetKeeps);

    // Drops the calls gathered and leaves the last frame on screen (put back, for a target
    // that does not keep it).
    void showLast(SDL_Renderer* renderer, SDL_Surface* target, bool targetKeeps);

    // The target no longer holds the last frame (a window that made its surface anew, which
    // may come back at the same place and size): the next play draws everything.
    void targetLost() { targetHoldsLast_ = false; }

    // Whether the pixels kept apart under a backdrop are made on a thread when first needed,
    // the frames before they are in drawing as if there were none: a screen's worth of fresh
    // memory costs the system a page fault every 4 KB as it is first written, milliseconds on
    // the frame a close-up opens. Off, they are made on the frame (and every play does the same).
    void makeKeptPixelsAhead(bool on);

    // A new scene: the pixels kept of the last one's backdrop, and of what lay under it, go now
    // rather than while the new one's pictures come in.
    void forgetBackdrop();

    // The last play: whether it drew only what changed, and the calls it played (a call
    // played into several changed parts counts once for each).
    bool patched() const { return patched_; }
    std::size_t played() const { return played_; }
    // Bytes of pixels kept here (the last frame's, the backdrop's).
    std::size_t keptBytes() const;

    // A check for benchmarks: every frame drawn only where it changed is drawn again in full
    // over it, and the frames whose pixels differ are counted (over every list).
    static void checkAgainstFullDrawing(bool on);
    static long framesUnlikeFullDrawing();

    static constexpr int kTile = 32;  // changed parts are whole tiles of this many pixels
    // Above this share of changed tiles the whole frame is drawn.
    static constexpr double kMostOfTheScreen = 0.6;
    static constexpr double kMostOverABase = 0.9;  // when the parts start from base_

private:
    struct Call {
        enum class Kind : std::uint8_t { Clear, Copy, CopyTurned, Fill, Geometry };
        Kind kind = Kind::Clear;
        SDL_Texture* texture = nullptr;  // how to draw it; `content` and `look` say what it shows
        std::uint64_t content = 0;
        CopyLook look;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color colour{0, 0, 0, 0};  // the clear colour, or the texture's modulation
        bool whole = true;
        SDL_Rect src{};  // a fill's: its piece
        SDL_FRect dst{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        SDL_Rect bounds{};   // every pixel it can touch; a clear's is empty (it touches all)
        bool exact = false;  // clipped, it draws the same pixels inside the clip (a plain blit)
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
    void runCall(SDL_Renderer* renderer, const Call& call, const SDL_Rect* clip);
    // Marks the tiles the differing calls touch; false when a clear differs (all of it).
    bool markChanged(std::size_t nowEnd, std::size_t beforeEnd, const Frame& before);
    void mark(const SDL_Rect& r);
    void mark(const SDL_Rect& r, std::vector<std::uint8_t>& tiles) const;
    // Copies the pixels of the given tiles (same size and format on both sides).
    void copyParts(SDL_Renderer* renderer, const std::vector<std::uint8_t>& tiles, const SDL_Surface* from,
                   SDL_Surface* to) const;
    static void copyRect(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r);
    // Calls part(row, first, end) for each run [first, end) of set tiles along a row, top to
    // bottom, while it returns true.
    template <class Part> void eachRun(const std::vector<std::uint8_t>& tiles, Part part) const;
    bool touchesMarked(const SDL_Rect& r) const;
    bool allMarked(const SDL_Rect& r) const;
    bool fewMarked() const;
    // Draws the calls before `end` into the marked parts; from `from` > 0 on, over base_'s
    // pixels put back into `target` first.
    void drawMarked(SDL_Renderer* renderer, std::size_t end, SDL_Surface* target = nullptr, std::size_t from = 0);
    std::size_t sameLead(std::size_t nowEnd, std::size_t beforeEnd, const Frame& before) const;
    std::size_t backdropEnd(const Place& place) const;
    static bool copyOut(SDL_Renderer* renderer, SDL_Surface* target, SDL_Surface*& into);
    // copyOut into pixels that may still be `coming` from a thread: false until they are in.
    bool keep(SDL_Renderer* renderer, SDL_Surface* target, SDL_Surface*& into, std::future<SDL_Surface*>& coming);
    static void forget(std::future<SDL_Surface*>& coming);
    static void copyIn(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Surface* from);
    static void forget(SDL_Surface*& pixels);
    void compareWithFullDrawing(SDL_Renderer* renderer, SDL_Surface* target);

    Frame now_, last_;
    Place lastPlace_;
    bool targetHoldsLast_ = false;  // the target (or kept_) shows what last_ drew
    SDL_Surface* kept_ = nullptr;   // the last frame's pixels, for a target that does not keep them
    // The pixels of backdropFrame_'s first backdropAt_ calls; none when they are one call over
    // base_'s, which serve instead.
    SDL_Surface* backdrop_ = nullptr;
    std::size_t backdropAt_ = 0;  // 0: no backdrop
    Frame backdropFrame_;              // those calls
    // Under the backdrop, the pixels of its frame's first baseAt_ calls (0: none): those that
    // stay alike while what follows them changes, so a changed part starts from them.
    SDL_Surface* base_ = nullptr;
    std::size_t baseAt_ = 0;
    bool keptAhead_ = false;
    std::future<SDL_Surface*> backdropComing_, baseComing_;  // being made, with keptAhead_
    static constexpr std::size_t kLeastBase = 2;  // the clear and a picture at least
    // Whether the last frame was backdrop_ with calls drawn over it in drawnOver_'s tiles.
    bool overBackdrop_ = false;
    std::vector<std::uint8_t> drawnOver_;
    Place backdropPlace_;
    long idleBackdrop_ = 0;
    static constexpr long kBackdropIdleFrames = 60;
    int cols_ = 0, rows_ = 0;
    std::vector<std::uint8_t> marked_;
    bool oneRun_ = false;  // the marked tiles are one rectangle, drawn as one part
    bool patched_ = false;
    std::size_t played_ = 0;
};

}  // namespace eng
