// Playing a frame's calls, drawing again only where they changed.
//
// The screen is cut into tiles. The new calls are compared with the last frame's: those alike
// at the start and at the end are left out, and of the rest each differing call marks the
// tiles it covers, in both frames (where it was and where it is). A call that clipping could
// change (a stretched blit, triangles) and that reaches a marked tile marks all of its own, so
// it is only ever drawn whole. Then each run of marked tiles along a row is drawn: every call
// that reaches it, clipped to it, a clear as a fill of it. A plain blit clipped draws exactly
// the pixels it draws unclipped, so the result is the full frame's. With most tiles marked,
// or a new background colour, or the target moved (resized, letterboxed, scaled), everything
// is drawn as usual, except over a backdrop: the pixels after the last call that covers half
// the screen are kept apart too, and, while that call stays the same, brought up to date the
// same way; only the calls after it are drawn in full.
#include "engine/render/draw_list.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/platform.h"

namespace eng {

namespace {
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// The whole pixels a float rectangle can touch, with a pixel to spare for rounding.
SDL_Rect around(float x0, float y0, float x1, float y1) {
    const int left = static_cast<int>(std::floor(std::min(x0, x1))) - 1, top = static_cast<int>(std::floor(std::min(y0, y1))) - 1;
    const int right = static_cast<int>(std::ceil(std::max(x0, x1))) + 1, bottom = static_cast<int>(std::ceil(std::max(y0, y1))) + 1;
    return {left, top, right - left, bottom - top};
}
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && sameColour(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool checkFull = false;
long unlikeFull = 0;
}  // namespace

void DrawList::checkAgainstFullDrawing(bool on) { checkFull = on; }
long DrawList::framesUnlikeFullDrawing() { return unlikeFull; }

void DrawList::compareWithFullDrawing(SDL_Renderer* renderer, SDL_Surface* target) {
    SDL_Surface* patchedPixels = nullptr;
    if (!copyOut(renderer, target, patchedPixels)) return;
    for (const Call& c : now_.calls) runCall(renderer, c, nullptr);
    SDL_RenderFlush(renderer);
    if (std::memcmp(patchedPixels->pixels, target->pixels, static_cast<std::size_t>(target->pitch) * target->h) != 0)
        ++unlikeFull;
    forget(patchedPixels);
}

DrawList::~DrawList() {
    forget(kept_);
    forget(backdrop_);
    forget(base_);
    forget(backdropComing_);
    forget(baseComing_);
}

void DrawList::makeKeptPixelsAhead(bool on) { keptAhead_ = on && kHasThreads; }

void DrawList::Frame::reset() {
    calls.clear();
    vertices.clear();
    indices.clear();
}

bool DrawList::Place::operator==(const Place& o) const {
    return surface == o.surface && width == o.width && height == o.height && pitch == o.pitch &&
           sameRect(viewport, o.viewport) && scaleX == o.scaleX && scaleY == o.scaleY;
}

void DrawList::clear(SDL_Color colour) {
    Call call;
    call.kind = Call::Kind::Clear;
    call.colour = colour;
    now_.calls.push_back(call);
}

void DrawList::copy(SDL_Texture* texture, std::uint64_t content, const CopyLook& look, const SDL_Rect* src,
                    const SDL_FRect& dst, SDL_Color modulation) {
    Call call;
    call.kind = Call::Kind::Copy;
    call.texture = texture;
    call.content = content;
    call.look = look;
    SDL_GetTextureBlendMode(texture, &call.blend);
    call.colour = modulation;
    call.whole = src == nullptr;
    if (src) call.src = *src;
    call.dst = dst;
    call.bounds = around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    // SDL blits without stretching when the rounded size is the source's.
    int w = call.src.w, h = call.src.h;
    if (call.whole) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    call.exact = static_cast<int>(dst.w) == w && static_cast<int>(dst.h) == h;
    now_.calls.push_back(call);
}

void DrawList::copyTurned(SDL_Texture* texture, std::uint64_t content, const SDL_Rect* src, const SDL_FRect& dst,
                          double angle, SDL_RendererFlip flip, SDL_Color modulation) {
    copy(texture, content, {}, src, dst, modulation);
    Call& call = now_.calls.back();
    call.kind = Call::Kind::CopyTurned;
    call.angle = angle;
    call.flip = flip;
    const float reach = (std::fabs(dst.w) + std::fabs(dst.h)) * 0.5f;  // any turn about the centre
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    call.bounds = around(cx - reach, cy - reach, cx + reach, cy + reach);
    call.exact = false;
}

void DrawList::fill(SDL_Texture* piece, std::uint64_t content, const CopyLook& look, const SDL_FRect& dst) {
    copy(piece, content, look, nullptr, dst);
    Call& call = now_.calls.back();
    call.kind = Call::Kind::Fill;
    SDL_QueryTexture(piece, nullptr, nullptr, &call.src.w, &call.src.h);
    call.exact = true;  // every pixel it draws is the same, clipped or not
}

void DrawList::geometry(SDL_Texture* texture, std::uint64_t content, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    Call call;
    call.kind = Call::Kind::Geometry;
    call.texture = texture;
    call.content = content;
    call.blend = SDL_BLENDMODE_BLEND;  // the vertices' colours fade it
    call.firstVertex = static_cast<int>(now_.vertices.size());
    call.vertexCount = vertexCount;
    call.firstIndex = static_cast<int>(now_.indices.size());
    call.indexCount = indexCount;
    now_.vertices.insert(now_.vertices.end(), vertices, vertices + vertexCount);
    now_.indices.insert(now_.indices.end(), indices, indices + indexCount);
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    call.bounds = around(x0, y0, x1, y1);
    now_.calls.push_back(call);
}

bool DrawList::same(const Call& a, const Frame& fa, const Call& b, const Frame& fb) {
    if (a.kind != b.kind || a.content != b.content || (a.content == 0 && a.kind != Call::Kind::Clear)) return false;
    if (!sameColour(a.colour, b.colour)) return false;
    switch (a.kind) {
        case Call::Kind::Clear: return true;
        case Call::Kind::Copy:
        case Call::Kind::CopyTurned:
        case Call::Kind::Fill:
            return a.look == b.look && a.blend == b.blend && a.whole == b.whole && (a.whole || sameRect(a.src, b.src)) &&
                   sameRect(a.dst, b.dst) && a.angle == b.angle && a.flip == b.flip;
        case Call::Kind::Geometry:
            if (a.blend != b.blend || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
            for (int i = 0; i < a.vertexCount; ++i)
                if (!sameVertex(fa.vertices[a.firstVertex + i], fb.vertices[b.firstVertex + i])) return false;
            return std::equal(fa.indices.begin() + a.firstIndex, fa.indices.begin() + a.firstIndex + a.indexCount,
                              fb.indices.begin() + b.firstIndex);
    }
    return false;
}

void DrawList::runCall(SDL_Renderer* renderer, const Call& c, const SDL_Rect* clip) {
    ++played_;
    switch (c.kind) {
        case Call::Kind::Clear: {
            SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
            if (!clip) {
                SDL_RenderClear(renderer);
                break;
            }
            // A clear ignores the clip: fill the part instead, with the same pixel value.
            SDL_BlendMode before = SDL_BLENDMODE_NONE;
            SDL_GetRenderDrawBlendMode(renderer, &before);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer, clip);
            SDL_SetRenderDrawBlendMode(renderer, before);
            break;
        }
        case Call::Kind::Copy:
        case Call::Kind::CopyTurned:
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
            SDL_SetTextureAlphaMod(c.texture, c.colour.a);
            if (c.kind == Call::Kind::Copy)
                SDL_RenderCopyF(renderer, c.texture, c.whole ? nullptr : &c.src, &c.dst);
            else
                SDL_RenderCopyExF(renderer, c.texture, c.whole ? nullptr : &c.src, &c.dst, c.angle, nullptr, c.flip);
            break;
        case Call::Kind::Fill: {
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            // Where SDL would put a copy of dst's size: its corner and size truncated.
            SDL_Rect area{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                          static_cast<int>(c.dst.h)};
            if (clip && !SDL_IntersectRect(&area, clip, &area)) break;
            for (int y = area.y; y < area.y + area.h; y += c.src.h)
                for (int x = area.x; x < area.x + area.w; x += c.src.w) {
                    const SDL_Rect piece{0, 0, std::min(c.src.w, area.x + area.w - x), std::min(c.src.h, area.y + area.h - y)};
                    const SDL_Rect to{x, y, piece.w, piece.h};
                    SDL_RenderCopy(renderer, c.texture, &piece, &to);
                }
            break;
        }
        case Call::Kind::Geometry:
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            SDL_RenderGeometry(renderer, c.texture, now_.vertices.data() + c.firstVertex, c.vertexCount,
                               now_.indices.data() + c.firstIndex, c.indexCount);
            break;
    }
}

void DrawList::mark(const SDL_Rect& r) { mark(r, marked_); }

void DrawList::mark(const SDL_Rect& r, std::vector<std::uint8_t>& tiles) const {
    const int c0 = std::max(0, r.x / kTile), c1 = std::min(cols_ - 1, (r.x + r.w - 1) / kTile);
    const int r0 = std::max(0, r.y / kTile), r1 = std::min(rows_ - 1, (r.y + r.h - 1) / kTile);
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x) tiles[static_cast<std::size_t>(y * cols_ + x)] = 1;
}

template <class Part> void DrawList::eachRun(const std::vector<std::uint8_t>& tiles, Part part) const {
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < cols_;) {
            if (!tiles[static_cast<std::size_t>(y * cols_ + x)]) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < cols_ && tiles[static_cast<std::size_t>(y * cols_ + x)]) ++x;
            if (!part(y, first, x)) return;
        }
}

