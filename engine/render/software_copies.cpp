// Prepared copies for software drawing.
//
// A copy is made in up to four steps from the texture's own pixels (ARGB8888, read by locking
// the texture, which for the software renderer hands out its pixels without copying them):
//   1. stretch to the on-screen size (bilinear, SDL_SoftStretchLinear);
//   2. turn and flip: each pixel of the turned bounding box takes the stretched pixel under its
//      centre (nearest, as SDL's triangle drawing samples), or stays transparent;
//   3. tint: each channel times the colour's, as SDL's own modulation rounds;
//   4. upload, drawn with blending off when every pixel came out opaque (a plain copy is
//      more than twice as quick as a blend and gives the same pixels). An upright copy is
//      written straight into its texture, and is opaque when its source is (and its tint).
// Stretched pixels are kept too when a turned or tinted copy needs them, so that a sprite
// that keeps turning stretches once. Turns are quantised to quarter degrees: a sprite 300
// pixels across moves its corners by at most half a pixel.
//
// Data: per source texture its pixels, its stretched sizes and its copies, in hash maps keyed
// by size and by look; each entry remembers the frame it was last drawn in. Making a copy
// costs less than one draw with SDL's modulating blit or its triangles, so a copy wanted once
// still pays; the budget bounds what pictures that change every frame (a fading sprite,
// independent spinners) leave behind.
#include "engine/render/software_copies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {
constexpr int kMaxSide = 4096;

std::size_t pixelBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

struct LookHash {
    std::size_t operator()(const CopyLook& l) const {
        std::uint64_t h = static_cast<std::uint32_t>(l.width);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(l.height);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(l.turn) ^ (l.flipX ? 1u << 16 : 0) ^ (l.flipY ? 1u << 17 : 0);
        h = h * 0x9E3779B97F4A7C15ull ^ l.colour;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

struct SizeHash {
    std::size_t operator()(std::uint64_t size) const { return std::hash<std::uint64_t>{}(size * 0x9E3779B97F4A7C15ull); }
};
std::uint64_t sizeKey(int w, int h) { return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w)) << 32) | static_cast<std::uint32_t>(h); }

SDL_Surface* newSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

Uint32* row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// Bounding box of a w x h rectangle turned by (cos, sin); the slack keeps 90-degree turns exact.
int turnedSide(int along, int across, float cs, float sn) {
    return static_cast<int>(std::ceil(std::fabs(along * cs) + std::fabs(across * sn) - 1e-3f));
}

// The bounding box of `base` turned and flipped by `look`; false when it is too large.
bool turnedSize(const SDL_Surface* base, const CopyLook& look, int& outW, int& outH) {
    const float angle = static_cast<float>(look.turn) * (6.28318530718f / CopyLook::kTurnSteps);
    const float cs = std::cos(angle), sn = std::sin(angle);
    outW = std::max(1, turnedSide(base->w, base->h, cs, sn));
    outH = std::max(1, turnedSide(base->h, base->w, cs, sn));
    return outW <= kMaxSide && outH <= kMaxSide;
}

// The ox (x from the centre) where a + k * ox lies in [0, size), widened by a margin of
// pixels; all of (lo, hi) when k is about 0.
void spanInside(float a, float k, float size, float& lo, float& hi) {
    if (std::fabs(k) < 1e-6f) return;
    float from = -a / k, to = (size - a) / k;
    if (from > to) std::swap(from, to);
    lo = std::max(lo, from - 2);
    hi = std::min(hi, to + 2);
}

