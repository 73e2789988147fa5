#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/scene/world.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/screen_pixel.h"
#include "engine/render/software_copies.h"
#include "engine/ui/canvas.h"

using namespace eng;

namespace {

constexpr Uint32 kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00, kWhite = 0xFFFFFF;

// 4 x 4 pixels: red top-left, green top-right, yellow bottom-left, white bottom-right.
Texture quadrants() {
    Texture t;
    t.width = t.height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Rows run from the top down, so y < 2 is the upper half; the colour is then split
            // into bytes, red 0xFF0000 becoming 255, 0, 0, 255.
            Uint32 c = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kYellow : kWhite);
            t.rgba.insert(t.rgba.end(), {Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255});
        }
    return t;
}

// The software renderer on a 160 x 90 screen, 10 pixels a world unit, blue background, and a
// canvas of the same size.
struct SoftwareDrawing : ::testing::Test {
    World world;
    std::unique_ptr<Renderer> renderer;
    Texture solid, fourColours = quadrants();
    Sprite white, quarters;
    GameObject* canvas = nullptr;

    void SetUp() override {
        world.screen() = {160, 90};
        renderer = Renderer::createSoftware(160, 90);
        ASSERT_TRUE(renderer);
        solid.width = solid.height = 4;
        solid.rgba.assign(4 * 4 * 4, 255);
        white = {"white", &solid, 4, 4, 4};  // one unit square
        quarters = {"quarters", &fourColours, 4, 4, 4};
        auto& cam = world.createObject("Main Camera");
        cam.setPosition({0, 0, -10});
        auto& camera = cam.addComponent<Camera>();
        camera.orthographicSize = 4.5f;
        camera.backgroundColor = {0, 0, 1, 1};
        canvas = &world.createObject("Canvas");
        canvas->addComponent<Canvas>().referenceResolution = {160, 90};
    }

    // A 20-pixel square in the middle of the screen.
    SpriteRenderer& sprite(const Sprite& picture, Color colour = {1, 1, 1, 1}) {
        // The object stays at the world origin and covers x 70 to 90 and y 35 to 55. The component
        // keeps the address of `picture`, which therefore has to outlive the drawing.
        auto& o = world.createObject("Sprite");
        auto& s = o.addComponent<SpriteRenderer>();
        s.sprite = &picture;
        s.size = {2, 2};
        s.setColor(colour);
        return s;
    }
    // The colour at a screen pixel (origin bottom-left), as 0xRRGGBB, after drawing a frame.
    Uint32 pixel(int x, int y) { return test::drawnPixel(*renderer, world, x, y); }
};

}  // namespace

TEST_F(SoftwareDrawing, TurnsAndFlipsPlaceEachQuarterOfThePicture) {
    struct Case {
        float rotation;
        Vec3 scale;
        bool flipX, flipY;
        Uint32 topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {0, {1, 1, 1}, false, false, kRed, kGreen, kYellow, kWhite},
        {90, {1, 1, 1}, false, false, kGreen, kWhite, kRed, kYellow},  // counter-clockwise
        {180, {1, 1, 1}, false, false, kWhite, kYellow, kGreen, kRed},
        {-90, {1, 1, 1}, false, false, kYellow, kRed, kWhite, kGreen},
        {630, {1, 1, 1}, false, false, kYellow, kRed, kWhite, kGreen},  // 630 = 270
        {0, {1, 1, 1}, true, false, kGreen, kRed, kWhite, kYellow},
        {0, {1, 1, 1}, false, true, kYellow, kWhite, kRed, kGreen},
        {0, {-1, 1, 1}, false, false, kGreen, kRed, kWhite, kYellow},  // a negative scale flips
        {90, {1, 1, 1}, true, false, kRed, kYellow, kGreen, kWhite},   // flipped, then turned
    };
    auto& s = sprite(quarters);
    for (const Case& c : cases) {
        // One sprite serves the whole table, so rotation, scale and both flips are set each round;
        // a value left out would carry over from the case before.
        s.gameObject().setLocalRotation(c.rotation);
        s.gameObject().setLocalScale(c.scale);
        s.flipX = c.flipX;
        s.flipY = c.flipY;
        std::string label = std::to_string(c.rotation) + (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : "") +
                            (c.scale.x < 0 ? " mirrored" : "");
        // The points lie 5 pixels from the centre, one in each quarter. In the last case the flip
        // puts red at the top right, and the quarter turn counter-clockwise carries it to the top
        // left.
        EXPECT_EQ(pixel(75, 50), c.topLeft) << label;
        EXPECT_EQ(pixel(85, 50), c.topRight) << label;
        EXPECT_EQ(pixel(75, 40), c.bottomLeft) << label;
        EXPECT_EQ(pixel(85, 40), c.bottomRight) << label;
    }
}

