// The SDL window. The renderer's logical size is the world's screen, so SDL scales and
// letterboxes the picture and reports mouse positions (and finger positions, normalised to
// the letterboxed area) in logical pixels; we only flip y to our bottom-left origin. The
// first finger down is the pointer until it lifts; other fingers are ignored, and the mouse
// events SDL makes up from touches are dropped so a tap is not seen twice.
#include "engine/app/window.h"

#include <SDL.h>

#include "engine/scene/world.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace eng {

Window::Window() = default;

// Teardown runs in the reverse order of open(). Each step tests its own handle or flag, because
// open() can fail halfway and leaves whatever it had already made to be released here.
Window::~Window() {
    renderer_.reset();  // its textures belong to the SDL renderer
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// renderer_ is made last, so renderer() may be dereferenced only after this has returned true.
bool Window::open(World& world, const std::string& title) {
    // Both hints go in before anything that reads them: SDL takes the DPI awareness when video
    // starts, and the scale quality when a texture is created.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        world.log().line(std::string("window: SDL video would not start: ") + SDL_GetError());
        return false;
    }
    // Set as soon as SDL has started, so the destructor still shuts the subsystems down if the
    // window or renderer fails below.
    videoStarted_ = true;
    const Screen& screen = world.screen();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width,
                               screen.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        world.log().line(std::string("window: would not open: ") + SDL_GetError());
        return false;
    }
    // With vsync SDL_RenderPresent normally waits for the display; the software fallback below
    // does not ask for that, so present() may return at once there.
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) {
        world.log().line(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
        world.log().line(std::string("window: no renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RenderSetLogicalSize(sdlRenderer_, screen.width, screen.height);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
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
    // On a screen 720 high, a mouse y of 700 becomes 20. A finger's y is a fraction of the height,
    // so 0.25 becomes 720 - 180 = 540.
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
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            // Key repeat is skipped, or holding F11 would keep flipping between fullscreen and
            // windowed.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                fullscreen_ = !fullscreen_;
                SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // mouseDown_ and fingerDown_ are never both true: each kind of press is refused while
            // the other is held, so Input sees a single pointer. A refused press leaves mouseDown_
            // false, which drops its motion and release as well.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            mouseDown_ = true;
            input.push({PointerAction::Kind::Down, mouseAt(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // Motion without an accepted press is not sent, so Input gets no hover moves from
            // here.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input.push({PointerAction::Kind::Move, mouseAt(event.motion.x, event.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            // An Up goes out only to match a Down that was pushed.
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
            // Another finger still resting on the screen does not take over after this; the next
            // pointer needs a fresh SDL_FINGERDOWN.
            if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            input.push({PointerAction::Kind::Up, fingerAt(event.tfinger.x, event.tfinger.y)});
            break;
        default: break;
    }
}

void Window::present() {
    // Does nothing until open() has made a renderer.
    if (sdlRenderer_) SDL_RenderPresent(sdlRenderer_);
}

}  // namespace eng
