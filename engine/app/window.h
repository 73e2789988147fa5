// The desktop (and later phone) window: SDL2 with a fixed logical resolution scaled and
// letterboxed to any window size, high-DPI aware, resizable, F11 for fullscreen. Mouse and
// touch reach Input as one finger (touch's synthetic mouse events are dropped). Game time
// pauses while the window is minimised or has lost focus; nothing is drawn while it cannot be
// seen, and a paused window that can be seen is drawn again only when the system asks.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class World;
class Renderer;
struct Vec2;

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Opens the window at the world's logical screen size; false (and a message) on failure.
    bool open(World& world, const std::string& title);
    // Handles pending events, pushing pointer actions into the world's input. False once the
    // player closed the window.
    bool pump(World& world);
    // Minimised or unfocused: the game should not advance.
    bool paused() const { return paused_; }
    // Minimised or hidden: nothing on screen to draw.
    bool visible() const { return !minimised_ && !hidden_; }
    // The system asked for the picture again (uncovered, resized); true once per asking.
    bool takeRedrawRequest();
    // The display's refresh rate in Hz, 0 when it does not say.
    double refreshRate() const;
    Renderer& renderer() { return *renderer_; }
    void present();

private:
    void handle(World& world, const SDL_Event& event);

    World* world_ = nullptr;  // whose pictures renderer_ draws, told when it goes
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool paused_ = false;
    bool fullscreen_ = false;
    bool minimised_ = false;
    bool hidden_ = false;
    bool redrawRequested_ = false;
    bool focused_ = true;
    bool closed_ = false;
    bool videoStarted_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;  // while fingerDown_, the touch that is the pointer
};

}  // namespace eng