TEST_F(SoftwareDrawing, ATurnedSquareCoversItsDiamond) {
    auto& s = sprite(white, {1, 0, 0, 1});
    EXPECT_EQ(pixel(88, 53), kRed);  // near the upright corner
    // The corners now reach 14.1 pixels from the centre (10 x 1.414). (88, 53) is 8 + 8 = 16 away
    // along the axes, so outside, while 13 straight across is inside.
    s.gameObject().setLocalRotation(45);
    EXPECT_EQ(pixel(88, 53), kBlue);      // outside the diamond
    EXPECT_EQ(pixel(80 + 13, 45), kRed);  // beyond the upright edge, inside the diamond
    EXPECT_EQ(pixel(80, 45 - 13), kRed);
}

TEST_F(SoftwareDrawing, ColourAlphaAndNewPixelsShowOnTheNextFrame) {
    auto& s = sprite(white, {1, 0, 0, 1});
    EXPECT_EQ(pixel(80, 45), kRed);
    s.setColor({0, 1, 0, 1});
    EXPECT_EQ(pixel(80, 45), kGreen);
    s.setAlpha(0.5f);
    // Half green over blue gives about 128 green and 127 blue; the margin of 3 allows for
    // rounding.
    Uint32 half = pixel(80, 45);
    EXPECT_EQ(half >> 16, 0u);
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 128, 3);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 3);
    s.setAlpha(1);
    EXPECT_EQ(pixel(80, 45), kGreen);

    // New pixels in the texture: the left half clear, the right half white.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) solid.rgba[(y * 4 + x) * 4 + 3] = 0;
    // The bytes changed in place, at the same address and size, so this counter is what marks the
    // pixels as new.
    ++solid.version;
    EXPECT_EQ(pixel(75, 45), kBlue);
    EXPECT_EQ(pixel(85, 45), kGreen);
}

TEST_F(SoftwareDrawing, FilledImagesShowTheirPartOfThePicture) {
    struct Case {
        Image::FillMethod method;
        Uint32 topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {Image::FillMethod::Horizontal, kRed, kBlue, kYellow, kBlue},
        {Image::FillMethod::Vertical, kBlue, kBlue, kYellow, kWhite},
    };
    auto& o = world.createObject("Bar", canvas);
    o.setLocalPosition({80, 45, 0});
    auto& bar = o.addComponent<Image>();
    bar.sprite = &quarters;
    bar.size = {40, 40};
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.setFillAmount(0.5f);
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        EXPECT_EQ(pixel(65, 60), c.topLeft) << int(c.method);
        EXPECT_EQ(pixel(95, 60), c.topRight) << int(c.method);
        EXPECT_EQ(pixel(65, 30), c.bottomLeft) << int(c.method);
        EXPECT_EQ(pixel(95, 30), c.bottomRight) << int(c.method);
    }
}