// One ARGB pixel times a 0xRRGGBBAA colour, each channel rounded down as SDL's modulation does.
Uint32 tinted(Uint32 v, std::uint32_t colour) {
    const Uint32 mr = colour >> 24, mg = (colour >> 16) & 0xFF, mb = (colour >> 8) & 0xFF, ma = colour & 0xFF;
    const Uint32 a = (v >> 24) * ma / 255, r = ((v >> 16) & 0xFF) * mr / 255, g = ((v >> 8) & 0xFF) * mg / 255,
                 b = (v & 0xFF) * mb / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// tinted() through a table per channel: a channel's value times the colour's, shifted in place.
class Tint {
public:
    explicit Tint(std::uint32_t colour) {
        const Uint32 factors[4] = {colour & 0xFF, colour >> 24, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF};
        for (int c = 0; c < 4; ++c)
            for (Uint32 v = 0; v < 256; ++v) times_[c][v] = (v * factors[c] / 255) << (24 - 8 * c);
    }
    Uint32 operator()(Uint32 v) const {
        return times_[0][v >> 24] | times_[1][(v >> 16) & 0xFF] | times_[2][(v >> 8) & 0xFF] | times_[3][v & 0xFF];
    }

private:
    Uint32 times_[4][256];  // alpha, red, green, blue
};

// Every pixel of `from` tinted, written into `into` (of its size; it may be `from`).
void tint(SDL_Surface* from, SDL_Surface* into, std::uint32_t colour) {
    const Tint times(colour);
    for (int y = 0; y < into->h; ++y) {
        const Uint32* p = row(from, y);
        Uint32* q = row(into, y);
        for (int x = 0; x < into->w; ++x) q[x] = times(p[x]);
    }
}
void tint(SDL_Surface* s, std::uint32_t colour) { tint(s, s, colour); }

// Writes `base` turned and flipped into `out` (of turnedSize): each pixel takes the one under
// its centre, tinted by the look's colour, or stays transparent. Only the part of each row the
// picture can reach is tested pixel by pixel, and only the pixels it covers are tinted.
template <class Colour> void turnInto(SDL_Surface* base, const CopyLook& look, SDL_Surface* out, const Colour& colour) {
    const float angle = static_cast<float>(look.turn) * (6.28318530718f / CopyLook::kTurnSteps);
    const float cs = std::cos(angle), sn = std::sin(angle);
    const int w = base->w, h = base->h, outW = out->w, outH = out->h;
    const float mirrorX = look.flipX ? -1.0f : 1.0f, mirrorY = look.flipY ? -1.0f : 1.0f;
    for (int y = 0; y < outH; ++y) {
        Uint32* dst = row(out, y);
        std::fill_n(dst, outW, Uint32{0});
        const float oy = outH * 0.5f - (y + 0.5f);  // y up from the centre
        // sx and sy below are linear in ox: keep to where both can be inside.
        float lo = -1e30f, hi = 1e30f;
        spanInside(oy * sn * mirrorX + w * 0.5f, cs * mirrorX, static_cast<float>(w), lo, hi);
        spanInside(h * 0.5f - oy * cs * mirrorY, sn * mirrorY, static_cast<float>(h), lo, hi);
        if (lo > hi) continue;
        const float half = outW * 0.5f - 0.5f;  // x = ox + half
        const int x0 = static_cast<int>(std::clamp(std::floor(lo + half), 0.0f, static_cast<float>(outW)));
        const int x1 = static_cast<int>(std::clamp(std::ceil(hi + half) + 1, 0.0f, static_cast<float>(outW)));
        // Back from the screen to the picture: turn by -angle. A mirror is a factor of +-1,
        // which distributes exactly, so the sums below are (ox * cs + oy * sn) * mirrorX and
        // (oy * cs - ox * sn) * mirrorY to the last bit, with the row's part taken out.
        const float csX = cs * mirrorX, snY = sn * mirrorY, rowX = oy * sn * mirrorX, rowY = oy * cs * mirrorY;
        const float halfW = w * 0.5f, halfH = h * 0.5f, fw = static_cast<float>(w), fh = static_cast<float>(h);
        const auto* pixels = static_cast<const Uint8*>(base->pixels);
        const int pitch = base->pitch;
        for (int x = x0; x < x1; ++x) {
            const float ox = x + 0.5f - outW * 0.5f;
            const float sx = (ox * csX + rowX) + halfW, sy = halfH - (rowY - ox * snY);
            if (sx >= 0 && sx < fw && sy >= 0 && sy < fh)
                dst[x] = colour(reinterpret_cast<const Uint32*>(pixels + static_cast<int>(sy) * pitch)[static_cast<int>(sx)]);
        }
    }
}

void turnInto(SDL_Surface* base, const CopyLook& look, SDL_Surface* out) {
    if (look.colour == 0xFFFFFFFF)
        turnInto(base, look, out, [](Uint32 v) { return v; });
    else
        turnInto(base, look, out, Tint(look.colour));
}

bool opaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const Uint32* p = row(s, y);
        for (int x = 0; x < s->w; ++x)
            if ((p[x] >> 24) != 0xFF) return false;
    }
    return true;
}
}  // namespace