void DrawList::copyParts(SDL_Renderer* renderer, const std::vector<std::uint8_t>& tiles, const SDL_Surface* from,
                         SDL_Surface* to) const {
    SDL_RenderFlush(renderer);
    eachRun(tiles, [&](int y, int first, int end) {
        copyRect(from, to,
                 {first * kTile, y * kTile, std::min(end * kTile, lastPlace_.width) - first * kTile,
                  std::min((y + 1) * kTile, lastPlace_.height) - y * kTile});
        return true;
    });
}

void DrawList::copyRect(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r) {
    const std::size_t pixel = to->format->BytesPerPixel;
    const std::size_t offset = static_cast<std::size_t>(r.x) * pixel, bytes = static_cast<std::size_t>(r.w) * pixel;
    for (int row = r.y; row < r.y + r.h; ++row)
        std::memcpy(static_cast<Uint8*>(to->pixels) + static_cast<std::size_t>(row) * to->pitch + offset,
                    static_cast<const Uint8*>(from->pixels) + static_cast<std::size_t>(row) * from->pitch + offset, bytes);
}

bool DrawList::touchesMarked(const SDL_Rect& r) const {
    const int c0 = std::max(0, r.x / kTile), c1 = std::min(cols_ - 1, (r.x + r.w - 1) / kTile);
    const int r0 = std::max(0, r.y / kTile), r1 = std::min(rows_ - 1, (r.y + r.h - 1) / kTile);
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            if (marked_[static_cast<std::size_t>(y * cols_ + x)]) return true;
    return false;
}