// A plain rectangle (a dimmed screen) draws every pixel one whole copy of it gives (a
// one-colour picture stretched and tinted), at a place and size off the pixel grid and in part.
TEST_F(SoftwareDrawing, APlainRectangleIsWhatOneWholeCopyOfItDraws) {
    Texture uniform;
    uniform.width = uniform.height = 2;
    uniform.rgba.assign(2 * 2 * 4, 255);
    const Sprite oneColour{"one colour", &uniform, 2, 2, 100};
    sprite(quarters).gameObject().setLocalScale({7, 4, 1});  // something under it
    auto& o = world.createObject("Shade", canvas);
    auto& shade = o.addComponent<Image>();
    auto screen = [&] {
        renderer->draw(world);
        std::vector<Uint32> out(160 * 90);
        SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 160 * 4);
        return out;
    };
    struct Case {
        Vec3 at;
        Vec2 size;
        Color colour;
        float fill;
    } cases[] = {
        {{80, 45, 0}, {160, 90}, {0.1f, 0.2f, 0.3f, 0.7f}, 1},
        {{80.3f, 44.6f, 0}, {151, 75}, {1, 0.5f, 0, 0.35f}, 1},
        {{70.5f, 40.25f, 0}, {120, 81}, {0.2f, 0.9f, 0.4f, 1}, 0.6f},
    };
    for (const Case& c : cases) {
        o.setLocalPosition(c.at);
        shade.size = c.size;
        shade.setColor(c.colour);
        shade.fillMethod = c.fill < 1 ? Image::FillMethod::Vertical : Image::FillMethod::None;
        shade.setFillAmount(c.fill);
        shade.sprite = &oneColour;
        const std::vector<Uint32> whole = screen();
        shade.sprite = nullptr;
        EXPECT_EQ(screen(), whole) << c.size.x << "x" << c.size.y;
    }
}

// The cache on its own: a 16 x 16 software target and one 8 x 8 source.
struct CopyCache : ::testing::Test {
    static constexpr std::size_t kBudget = 64 * 1024;  // sixteen 32 x 32 copies
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Surface* pixels = nullptr;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<SoftwareCopies> copies;

    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(target);
        sdl = SDL_CreateSoftwareRenderer(target);
        ASSERT_TRUE(sdl);
        pixels = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(pixels, nullptr, 0x80FFFFFF);
        texture = SoftwareCopies::readableTexture(sdl, pixels);
        copies = std::make_unique<SoftwareCopies>(sdl, kBudget);
        copies->addSource(texture);
    }
    void TearDown() override {
        copies.reset();
        if (texture) SDL_DestroyTexture(texture);
        if (pixels) SDL_FreeSurface(pixels);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (target) SDL_FreeSurface(target);
    }
    static CopyLook tinted(int shade) { return {32, 32, 0, false, false, 0xFFFF00FFu | (Uint32(shade & 0xFF) << 8)}; }
};

TEST_F(CopyCache, StaysWithinItsBudgetButKeepsWhatTheFrameDraws) {
    for (long frame = 1; frame <= 100; ++frame) {  // a sprite fading: a new colour every frame
        ASSERT_TRUE(copies->copyOf(texture, tinted(static_cast<int>(frame)), frame).texture) << frame;
        EXPECT_LE(copies->bytes(), kBudget) << "room made before the copy, frame " << frame;
        copies->trim(frame);
        EXPECT_LE(copies->bytes(), kBudget) << frame;
    }
    const long busy = 101;  // one frame drawing more than the budget holds
    for (int shade = 0; shade < 20; ++shade) copies->copyOf(texture, tinted(shade), busy);
    copies->trim(busy);
    EXPECT_EQ(copies->copies(), 20u);
    const std::size_t before = copies->copies();
    copies->copyOf(texture, tinted(3), busy);  // asked again: the kept copy
    EXPECT_EQ(copies->copies(), before);
}

// A frame that draws most of the budget and a fading picture: room for the fading picture's
// new colour is made from its own old ones, and what else the last frame drew is kept, not
// dropped and made again.
TEST_F(CopyCache, RoomForAFadingPictureComesFromItsOwnOldColours) {
    SDL_Texture* other = SoftwareCopies::readableTexture(sdl, pixels);
    copies->addSource(other);
    std::vector<SDL_Texture*> firstMade;
    for (long frame = 1; frame <= 40; ++frame) {
        ASSERT_TRUE(copies->copyOf(texture, tinted(static_cast<int>(frame)), frame).texture) << frame;
        for (int shade = 0; shade < 12; ++shade) {  // twelve of the sixteen the budget holds, every frame
            SDL_Texture* made = copies->copyOf(other, tinted(shade), frame).texture;
            if (frame == 1) firstMade.push_back(made);
            else EXPECT_EQ(made, firstMade[static_cast<std::size_t>(shade)]) << "made again in frame " << frame;
        }
        EXPECT_LE(copies->bytes(), kBudget) << frame;
        copies->trim(frame);
    }
    copies->removeSource(other);
    SDL_DestroyTexture(other);
}

// Making room, a copy drawn frame after frame (a shade) outlives those drawn in one frame only
// (a growing picture's), even when the new ones are made before it is drawn again, whichever
// picture is looked at first.
TEST_F(CopyCache, MakingRoomDropsOneFramesCopiesBeforeOneDrawnEveryFrame) {
    SDL_Texture* other = SoftwareCopies::readableTexture(sdl, pixels);
    copies->addSource(other);
    for (SDL_Texture* shaded : {texture, other}) {
        SDL_Texture* growing = shaded == texture ? other : texture;
        const CopyLook shade = tinted(255);
        copies->copyOf(shaded, shade, 1);
        for (long frame = 2; frame <= 40; ++frame) {
            for (int k = 0; k < 10; ++k)  // with the shade, what the frame draws fills most of the budget
                ASSERT_TRUE(copies->copyOf(growing, tinted(static_cast<int>(frame * 10 + k) % 250), frame).texture);
            EXPECT_TRUE(copies->ready(shaded, shade)) << frame;
            copies->copyOf(shaded, shade, frame);
            copies->trim(frame);
            EXPECT_LE(copies->bytes(), kBudget) << frame;
        }
        copies->dropUndrawn(100);
    }
    copies->removeSource(other);
    SDL_DestroyTexture(other);
}

TEST_F(CopyCache, DropsCopiesLeftUndrawnAndEverythingOfARemovedSource) {
    copies->copyOf(texture, tinted(1), 1);
    copies->copyOf(texture, {12, 12, 360, true, false, 0xFFFFFFFF}, 1);  // turned: its stretched pixels are kept too
    EXPECT_EQ(copies->copies(), 2u);
    // The division rounds down to a multiple of 60 and the added 60 lifts the result past 1 +
    // kKeepFrames: a sum of 601 would give 660.
    const long later = (1 + SoftwareCopies::kKeepFrames) / 60 * 60 + 60;
    // Drawing this look again just before the trim renews it, so the turned copy is the one that
    // has gone undrawn too long.
    copies->copyOf(texture, tinted(1), later - 1);
    copies->trim(later);
    EXPECT_EQ(copies->copies(), 1u);
    copies->removeSource(texture);
    EXPECT_EQ(copies->copies(), 0u);
    EXPECT_EQ(copies->bytes(), 0u);
    EXPECT_FALSE(copies->copyOf(texture, tinted(1), later).texture);  // no longer a source
}

TEST_F(CopyCache, RefusesSizesItCannotMake) {
    // Zero, negative and too large sizes are refused, and so is a turn equal to kTurnSteps, so
    // valid turns stay below it.
    for (CopyLook look : {CopyLook{0, 8}, CopyLook{8, -1}, CopyLook{5000, 8}, CopyLook{8, 8, CopyLook::kTurnSteps}})
        EXPECT_FALSE(copies->copyOf(texture, look, 1).texture) << look.width << "x" << look.height << " turn " << look.turn;
    EXPECT_EQ(copies->copies(), 0u);
}

