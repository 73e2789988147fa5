// Frame cost of a busy room: 1,000 sprites (some turning), two looping particle effects and a
// small canvas with a filling bar and a label, drawn by the software renderer at 1280 x 720.
// Each iteration is one frame; the median and the 99th percentile of the frame times are
// printed as counters (ms), for the world update alone and for update + draw. Targets: update
// + draw at most 8 ms median, the update alone at most 0.5 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/world.h"
#include "engine/fx/particles.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/render/renderer.h"
#include "engine/render/software_copies.h"
#include "engine/ui/canvas.h"

using namespace eng;

namespace {

// A soft-edged disc of one colour, like most of our art: opaque middle, transparent corners.
Texture disc(int size, Color c) {
    Texture t;
    t.width = t.height = size;
    t.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
            float edge = std::clamp((0.5f - std::sqrt(dx * dx + dy * dy)) * size, 0.0f, 1.0f);
            std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(c.r * 255);
            p[1] = static_cast<std::uint8_t>(c.g * 255);
            p[2] = static_cast<std::uint8_t>(c.b * 255);
            p[3] = static_cast<std::uint8_t>(edge * 255);
        }
    return t;
}

struct Spinner : Component {
    float speed = 45;
    void update() override {
        gameObject().setLocalRotation(gameObject().localRotation() + speed * world().time().deltaTime);
    }
};

struct BusyRoom {
    World world;
    std::vector<Texture> textures;
    std::vector<Sprite> sprites;
    Image* bar = nullptr;

    BusyRoom() {
        const Color colours[] = {{1, 0.4f, 0.4f, 1}, {0.4f, 0.8f, 1, 1}, {1, 0.9f, 0.3f, 1}, {0.5f, 1, 0.5f, 1}};
        textures.reserve(4);
        sprites.reserve(4);
        for (int i = 0; i < 4; ++i) {
            textures.push_back(disc(64, colours[i]));
            sprites.push_back({"disc", &textures.back(), 64, 64, 100});
        }
        auto& cam = world.createObject("Main Camera");
        cam.setPosition({0, 0, -10});
        cam.addComponent<Camera>().orthographicSize = 5;
        Random& random = world.random();
        for (int i = 0; i < 1000; ++i) {
            auto& o = world.createObject("Dirt");
            o.setPosition({random.range(-8.5f, 8.5f), random.range(-4.8f, 4.8f), 0});
            auto& s = o.addComponent<SpriteRenderer>();
            s.sprite = &sprites[static_cast<std::size_t>(i) % sprites.size()];
            s.sortingOrder = i % 7;
            if (i % 10 == 5) s.setAlpha(0.6f);  // a few fading out
            if (i % 10 == 0) o.addComponent<Spinner>();
        }
        std::vector<ParticleSystem*> effects;
        for (float x : {-3.0f, 3.0f}) {
            auto& o = world.createObject("Sparkles");
            o.setPosition({x, 0, 0});
            auto& fx = o.addComponent<ParticleSystem>();
            fx.sprite = &sprites[2];
            fx.rate = 150;
            fx.loop = true;
            fx.gravity = 2;
            fx.startSize = 0.3f;
            effects.push_back(&fx);
        }
        auto& canvas = world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        auto& barObject = world.createObject("Bar", &canvas);
        barObject.setLocalPosition({640, 60, 0});
        bar = &barObject.addComponent<Image>();
        bar->size = {600, 40};
        bar->fillMethod = Image::FillMethod::Horizontal;
        auto& label = world.createObject("Label", &canvas);
        label.setLocalPosition({640, 660, 0});
        auto& text = label.addComponent<Text>();
        text.text = "Tidy House";
        text.fontSize = 48;
        text.size = {600, 80};
        world.step(1 / 60.f);
        for (auto* fx : effects) fx->play();
        for (int i = 0; i < 90; ++i) world.step(1 / 60.f);  // particles up to a steady count
    }
};

void report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

using Clock = std::chrono::steady_clock;
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_RenderUpdateOnly(benchmark::State& state) {
    BusyRoom room;
    std::vector<double> ms;
    ms.reserve(100000);
    int frame = 0;
    for (auto _ : state) {
        room.bar->setFillAmount(static_cast<float>(++frame % 100) / 100);
        auto start = Clock::now();
        room.world.step(1 / 60.f);
        ms.push_back(millisecondsSince(start));
    }
    report(state, ms);
}
BENCHMARK(BM_RenderUpdateOnly)->Unit(benchmark::kMillisecond);

void BM_RenderUpdateAndDraw(benchmark::State& state) {
    BusyRoom room;
    auto renderer = Renderer::createSoftware(1280, 720);
    renderer->draw(room.world);  // textures uploaded once, as in a real run
    std::vector<double> ms;
    ms.reserve(100000);
    int frame = 0;
    for (auto _ : state) {
        room.bar->setFillAmount(static_cast<float>(++frame % 100) / 100);
        auto start = Clock::now();
        room.world.step(1 / 60.f);
        renderer->draw(room.world);
        ms.push_back(millisecondsSince(start));
    }
    report(state, ms);
}
BENCHMARK(BM_RenderUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// A software renderer and one picture of `pixels` (taken over) that copies are made from.
struct CopySource {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = nullptr;
    std::unique_ptr<eng::SoftwareCopies> copies = std::make_unique<eng::SoftwareCopies>(sdl);

    explicit CopySource(SDL_Surface* pixels) : texture(eng::SoftwareCopies::readableTexture(sdl, pixels)) {
        SDL_FreeSurface(pixels);
        copies->addSource(texture);
    }
    ~CopySource() {
        copies.reset();
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
};
}  // namespace

// One prepared copy of a picture turned a little further each time, as a spinning sunburst
// needs one a frame: a 600 x 600 picture at its own size, so the figure is the turning (and
// its upload) alone.
void BM_TurnedCopy(benchmark::State& state) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 600, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, 0xC0FFD040);
    CopySource picture(pixels);
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        const eng::CopyLook look{600, 600, static_cast<int>(frame * 7 % (eng::CopyLook::kTurnSteps - 1)) + 1};
        benchmark::DoNotOptimize(picture.copies->copyOf(picture.texture, look, frame).texture);
        picture.copies->trim(frame);
    }
}
BENCHMARK(BM_TurnedCopy)->Unit(benchmark::kMicrosecond);

// A full-screen picture drawn a little larger than its pixels (a room's background) and, in the
// same frames, tinted a new colour each time, as a close-up dims the room behind it or a
// picture fades: the figure is one tinted copy a frame, made beside the untinted one.
void BM_TintedScreenCopy(benchmark::State& state) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            static_cast<Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x] = 0xFF000000u | Uint32(x * 7 + y * 3);
    CopySource picture(pixels);
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        benchmark::DoNotOptimize(picture.copies->copyOf(picture.texture, {1282, 720}, frame).texture);
        const std::uint32_t colour = 0x404D7300u | static_cast<std::uint32_t>(frame % 200 + 40);
        benchmark::DoNotOptimize(
            picture.copies->copyOf(picture.texture, {1282, 720, 0, false, false, colour}, frame).texture);
        picture.copies->trim(frame);
    }
}
BENCHMARK(BM_TintedScreenCopy)->Unit(benchmark::kMicrosecond);