bool DrawList::allMarked(const SDL_Rect& r) const {
    const int c0 = std::max(0, r.x / kTile), c1 = std::min(cols_ - 1, (r.x + r.w - 1) / kTile);
    const int r0 = std::max(0, r.y / kTile), r1 = std::min(rows_ - 1, (r.y + r.h - 1) / kTile);
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            if (!marked_[static_cast<std::size_t>(y * cols_ + x)]) return false;
    return true;
}

bool DrawList::markChanged(std::size_t n, std::size_t m, const Frame& before) {
    std::fill(marked_.begin(), marked_.end(), std::uint8_t{0});
    const std::vector<Call>& now = now_.calls;
    const std::vector<Call>& last = before.calls;
    if (n == 0 || m == 0 || now.front().kind != Call::Kind::Clear) return false;
    const std::size_t lead = sameLead(n, m, before);
    if (lead == 0) return false;
    std::size_t tail = 0;
    while (tail < std::min(n, m) - lead && same(now[n - 1 - tail], now_, last[m - 1 - tail], before)) ++tail;
    auto changed = [&](const Call& c) {
        if (c.kind == Call::Kind::Clear) return false;
        mark(c.bounds);
        return true;
    };
    if (n == m) {
        for (std::size_t i = lead; i < n - tail; ++i)
            if (!same(now[i], now_, last[i], before) && !(changed(now[i]) && changed(last[i]))) return false;
    } else {
        for (std::size_t i = lead; i < n - tail; ++i)
            if (!changed(now[i])) return false;
        for (std::size_t i = lead; i < m - tail; ++i)
            if (!changed(last[i])) return false;
    }
    // What clipping could change is drawn whole: its tiles join, which may reach others, and
    // then one part around every marked tile is drawn, so that no clip cuts through it.
    oneRun_ = false;
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < n; ++i)
            if (const Call& c = now[i]; !c.exact && c.kind != Call::Kind::Clear && touchesMarked(c.bounds)) {
                oneRun_ = true;
                if (allMarked(c.bounds)) continue;
                mark(c.bounds);
                grew = true;
            }
    }
    if (oneRun_) {
        int c0 = cols_, c1 = -1, r0 = rows_, r1 = -1;
        for (int y = 0; y < rows_; ++y)
            for (int x = 0; x < cols_; ++x)
                if (marked_[static_cast<std::size_t>(y * cols_ + x)]) {
                    c0 = std::min(c0, x);
                    c1 = std::max(c1, x);
                    r0 = std::min(r0, y);
                    r1 = std::max(r1, y);
                }
        mark({c0 * kTile, r0 * kTile, (c1 - c0 + 1) * kTile, (r1 - r0 + 1) * kTile});
    }
    return true;
}

