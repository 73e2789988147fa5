// The renderer: one pass over the scene tree a frame.
//
//   1. clear to the main camera's background colour
//   2. world: collect the sprites and particle systems outside canvases (active and enabled),
//      sort them by (sortingLayer, sortingOrder, hierarchy order) and draw them through the
//      main camera; particle systems sort in layer 0 at their own sortingOrder
//   3. UI: every canvas element in the UiList's order (canvases by sortingOrder, elements in
//      hierarchy order), in screen pixels from the canvas's scale factor
//
// Screen positions are logical pixels with the origin bottom-left; SDL's origin is top-left,
// so y flips on the way out. Pixels reach SDL as textures cached per renderer: file sprites
// decoded on first draw (all that a frame newly needs at once, on a few threads, the last
// frame left up meanwhile where it can be) and let go
// after three seconds unused, in-memory textures uploaded again when their version changes, texts
// rendered once per (size, wrap width, string) and dropped after a few seconds unused.
// The lists used while drawing are members, so a frame allocates nothing once warm.
// A frame's SDL calls are gathered first and played at its end (draw_list.h), so that in
// software what the last frame drew the same is not blended again.
//
// Through SDL's software renderer every whole picture is drawn from a copy already at its
// size, turn, flips and colour (software_copies.h): SDL then only copies or blends pixels,
// which is all it does quickly. Parts of turned or flipped pictures, radial fills and
// pictures too large for a copy go the general way: SDL's modulation, and textured
// triangles for anything turned.
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_set>
#include <cmath>
#include <filesystem>
#include <map>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/platform.h"
#include "engine/core/scene_tree.h"
#include "engine/fx/particles.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphic.h"
#include "engine/render/software_copies.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {
// The font ships with the content, cut by the content build to the letters the game shows; a
// content folder without one (a test's) uses the system's copy.
constexpr const char* kContentFont = "/build/fonts/DejaVuSans-Bold.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr long kTextKeepFrames = 300;
// Pictures not drawn for a second are let go (the scene's own go back in line to be decoded
// ahead), so that what a room showed a moment ago does not stay in memory.
constexpr long kFileKeepFrames = 60;
constexpr unsigned kMaxDecodeThreads = 8;
// Decoded pictures uploaded in one frame, at most, while they are not on screen yet.
constexpr std::size_t kUploadBytesPerFrame = std::size_t{2} << 20;
// A picture a frame needs and was not decoded ahead is decoded on that frame when it is
// smaller than this (a hint's hand, a tool), and off it otherwise, the last frame left up.
constexpr std::size_t kDecodeOnTheFrameBytes = std::size_t{256} << 10;
// Longest the last frame stays up while a frame's pictures are decoded.
constexpr double kMaxHoldSeconds = 0.5;
// A new scene's first frame makes its prepared copies (software) at most this many bytes of
// them a frame, the last frame staying up meanwhile, for at most kMaxCopyHoldFrames frames: a
// full-screen background alone takes a few milliseconds. It is played in a frame of its own.
constexpr std::size_t kCopyBytesPerFrame = std::size_t{2} << 20;
constexpr long kMaxCopyHoldFrames = 30;

Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color toColour(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The camera that draws this world, if it has one.
const Camera* mainCameraOf(const SceneTree& world) {
    const Camera* camera = Camera::main;
    if (!camera || &camera->world() != &world || !camera->isActiveAndEnabled()) return nullptr;
    return camera;
}

// Hands the pages freed inside the heaps back to the system: a scene that went leaves holes
// there (its objects, its small pictures) that the next one would not fill.
void giveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool hasEnabledCanvas(const GameObject& object) {
    for (auto& c : object.components())
        if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && canvas->isActiveAndEnabled()) return true;
    return false;
}

// A file's pixels as ARGB8888, the format the software renderer draws, so that uploading them
// is a copy; nullptr when it would not decode. Safe off the main thread.
SDL_Surface* decodeArgb(const std::string& path) {
    SDL_Surface* pixels = IMG_Load(path.c_str());
    if (pixels && pixels->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(pixels);
        pixels = argb;
    }
    return pixels;
}
}  // namespace

// Decodes pictures off the frame: on a thread of its own where there are threads, a picture
// per frame on the caller's thread where there are none.
class AheadDecoder {
public:
    struct Decoded {
        const Sprite* sprite;
        SDL_Surface* pixels;  // nullptr: the file would not decode
    };

    ~AheadDecoder() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            todo_.clear();
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
        for (Decoded& d : done_)
            if (d.pixels) SDL_FreeSurface(d.pixels);
    }

    void add(const Sprite* sprite, std::string path) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            todo_.emplace_back(sprite, std::move(path));
        }
        if constexpr (kHasThreads) {
            if (!worker_.joinable()) worker_ = std::thread([this] {
                work();
                SDL_TLSCleanup();  // SDL's per-thread error text, which a failed decode leaves
            });
            wake_.notify_one();
        }
    }

    // Forgets what is still to be decoded; what is being decoded still comes back.
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        todo_.clear();
    }

    // What has been decoded since the last call (without threads, one picture decoded now).
    std::vector<Decoded> take() {
        if constexpr (!kHasThreads) {
            if (!todo_.empty()) {
                auto [sprite, path] = todo_.front();
                todo_.pop_front();
                done_.push_back({sprite, decodeArgb(path)});
            }
        }
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(done_, {});
    }

private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
            if (stopping_) return;
            auto [sprite, path] = todo_.front();
            todo_.pop_front();
            lock.unlock();
            SDL_Surface* pixels = decodeArgb(path);
            lock.lock();
            done_.push_back({sprite, pixels});
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<const Sprite*, std::string>> todo_;
    std::vector<Decoded> done_;
    bool stopping_ = false;
    std::thread worker_;  // last: joined before the rest goes
};