struct SoftwareCopies::Impl {
    SDL_Renderer* renderer = nullptr;
    std::size_t budget = 0;
    std::size_t bytes = 0;  // copies and stretched pixels
    std::uint64_t madeBytes = 0;
    std::size_t copyCount = 0;

    struct Kept {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastUsed = 0, made = 0;
    };
    struct Stretched {
        SDL_Surface* pixels = nullptr;
        long lastUsed = 0, made = 0;
    };
    struct Source {
        SDL_Surface* pixels = nullptr;  // the texture's own, wrapped while a copy is made
        int width = 0, height = 0;
        int opaque = -1;  // unknown until the texture is first drawn as it is
        std::unordered_map<std::uint64_t, Stretched, SizeHash> stretched;
        std::unordered_map<CopyLook, Kept, LookHash> copies;
        std::uint64_t tintedOnce = ~std::uint64_t{0};  // the last size tinted without keeping it stretched
    };
    std::unordered_map<SDL_Texture*, Source> sources;

    void drop(Kept& k) {
        SDL_DestroyTexture(k.texture);
        bytes -= pixelBytes(k.width, k.height);
        --copyCount;
    }
    void drop(Stretched& s) {
        bytes -= pixelBytes(s.pixels->w, s.pixels->h);
        SDL_FreeSurface(s.pixels);
    }
    void dropAll(Source& source) {
        for (auto& [_, k] : source.copies) drop(k);
        for (auto& [_, s] : source.stretched) drop(s);
    }