std::size_t DrawList::sameLead(std::size_t n, std::size_t m, const Frame& before) const {
    std::size_t lead = 0;
    while (lead < std::min(n, m) && same(now_.calls[lead], now_, before.calls[lead], before)) ++lead;
    return lead;
}

bool DrawList::fewMarked() const {
    // Parts that start from kept pixels of what lies under them cost less to draw again.
    const double most = baseAt_ > 0 ? kMostOverABase : kMostOfTheScreen;
    return std::count(marked_.begin(), marked_.end(), std::uint8_t{1}) <= most * static_cast<double>(marked_.size());
}

void DrawList::drawMarked(SDL_Renderer* renderer, std::size_t end, SDL_Surface* target, std::size_t from) {
    eachRun(marked_, [&](int y, int first, int last) {
        int below = y + 1;  // one part of whole rows when it must be one
        if (oneRun_)
            while (below < rows_ && marked_[static_cast<std::size_t>(below * cols_ + first)]) ++below;
        SDL_Rect part{first * kTile, y * kTile, (last - first) * kTile, (below - y) * kTile};
        part.w = std::min(part.w, lastPlace_.width - part.x);
        part.h = std::min(part.h, lastPlace_.height - part.y);
        if (from > 0) {
            SDL_RenderFlush(renderer);
            copyRect(base_, target, part);
        }
        SDL_RenderSetClipRect(renderer, &part);
        for (std::size_t i = from; i < end; ++i)
            if (const Call& c = now_.calls[i]; c.kind == Call::Kind::Clear || overlap(c.bounds, part))
                runCall(renderer, c, &part);
        return !oneRun_;
    });
    SDL_RenderSetClipRect(renderer, nullptr);
}

namespace {
bool fits(const SDL_Surface* pixels, const SDL_Surface* target) {
    return pixels->h == target->h && pixels->pitch == target->pitch && pixels->format->format == target->format->format;
}
}  // namespace

// Copies the target's pixels into `into` (made or remade to its size); false when it cannot.
bool DrawList::copyOut(SDL_Renderer* renderer, SDL_Surface* target, SDL_Surface*& into) {
    if (into && !fits(into, target)) {
        SDL_FreeSurface(into);
        into = nullptr;
    }
    if (!into) {
        into = SDL_CreateRGBSurfaceWithFormat(0, target->pitch / target->format->BytesPerPixel, target->h,
                                              target->format->BitsPerPixel, target->format->format);
        if (into && into->pitch != target->pitch) {
            SDL_FreeSurface(into);
            into = nullptr;
        }
        if (!into) return false;
    }
    SDL_RenderFlush(renderer);
    std::memcpy(into->pixels, target->pixels, static_cast<std::size_t>(target->pitch) * target->h);
    return true;
}