// A picture drawn at its own size, upright and white needs no copy: it is drawn as it is, with
// blending off only when every pixel is opaque.
TEST_F(CopyCache, APictureDrawnAsItIsIsItsOwnCopy) {
    SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(solid, nullptr, 0xFF336699);
    SDL_Texture* opaque = SoftwareCopies::readableTexture(sdl, solid);
    SDL_FreeSurface(solid);
    copies->addSource(opaque);
    struct Case {
        SDL_Texture* texture;
        SDL_BlendMode blend;
    };
    for (const Case& c : {Case{texture, SDL_BLENDMODE_BLEND}, Case{opaque, SDL_BLENDMODE_NONE}}) {
        for (long frame : {1L, 2L}) {  // the second time from what the first found out
            SoftwareCopies::Copy copy = copies->copyOf(c.texture, {8, 8}, frame);
            EXPECT_EQ(copy.texture, c.texture);
            EXPECT_EQ(copy.width, 8);
            SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
            SDL_GetTextureBlendMode(c.texture, &blend);
            EXPECT_EQ(blend, c.blend);
        }
    }
    EXPECT_EQ(copies->copies(), 0u);
    EXPECT_EQ(copies->bytes(), 0u);
    EXPECT_NE(copies->copyOf(opaque, tinted(9), 3).texture, opaque) << "a tinted look is a copy";
    copies->removeSource(opaque);
    SDL_DestroyTexture(opaque);
}

// Whatever a decoded file's format, its texture holds the same pixels as ARGB: bytes in any
// order, no alpha (opaque), and a colour key or palette (the keyed colour transparent).
TEST_F(CopyCache, ReadableTexturesHoldEveryFormatAsArgb) {
    struct Case {
        const char* what;
        Uint32 format;
        bool keyed;
        Uint32 expected;  // the first pixel, ARGB
    };
    const Case cases[] = {
        {"RGBA bytes", SDL_PIXELFORMAT_RGBA32, false, 0x80336699},
        {"RGB bytes", SDL_PIXELFORMAT_RGB24, false, 0xFF336699},
        {"RGB with a colour key", SDL_PIXELFORMAT_RGB24, true, 0x00336699},
        {"a palette with a colour key", SDL_PIXELFORMAT_INDEX8, true, 0x00336699},
    };
    for (const Case& c : cases) {
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, SDL_BITSPERPIXEL(c.format), c.format);
        ASSERT_TRUE(source) << c.what;
        if (source->format->palette) {
            SDL_Color colours[2] = {{0x33, 0x66, 0x99, 0xFF}, {0x10, 0x20, 0x30, 0xFF}};
            SDL_SetPaletteColors(source->format->palette, colours, 0, 2);
        }
        SDL_FillRect(source, nullptr, SDL_MapRGBA(source->format, 0x33, 0x66, 0x99, 0x80));
        SDL_Rect second{1, 0, 1, 1};
        SDL_FillRect(source, &second, SDL_MapRGBA(source->format, 0x10, 0x20, 0x30, 0xFF));
        if (c.keyed) SDL_SetColorKey(source, SDL_TRUE, SDL_MapRGB(source->format, 0x33, 0x66, 0x99));
        SDL_Texture* made = SoftwareCopies::readableTexture(sdl, source);
        SDL_FreeSurface(source);
        ASSERT_TRUE(made) << c.what;
        void* data = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(made, nullptr, &data, &pitch), 0);
        const Uint32* row = static_cast<const Uint32*>(data);
        EXPECT_EQ(row[0], c.expected) << c.what;
        EXPECT_EQ(row[1], 0xFF102030u) << c.what;
        SDL_UnlockTexture(made);
        SDL_DestroyTexture(made);
    }
}

// A palette picture taller than the rows turned at a time holds, row for row, what turning all
// of it at once gives: the palette's alphas, the keyed colour transparent.
TEST_F(CopyCache, ATallPalettePictureIsTurnedToArgbAsAWhole) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 5, 150, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(source);
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {Uint8(i), Uint8(255 - i), Uint8(i * 7), Uint8(i % 3 ? 255 : i)};
    SDL_SetPaletteColors(source->format->palette, colours, 0, 256);
    for (int y = 0; y < source->h; ++y)
        for (int x = 0; x < source->w; ++x) static_cast<Uint8*>(source->pixels)[y * source->pitch + x] = Uint8(y + x * 40);
    SDL_SetColorKey(source, SDL_TRUE, 77);
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* made = SoftwareCopies::readableTexture(sdl, source);
    ASSERT_TRUE(whole && made);
    void* data = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(made, nullptr, &data, &pitch), 0);
    for (int y = 0; y < source->h; ++y)
        EXPECT_EQ(std::memcmp(static_cast<const Uint8*>(data) + y * pitch, static_cast<const Uint8*>(whole->pixels) + y * whole->pitch,
                              static_cast<std::size_t>(source->w) * 4),
                  0)
            << "row " << y;
    SDL_UnlockTexture(made);
    SDL_DestroyTexture(made);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(source);
}

