#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/render/draw_list.h"

using namespace eng;

namespace {

// Two 64 x 48 software targets: one drawn through a list that puts back what it can, one
// drawn in full every frame, to compare pixel for pixel.
struct DrawListPlay : ::testing::Test {
    static constexpr int kW = 64, kH = 48;
    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* sdl = nullptr;
        std::vector<SDL_Texture*> textures;
        DrawList list;
    };
    Target reusing, full;

    // Half-transparent stripes, an opaque square and a soft dot, as ARGB.
    static SDL_Texture* picture(SDL_Renderer* sdl, int kind) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                Uint32 argb = kind == 0 ? (y % 4 < 2 ? 0x80FF2040u : 0xC020FF40u)
                              : kind == 1 ? 0xFF3366AAu
                                          : (Uint32((x * y) % 256) << 24) | 0xFFEE00u;
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = argb;
            }
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, kind == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return t;
    }
    void SetUp() override {
        for (Target* t : {&reusing, &full}) {
            t->surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
            t->sdl = SDL_CreateSoftwareRenderer(t->surface);
            ASSERT_TRUE(t->sdl);
            for (int kind = 0; kind < 3; ++kind) t->textures.push_back(picture(t->sdl, kind));
        }
    }
    void TearDown() override {
        for (Target* t : {&reusing, &full}) {
            for (SDL_Texture* texture : t->textures) SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(t->sdl);
            SDL_FreeSurface(t->surface);
        }
    }
    static std::vector<Uint32> pixels(SDL_Surface* s) {
        std::vector<Uint32> out;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) out.push_back(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
        return out;
    }

    // A frame: a background, then calls that `scene` describes with texture k's content `content[k]`.
    struct Frame {
        SDL_Color background{20, 30, 40, 255};
        float moverX = 10;               // a picture that moves
        Uint8 fade = 255;                // a picture that fades (modulated copy)
        std::uint64_t stripesContent = 1;  // new pixels in the stripes' texture
        bool extra = false;              // a picture added on top
        float turn = 0;                  // triangles that turn
    };
    void gather(Target& t, const Frame& f) {
        DrawList& l = t.list;
        l.clear(f.background);
        l.copy(t.textures[1], 2, {}, nullptr, {0, 0, 64, 48});  // opaque, stretched over the screen
        for (int i = 0; i < 6; ++i) l.copy(t.textures[0], f.stripesContent, {}, nullptr, {i * 10.f, 8, 16, 16});
        l.copy(t.textures[2], 3, {}, nullptr, {f.moverX, 20, 16, 16}, {255, 255, 255, f.fade});
        SDL_Vertex v[3] = {{{30 + f.turn, 30}, {255, 255, 255, 200}, {0, 0}},
                           {{50, 32 + f.turn}, {255, 200, 255, 200}, {1, 0}},
                           {{40, 46}, {255, 255, 255, 255}, {0, 1}}};
        const int idx[3] = {0, 1, 2};
        l.geometry(t.textures[0], f.stripesContent, v, 3, idx, 3);
        if (f.extra) l.copy(t.textures[2], 3, {}, nullptr, {40, 4, 16, 16});
    }
    void play(const Frame& f) {
        gather(reusing, f);
        gather(full, f);
        reusing.list.play(reusing.sdl, reusing.surface);
        full.list.play(full.sdl, nullptr);
    }
};

}  // namespace

TEST_F(DrawListPlay, PutsBackOnlyWhatDrawingEverythingWouldGive) {
    struct Step {
        const char* what;
        std::function<void(Frame&)> change;
        bool reuses;  // whether this frame is expected to put back earlier pixels
    };
    Frame f;
    const std::vector<Step> steps = {
        {"first frame", [](Frame&) {}, false},
        {"the same again", [](Frame&) {}, false},  // kept now, put back from the next
        {"still the same", [](Frame&) {}, true},
        {"the last picture moves", [](Frame& f) { f.moverX += 3; }, false},  // kept again before it
        {"it moves on", [](Frame& f) { f.moverX += 3; }, true},
        {"it fades", [](Frame& f) { f.fade = 120; }, true},
        {"a picture is added on top", [](Frame& f) { f.extra = true; }, true},
        {"the triangles turn", [](Frame& f) { f.turn = 2; }, true},
        {"an early picture gets new pixels", [](Frame& f) { f.stripesContent = 7; }, false},
        {"the background colour changes", [](Frame& f) { f.background = {90, 10, 10, 255}; }, false},
        {"settled", [](Frame&) {}, false},
        {"settled again", [](Frame&) {}, true},
        {"the picture on top goes", [](Frame& f) { f.extra = false; }, false},
    };
    for (const Step& step : steps) {
        step.change(f);
        play(f);
        EXPECT_EQ(pixels(reusing.surface), pixels(full.surface)) << step.what;
        EXPECT_EQ(reusing.list.reused() > 0, step.reuses) << step.what;
    }
    EXPECT_GT(reusing.list.keptBytes(), 0u);
}

// Calls made with content 0 (a texture nobody numbered) never count as drawn before, and a
// target that moves under the calls (a new viewport) is drawn in full.
TEST_F(DrawListPlay, DrawsInFullWhatItCannotVouchFor) {
    Frame f;
    for (int i = 0; i < 3; ++i) play(f);
    ASSERT_GT(reusing.list.reused(), 0u);

    SDL_Rect half{0, 0, kW / 2, kH};
    for (Target* t : {&reusing, &full}) SDL_RenderSetViewport(t->sdl, &half);
    play(f);
    EXPECT_EQ(reusing.list.reused(), 0u) << "a new viewport";
    EXPECT_EQ(pixels(reusing.surface), pixels(full.surface));

    for (int i = 0; i < 3; ++i) {
        for (Target* t : {&reusing, &full}) {
            t->list.clear({1, 2, 3, 255});
            t->list.copy(t->textures[1], 0, {}, nullptr, {0, 0, 64, 48});
            t->list.copy(t->textures[0], 5, {}, nullptr, {3, 3, 16, 16});
        }
        reusing.list.play(reusing.sdl, reusing.surface);
        full.list.play(full.sdl, nullptr);
        EXPECT_EQ(reusing.list.reused(), 0u) << "nothing after an unnumbered texture is vouched for";
        EXPECT_EQ(pixels(reusing.surface), pixels(full.surface));
    }
}