// Files decoded together on a few threads, handed over when all are in. With `helpHere` the
// calling thread decodes too and they are all in when the constructor returns, turned to ARGB
// on the threads as they are uploaded at once. Otherwise they wait to be uploaded a few a
// frame, as they were decoded: the game's pictures have palettes, a byte a pixel, not four,
// and are turned to ARGB straight into their textures.
class BatchDecode {
public:
    BatchDecode(std::vector<const Sprite*> sprites, std::vector<std::string> paths, bool helpHere)
        : sprites_(std::move(sprites)), paths_(std::move(paths)), pixels_(paths_.size(), nullptr), argb_(helpHere) {
        const unsigned cores = kHasThreads ? std::max(1u, std::thread::hardware_concurrency()) : 1u;
        const unsigned count = std::min<unsigned>({cores, kMaxDecodeThreads, static_cast<unsigned>(paths_.size())});
        for (unsigned t = helpHere ? 1 : 0; t < count; ++t)
            workers_.emplace_back([this] {
                work();
                SDL_TLSCleanup();  // SDL's per-thread error text, which a failed decode leaves
            });
        if (helpHere) work();
    }
    ~BatchDecode() {
        for (auto [_, pixels] : take())
            if (pixels) SDL_FreeSurface(pixels);
    }
    bool finished() const { return done_.load() == paths_.size(); }
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count(); }
    // Waits for the last files; the pixels are the caller's (nullptr: a file would not decode).
    std::vector<std::pair<const Sprite*, SDL_Surface*>> take() {
        for (std::thread& w : workers_) w.join();
        workers_.clear();
        std::vector<std::pair<const Sprite*, SDL_Surface*>> out;
        for (std::size_t i = 0; i < sprites_.size(); ++i) out.emplace_back(sprites_[i], std::exchange(pixels_[i], nullptr));
        return out;
    }

private:
    void work() {
        for (std::size_t i; (i = next_.fetch_add(1)) < paths_.size();) {
            pixels_[i] = argb_ ? decodeArgb(paths_[i]) : IMG_Load(paths_[i].c_str());
            done_.fetch_add(1);
        }
    }

    std::vector<const Sprite*> sprites_;
    std::vector<std::string> paths_;
    std::vector<SDL_Surface*> pixels_;
    bool argb_;
    std::atomic<std::size_t> next_{0}, done_{0};
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::vector<std::thread> workers_;
};