// A plain rectangle (a one-pixel picture) is filled with its tinted pixel rather than stretched:
// the same pixels as a picture of that one colour stretched and tinted, and nothing else kept.
TEST_F(CopyCache, APlainRectangleIsFilledAsAStretchedOneWouldBe) {
    auto uniform = [&](int side, Uint32 argb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        SDL_Texture* t = SoftwareCopies::readableTexture(sdl, s);
        SDL_FreeSurface(s);
        copies->addSource(t);
        return t;
    };
    auto pixelsOf = [](SDL_Texture* t, int w, int h) {
        void* data = nullptr;
        int pitch = 0;
        std::vector<Uint32> out;
        if (SDL_LockTexture(t, nullptr, &data, &pitch) != 0) return out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.push_back(static_cast<Uint32*>(static_cast<void*>(static_cast<Uint8*>(data) + y * pitch))[x]);
        SDL_UnlockTexture(t);
        return out;
    };
    for (Uint32 argb : {0xFFFFFFFFu, 0x80FF8040u}) {
        SDL_Texture* dot = uniform(1, argb);
        SDL_Texture* square = uniform(2, argb);
        for (std::uint32_t colour : {0xFFFFFFFFu, 0x404D73B3u, 0xF7D95900u}) {
            const CopyLook look{30, 20, 0, false, false, colour};
            SoftwareCopies::Copy plain = copies->copyOf(dot, look, 1), stretched = copies->copyOf(square, look, 1);
            ASSERT_TRUE(plain.texture && stretched.texture);
            EXPECT_EQ(pixelsOf(plain.texture, 30, 20), pixelsOf(stretched.texture, 30, 20)) << std::hex << argb << " " << colour;
        }
        copies->removeSource(square);
        EXPECT_EQ(copies->bytes(), 3u * 30 * 20 * 4) << "the plain rectangle's three copies, no stretched pixels";
        copies->removeSource(dot);
        SDL_DestroyTexture(square);
        SDL_DestroyTexture(dot);
    }
}

// A size tinted once is stretched straight into its copy; from the second tint at that size (a
// fading picture) the stretched pixels are kept, so that later tints only tint.
TEST_F(CopyCache, StretchedPixelsAreKeptFromASizesSecondTint) {
    const std::size_t copyBytes = 32 * 32 * 4;
    ASSERT_TRUE(copies->copyOf(texture, tinted(1), 1).texture);
    EXPECT_EQ(copies->bytes(), copyBytes) << "the copy alone";
    ASSERT_TRUE(copies->copyOf(texture, tinted(2), 2).texture);
    EXPECT_EQ(copies->bytes(), 3 * copyBytes) << "two copies and the stretched pixels";
    ASSERT_TRUE(copies->copyOf(texture, tinted(3), 3).texture);
    EXPECT_EQ(copies->bytes(), 4 * copyBytes);
}

