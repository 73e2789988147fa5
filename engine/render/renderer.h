// Draws a world: the main camera's view of the sprites and particles, then every canvas on
// top, into an SDL renderer at the world's logical screen size. The same code draws into a
// window and, headless, into SDL's software renderer for screenshots.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace eng {

class SceneTree;

class Renderer {
public:
    // Draws into a window's renderer (not owned).
    explicit Renderer(SDL_Renderer* target);
    // A software renderer on an offscreen surface of the world's screen size.
    static std::unique_ptr<Renderer> createSoftware(int width, int height);
    ~Renderer();

    void draw(SceneTree& world);
    // Decode the pictures the scene can still show ahead of need, off the frame, and make the
    // pixels the frame's calls keep on a thread too (on for a window, off for createSoftware).
    void setDecodeAhead(bool on);
    // Whether the last draw left the frame before it on screen, waiting for the pictures the
    // new one needs (decoding ahead in software; see decodeMissing).
    bool waitingForPictures() const;
    // How many pictures from files are held decoded (drawn, or decoded ahead of need).
    std::size_t picturesHeld() const;
    // Writes what was last drawn as a PNG; false (and a log line) on failure.
    bool saveScreenshot(SceneTree& world, const std::string& path);
    // The picture of a scene being left: the world drawn once more, off the screen at its
    // screen size, and written as a PNG, with the pictures this renderer already holds, so
    // nothing is decoded twice (a window's draws into a texture of its own, unseen). What the
    // scene holds and this drawing does not show is let go. False (and a log line) on failure.
    bool savePicture(SceneTree& world, const std::string& path);
    // Whether savePicture can draw off the screen (a window's renderer may have no targets).
    bool drawsOffscreen() const;
    SDL_Renderer* sdl() const { return target_; }

    struct Impl;

private:
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