bool DrawList::keep(SDL_Renderer* renderer, SDL_Surface* target, SDL_Surface*& into, std::future<SDL_Surface*>& coming) {
    if (!keptAhead_ || (into && fits(into, target))) return copyOut(renderer, target, into);
    if (!coming.valid()) {
        // Made and written once (SDL clears it) on a thread, so its pages are in when it is taken.
        coming = std::async(std::launch::async, [w = target->pitch / target->format->BytesPerPixel, h = target->h,
                                                 bits = target->format->BitsPerPixel, format = target->format->format] {
            return SDL_CreateRGBSurfaceWithFormat(0, w, h, bits, format);
        });
        return false;
    }
    if (coming.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    forget(into);
    into = coming.get();
    return into && copyOut(renderer, target, into);  // remade here if the target changed size meanwhile
}

void DrawList::forget(std::future<SDL_Surface*>& coming) {
    if (!coming.valid()) return;
    if (SDL_Surface* pixels = coming.get()) SDL_FreeSurface(pixels);
}

void DrawList::copyIn(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Surface* from) {
    SDL_RenderFlush(renderer);
    std::memcpy(target->pixels, from->pixels, static_cast<std::size_t>(target->pitch) * target->h);
}

void DrawList::forget(SDL_Surface*& pixels) {
    if (pixels) SDL_FreeSurface(pixels);
    pixels = nullptr;
}

void DrawList::forgetBackdrop() {
    forget(backdrop_);
    forget(base_);
    forget(backdropComing_);
    forget(baseComing_);
    backdropFrame_.reset();
    backdropAt_ = baseAt_ = 0;
    overBackdrop_ = false;
}

std::size_t DrawList::keptBytes() const {
    std::size_t bytes = 0;
    for (const SDL_Surface* s : {kept_, backdrop_, base_})
        if (s) bytes += static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
    return bytes;
}

// The end of the last call that covers at least half the screen, when calls follow it and it
// is not the first drawing (0: none).
std::size_t DrawList::backdropEnd(const Place& place) const {
    const double half = 0.5 * static_cast<double>(place.width) * place.height;
    for (std::size_t i = now_.calls.size(); i-- > 2;) {
        const SDL_Rect& b = now_.calls[i - 1].bounds;
        if (now_.calls[i - 1].kind != Call::Kind::Clear && static_cast<double>(b.w) * b.h >= half) return i;
    }
    return 0;
}

void DrawList::showLast(SDL_Renderer* renderer, SDL_Surface* target, bool targetKeeps) {
    now_.reset();
    played_ = 0;
    patched_ = true;
    if (target && !targetKeeps && kept_ && targetHoldsLast_ && kept_->h == target->h && kept_->pitch == target->pitch)
        copyIn(renderer, target, kept_);
}

void DrawList::play(SDL_Renderer* renderer, SDL_Surface* target, bool targetKeeps) {
    played_ = 0;
    patched_ = false;
    Place place;
    if (target && !SDL_MUSTLOCK(target) && target->pixels) {
        place = {target, target->w, target->h, target->pitch, {}, 1, 1};
        SDL_RenderGetViewport(renderer, &place.viewport);
        SDL_RenderGetScale(renderer, &place.scaleX, &place.scaleY);
        // Only a target drawn one logical pixel to one pixel, from its corner.
        const SDL_Rect all{0, 0, target->w, target->h};
        if (!sameRect(place.viewport, all) || place.scaleX != 1 || place.scaleY != 1) target = nullptr;
    } else {
        target = nullptr;
    }
    const std::size_t n = now_.calls.size(), m = last_.calls.size();
    if (target) {
        cols_ = (place.width + kTile - 1) / kTile;
        rows_ = (place.height + kTile - 1) / kTile;
        marked_.resize(static_cast<std::size_t>(cols_ * rows_));
    }
    // The pixels kept of the calls that stay alike under a backdrop (the room under the
    // confetti) serve while this frame starts with the same calls.
    if (!target || !base_ || backdropPlace_ != place || baseAt_ >= n || baseAt_ > backdropAt_ ||
        sameLead(baseAt_, baseAt_, backdropFrame_) < baseAt_)
        baseAt_ = 0;
    if (target && targetHoldsLast_ && place == lastPlace_ && (targetKeeps || kept_) && markChanged(n, m, last_) &&
        fewMarked()) {
        if (!targetKeeps) copyIn(renderer, target, kept_);
        drawMarked(renderer, n, target, baseAt_);
        patched_ = true;
    }
    // Too much changed: when a backdrop covers most of the screen (a dimmed room behind a
    // close-up or the celebration), what is under it is put back from its own kept pixels,
    // brought up to date where it changed, and only what lies on it is drawn in full.
    const std::size_t backdrop = patched_ || !target ? 0 : backdropEnd(place);
    bool backdropKept = false, overBase = false;
    if (backdrop) {
        // The same backdrop as the frame it was kept from (the last, or one drawn before frames
        // patched as usual), however many calls before it come and go.
        const bool same = backdrop_ && backdropAt_ > 0 && backdropPlace_ == place &&
                          DrawList::same(now_.calls[backdrop - 1], now_, backdropFrame_.calls[backdropAt_ - 1], backdropFrame_);
        if (baseAt_ >= backdrop) baseAt_ = 0;
        // The target holds the last frame drawn over this backdrop: only where that frame drew
        // over it, and where this one changes under it, do their pixels differ.
        const bool overLast = overBackdrop_ && targetHoldsLast_ && place == lastPlace_ && (targetKeeps || kept_);
        bool byParts = false, baseComing = false;
        if (same && markChanged(backdrop, backdropAt_, backdropFrame_) && fewMarked()) {
            if (overLast) {
                if (!targetKeeps) copyIn(renderer, target, kept_);
                copyParts(renderer, drawnOver_, backdrop_, target);
                byParts = true;
            } else {
                copyIn(renderer, target, backdrop_);
            }
            drawMarked(renderer, backdrop, target, baseAt_);
            patched_ = true;
        } else if (baseAt_ > 0) {
            // Most of it changed over the room: what follows the room is drawn over its pixels.
            copyIn(renderer, target, base_);
            for (std::size_t i = baseAt_; i < backdrop; ++i) runCall(renderer, now_.calls[i], nullptr);
            patched_ = true;
        } else {
            // Keeps the pixels of the calls alike with last frame's, when changes follow them.
            const std::size_t lead = targetHoldsLast_ && lastPlace_ == place ? sameLead(backdrop, m, last_) : 0;
            for (std::size_t i = 0; i < backdrop; ++i) {
                if (i == lead && i >= kLeastBase) {
                    if (keep(renderer, target, base_, baseComing_)) baseAt_ = i;
                    else baseComing = baseComing_.valid();
                }
                runCall(renderer, now_.calls[i], nullptr);
            }
        }
        // A backdrop that is one call over the kept room (a close-up's shade) is drawn again
        // over the room's pixels when it is needed, not kept as a second screenful. (Several
        // calls, a close-up's frame and pictures, cost more to draw again than they save.)
        overBase = !byParts && baseAt_ > 0 && baseAt_ + 1 == backdrop;
        if (byParts) {
            copyParts(renderer, marked_, target, backdrop_);
            backdropKept = true;
        } else if (overBase) {
            forget(backdrop_);
            forget(backdropComing_);
        } else {
            // Without the room's pixels under it, kept alone, the backdrop would be patched
            // from the bottom up until it next changes: both are kept once both are in.
            backdropKept = keep(renderer, target, backdrop_, backdropComing_) && !baseComing;
        }
        backdropAt_ = backdropKept || overBase ? backdrop : 0;
        backdropPlace_ = place;
        backdropFrame_.calls.assign(now_.calls.begin(), now_.calls.begin() + static_cast<long>(backdrop));
        backdropFrame_.vertices = now_.vertices;
        backdropFrame_.indices = now_.indices;
        drawnOver_.assign(marked_.size(), 0);
        for (std::size_t i = backdrop; i < n; ++i) {
            runCall(renderer, now_.calls[i], nullptr);
            mark(now_.calls[i].bounds, drawnOver_);
        }
    } else if (!patched_) {
        for (const Call& c : now_.calls) runCall(renderer, c, nullptr);
    }
    if (checkFull && patched_ && target) compareWithFullDrawing(renderer, target);
    overBackdrop_ = backdropKept;
    idleBackdrop_ = backdrop ? 0 : idleBackdrop_ + 1;  // kept, drawn again over the room, or still being made
    if (idleBackdrop_ > kBackdropIdleFrames) forgetBackdrop();
    if (target && !targetKeeps) {
        if (!copyOut(renderer, target, kept_)) target = nullptr;
    } else {
        forget(kept_);
    }
    targetHoldsLast_ = target != nullptr;
    lastPlace_ = place;
    std::swap(now_, last_);
    now_.reset();
}

}  // namespace eng