struct Renderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // the software target, owned with its renderer
    bool ownsRenderer = false;
    bool ttfReady = false;
    bool fontMissingLogged = false;
    long frame = 0;
    int screenHeight = 720;
    int screenWidth = 1280;

    struct FileTexture {
        std::string name;
        SDL_Texture* texture = nullptr;  // nullptr: the file would not decode
        long lastUsed = 0;
        bool waiting = false;  // decoded ahead and not drawn yet: kept however long it waits
    };
    std::unordered_map<const Sprite*, FileTexture> fileTextures;
    struct MemoryTexture {
        std::weak_ptr<const int> identity;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<const Texture*, MemoryTexture> memoryTextures;
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    std::map<std::tuple<int, int, std::string>, TextTexture> texts;
    std::map<int, TTF_Font*> fonts;
    SDL_Texture* white = nullptr;  // plain rectangles
    SDL_Texture* dot = nullptr;    // particles without a sprite

    struct WorldItem {
        int layer, order;
        long seq;
        Component* component;
    };
    std::vector<WorldItem> worldItems;
    UiList ui;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    bool software = false;
    std::unique_ptr<SoftwareCopies> copies;  // software drawing only
    // The frame's calls, played at its end; every texture made here is numbered, so that a
    // call can tell whether it draws what the same call drew last frame.
    DrawList calls;
    std::unordered_map<const SDL_Texture*, std::uint64_t> contents;
    std::uint64_t lastContent = 0;

    // The pictures the current scene can show, decoded ahead of need up to kAheadBytes of
    // them waiting to be drawn; once drawn, a picture is let go as any other. 4 MB holds a
    // picker's small variants ahead of a pick and keeps a room's peak (its last pictures still
    // held while the next are decoded) under 64 MB; a large one that did not fit is decoded off
    // the frame when picked, the last frame left up meanwhile.
    static constexpr std::size_t kAheadBytes = std::size_t{4} << 20;
    bool decodeAhead = false;
    std::uint64_t sceneLoads = 0;
    std::unordered_set<const Sprite*> scenePictures;
    std::deque<const Sprite*> aheadQueue;
    // Pictures the scene showed and let go undrawn: decoded ahead again after those it has not
    // shown yet, and within half the cap, so that what a room is done with (its cleaning tools)
    // cannot fill it.
    std::deque<const Sprite*> comingBack;
    std::size_t aheadBytes = 0;  // waiting to be drawn, or with the decoder
    std::unique_ptr<AheadDecoder> ahead;
    std::vector<AheadDecoder::Decoded> ready;  // decoded, to be uploaded in a later frame
    // What a frame waits for while the last one stays up, and whether a new scene has yet to
    // draw its first frame.
    std::unique_ptr<BatchDecode> pending;
    std::vector<std::pair<const Sprite*, SDL_Surface*>> toStore;  // its pictures, in, not yet uploaded
    std::size_t uploadedBytes = 0;  // decoded pictures uploaded this frame, both ways
    bool sceneNotDrawn = false;
    bool freedToGiveBack = false;  // what the last scene left in the heaps, not handed back yet
    // While a new scene's first frame (or a frame that suddenly needs many, a close-up opening)
    // makes its copies a few a frame: the bytes made this frame, whether a copy was left for the
    // next, the frames held so far, and the bytes of copies the last frame made.
    bool spreadCopies = false;
    std::size_t copyBytes = 0;
    bool copiesLeft = false;
    long copyHolds = 0;
    std::uint64_t madeBefore = 0, lastMade = 0;
    // Drawing a picture into a texture of its own (savePicture): all of it, with every picture
    // it shows, never patched over the window's last frame.
    bool offscreen = false;
    // A window's surface keeps what was drawn into it through presenting (SDL only reads it),
    // so the frame's calls patch it in place with no copy of their own. A resize makes it anew,
    // possibly at the same address and size once the window is back to it: that is watched for.
    Uint32 windowId = 0;
    std::atomic<bool> windowResized{false};

    static int watchWindow(void* user, SDL_Event* event) {
        auto* d = static_cast<Impl*>(user);
        if (event->type == SDL_WINDOWEVENT && event->window.windowID == d->windowId &&
            (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event->window.event == SDL_WINDOWEVENT_RESIZED))
            d->windowResized = true;
        return 1;
    }

    ~Impl() {
        if (windowId) SDL_DelEventWatch(&Impl::watchWindow, this);
        pending.reset();
        for (auto [_, pixels] : toStore)
            if (pixels) SDL_FreeSurface(pixels);
        ahead.reset();
        for (AheadDecoder::Decoded& d : ready)
            if (d.pixels) SDL_FreeSurface(d.pixels);
        for (auto& [_, t] : fileTextures) release(t.texture);
        for (auto& [_, t] : memoryTextures) release(t.texture);
        for (auto& [_, t] : texts) release(t.texture);
        release(white);
        release(dot);
        copies.reset();  // its textures belong to the renderer
        for (auto& [_, f] : fonts) TTF_CloseFont(f);
        if (ttfReady) TTF_Quit();
        if (ownsRenderer && renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // A texture of a surface's pixels (the surface stays the caller's).
    // Drawing in software, the texture is also where its copies read from: a picture is held once.
    SDL_Texture* upload(SDL_Surface* pixels) {
        if (!pixels) return nullptr;
        SDL_Texture* t = copies ? SoftwareCopies::readableTexture(renderer, pixels)
                                : SDL_CreateTextureFromSurface(renderer, pixels);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        if (copies) copies->addSource(t);
        contents[t] = ++lastContent;
        return t;
    }

    SDL_Texture* fromPixels(int w, int h, const std::uint8_t* rgba) {
        SDL_Surface* wrap = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), w, h, 32, w * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* t = upload(wrap);
        if (wrap) SDL_FreeSurface(wrap);
        return t;
    }

    void release(SDL_Texture* t) {
        if (!t) return;
        if (copies) copies->removeSource(t);
        contents.erase(t);
        SDL_DestroyTexture(t);
    }

    void makeBuiltins() {
        std::uint8_t px[4] = {255, 255, 255, 255};
        white = fromPixels(1, 1, px);
        constexpr int n = 32;
        std::vector<std::uint8_t> disc(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n - 0.5f, dy = (y + 0.5f) / n - 0.5f;
                float r = std::sqrt(dx * dx + dy * dy) * 2;  // 0 centre, 1 edge
                disc[(y * n + x) * 4 + 3] = toByte(std::clamp((1 - r) * 4, 0.0f, 1.0f));
            }
        dot = fromPixels(n, n, disc.data());
    }

    SDL_Texture* textureOf(SceneTree& world, const Sprite* sprite) {
        if (!sprite) return white;
        if (const Texture* mem = sprite->texture) return textureOf(world, mem);
        auto& entry = fileTextures[sprite];
        entry.lastUsed = frame;
        if (entry.waiting) {
            entry.waiting = false;
            aheadBytes -= bytesOf(sprite);
        }
        if (entry.texture && entry.name == sprite->name) return entry.texture;
        if (!entry.name.empty() && entry.name == sprite->name) return nullptr;  // failed before
        store(world, sprite, IMG_Load(world.service<Assets>().spritePath(sprite->name).c_str()));
        return entry.texture;
    }

    bool decoded(const Sprite* sprite) const {
        auto it = fileTextures.find(sprite);
        return it != fileTextures.end() && it->second.name == sprite->name;
    }

    // Uploads a decoded file (or remembers that it would not decode) and frees the pixels.
    void store(SceneTree& world, const Sprite* sprite, SDL_Surface* pixels) {
        auto& entry = fileTextures[sprite];
        release(entry.texture);
        entry.name = sprite->name;
        entry.lastUsed = frame;
        entry.texture = upload(pixels);
        if (pixels) SDL_FreeSurface(pixels);
        if (!entry.texture) world.log().line("sprite \"" + sprite->name + "\" would not decode");
    }

    // The first frame of a scene meets dozens of new pictures; inflating PNGs is most of its
    // cost, so the files this frame needs are decoded together on a few threads (one after the
    // other where there are none). Uploading stays on this thread, as SDL asks. Drawing in
    // software with decoding ahead (a window), the frame does not wait for them: the last
    // frame (the loading screen) stays up until they are in, as long as kMaxHoldSeconds.
    // At a new scene, what the last one showed is let go first, so that the two scenes'
    // pictures are never held at once. False while the frame waits for its pictures.
    bool decodeMissing(SceneTree& world, bool newScene) {
        if (pending) {
            if (!offscreen && !pending->finished() && pending->seconds() < kMaxHoldSeconds) return false;
            const bool late = offscreen || pending->seconds() >= kMaxHoldSeconds;
            if (toStore.empty()) toStore = pending->take();
            // In, they are uploaded a few megabytes a frame, as pictures decoded ahead are, and
            // the frame is drawn in the next: uploading and making the first copies in one
            // frame would be most of a frame's time.
            while (!toStore.empty() && (uploadedBytes < kUploadBytesPerFrame || late)) {
                auto [sprite, pixels] = toStore.back();
                toStore.pop_back();
                uploadedBytes += bytesOf(sprite);
                store(world, sprite, pixels);
            }
            if (!toStore.empty()) return false;
            pending.reset();
            if (uploadedBytes > 0 && !late) return false;
        }
        std::vector<const Sprite*> missing;
        auto want = [&](const Sprite* sprite) {
            if (!sprite || sprite->texture) return;
            if (decoded(sprite)) fileTextures[sprite].lastUsed = frame;
            else if (std::find(missing.begin(), missing.end(), sprite) == missing.end()) missing.push_back(sprite);
        };
        auto wantOf = [&](const Component* c) {
            if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) want(sprite->sprite);
            else if (auto* image = dynamic_cast<const Image*>(c)) want(image->sprite);
            else if (auto* system = dynamic_cast<const ParticleSystem*>(c)) want(system->sprite);
        };
        for (const WorldItem& item : worldItems) wantOf(item.component);
        for (const UiElement& element : ui.elements()) wantOf(element.component);
        if (newScene) dropUndrawnPictures();
        // One small picture is decoded on the frame; a large one (a wall a child just picked)
        // is waited for like many.
        if (missing.empty() || (missing.size() == 1 && bytesOf(missing.front()) < kDecodeOnTheFrameBytes)) return true;

        std::vector<std::string> paths;
        for (const Sprite* sprite : missing) paths.push_back(world.service<Assets>().spritePath(sprite->name));
        const bool hold = kHasThreads && decodeAhead && targetPixels();
        auto batch = std::make_unique<BatchDecode>(std::move(missing), std::move(paths), !hold);
        if (hold) {
            pending = std::move(batch);
            return false;
        }
        for (auto [sprite, pixels] : batch->take()) store(world, sprite, pixels);
        return true;
    }

    static std::size_t bytesOf(const Sprite* sprite) {
        return static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height) * 4;
    }

    // At a new scene, every picture its file names is queued for the decoder (those not
    // decoded yet); later asks (a picture looked up by name) follow. The decoder is fed while
    // what waits to be drawn stays within kAheadBytes, and what comes back is uploaded a few
    // megabytes a frame, so that the frame that first draws a picture only draws it.
    void decodeAheadOfNeed(SceneTree& world, bool newScene) {
        if (!decodeAhead) return;
        Assets& assets = world.service<Assets>();
        if (!ahead) ahead = std::make_unique<AheadDecoder>();
        if (newScene) {
            scenePictures.clear();
            aheadQueue.clear();
            comingBack.clear();
            ahead->clear();
            for (auto& [_, entry] : fileTextures) entry.waiting = false;
            aheadBytes = 0;  // what the decoder still brings back is counted as it comes
        }
        for (const Sprite* sprite : assets.takeAsked()) {
            if (sprite->texture || !scenePictures.insert(sprite).second) continue;
            if (!decoded(sprite)) aheadQueue.push_back(sprite);
        }
        // What came back before this frame's feeding: a picture fed now is uploaded in a later
        // frame, however quickly it decodes, so what a frame asks for and draws at once is
        // always waited for the same way.
        for (AheadDecoder::Decoded& d : ahead->take()) ready.push_back(d);
        // Within the cap, not past it: a picture larger than the whole cap goes alone.
        auto feed = [&](std::deque<const Sprite*>& queue, std::size_t cap) {
            while (!queue.empty() && (aheadBytes == 0 || aheadBytes + bytesOf(queue.front()) <= cap)) {
                const Sprite* sprite = queue.front();
                queue.pop_front();
                if (decoded(sprite)) continue;
                ahead->add(sprite, assets.spritePath(sprite->name));
                aheadBytes += bytesOf(sprite);
            }
        };
        feed(aheadQueue, kAheadBytes);
        feed(comingBack, kAheadBytes / 2);
        // While a frame waits for its own pictures, they are uploaded first, and nothing is
        // until a new scene's first frame is drawn: that frame draws the whole screen.
        std::size_t used = 0;
        for (; !pending && !sceneNotDrawn && used < ready.size() && uploadedBytes < kUploadBytesPerFrame; ++used) {
            AheadDecoder::Decoded& d = ready[used];
            const std::size_t bytes = bytesOf(d.sprite);
            aheadBytes -= std::min(aheadBytes, bytes);
            if (!scenePictures.count(d.sprite) || decoded(d.sprite)) {  // not wanted any more
                if (d.pixels) SDL_FreeSurface(d.pixels);
                continue;
            }
            uploadedBytes += bytes;
            store(world, d.sprite, d.pixels);
            fileTextures[d.sprite].waiting = true;
            aheadBytes += bytes;
        }
        ready.erase(ready.begin(), ready.begin() + static_cast<long>(used));
    }

    // The scene is going: what was decoded ahead for it will not be drawn.
    void forgetTheSceneAhead() {
        scenePictures.clear();
        aheadQueue.clear();
        comingBack.clear();
        if (ahead) ahead->clear();
        for (AheadDecoder::Decoded& d : ready)
            if (d.pixels) SDL_FreeSurface(d.pixels);
        ready.clear();
        for (auto it = fileTextures.begin(); it != fileTextures.end();) {
            if (it->second.waiting) {
                release(it->second.texture);
                it = fileTextures.erase(it);
            } else {
                ++it;
            }
        }
        aheadBytes = 0;  // what the decoder still brings back is counted as it comes
    }

    // A new scene has drawn its first frame: what the last one showed and this one does not is let go.
    void dropTheLastScene() {
        dropUndrawnPictures();
        for (auto it = texts.begin(); it != texts.end();) {
            if (it->second.lastUsed != frame) {
                release(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
        dropGoneTextures();
        if (copies) copies->dropUndrawn(frame);
    }

    // File pictures not drawn in this frame and not waiting to be; one the scene names goes
    // back in line for the decoder.
    void dropUndrawnPictures() {
        for (auto it = fileTextures.begin(); it != fileTextures.end();) {
            if (it->second.lastUsed != frame && !it->second.waiting) {
                if (decodeAhead && scenePictures.count(it->first)) comingBack.push_back(it->first);
                release(it->second.texture);
                it = fileTextures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // In-memory textures whose pixels are gone (their owner was destroyed).
    void dropGoneTextures() {
        for (auto it = memoryTextures.begin(); it != memoryTextures.end();) {
            if (it->second.identity.expired()) {
                release(it->second.texture);
                it = memoryTextures.erase(it);
            } else {
                ++it;
            }
        }
    }

    SDL_Texture* textureOf(SceneTree& world, const Texture* mem) {
        if (!mem) return nullptr;
        auto& entry = memoryTextures[mem];
        bool same = !entry.identity.expired() && entry.identity.lock() == mem->identity;
        if (entry.texture && same && entry.version == mem->version) return entry.texture;
        release(entry.texture);
        entry = {mem->identity, mem->version, nullptr};
        if (mem->width <= 0 || mem->height <= 0 ||
            mem->rgba.size() < static_cast<std::size_t>(mem->width) * mem->height * 4) {
            world.log().line("texture of " + std::to_string(mem->width) + "x" + std::to_string(mem->height) +
                             " has too few pixels; not drawn");
            return nullptr;
        }
        entry.texture = fromPixels(mem->width, mem->height, mem->rgba.data());
        return entry.texture;
    }

    TTF_Font* font(SceneTree& world, int pixelSize) {
        if (!ttfReady) return nullptr;
        auto found = fonts.find(pixelSize);
        if (found != fonts.end()) return found->second;
        std::string path = world.contentDir() + kContentFont;
        std::error_code missing;
        if (!std::filesystem::exists(path, missing)) path = kSystemFont;
        TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
        if (!f && !fontMissingLogged) {
            fontMissingLogged = true;
            world.log().line("font " + path + " would not open: " + TTF_GetError());
        }
        if (f) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
        fonts[pixelSize] = f;
        return f;
    }

    // ---- drawing primitives (screen pixels, origin bottom-left) ----

    std::uint64_t contentOf(const SDL_Texture* t) const {
        auto found = contents.find(t);
        return found == contents.end() ? 0 : found->second;
    }

    // The surface the software renderer draws into, whose pixels the call list may keep.
    SDL_Surface* targetPixels() const {
        if (!software || offscreen) return nullptr;
        if (surface) return surface;
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        return window ? SDL_GetWindowSurface(window) : nullptr;
    }

    bool offScreen(Vec2 centre, Vec2 size) const {
        float reach = (std::fabs(size.x) + std::fabs(size.y)) * 0.5f;  // covers any rotation
        return centre.x + reach < 0 || centre.x - reach > screenWidth || centre.y + reach < 0 ||
               centre.y - reach > screenHeight;
    }

    // Draws the part [u0,u1] x [v0,v1] (0..1, v up) of a texture over the same part of a
    // rectangle of `size` centred at `centre`, rotated by `rotation` degrees.
    void drawQuad(SDL_Texture* t, Vec2 centre, Vec2 size, float rotation, Color c, bool flipX = false,
                  bool flipY = false, float u0 = 0, float u1 = 1, float v0 = 0, float v1 = 1) {
        if (!t || c.a <= 0.002f || size.x == 0 || size.y == 0 || u1 <= u0 || v1 <= v0) return;
        if (size.x < 0) { size.x = -size.x; flipX = !flipX; }
        if (size.y < 0) { size.y = -size.y; flipY = !flipY; }
        if (offScreen(centre, size)) return;
        if (copies) {
            if (drawCopy(t, centre, size, rotation, c, flipX, flipY, u0, u1, v0, v1)) return;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);  // an opaque picture drawn as it is turns it off
        }
        Vec2 offset{((u0 + u1) * 0.5f - 0.5f) * size.x, ((v0 + v1) * 0.5f - 0.5f) * size.y};
        if (flipX) offset.x = -offset.x;
        if (flipY) offset.y = -offset.y;
        if (rotation != 0) {
            float r = rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
            offset = {offset.x * cs - offset.y * sn, offset.x * sn + offset.y * cs};
        }
        Vec2 part{size.x * (u1 - u0), size.y * (v1 - v0)};
        Vec2 at = centre + offset;
        SDL_FRect dst{at.x - part.x * 0.5f, screenHeight - at.y - part.y * 0.5f, part.x, part.y};
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        bool whole = u0 == 0 && u1 == 1 && v0 == 0 && v1 == 1;
        // Whole texels that cover the part (a plain 1x1 texture stays whole).
        int x0 = std::clamp(static_cast<int>(std::floor(u0 * tw)), 0, tw - 1);
        int x1 = std::clamp(static_cast<int>(std::ceil(u1 * tw)), x0 + 1, tw);
        int y0 = std::clamp(static_cast<int>(std::floor((1 - v1) * th)), 0, th - 1);
        int y1 = std::clamp(static_cast<int>(std::ceil((1 - v0) * th)), y0 + 1, th);
        SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
        if (rotation == 0 && !flipX && !flipY) {
            calls.copy(t, contentOf(t), {}, whole ? nullptr : &src, dst, toColour(c));
        } else if (software) {
            // SDL's software rotation builds a rotated copy per draw; two textured
            // triangles cost a fraction of that.
            float hx = part.x * 0.5f, hy = part.y * 0.5f;
            float r = rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
            float su0 = flipX ? u1 : u0, su1 = flipX ? u0 : u1, sv0 = flipY ? v1 : v0, sv1 = flipY ? v0 : v1;
            SDL_Color colour = toColour(c);
            auto corner = [&](float lx, float ly, float u, float v) {
                Vec2 p{at.x + lx * cs - ly * sn, at.y + lx * sn + ly * cs};
                return SDL_Vertex{{p.x, screenHeight - p.y}, colour, {u, 1 - v}};
            };
            SDL_Vertex quad[4] = {corner(-hx, -hy, su0, sv0), corner(hx, -hy, su1, sv0), corner(hx, hy, su1, sv1),
                                  corner(-hx, hy, su0, sv1)};
            static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
            calls.geometry(t, contentOf(t), quad, 4, kTriangles, 6);
        } else {
            int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            calls.copyTurned(t, contentOf(t), whole ? nullptr : &src, dst, -rotation, static_cast<SDL_RendererFlip>(flip),
                             toColour(c));
        }
    }

    // drawQuad's software way: a prepared copy blitted as it is. False when this draw has
    // no copy (part of a turned or flipped picture, too large, out of memory).
    bool drawCopy(SDL_Texture* t, Vec2 centre, Vec2 size, float rotation, Color c, bool flipX, bool flipY, float u0,
                  float u1, float v0, float v1) {
        if (!std::isfinite(rotation)) return false;
        float turns = std::fmod(rotation, 360.0f) / 360.0f;
        int turn = static_cast<int>(std::lround(turns * CopyLook::kTurnSteps));
        turn = ((turn % CopyLook::kTurnSteps) + CopyLook::kTurnSteps) % CopyLook::kTurnSteps;
        bool whole = u0 == 0 && u1 == 1 && v0 == 0 && v1 == 1;
        if (!whole && (turn != 0 || flipX || flipY)) return false;
        CopyLook look{static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)), turn, flipX, flipY,
                      (Uint32{toByte(c.r)} << 24) | (Uint32{toByte(c.g)} << 16) | (Uint32{toByte(c.b)} << 8) |
                          toByte(c.a)};
        if (turn == 0 && !flipX && !flipY && whole && isPlain(t)) return drawPlain(t, centre, size, look);
        if (spreadCopies && !copies->ready(t, look)) {
            const std::size_t bytes = static_cast<std::size_t>(look.width) * static_cast<std::size_t>(look.height) * 4;
            if (copyBytes > 0 && copyBytes + bytes > kCopyBytesPerFrame) {
                copiesLeft = true;  // this frame is not shown: nothing to draw
                return true;
            }
            copyBytes += bytes;
        }
        SoftwareCopies::Copy copy = copies->copyOf(t, look, frame);
        if (!copy.texture) return false;
        if (turn != 0 || flipX || flipY) {
            SDL_FRect dst{centre.x - copy.width * 0.5f, screenHeight - centre.y - copy.height * 0.5f,
                          static_cast<float>(copy.width), static_cast<float>(copy.height)};
            calls.copy(copy.texture, contentOf(t), look, nullptr, dst);
            return true;
        }
        // Upright: the part of the copy, its corner where the unrounded rectangle puts it.
        int x0 = static_cast<int>(std::lround(u0 * copy.width)), x1 = static_cast<int>(std::lround(u1 * copy.width));
        int y0 = static_cast<int>(std::lround((1 - v1) * copy.height));
        int y1 = static_cast<int>(std::lround((1 - v0) * copy.height));
        if (x1 <= x0 || y1 <= y0) return true;  // too thin to show
        SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
        SDL_FRect dst{centre.x - size.x * 0.5f + x0, screenHeight - centre.y - size.y * 0.5f + y0,
                      static_cast<float>(src.w), static_cast<float>(src.h)};
        calls.copy(copy.texture, contentOf(t), look, &src, dst);
        return true;
    }

    static bool isPlain(SDL_Texture* t) {
        int w = 0, h = 0;
        return SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 && w == 1 && h == 1;
    }

    // A plain rectangle (a shade, a glow) is a small copy repeated over it: one of its own
    // size would hold 3.6 MB for a full-screen shade, to be made again whenever copies run short.
    bool drawPlain(SDL_Texture* t, Vec2 centre, Vec2 size, const CopyLook& look) {
        CopyLook piece = look;
        piece.width = std::min(look.width, kPlainPiece.x);
        piece.height = std::min(look.height, kPlainPiece.y);
        SoftwareCopies::Copy copy = copies->copyOf(t, piece, frame);
        if (!copy.texture) return false;
        calls.fill(copy.texture, contentOf(t), look,
                   {centre.x - size.x * 0.5f, screenHeight - centre.y - size.y * 0.5f, static_cast<float>(look.width),
                    static_cast<float>(look.height)});
        return true;
    }
    static constexpr struct { int x, y; } kPlainPiece{256, 64};  // wide, as changed parts are rows

    // A clock-hand fill: the part of the rectangle swept clockwise from twelve o'clock.
    void drawRadial(SDL_Texture* t, const ScreenRect& rect, Color c, float fill) {
        if (!t || c.a <= 0.002f || fill <= 0) return;
        if (fill >= 1) { drawQuad(t, rect.centre, rect.size, rect.rotation, c); return; }
        float hw = std::fabs(rect.size.x) * 0.5f, hh = std::fabs(rect.size.y) * 0.5f;
        if (hw == 0 || hh == 0) return;
        float r = rect.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        SDL_Color colour = toColour(c);
        auto vertex = [&](Vec2 local) {
            Vec2 p{rect.centre.x + local.x * cs - local.y * sn, rect.centre.y + local.x * sn + local.y * cs};
            return SDL_Vertex{{p.x, screenHeight - p.y}, colour, {local.x / (2 * hw) + 0.5f, 0.5f - local.y / (2 * hh)}};
        };
        // The rectangle's edge in the direction `angle` (radians clockwise from up).
        auto edge = [&](float angle) {
            Vec2 d{std::sin(angle), std::cos(angle)};
            float tx = d.x != 0 ? hw / std::fabs(d.x) : 1e30f, ty = d.y != 0 ? hh / std::fabs(d.y) : 1e30f;
            float k = std::min(tx, ty);
            return Vec2{d.x * k, d.y * k};
        };
        constexpr float kTau = 6.28318530718f;
        float sweep = fill * kTau;
        float corner = std::atan2(hw, hh);  // angle of the top-right corner from up
        float stops[] = {corner, kTau / 2 - corner, kTau / 2 + corner, kTau - corner};
        vertices.clear();
        indices.clear();
        vertices.push_back(vertex({0, 0}));
        vertices.push_back(vertex(edge(0)));
        for (float s : stops)
            if (s < sweep) vertices.push_back(vertex(edge(s)));
        vertices.push_back(vertex(edge(sweep)));
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
            indices.push_back(0);
            indices.push_back(i);
            indices.push_back(i + 1);
        }
        calls.geometry(t, contentOf(t), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    }

    // ---- world ----

    void collectWorld(GameObject& object, long& seq) {
        if (!object.activeInHierarchy() || hasEnabledCanvas(object)) return;
        for (auto& c : object.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(c.get()))
                worldItems.push_back({sprite->sortingLayer, sprite->sortingOrder, seq++, sprite});
            else if (auto* particles = dynamic_cast<ParticleSystem*>(c.get()))
                worldItems.push_back({0, particles->sortingOrder, seq++, particles});
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) collectWorld(*object.child(i), seq);
    }

    void drawSprite(SceneTree& world, const Camera& camera, const SpriteRenderer& sprite) {
        if (!sprite.sprite) return;
        const GameObject& o = sprite.gameObject();
        Vec2 size = sprite.drawSize();
        Vec3 scale = o.lossyScale();
        float upp = camera.unitsPerPixel();
        if (upp <= 0) return;
        Vec2 pixels{size.x * scale.x / upp, size.y * scale.y / upp};
        Vec3 centre = camera.worldToScreenPoint(o.position());
        drawQuad(textureOf(world, sprite.sprite), centre.xy(), pixels, o.rotation(), sprite.color(), sprite.flipX,
                 sprite.flipY);
    }

    // Particles live in their system's space: world units through the camera, or canvas
    // pixels on a canvas.
    void drawParticles(SceneTree& world, const ParticleSystem& system, const Camera* camera, const Canvas* canvas,
                       float groupAlpha) {
        SDL_Texture* t = system.sprite ? textureOf(world, system.sprite) : dot;
        if (!t) return;
        float pixelsPerUnit = 1;
        if (canvas) pixelsPerUnit = canvas->scaleFactor();
        else if (camera && camera->unitsPerPixel() > 0) pixelsPerUnit = 1 / camera->unitsPerPixel();
        else return;
        for (const ParticleSystem::Particle& p : system.particles()) {
            float t01 = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1;
            float size = lerp(system.startSize, system.endSize, t01) * pixelsPerUnit;
            Color c = lerp(system.startColor, system.endColor, t01);
            c.a *= groupAlpha;
            Vec3 at{p.position.x, p.position.y, 0};
            Vec2 centre = canvas ? canvasToScreen(*canvas, at) : camera->worldToScreenPoint(at).xy();
            drawQuad(t, centre, {size, size}, 0, c);
        }
    }

    // ---- UI ----

    void drawText(SceneTree& world, const Text& text, const ScreenRect& rect, Color c, float scale) {
        if (text.text.empty() || c.a <= 0.002f) return;
        int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
        int wrap = std::max(0, static_cast<int>(std::lround(std::fabs(rect.size.x))));
        auto key = std::make_tuple(pixelSize, wrap, text.text);
        auto found = texts.find(key);
        if (found == texts.end()) {
            TextTexture entry;
            if (TTF_Font* f = font(world, pixelSize)) {
                SDL_Color whiteInk{255, 255, 255, 255};
                SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.text.c_str(), whiteInk, static_cast<Uint32>(wrap));
                if (s) {
                    entry.texture = upload(s);
                    entry.width = s->w;
                    entry.height = s->h;
                    SDL_FreeSurface(s);
                }
            }
            found = texts.emplace(key, entry).first;
        }
        found->second.lastUsed = frame;
        const TextTexture& entry = found->second;
        if (!entry.texture) return;
        drawQuad(entry.texture, rect.centre, {static_cast<float>(entry.width), static_cast<float>(entry.height)},
                 rect.rotation, c);
    }

    void drawElement(SceneTree& world, const UiElement& element, const Camera* camera) {
        Component* c = element.component;
        if (!c->isActiveAndEnabled()) return;
        const GameObject& o = c->gameObject();
        if (auto* system = dynamic_cast<const ParticleSystem*>(c)) {
            drawParticles(world, *system, camera, element.canvas, element.groupAlpha);
            return;
        }
        auto* graphic = dynamic_cast<const Graphic*>(c);
        ScreenRect rect;
        if (!graphic || !uiElementRect(element, rect)) return;
        Color colour = graphic->color();
        colour.a *= element.groupAlpha;
        if (auto* button = o.getComponent<Button>()) colour = multiply(colour, button->tint());
        if (auto* image = dynamic_cast<const Image*>(c)) {
            SDL_Texture* t = textureOf(world, image->sprite);
            float f = image->fillAmount();
            switch (image->fillMethod) {
                case Image::FillMethod::None: drawQuad(t, rect.centre, rect.size, rect.rotation, colour); break;
                case Image::FillMethod::Horizontal:
                    drawQuad(t, rect.centre, rect.size, rect.rotation, colour, false, false, 0, f, 0, 1);
                    break;
                case Image::FillMethod::Vertical:
                    drawQuad(t, rect.centre, rect.size, rect.rotation, colour, false, false, 0, 1, 0, f);
                    break;
                case Image::FillMethod::Radial: drawRadial(t, rect, colour, f); break;
            }
        } else if (auto* raw = dynamic_cast<const RawImage*>(c)) {
            drawQuad(textureOf(world, raw->texture), rect.centre, rect.size, rect.rotation, colour);
        } else if (auto* text = dynamic_cast<const Text*>(c)) {
            drawText(world, *text, rect, colour, element.canvas->scaleFactor());
        }
    }

    void dropUnused() {
        if (copies) copies->trim(frame);
        // Looked at every few frames, so that a picture goes soon after its second undrawn
        // (a picked variant's predecessor, a close-up's pictures), not up to a second later.
        if (frame % 10 != 0) return;
        dropGoneTextures();
        for (auto it = fileTextures.begin(); it != fileTextures.end();) {
            if (frame - it->second.lastUsed > kFileKeepFrames && !it->second.waiting) {
                if (decodeAhead && scenePictures.count(it->first)) comingBack.push_back(it->first);
                release(it->second.texture);
                it = fileTextures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > kTextKeepFrames) {
                release(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Renderer::Renderer(SDL_Renderer* target) : target_(target), impl_(std::make_unique<Impl>()) {
    impl_->renderer = target;
    impl_->ttfReady = TTF_Init() == 0;
    SDL_RendererInfo info;
    if (target && SDL_GetRendererInfo(target, &info) == 0) impl_->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (impl_->software) impl_->copies = std::make_unique<SoftwareCopies>(target);
    impl_->decodeAhead = target != nullptr;
    impl_->calls.makeKeptPixelsAhead(impl_->decodeAhead);
    if (target) {
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
        impl_->makeBuiltins();
    }
    if (SDL_Window* window = target ? SDL_RenderGetWindow(target) : nullptr) {
        impl_->windowId = SDL_GetWindowID(window);
        SDL_AddEventWatch(&Impl::watchWindow, impl_.get());
    }
}

std::unique_ptr<Renderer> Renderer::createSoftware(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto renderer = std::make_unique<Renderer>(sdl);
    renderer->setDecodeAhead(false);  // a screenshot draws once; a benchmark asks for it
    renderer->impl_->surface = surface;
    renderer->impl_->ownsRenderer = true;
    return renderer;
}

Renderer::~Renderer() = default;

void Renderer::draw(SceneTree& world) {
    Impl& d = *impl_;
    if (!d.renderer) return;
    ++d.frame;
    d.screenWidth = world.screen().width;
    d.screenHeight = world.screen().height;
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(d.renderer, &logicalW, &logicalH);
    if (logicalW != d.screenWidth || logicalH != d.screenHeight)
        SDL_RenderSetLogicalSize(d.renderer, d.screenWidth, d.screenHeight);

    const Camera* camera = mainCameraOf(world);
    Color background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    d.calls.clear({toByte(background.r), toByte(background.g), toByte(background.b), 255});

    d.worldItems.clear();
    long seq = 0;
    for (GameObject* root : world.roots()) d.collectWorld(*root, seq);
    std::sort(d.worldItems.begin(), d.worldItems.end(), [](const Impl::WorldItem& a, const Impl::WorldItem& b) {
        return std::tie(a.layer, a.order, a.seq) < std::tie(b.layer, b.order, b.seq);
    });
    d.ui.collect(world);
    const bool newScene = world.sceneLoads() != d.sceneLoads;
    d.sceneLoads = world.sceneLoads();
    d.uploadedBytes = 0;
    d.sceneNotDrawn = d.sceneNotDrawn || newScene;
    if (newScene) d.calls.forgetBackdrop();
    d.decodeAheadOfNeed(world, newScene);
    // Outside a scene's first frame, only after a frame that made few (a burst, not a picture
    // that needs many copies every frame) and for one frame held at most.
    const bool calm = d.lastMade < kCopyBytesPerFrame / 4;
    d.spreadCopies = d.copies && d.decodeAhead && d.targetPixels() &&
                     (d.sceneNotDrawn ? d.copyHolds < kMaxCopyHoldFrames : d.copyHolds == 0 && calm);
    if (d.copies) d.madeBefore = d.copies->madeBytes();
    d.copyBytes = 0;
    d.copiesLeft = false;
    if (d.windowResized.exchange(false)) d.calls.targetLost();
    // The target keeps the last frame: its own surface, or a window's (see windowResized).
    constexpr bool kTargetKeeps = true;
    if (!d.decodeMissing(world, newScene)) {
        d.calls.showLast(d.renderer, d.targetPixels(), kTargetKeeps);
        d.dropUnused();
        return;
    }
    if (camera)
        for (const Impl::WorldItem& item : d.worldItems) {
            if (auto* sprite = dynamic_cast<const SpriteRenderer*>(item.component))
                d.drawSprite(world, *camera, *sprite);
            else if (auto* system = dynamic_cast<const ParticleSystem*>(item.component))
                d.drawParticles(world, *system, camera, nullptr, 1);
        }

    for (const UiElement& element : d.ui.elements()) d.drawElement(world, element, camera);
    if (d.copies) d.lastMade = d.copies->madeBytes() - d.madeBefore;
    // A frame that made a good part of its copies (a scene's first, a close-up opening) is not
    // also played: the next finds them made.
    if (d.copiesLeft || (d.spreadCopies && d.copyBytes >= kCopyBytesPerFrame / 4)) {
        ++d.copyHolds;
        d.calls.showLast(d.renderer, d.targetPixels(), kTargetKeeps);
        d.dropUnused();
        return;
    }
    d.copyHolds = 0;
    d.calls.play(d.renderer, d.targetPixels(), kTargetKeeps);
    if (std::exchange(d.sceneNotDrawn, false)) {
        d.dropTheLastScene();
        d.freedToGiveBack = true;
    } else if (d.freedToGiveBack && d.calls.patched()) {
        // On a light frame: handing the pages back takes a few milliseconds, and the scene's
        // first frame has drawn the whole screen.
        giveBackFreedMemory();
        d.freedToGiveBack = false;
    }
    d.dropUnused();
}

bool Renderer::waitingForPictures() const { return impl_->pending != nullptr || impl_->copiesLeft; }

std::size_t Renderer::picturesHeld() const {
    std::size_t held = 0;
    for (const auto& [_, entry] : impl_->fileTextures) held += entry.texture != nullptr;
    return held;
}

void Renderer::setDecodeAhead(bool on) {
    impl_->decodeAhead = on;
    impl_->calls.makeKeptPixelsAhead(on);
    if (!on) {
        impl_->ahead.reset();
        impl_->scenePictures.clear();
        impl_->aheadQueue.clear();
        impl_->comingBack.clear();
        impl_->aheadBytes = 0;
        for (auto& [_, entry] : impl_->fileTextures) entry.waiting = false;
    }
}

bool Renderer::saveScreenshot(SceneTree& world, const std::string& path) {
    Impl& d = *impl_;
    if (!d.renderer) {
        world.log().line("screenshot " + path + " not written: no renderer");
        return false;
    }
    draw(world);
    SDL_Surface* shot = d.surface;
    SDL_Surface* read = nullptr;
    if (!shot) {
        // A window: read back the letterboxed picture at the window's pixel size.
        SDL_Rect viewport;
        float sx = 1, sy = 1;
        SDL_RenderGetViewport(d.renderer, &viewport);
        SDL_RenderGetScale(d.renderer, &sx, &sy);
        int w = std::max(1, static_cast<int>(std::lround(viewport.w * sx)));
        int h = std::max(1, static_cast<int>(std::lround(viewport.h * sy)));
        read = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!read || SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) != 0) {
            world.log().line("screenshot " + path + " not written: " + SDL_GetError());
            if (read) SDL_FreeSurface(read);
            return false;
        }
        shot = read;
    }
    bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) world.log().line("screenshot " + path + " not written: " + IMG_GetError());
    if (read) SDL_FreeSurface(read);
    return ok;
}

bool Renderer::drawsOffscreen() const {
    return impl_->renderer && (impl_->surface || SDL_RenderTargetSupported(impl_->renderer));
}

bool Renderer::savePicture(SceneTree& world, const std::string& path) {
    Impl& d = *impl_;
    if (d.surface || !d.renderer) return saveScreenshot(world, path);  // already off the screen
    // The scene's last drawing: what it holds and does not show in it goes now, not with the
    // next scene's first frame, so that the picture costs little memory of its own.
    d.forgetTheSceneAhead();
    const int w = world.screen().width, h = world.screen().height;
    SDL_Texture* target = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Surface* shot = nullptr;
    bool ok = target && SDL_SetRenderTarget(d.renderer, target) == 0;
    if (ok) {
        d.offscreen = true;
        draw(world);
        d.offscreen = false;
        d.dropTheLastScene();
        // Read back as the PNG is written (RGBA bytes), so the writer needs no copy of its own.
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ok = shot && SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
        SDL_SetRenderTarget(d.renderer, nullptr);
    }
    if (target) SDL_DestroyTexture(target);
    if (!ok) world.log().line("picture " + path + " not written: " + SDL_GetError());
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        world.log().line("picture " + path + " not written: " + IMG_GetError());
        ok = false;
    }
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng
