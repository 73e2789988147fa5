// Playing a frame's calls, putting back what the last frames shared.
//
// Each play compares the new calls with the last frame's from the start; `shared` is how many
// lead alike. Kept pixels of the first k calls are good while every frame since they were kept
// has shared at least k calls (and drawn into the same place): then they are copied back into
// the target and only the calls after k are drawn. When the frames share more than was kept,
// and what they share beyond it covers at least a screen's worth of pixels, the target is kept
// again at the end of the shared part, so that a close-up opened over a room is drawn in full
// once and then only what moves on it. Putting pixels back or keeping them is one plain copy
// of the target (a tenth of a millisecond at 1280 x 720), far less than blending a screen.
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {
// Kept pixels unused for this many frames are let go.
constexpr long kIdleFrames = 180;
// Keeping pays when the calls it saves cover at least this many screens of pixels.
constexpr double kWorthScreens = 1.0;

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && sameColour(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}
}  // namespace

DrawList::~DrawList() { forget(); }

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
    call.area = 0;  // putting back a cleared target saves nothing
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
    call.area = std::fabs(static_cast<double>(dst.w) * dst.h);
    now_.calls.push_back(call);
}

void DrawList::copyTurned(SDL_Texture* texture, std::uint64_t content, const SDL_Rect* src, const SDL_FRect& dst,
                          double angle, SDL_RendererFlip flip, SDL_Color modulation) {
    copy(texture, content, {}, src, dst, modulation);
    Call& call = now_.calls.back();
    call.kind = Call::Kind::CopyTurned;
    call.angle = angle;
    call.flip = flip;
    call.area *= 2;  // its bounding box when turned, at most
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
    call.area = static_cast<double>(x1 - x0) * (y1 - y0);
    now_.calls.push_back(call);
}

bool DrawList::same(const Call& a, const Frame& fa, const Call& b, const Frame& fb) {
    if (a.kind != b.kind || a.content != b.content || (a.content == 0 && a.kind != Call::Kind::Clear)) return false;
    if (!sameColour(a.colour, b.colour)) return false;
    switch (a.kind) {
        case Call::Kind::Clear: return true;
        case Call::Kind::Copy:
        case Call::Kind::CopyTurned:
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

// Only a frame that starts by clearing the target is shared: what it draws then does not hang
// on what was there before.
std::size_t DrawList::sharedStart() const {
    if (now_.calls.empty() || now_.calls.front().kind != Call::Kind::Clear) return 0;
    const std::size_t n = std::min(now_.calls.size(), last_.calls.size());
    std::size_t i = 0;
    while (i < n && same(now_.calls[i], now_, last_.calls[i], last_)) ++i;
    return i;
}

void DrawList::run(SDL_Renderer* renderer, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const Call& c = now_.calls[i];
        switch (c.kind) {
            case Call::Kind::Clear:
                SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
                SDL_RenderClear(renderer);
                break;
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
            case Call::Kind::Geometry:
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                SDL_RenderGeometry(renderer, c.texture, now_.vertices.data() + c.firstVertex, c.vertexCount,
                                   now_.indices.data() + c.firstIndex, c.indexCount);
                break;
        }
    }
    played_ += to - from;
}

// Copies the target's pixels into kept_ (made or remade to its size); false when it cannot.
bool DrawList::keep(SDL_Renderer* renderer, SDL_Surface* target) {
    if (kept_ && (kept_->h != target->h || kept_->pitch != target->pitch || kept_->format->format != target->format->format)) {
        SDL_FreeSurface(kept_);
        kept_ = nullptr;
    }
    if (!kept_) {
        kept_ = SDL_CreateRGBSurfaceWithFormat(0, target->pitch / target->format->BytesPerPixel, target->h,
                                               target->format->BitsPerPixel, target->format->format);
        if (!kept_ || kept_->pitch != target->pitch) {
            forget();
            return false;
        }
    }
    SDL_RenderFlush(renderer);
    std::memcpy(kept_->pixels, target->pixels, static_cast<std::size_t>(target->pitch) * target->h);
    return true;
}

void DrawList::putBack(SDL_Renderer* renderer, SDL_Surface* target) {
    SDL_RenderFlush(renderer);
    std::memcpy(target->pixels, kept_->pixels, static_cast<std::size_t>(target->pitch) * target->h);
}

void DrawList::forget() {
    if (kept_) SDL_FreeSurface(kept_);
    kept_ = nullptr;
    keptAt_ = 0;
}

std::size_t DrawList::keptBytes() const {
    return kept_ ? static_cast<std::size_t>(kept_->pitch) * static_cast<std::size_t>(kept_->h) : 0;
}

void DrawList::play(SDL_Renderer* renderer, SDL_Surface* target) {
    played_ = reused_ = 0;
    Place place;
    if (target && !SDL_MUSTLOCK(target) && target->pixels) {
        place = {target, target->w, target->h, target->pitch, {}, 1, 1};
        SDL_RenderGetViewport(renderer, &place.viewport);
        SDL_RenderGetScale(renderer, &place.scaleX, &place.scaleY);
    } else {
        target = nullptr;
    }
    const std::size_t shared = target ? sharedStart() : 0;
    if (kept_ && (!target || keptAt_ > shared || !(place == keptPlace_))) forget();

    std::size_t start = 0;
    if (kept_) {
        putBack(renderer, target);
        start = keptAt_;
        reused_ = start;
    }
    double saved = 0;
    for (std::size_t i = start; i < shared; ++i) saved += now_.calls[i].area;
    const double screen = static_cast<double>(place.viewport.w) * place.viewport.h;
    const bool keepMore = target && shared > start && saved >= kWorthScreens * screen;
    if (keepMore) {
        run(renderer, start, shared);
        if (keep(renderer, target)) {
            keptAt_ = shared;
            keptPlace_ = place;
        }
        start = shared;
    }
    run(renderer, start, now_.calls.size());

    idleFrames_ = reused_ > 0 || keepMore ? 0 : idleFrames_ + 1;
    if (idleFrames_ > kIdleFrames) forget();
    std::swap(now_, last_);
    now_.reset();
}

}  // namespace eng