// Tinted at a size it is also drawn at untinted (a room dimmed behind a close-up), a picture is
// tinted from that copy: the same pixels as tinting it afresh, and no stretched pixels kept.
TEST_F(CopyCache, ATintBesideTheUntintedCopyIsMadeFromIt) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch)[x] =
                Uint32(0x40 + x * 20) << 24 | Uint32(x * 31) << 16 | Uint32(y * 29) << 8 | Uint32((x + y) * 13);
    SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch);
    auto pixelsOf = [](SDL_Texture* t) {
        void* data = nullptr;
        int pitch = 0;
        std::vector<Uint32> out;
        if (SDL_LockTexture(t, nullptr, &data, &pitch) != 0) return out;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) out.push_back(reinterpret_cast<Uint32*>(static_cast<Uint8*>(data) + y * pitch)[x]);
        SDL_UnlockTexture(t);
        return out;
    };
    SoftwareCopies fresh(sdl, kBudget);
    fresh.addSource(texture);
    for (int shade : {1, 2, 3}) {  // three frames: the second tint at a size would keep stretched pixels
        const long frame = shade;
        ASSERT_TRUE(copies->copyOf(texture, {32, 32}, frame).texture);
        SoftwareCopies::Copy beside = copies->copyOf(texture, tinted(shade * 70), frame);
        SoftwareCopies::Copy alone = fresh.copyOf(texture, tinted(shade * 70), frame);
        ASSERT_TRUE(beside.texture && alone.texture);
        EXPECT_EQ(pixelsOf(beside.texture), pixelsOf(alone.texture)) << shade;
        EXPECT_EQ(copies->bytes(), std::size_t{32 * 32 * 4} * static_cast<std::size_t>(shade + 1))
            << "the untinted copy and the tints, nothing stretched";
    }
    fresh.removeSource(texture);
}

// A turned copy (at its own size: no stretching) holds, in every pixel of its bounding box,
// the source pixel under that pixel's centre turned back (tinted, each channel rounded down),
// or transparent: the same at every turn, flip and tint, including the box's edges, which are
// not tested pixel by pixel.
TEST_F(CopyCache, ATurnedCopyTakesThePixelUnderEachCentre) {
    constexpr int w = 8, h = 8;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch)[x] =
                0xFF000000u | Uint32(x * 31) << 16 | Uint32(y * 29) << 8 | Uint32((x + y) * 13);
    SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch);
    auto tinted = [](Uint32 v, Uint32 colour) {
        Uint32 out = 0;
        for (int c = 0; c < 4; ++c) {  // blue, green, red, alpha: the colour's alpha is its low byte
            const Uint32 factor = (colour >> (c == 3 ? 0 : 8 * (c + 1))) & 0xFF;
            out |= (((v >> (8 * c)) & 0xFF) * factor / 255) << (8 * c);
        }
        return out;
    };
    for (Uint32 colour : {0xFFFFFFFFu, 0x80C0FF99u})
    for (int turn : {1, 97, 180, 359, 360, 361, 480, 700, 720, 1000, 1080, 1439})
        for (int flips = 0; flips < 4; ++flips) {
            const CopyLook look{w, h, turn, (flips & 1) != 0, (flips & 2) != 0, colour};
            SoftwareCopies::Copy copy = copies->copyOf(texture, look, 1);
            ASSERT_TRUE(copy.texture) << turn;
            void* data = nullptr;
            int pitch = 0;
            ASSERT_EQ(SDL_LockTexture(copy.texture, nullptr, &data, &pitch), 0);
            const float angle = turn * (6.28318530718f / CopyLook::kTurnSteps), cs = std::cos(angle), sn = std::sin(angle);
            const float mx = look.flipX ? -1.f : 1.f, my = look.flipY ? -1.f : 1.f;
            int wrong = 0;
            for (int y = 0; y < copy.height; ++y)
                for (int x = 0; x < copy.width; ++x) {
                    const float ox = x + 0.5f - copy.width * 0.5f, oy = copy.height * 0.5f - (y + 0.5f);
                    const float sx = (ox * cs + oy * sn) * mx + w * 0.5f, sy = h * 0.5f - (oy * cs - ox * sn) * my;
                    Uint32 want = 0;
                    if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                        want = tinted(reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) +
                                                                static_cast<int>(sy) * pixels->pitch)[static_cast<int>(sx)],
                                      colour);
                    wrong += reinterpret_cast<Uint32*>(static_cast<Uint8*>(data) + y * pitch)[x] != want;
                }
            SDL_UnlockTexture(copy.texture);
            EXPECT_EQ(wrong, 0) << "turn " << turn << " flips " << flips << " colour " << std::hex << colour;
        }
}
