// The SDL window. The renderer's logical size is the world's screen, so SDL scales and
// letterboxes the picture and reports mouse positions (and finger positions, normalised to
// the letterboxed area) in logical pixels; we only flip y to our bottom-left origin. The
// first finger down is the pointer until it lifts; other fingers are ignored, and the mouse
// events SDL makes up from touches are dropped so a tap is not seen twice.
#include "engine/app/window.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/scene/world.h"
#include "engine/input/input.h"
#include "engine/render/assets.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {
// Without a graphics device, OpenGL is Mesa's software rasteriser, which spreads each frame over
// every core: far dearer than SDL's own software renderer for our flat pictures. Linux shows its
// devices as files; elsewhere assume one.
bool hasGraphicsDevice() {
#ifdef __linux__
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("card", 0) == 0 ||
            entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return false;
#else
    return true;
#endif
}
}  // namespace

Window::Window() = default;

Window::~Window() {
    if (world_) world_->assets().setDrawnBy(nullptr);
    renderer_.reset();  // its textures belong to the SDL renderer
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::open(World& world, const std::string& title) {
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        world.log().line(std::string("window: SDL video would not start: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    const Screen& screen = world.screen();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width,
                               screen.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        world.log().line(std::string("window: would not open: ") + SDL_GetError());
        return false;
    }
    const bool chosenByUser = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (chosenByUser || hasGraphicsDevice()) {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer_)
            world.log().line(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    } else {
        world.log().line("window: no graphics device; drawing in software");
    }
    if (!sdlRenderer_) {
        // Straight to the window system: SDL would otherwise show the picture through OpenGL,
        // which without a device is one more software rasteriser.
        if (!chosenByUser) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
        world.log().line(std::string("window: no renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0)
        world.log().line(std::string("window: drawing with SDL's ") + info.name + " renderer");
    SDL_RenderSetLogicalSize(sdlRenderer_, screen.width, screen.height);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    world_ = &world;
    world.assets().setDrawnBy(renderer_.get());
    return true;
}

bool Window::pump(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(world, event);
    // Worked out after the queue is empty, so focus lost and regained within one pump does not
    // pause the game.
    paused_ = minimised_ || !focused_;
    return !closed_;
}

void Window::handle(World& world, const SDL_Event& event) {
    const float height = static_cast<float>(world.screen().height);
    const float width = static_cast<float>(world.screen().width);
    auto mouseAt = [&](int x, int y) { return Vec2{static_cast<float>(x), height - static_cast<float>(y)}; };
    auto fingerAt = [&](float x, float y) { return Vec2{x * width, height - y * height}; };
    Input& input = world.input();
    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; redrawRequested_ = true; break;
                case SDL_WINDOWEVENT_SHOWN: minimised_ = false; hidden_ = false; redrawRequested_ = true; break;
                case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: redrawRequested_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                fullscreen_ = !fullscreen_;
                SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            mouseDown_ = true;
            input.push({PointerAction::Kind::Down, mouseAt(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input.push({PointerAction::Kind::Move, mouseAt(event.motion.x, event.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            input.push({PointerAction::Kind::Up, mouseAt(event.button.x, event.button.y)});
            break;
        case SDL_FINGERDOWN:
            if (fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            input.push({PointerAction::Kind::Down, fingerAt(event.tfinger.x, event.tfinger.y)});
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
            input.push({PointerAction::Kind::Move, fingerAt(event.tfinger.x, event.tfinger.y)});
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            input.push({PointerAction::Kind::Up, fingerAt(event.tfinger.x, event.tfinger.y)});
            break;
        default: break;
    }
}

bool Window::takeRedrawRequest() {
    bool asked = redrawRequested_;
    redrawRequested_ = false;
    return asked;
}

double Window::refreshRate() const {
    SDL_DisplayMode mode;
    if (!window_) return 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::present() {
    // Does nothing until open() has made a renderer.
    if (sdlRenderer_) SDL_RenderPresent(sdlRenderer_);
}

}  // namespace eng