    // A w x h copy's pixels, wrapped until the caller frees the surface and unlocks the texture.
    static SDL_Surface* locked(SDL_Texture* texture, int w, int h) {
        void* data = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &data, &pitch) != 0) return nullptr;
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(data, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        if (!pixels) SDL_UnlockTexture(texture);
        return pixels;
    }

    // Wraps the texture's pixels in source.pixels until release(); false when it cannot be read.
    bool lock(SDL_Texture* texture, Source& source) {
        source.pixels = locked(texture, source.width, source.height);
        return source.pixels != nullptr;
    }
    void release(SDL_Texture* texture, Source& source) {
        SDL_FreeSurface(source.pixels);
        source.pixels = nullptr;
        SDL_UnlockTexture(texture);
    }

    // The source's pixels at w x h: its own, kept stretched ones, or stretched now (then kept
    // only when `keep`; a temporary is flagged for the caller to free).
    SDL_Surface* atSize(Source& source, int w, int h, bool keep, long frame, bool& temporary) {
        temporary = false;
        if (source.pixels->w == w && source.pixels->h == h) return source.pixels;
        if (auto found = source.stretched.find(sizeKey(w, h)); found != source.stretched.end()) {
            found->second.lastUsed = frame;
            return found->second.pixels;
        }
        SDL_Surface* out = newSurface(w, h);
        if (!out) return nullptr;
        if (SDL_SoftStretchLinear(source.pixels, nullptr, out, nullptr) != 0) {
            SDL_FreeSurface(out);
            return nullptr;
        }
        if (keep) {
            source.stretched[sizeKey(w, h)] = {out, frame, frame};
            bytes += pixelBytes(w, h);
        } else {
            temporary = true;
        }
        return out;
    }

    Kept make(Source& source, const CopyLook& look, long frame) {
        const bool turns = look.turn != 0 || look.flipX || look.flipY;
        if (!turns) return upright(source, look, frame);
        bool temporary = false;
        SDL_Surface* base = atSize(source, look.width, look.height, true, frame, temporary);
        if (!base) return {};
        int outW = 0, outH = 0;
        Kept kept;
        bool solid = false;
        if (turnedSize(base, look, outW, outH))
            kept.texture = written(outW, outH, [&](SDL_Surface* into) {
                turnInto(base, look, into);
                solid = opaque(into);
                return true;
            });
        if (temporary) SDL_FreeSurface(base);
        if (!kept.texture) return {};
        SDL_SetTextureBlendMode(kept.texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        kept.width = outW;
        kept.height = outH;
        kept.lastUsed = kept.made = frame;
        return kept;
    }

    // A new w x h texture whose pixels `write` fills through a surface over them (written in
    // place, with no surface of their own); nullptr when that fails.
    template <class Write> SDL_Texture* written(int w, int h, Write write) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* data = nullptr;
        int pitch = 0;
        bool done = false;
        if (texture && SDL_LockTexture(texture, nullptr, &data, &pitch) == 0) {
            if (SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(data, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888)) {
                done = write(into);
                SDL_FreeSurface(into);
            }
            SDL_UnlockTexture(texture);
        }
        if (!done && texture) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        return texture;
    }

    // An upright copy is written straight into its texture: stretched from the source, or
    // tinted from kept stretched pixels; a one-pixel source (a plain rectangle) is filled with
    // its tinted pixel, with nothing stretched. It is opaque when the source is and the tint is.
    Kept upright(Source& source, const CopyLook& look, long frame) {
        const bool plain = source.width == 1 && source.height == 1;
        const bool tints = look.colour != 0xFFFFFFFF && !plain;
        bool temporary = false;
        SDL_Surface* base = nullptr;
        // At a size the picture is drawn at untinted too (a room behind a close-up dimmed), that
        // copy's pixels are the stretched ones, and nothing else is stretched or kept. Otherwise
        // a size tinted for the first time is stretched straight into its copy; the second
        // time (a fading picture) its stretched pixels are kept for the tints to come.
        const std::uint64_t size = sizeKey(look.width, look.height);
        SDL_Texture* untinted = nullptr;
        if (tints && !source.stretched.count(size) && (look.width != source.width || look.height != source.height))
            if (auto found = source.copies.find(CopyLook{look.width, look.height}); found != source.copies.end())
                untinted = found->second.texture;
        if (untinted && !(base = locked(untinted, look.width, look.height))) untinted = nullptr;
        const bool once = tints && !untinted && source.tintedOnce != size && !source.stretched.count(size);
        if (once) source.tintedOnce = size;
        if (tints && !once && !untinted) {
            base = atSize(source, look.width, look.height, true, frame, temporary);
            if (!base) return {};
        }
        Kept kept;
        kept.texture = written(look.width, look.height, [&](SDL_Surface* into) {
            if (plain) return SDL_FillRect(into, nullptr, tinted(row(source.pixels, 0)[0], look.colour)) == 0;
            if (base) {
                tint(base, into, look.colour);
                return true;
            }
            const bool stretched = SDL_SoftStretchLinear(source.pixels, nullptr, into, nullptr) == 0;
            if (stretched && once) tint(into, look.colour);
            return stretched;
        });
        if (temporary) SDL_FreeSurface(base);
        if (untinted) {
            SDL_FreeSurface(base);
            SDL_UnlockTexture(untinted);
        }
        if (!kept.texture) return {};
        const bool solid = source.opaque == 1 && (look.colour & 0xFF) == 0xFF;
        SDL_SetTextureBlendMode(kept.texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        kept.width = look.width;
        kept.height = look.height;
        kept.lastUsed = kept.made = frame;
        return kept;
    }

    template <class Map> void dropUnusedSince(Map& entries, long since) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.lastUsed >= since) {
                ++it;
                continue;
            }
            drop(it->second);
            it = entries.erase(it);
        }
    }

    struct Victim {
        long lastUsed, made;
        Source* source;
        std::unordered_map<CopyLook, Kept, LookHash>::iterator copy;
        std::unordered_map<std::uint64_t, Stretched, SizeHash>::iterator stretched;
        bool isCopy;
    };
    std::vector<Victim> victims;

    // Drops the least recently drawn (never those drawn in `frame`) until `room` more bytes fit
    // under three quarters of the budget, so that a scene just over it does not trim every frame.
    // While a frame is drawn (`making`: the picture a copy is being made of), its own other
    // copies go first (but `spare`, the copy the new one is made from), and of the rest of what
    // the last frame drew only what must for the new copy to fit the budget: the frame is likely
    // to draw it again, and would only make it again.
    void dropOldest(long frame, std::size_t room = 0, const Source* making = nullptr, const CopyLook* spare = nullptr) {
        victims.clear();
        for (auto& [_, source] : sources) {
            for (auto it = source.copies.begin(); it != source.copies.end(); ++it)
                if (it->second.lastUsed < frame && !(&source == making && spare && it->first == *spare))
                    victims.push_back({&source == making ? 0 : it->second.lastUsed, it->second.made, &source, it, {}, true});
            for (auto it = source.stretched.begin(); it != source.stretched.end(); ++it)
                if (it->second.lastUsed < frame)
                    victims.push_back({it->second.lastUsed, it->second.made, &source, {}, it, false});
        }
        // Of those last drawn in the same frame, the newest go first: a growing or fading
        // picture's copy of a frame ago is not drawn again, a backdrop drawn for many frames is.
        std::sort(victims.begin(), victims.end(), [](const Victim& a, const Victim& b) {
            return a.lastUsed != b.lastUsed ? a.lastUsed < b.lastUsed : a.made > b.made;
        });
        const std::size_t target = budget / 4 * 3 > room ? budget / 4 * 3 - room : 0;
        const std::size_t fits = budget > room ? budget - room : 0;
        for (const Victim& v : victims) {
            const bool lastFrames = making && v.lastUsed >= frame - 1;
            if (bytes <= (lastFrames ? fits : target)) break;
            if (v.isCopy) {
                drop(v.copy->second);
                v.source->copies.erase(v.copy);
            } else {
                drop(v.stretched->second);
                v.source->stretched.erase(v.stretched);
            }
        }
        victims.clear();
    }
};

