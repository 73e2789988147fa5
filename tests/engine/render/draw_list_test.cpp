#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/render/draw_list.h"

using namespace eng;

namespace {

// Software targets of 256 x 192 drawn from the same calls: through lists that draw only what
// changed (one over its own pixels, one over a copy, its target spoilt between frames by
// something else), and one drawn in full every frame, to compare pixel for pixel.
struct DrawListPlay : ::testing::Test {
    static constexpr int kW = 256, kH = 192;
    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* sdl = nullptr;
        std::vector<SDL_Texture*> textures;
        DrawList list;
    };
    Target own, window, full;

    // Half-transparent stripes, an opaque square and a soft dot, 16 x 16, as ARGB.
    static SDL_Texture* picture(SDL_Renderer* sdl, int kind) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                Uint32 argb = kind == 0 ? (y % 4 < 2 ? 0x80FF2040u : 0xC020FF40u)
                              : kind == 1 ? 0xFF3366AAu + static_cast<Uint32>(x * 5 + y)
                                          : (Uint32((x * y) % 256) << 24) | 0xFFEE00u;
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = argb;
            }
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, kind == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
    void SetUp() override {
        for (Target* t : targets()) {
            t->surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
            t->sdl = SDL_CreateSoftwareRenderer(t->surface);
            ASSERT_TRUE(t->sdl);
            SDL_SetRenderDrawBlendMode(t->sdl, SDL_BLENDMODE_BLEND);
            for (int kind = 0; kind < 3; ++kind) t->textures.push_back(picture(t->sdl, kind));
            SDL_Surface* dim = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(dim, nullptr, 0x80102030);  // a screen-sized half-transparent backdrop
            t->textures.push_back(SDL_CreateTextureFromSurface(t->sdl, dim));
            SDL_SetTextureBlendMode(t->textures.back(), SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(dim);
            for (int w : {16, 100}) {  // one colour all over: a shade's piece, and a copy of a shade's size
                SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, w, w == 16 ? 8 : 40, 32, SDL_PIXELFORMAT_ARGB8888);
                SDL_FillRect(plain, nullptr, 0x80C04020);
                t->textures.push_back(SDL_CreateTextureFromSurface(t->sdl, plain));
                SDL_SetTextureBlendMode(t->textures.back(), SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(plain);
            }
        }
    }
    void TearDown() override {
        for (Target* t : targets()) {
            for (SDL_Texture* texture : t->textures) SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(t->sdl);
            SDL_FreeSurface(t->surface);
        }
    }
    std::vector<Target*> targets() { return {&own, &window, &full}; }
    static std::vector<Uint32> pixels(SDL_Surface* s) {
        std::vector<Uint32> out;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) out.push_back(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
        return out;
    }

    struct Frame {
        SDL_Color background{20, 30, 40, 255};
        std::uint64_t floorContent = 2;    // new pixels in the stretched floor
        float moverX = 40;                 // a plain blit that moves
        Uint8 fade = 255;                  // and fades
        std::uint64_t stripesContent = 1;  // new pixels in the stripes
        bool extra = false;                // a picture added on top
        float turn = 0;                    // triangles that turn
        float shadeX = 8.5f;               // a shade (a piece repeated) that moves
    };
    void gather(Target& t, const Frame& f) {
        DrawList& l = t.list;
        l.clear(f.background);
        l.copy(t.textures[1], f.floorContent, {}, nullptr, {0, 128, 256, 64});  // stretched: drawn whole
        for (int i = 0; i < 6; ++i) l.copy(t.textures[0], f.stripesContent, {}, nullptr, {i * 40.f + 3, 20, 16, 16});
        l.copy(t.textures[2], 3, {}, nullptr, {f.moverX, 60.5f, 16, 16}, {255, 255, 255, f.fade});
        SDL_Vertex v[3] = {{{120 + f.turn, 120}, {255, 255, 255, 200}, {0, 0}},
                           {{160, 128 + f.turn}, {255, 200, 255, 200}, {1, 0}},
                           {{140, 170}, {255, 255, 255, 255}, {0, 1}}};
        const int idx[3] = {0, 1, 2};
        l.geometry(t.textures[0], 4, v, 3, idx, 3);
        l.fill(t.textures[4], 10, {}, {f.shadeX, 40, 70, 12});
        if (f.extra) l.copy(t.textures[2], 3, {}, nullptr, {200, 4, 16, 16});
    }
    void play(const Frame& f) {
        for (Target* t : targets()) gather(*t, f);
        playGathered();
    }
    // Plays what every target has gathered.
    void playGathered() {
        own.list.play(own.sdl, own.surface, true);
        window.list.play(window.sdl, window.surface, false);
        SDL_FillRect(window.surface, nullptr, 0xFFFF00FF);  // what a present may leave behind
        full.list.play(full.sdl, nullptr, true);
    }
    // The same, and the patched targets hold what drawing everything gives.
    void playGatheredAndCompare(const char* what, bool patched) {
        playGathered();
        EXPECT_EQ(pixels(own.surface), pixels(full.surface)) << what;
        EXPECT_EQ(own.list.patched(), patched) << what;
        EXPECT_EQ(window.list.patched(), patched) << what;
    }
    // A room to lay a backdrop over: a background and twelve pieces, the sixth moved by `shift`.
    static void gatherRoom(Target& t, float shift = 0) {
        t.list.clear({20, 30, 40, 255});
        for (int i = 0; i < 12; ++i)
            t.list.copy(t.textures[i % 2 ? 0 : 1], 2 + i % 2, {}, nullptr, {i * 20.f + (i == 5 ? shift : 0), 10.f + i * 14, 16, 16});
    }
    // The window's pixels as it would show them: put back by its next play.
    std::vector<Uint32> windowPixelsAfterNextPlay(const Frame& f) {
        gather(window, f);
        window.list.play(window.sdl, window.surface, false);
        return pixels(window.surface);
    }
};

}  // namespace

