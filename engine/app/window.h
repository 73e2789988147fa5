// The desktop (and later phone) window: SDL2 with a fixed logical resolution scaled and
// letterboxed to any window size, high-DPI aware, resizable, F11 for fullscreen. Mouse and
// touch reach Input as one finger (touch's synthetic mouse events are dropped). Game time
// pauses while the window is minimised or has lost focus.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class World;
class Renderer;

class Window {
public:
    Window();
    ~Window();
    // Opens the window at the world's logical screen size; false (and a message) on failure.
    bool open(World& world, const std::string& title);
    // Handles pending events, pushing pointer actions into the world's input. False once the
    // player closed the window.
    bool pump(World& world);
    // Minimised or unfocused: the game should not advance.
    bool paused() const { return paused_; }
    Renderer& renderer() { return *renderer_; }
    void present();

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool paused_ = false;
    bool fullscreen_ = false;
};

}  // namespace eng