SoftwareCopies::SoftwareCopies(SDL_Renderer* renderer, std::size_t budgetBytes) : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    impl_->budget = budgetBytes;
}

SoftwareCopies::~SoftwareCopies() {
    for (auto& [_, source] : impl_->sources) impl_->dropAll(source);
}

namespace {
constexpr int kConvertRows = 64;
}  // namespace

SDL_Texture* SoftwareCopies::readableTexture(SDL_Renderer* renderer, SDL_Surface* pixels) {
    if (!renderer || !pixels) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h);
    if (!texture) return nullptr;
    bool written = false;
    const bool plain = !pixels->format->palette && !SDL_HasColorKey(pixels) && !SDL_ISPIXELFORMAT_FOURCC(pixels->format->format);
    if (plain) {
        // Converted straight into the texture: the picture is never also held as a converted copy.
        void* data = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &data, &pitch) == 0) {
            written = SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels, pixels->pitch,
                                        SDL_PIXELFORMAT_ARGB8888, data, pitch) == 0;
            SDL_UnlockTexture(texture);
        }
    } else {
        // Palettes and colour keys become alpha on the way, a band of rows at a time, so that
        // the picture is never also held whole as a converted copy.
        written = true;
        for (int y = 0; written && y < pixels->h; y += kConvertRows) {
            const int rows = std::min(kConvertRows, pixels->h - y);
            SDL_Surface* band = SDL_CreateRGBSurfaceWithFormatFrom(
                static_cast<Uint8*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch, pixels->w, rows,
                pixels->format->BitsPerPixel, pixels->pitch, pixels->format->format);
            written = band && (!pixels->format->palette || SDL_SetSurfacePalette(band, pixels->format->palette) == 0);
            Uint32 key = 0;
            if (written && SDL_GetColorKey(pixels, &key) == 0) written = SDL_SetColorKey(band, SDL_TRUE, key) == 0;
            SDL_Surface* argb = written ? SDL_ConvertSurfaceFormat(band, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            const SDL_Rect rect{0, y, pixels->w, rows};
            written = argb && SDL_UpdateTexture(texture, &rect, argb->pixels, argb->pitch) == 0;
            if (argb) SDL_FreeSurface(argb);
            if (band) SDL_FreeSurface(band);
        }
    }
    if (!written) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

void SoftwareCopies::addSource(SDL_Texture* texture) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0) return;
    if (format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) return;
    removeSource(texture);
    Impl::Source& source = impl_->sources[texture];
    source.width = w;
    source.height = h;
}