TEST_F(DrawListPlay, DrawsOnlyWhatChangedAndGetsWhatDrawingEverythingGives) {
    struct Step {
        const char* what;
        std::function<void(Frame&)> change;
        bool patched;  // whether only what changed is drawn
    };
    Frame f;
    const std::vector<Step> steps = {
        {"first frame", [](Frame&) {}, false},
        {"the same again", [](Frame&) {}, true},
        {"a picture moves", [](Frame& f) { f.moverX += 3.5f; }, true},
        {"it fades", [](Frame& f) { f.fade = 120; }, true},
        {"a picture is added on top", [](Frame& f) { f.extra = true; }, true},
        {"the triangles turn", [](Frame& f) { f.turn = 2; }, true},
        {"a shade moves", [](Frame& f) { f.shadeX = 41.25f; }, true},
        {"early pictures get new pixels", [](Frame& f) { f.stripesContent = 7; }, true},
        {"the stretched floor gets new pixels", [](Frame& f) { f.floorContent = 8; }, true},
        {"the picture on top goes", [](Frame& f) { f.extra = false; }, true},
        {"the background colour changes", [](Frame& f) { f.background = {90, 10, 10, 255}; }, false},
    };
    for (const Step& step : steps) {
        step.change(f);
        play(f);
        EXPECT_EQ(pixels(own.surface), pixels(full.surface)) << step.what;
        EXPECT_EQ(own.list.patched(), step.patched) << step.what;
        EXPECT_EQ(window.list.patched(), step.patched) << step.what;
    }
    EXPECT_EQ(windowPixelsAfterNextPlay(f), pixels(full.surface));
    EXPECT_EQ(own.list.keptBytes(), 0u) << "its own target holds the last frame";
    EXPECT_GT(window.list.keptBytes(), 0u);
}

// A call with content 0 (a texture nobody numbered) never counts as drawn before; a target
// that moves under the calls (a new viewport) is drawn in full.
TEST_F(DrawListPlay, DrawsInFullWhatItCannotVouchFor) {
    Frame f;
    for (int i = 0; i < 2; ++i) play(f);
    ASSERT_TRUE(own.list.patched());

    SDL_Rect part{0, 0, kW / 2, kH};
    for (Target* t : targets()) SDL_RenderSetViewport(t->sdl, &part);
    play(f);
    EXPECT_FALSE(own.list.patched()) << "a new viewport";
    EXPECT_EQ(pixels(own.surface), pixels(full.surface));
    for (Target* t : targets()) SDL_RenderSetViewport(t->sdl, nullptr);

    for (int i = 0; i < 3; ++i) {
        for (Target* t : targets()) {
            t->list.clear({1, 2, 3, 255});
            t->list.copy(t->textures[1], 0, {}, nullptr, {0, 0, 256, 192});
            t->list.copy(t->textures[0], 5, {}, nullptr, {3, 3, 16, 16});
        }
        own.list.play(own.sdl, own.surface, true);
        full.list.play(full.sdl, nullptr, true);
        EXPECT_FALSE(own.list.patched()) << "an unnumbered texture over the whole screen";
        EXPECT_EQ(pixels(own.surface), pixels(full.surface));
    }
}

