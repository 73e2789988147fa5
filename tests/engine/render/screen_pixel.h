// Reading back what a renderer drew, for the pixel tests.
#pragma once
#include <SDL.h>

#include "engine/scene/world.h"
#include "engine/render/renderer.h"

namespace test {

// The colour the last frame left at a screen pixel (origin bottom-left), as 0xRRGGBB.
inline Uint32 shownPixel(eng::Renderer& renderer, eng::World& world, int x, int y) {
    Uint32 argb = 0;
    SDL_Rect r{x, world.screen().height - 1 - y, 1, 1};
    SDL_RenderReadPixels(renderer.sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
    return argb & 0xFFFFFF;
}

// Draws a frame of `world`, then the colour at a screen pixel.
inline Uint32 drawnPixel(eng::Renderer& renderer, eng::World& world, int x, int y) {
    renderer.draw(world);
    return shownPixel(renderer, world, x, y);
}

}  // namespace test