void SoftwareCopies::removeSource(SDL_Texture* texture) {
    auto found = impl_->sources.find(texture);
    if (found == impl_->sources.end()) return;
    impl_->dropAll(found->second);
    impl_->sources.erase(found);
}

SoftwareCopies::Copy SoftwareCopies::copyOf(SDL_Texture* texture, const CopyLook& look, long frame) {
    auto source = impl_->sources.find(texture);
    if (source == impl_->sources.end()) return {};
    if (look.width <= 0 || look.height <= 0 || look.width > kMaxSide || look.height > kMaxSide) return {};
    if (look.turn < 0 || look.turn >= CopyLook::kTurnSteps) return {};
    Impl::Source& from = source->second;
    auto& copies = from.copies;
    if (auto found = copies.find(look); found != copies.end()) {
        found->second.lastUsed = frame;
        return {found->second.texture, found->second.width, found->second.height};
    }
    const bool asItIs = look == CopyLook{from.width, from.height};
    if (asItIs && from.opaque >= 0) {
        SDL_SetTextureBlendMode(texture, from.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return {texture, from.width, from.height};
    }
    // Room is made before a copy is, not after the frame: a fading picture makes a copy a
    // frame, and full-screen ones would otherwise pile up well past the budget within a frame.
    if (!asItIs && impl_->bytes + pixelBytes(look.width, look.height) > impl_->budget) {
        const CopyLook untinted{look.width, look.height};  // what a tint at this size is made from
        impl_->dropOldest(frame, pixelBytes(look.width, look.height), &from, &untinted);
    }
    if (!impl_->lock(texture, from)) return {};
    if (from.opaque < 0) from.opaque = opaque(from.pixels) ? 1 : 0;
    if (asItIs) {
        impl_->release(texture, from);
        return copyOf(texture, look, frame);
    }
    Impl::Kept made = impl_->make(from, look, frame);
    impl_->release(texture, from);
    if (!made.texture) return {};
    copies.emplace(look, made);
    impl_->bytes += pixelBytes(made.width, made.height);
    impl_->madeBytes += pixelBytes(made.width, made.height);
    ++impl_->copyCount;
    return {made.texture, made.width, made.height};
}

bool SoftwareCopies::ready(SDL_Texture* texture, const CopyLook& look) const {
    auto source = impl_->sources.find(texture);
    if (source == impl_->sources.end()) return true;
    if (look.width <= 0 || look.height <= 0 || look.width > kMaxSide || look.height > kMaxSide) return true;
    if (look.turn < 0 || look.turn >= CopyLook::kTurnSteps) return true;
    const Impl::Source& from = source->second;
    if (from.copies.count(look)) return true;
    return look == CopyLook{from.width, from.height} && from.opaque >= 0;
}

void SoftwareCopies::trim(long frame) {
    Impl& d = *impl_;
    if (frame % 60 == 0)
        for (auto& [_, source] : d.sources) {
            d.dropUnusedSince(source.copies, frame - kKeepFrames);
            d.dropUnusedSince(source.stretched, frame - kKeepFrames);
        }
    if (d.bytes > d.budget) d.dropOldest(frame);
}

void SoftwareCopies::dropUndrawn(long frame) {
    for (auto& [_, source] : impl_->sources) {
        impl_->dropUnusedSince(source.copies, frame);
        impl_->dropUnusedSince(source.stretched, frame);
    }
}

std::uint64_t SoftwareCopies::madeBytes() const { return impl_->madeBytes; }
std::size_t SoftwareCopies::bytes() const { return impl_->bytes; }
std::size_t SoftwareCopies::copies() const { return impl_->copyCount; }

}  // namespace eng