// When most of the screen changes over a backdrop (confetti over a dimmed room), what is under
// the backdrop is put back from its own kept pixels, brought up to date where it changed, and
// what lies on it is drawn in full.
TEST_F(DrawListPlay, ChangesAllOverABackdropRedrawOnlyWhatIsOnIt) {
    auto gatherOver = [&](Target& t, int frame, float underX) {
        DrawList& l = t.list;
        l.clear({20, 30, 40, 255});
        for (int i = 0; i < 8; ++i) l.copy(t.textures[1], 2, {}, nullptr, {i * 32.f, 100, 16, 16});
        l.copy(t.textures[2], 3, {}, nullptr, {underX, 40, 16, 16});            // moves under the backdrop
        l.copy(t.textures[3], 9, {}, nullptr, {0, 0, 256, 192});                 // the backdrop
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)  // confetti everywhere, moving every frame
                l.copy(t.textures[2], 3, {}, nullptr, {x * 32.f + frame % 7, y * 32.f + frame % 5, 16, 16});
    };
    // Between frames where the confetti moves, some where it rests, patched as usual: the
    // backdrop kept before them still serves.
    const int phases[] = {0, 1, 2, 2, 3, 3, 3, 4, 5};
    for (int frame = 0; frame < 9; ++frame) {
        const float underX = frame < 3 ? 10.f : 10.f + frame * 4;
        for (Target* t : targets()) gatherOver(*t, phases[frame], underX);
        own.list.play(own.sdl, own.surface, true);
        window.list.play(window.sdl, window.surface, false);
        SDL_FillRect(window.surface, nullptr, 0xFFFF00FF);
        full.list.play(full.sdl, nullptr, true);
        EXPECT_EQ(pixels(own.surface), pixels(full.surface)) << frame;
        EXPECT_EQ(own.list.patched(), frame >= 1) << frame;  // the first keeps what is under the backdrop
        EXPECT_EQ(window.list.patched(), frame >= 1) << frame;
    }
}

// Made on a thread, the pixels kept under a backdrop are not there on the frame the backdrop
// first shows: those frames are drawn in full, and once they are in the backdrop is patched
// over as usual, every frame what drawing everything gives.
TEST_F(DrawListPlay, PixelsKeptMadeOnAThreadServeOnceTheyAreIn) {
    own.list.makeKeptPixelsAhead(true);
    window.list.makeKeptPixelsAhead(true);
    bool patchedOverTheBackdrop = false;
    for (int frame = 0; frame < 2000 && !patchedOverTheBackdrop; ++frame) {
        for (Target* t : targets()) {
            DrawList& l = t->list;
            l.clear({20, 30, 40, 255});
            for (int i = 0; i < 8; ++i) l.copy(t->textures[1], 2, {}, nullptr, {i * 32.f, 100, 16, 16});
            l.copy(t->textures[3], 9, {}, nullptr, {0, 0, 256, 192});  // the backdrop
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 8; ++x)  // confetti everywhere, moving every frame
                    l.copy(t->textures[2], 3, {}, nullptr, {x * 32.f + frame % 7, y * 32.f + frame % 5, 16, 16});
        }
        own.list.play(own.sdl, own.surface, true);
        window.list.play(window.sdl, window.surface, false);
        EXPECT_EQ(pixels(window.surface), pixels(own.surface)) << frame;
        SDL_FillRect(window.surface, nullptr, 0xFFFF00FF);
        full.list.play(full.sdl, nullptr, true);
        ASSERT_EQ(pixels(own.surface), pixels(full.surface)) << frame;
        if (frame == 0) {
            EXPECT_FALSE(own.list.patched()) << "nothing kept yet";
        }
        patchedOverTheBackdrop = own.list.patched() && window.list.patched();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the thread run
    }
    EXPECT_TRUE(patchedOverTheBackdrop);
}

// Under a backdrop, the calls that stay alike (a room) are kept apart from those that move on
// them (dust under the glow), so a changed part starts from the room's pixels, however the
// frame is patched; a room that changes is drawn again.
TEST_F(DrawListPlay, WhatStaysAlikeUnderABackdropIsKeptApartFromWhatMovesOnIt) {
    struct Step {
        const char* what;
        bool party;         // the backdrop, the dust under it, the confetti over it
        int dust, phase;    // how much dust, and where it is
        int confetti;       // where the confetti is
        float roomShift;    // moves a piece of the room
        bool patched;
    };
    const Step steps[] = {
        {"the room alone", false, 0, 0, 0, 0, false},
        {"the party starts", true, 3, 0, 0, 0, false},
        {"dust and confetti move", true, 3, 1, 1, 0, true},
        {"only the confetti moves", true, 3, 1, 2, 0, true},
        {"only the dust moves", true, 3, 2, 1, 0, true},
        {"the room changes", true, 3, 3, 2, 5, true},
        {"and stays", true, 3, 4, 3, 5, true},
        {"more dust, all over", true, 24, 5, 4, 5, false},
        {"it moves", true, 24, 6, 5, 5, true},
        {"it moves, confetti rests", true, 24, 7, 5, 5, true},
    };
    for (const Step& step : steps) {
        for (Target* t : targets()) {
            DrawList& l = t->list;
            gatherRoom(*t, step.roomShift);
            if (!step.party) continue;
            for (int k = 0; k < step.dust; ++k)
                l.copy(t->textures[2], 3, {}, nullptr, {(k * 37 + step.phase * 11) % 240 * 1.f, (k * 23 + step.phase * 7) % 176 * 1.f, 16, 16});
            l.copy(t->textures[3], 9, {}, nullptr, {0, 0, 256, 192});
            for (int y = 0; y < 6; ++y)  // confetti everywhere over it
                for (int x = 0; x < 8; ++x)
                    l.copy(t->textures[2], 3, {}, nullptr, {x * 32.f + step.confetti % 7, y * 32.f + step.confetti % 5, 16, 16});
        }
        playGatheredAndCompare(step.what, step.patched);
        if (step.party) {
            EXPECT_EQ(own.list.keptBytes(), std::size_t{2} * kW * kH * 4) << "the backdrop, and the room under it";
        }
    }
}

// A close-up opening over the room: its shade is the only call between the room and what lies
// on it, so the room's pixels are kept once and the shade is drawn again over them, however
// much of the close-up changes.
TEST_F(DrawListPlay, AShadeOverTheRoomIsNotKeptAsASecondScreen) {
    struct Step {
        const char* what;
        bool open;     // the shade and the close-up on it
        int phase;     // where the close-up's pieces are
        bool allOver;  // pieces all over the screen, not in one corner
        bool patched;
        bool newScene = false;  // what was kept goes first
    };
    const Step steps[] = {
        {"the room alone", false, 0, false, false},
        {"the close-up opens", true, 0, false, false},
        {"a piece of it moves", true, 1, false, true},
        {"it changes all over", true, 2, true, true},
        {"and again", true, 3, true, true},
        {"back to one corner", true, 4, false, true},
        {"a new scene", true, 5, true, false, true},
    };
    for (const Step& step : steps) {
        for (Target* t : targets()) {
            DrawList& l = t->list;
            if (step.newScene) {
                l.forgetBackdrop();
                if (t == &own) {
                    EXPECT_EQ(l.keptBytes(), 0u) << step.what;
                }
            }
            gatherRoom(*t);
            if (!step.open) continue;
            l.copy(t->textures[3], 9, {}, nullptr, {0, 0, 256, 192});
            const int across = step.allOver ? 8 : 2, down = step.allOver ? 6 : 2;
            for (int y = 0; y < down; ++y)
                for (int x = 0; x < across; ++x)
                    l.copy(t->textures[2], 3, {}, nullptr, {x * 32.f + step.phase % 7, y * 32.f + step.phase % 5, 16, 16});
        }
        playGatheredAndCompare(step.what, step.patched);
        if (step.open) {
            EXPECT_EQ(own.list.keptBytes(), std::size_t{kW} * kH * 4) << step.what << ": the room alone";
        }
    }
}

// A piece repeated over a rectangle draws what one copy of the rectangle's size draws, whole
// or clipped, wherever its corner falls.
TEST_F(DrawListPlay, AFillDrawsWhatOneCopyOfItsSizeDraws) {
    for (const SDL_FRect dst : {SDL_FRect{8, 70, 100, 40}, SDL_FRect{8.6f, 70.3f, 100, 40}, SDL_FRect{-5.5f, 170, 100, 40}}) {
        for (int frame = 0; frame < 2; ++frame) {
            for (Target* t : {&own, &full}) {
                t->list.clear({20, 30, 40, 255});
                t->list.copy(t->textures[1], 2, {}, nullptr, {0, 60, 256, 64});
                t->list.copy(t->textures[2], 3, {}, nullptr, {30.f + frame * 7, 80, 16, 16});  // moves: clips the shade
            }
            own.list.fill(own.textures[4], 10, {}, dst);
            full.list.copy(full.textures[5], 11, {}, nullptr, dst);
            own.list.play(own.sdl, own.surface, true);
            full.list.play(full.sdl, nullptr, true);
            EXPECT_EQ(pixels(own.surface), pixels(full.surface)) << dst.x << "," << dst.y << " frame " << frame;
            EXPECT_TRUE(frame == 0 || own.list.patched());
        }
    }
}
