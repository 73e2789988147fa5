#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/world.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/screen_pixel.h"
#include "engine/ui/canvas.h"

using namespace eng;

namespace {

// A tiny world drawn by the software renderer: a 160 x 90 screen, a camera showing 9 units
// high (10 pixels a unit) and a canvas at reference size 160 x 90.
struct SoftwareScene : ::testing::Test {
    World world;
    std::unique_ptr<Renderer> renderer;
    // The sprite holds a pointer to this texture and components hold pointers to the sprite, so
    // both live in the fixture and not in SetUp.
    Texture solid;
    Sprite white;
    GameObject* canvas = nullptr;

    void SetUp() override {
        world.screen() = {160, 90};
        renderer = Renderer::createSoftware(160, 90);
        ASSERT_TRUE(renderer);
        solid.width = solid.height = 4;
        // Opaque white, 4 x 4 pixels of 4 bytes, so a component's colour comes out unchanged as
        // the tint.
        solid.rgba.assign(4 * 4 * 4, 255);
        white = {"white", &solid, 4, 4, 4};  // 4 pixels a unit: one unit square
        auto& cam = world.createObject("Main Camera");
        cam.setPosition({0, 0, -10});
        auto& camera = cam.addComponent<Camera>();
        // Half the visible height: 2 x 4.5 = 9 units over 90 pixels, with world (0, 0) at pixel
        // (80, 45).
        camera.orthographicSize = 4.5f;
        // A blue pixel in these tests means that nothing was drawn there.
        camera.backgroundColor = {0, 0, 1, 1};
        canvas = &world.createObject("Canvas");
        canvas->addComponent<Canvas>().referenceResolution = {160, 90};
    }

    SpriteRenderer& sprite(const std::string& name, Vec3 at, Color colour, Vec2 size = {2, 2}) {
        auto& o = world.createObject(name);
        o.setPosition(at);
        auto& s = o.addComponent<SpriteRenderer>();
        s.sprite = &white;
        s.size = size;
        s.setColor(colour);
        return s;
    }
    // `at` is local to the canvas, whose origin is the bottom-left of the screen here, so {80, 45}
    // is the middle.
    Image& image(const std::string& name, Vec3 at, Vec2 size, Color colour) {
        auto& o = world.createObject(name, canvas);
        o.setLocalPosition(at);
        auto& i = o.addComponent<Image>();
        i.size = size;
        i.setColor(colour);
        return i;
    }
    // The colour at a screen pixel (origin bottom-left), as 0xRRGGBB.
    Uint32 pixel(int x, int y) { return test::drawnPixel(*renderer, world, x, y); }
};

constexpr Uint32 kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

}  // namespace

TEST_F(SoftwareScene, SpriteShowsItsColourAndAlphaZeroShowsTheBackground) {
    auto& red = sprite("Red", {0, 0, 0}, {1, 0, 0, 1});
    EXPECT_EQ(pixel(80, 45), kRed);
    EXPECT_EQ(pixel(80 + 15, 45), kBlue);  // a 2-unit sprite covers 20 pixels
    red.setAlpha(0);
    EXPECT_EQ(pixel(80, 45), kBlue);
    // Alpha goes back to 1 first, so the blue that follows comes from the inactive object alone.
    red.setAlpha(1);
    red.gameObject().setActive(false);
    EXPECT_EQ(pixel(80, 45), kBlue);
}

TEST_F(SoftwareScene, SpritesFollowScaleAndPosition) {
    // Position (3, 2) lands on pixel (110, 65); x scale 2 gives a span of 90 to 130, while y stays
    // at 55 to 75.
    auto& red = sprite("Red", {3, 2, 0}, {1, 0, 0, 1});
    red.gameObject().setLocalScale({2, 1, 1});
    EXPECT_EQ(pixel(80 + 30 + 18, 45 + 20), kRed);  // 40 pixels wide around x = 110
    EXPECT_EQ(pixel(80 + 30 + 22, 45 + 20), kBlue);
    EXPECT_EQ(pixel(80 + 30, 45 + 20 + 8), kRed);
    EXPECT_EQ(pixel(80 + 30, 45 + 20 + 12), kBlue);
}

// In a window drawn in software, a frame patches the window's own surface, which presenting
// leaves as it was. A resize makes that surface anew, blank, and back at the old size it may
// be where the old one was (the same address): after the window says its size changed, the
// next frame is drawn whole.
TEST_F(SoftwareScene, AWindowsFramesPatchItsSurfaceUntilItsSizeChanges) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // the only driver that asks for it
    const int started = SDL_VideoInit("dummy");
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    ASSERT_EQ(started, 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("window", 0, 0, 160, 90, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    ASSERT_TRUE(sdl) << SDL_GetError();
    renderer = std::make_unique<Renderer>(sdl);
    sprite("Still", {-5, 0, 0}, {0, 1, 0, 1});
    auto& mover = sprite("Mover", {3, 0, 0}, {1, 0, 0, 1});
    auto frameWithMoverAt = [&](float x) {
        mover.gameObject().setPosition({x, 0, 0});
        renderer->draw(world);
        SDL_RenderPresent(sdl);
        EXPECT_EQ(test::shownPixel(*renderer, world, 80 + static_cast<int>(x * 10) + 8, 45), kRed) << x;
        EXPECT_EQ(test::shownPixel(*renderer, world, 80 + static_cast<int>(x * 10) + 12, 45), kBlue) << x;
    };
    frameWithMoverAt(3);
    frameWithMoverAt(3.5f);
    EXPECT_EQ(test::shownPixel(*renderer, world, 30, 45), kGreen) << "drawn in the first frame, kept by the window";

    // The surface blanked at the same address and size, as a resize there and back may leave it.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_SetClipRect(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.windowID = SDL_GetWindowID(window);
    resized.window.data1 = 160;
    resized.window.data2 = 90;
    SDL_PushEvent(&resized);
    frameWithMoverAt(4);
    EXPECT_EQ(test::shownPixel(*renderer, world, 30, 45), kGreen) << "drawn whole after the size changed";

    SDL_SetWindowSize(window, 200, 120);
    SDL_SetWindowSize(window, 160, 90);
    frameWithMoverAt(3);
    EXPECT_EQ(test::shownPixel(*renderer, world, 30, 45), kGreen) << "a resized window's new surface drawn whole";
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
}

TEST_F(SoftwareScene, SortingLayerThenOrderThenHierarchyDecidesWhatIsOnTop) {
    auto& a = sprite("A", {0, 0, 0}, {1, 0, 0, 1});
    auto& b = sprite("B", {0, 0, 0}, {0, 1, 0, 1});
    EXPECT_EQ(pixel(80, 45), kGreen);  // later in the hierarchy
    a.sortingOrder = 1;
    EXPECT_EQ(pixel(80, 45), kRed);
    // A still has the higher order here, so green shows that the layer is compared first.
    b.sortingLayer = 1;
    EXPECT_EQ(pixel(80, 45), kGreen);
    b.setEnabled(false);
    EXPECT_EQ(pixel(80, 45), kRed);
}

TEST_F(SoftwareScene, CanvasDrawsOverTheWorldAndGroupsFadeSubtrees) {
    // 20 units are 200 pixels, enough to fill the screen behind the panel.
    sprite("Red", {0, 0, 0}, {1, 0, 0, 1}, {20, 20});
    image("Panel", {80, 45, 0}, {40, 40}, {0, 1, 0, 1});
    EXPECT_EQ(pixel(80, 45), kGreen);
    canvas->addComponent<CanvasGroup>().alpha = 0;
    EXPECT_EQ(pixel(80, 45), kRed);
}

TEST_F(SoftwareScene, FilledImagesCoverTheirFraction) {
    struct Case { Image::FillMethod method; Vec2 inside, outside; } cases[] = {
        {Image::FillMethod::Horizontal, {70, 45}, {90, 45}},   // the left half
        {Image::FillMethod::Vertical, {80, 35}, {80, 55}},     // the bottom half
        {Image::FillMethod::Radial, {90, 45}, {70, 45}},       // clockwise from the top: the right half
    };
    auto& bar = image("Bar", {80, 45, 0}, {60, 40}, {1, 0, 0, 1});
    for (auto& c : cases) {
        bar.fillMethod = c.method;
        // The last round left the bar full, so the half fill is set again. The bar spans x 50 to
        // 110 and y 25 to 65.
        bar.setFillAmount(0.5f);
        EXPECT_EQ(pixel(int(c.inside.x), int(c.inside.y)), kRed) << int(c.method);
        EXPECT_EQ(pixel(int(c.outside.x), int(c.outside.y)), kBlue) << int(c.method);
        // Red at the outside point now shows that it lay within the bar and was just unfilled.
        bar.setFillAmount(1);
        EXPECT_EQ(pixel(int(c.outside.x), int(c.outside.y)), kRed) << int(c.method);
    }
}

TEST_F(SoftwareScene, ScreenshotIsAPngOfTheScreen) {
    sprite("Red", {0, 0, 0}, {1, 0, 0, 1});
    auto path = std::filesystem::temp_directory_path() / "th_render_shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(world, path.string()));
    SDL_Surface* shot = IMG_Load(path.string().c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 160);
    EXPECT_EQ(shot->h, 90);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer->saveScreenshot(world, "/no/such/folder/shot.png"));
}

TEST_F(SoftwareScene, TextDrawsWithTheBundledFont) {
    auto& o = world.createObject("Label", canvas);
    o.setLocalPosition({80, 45, 0});
    auto& label = o.addComponent<Text>();
    label.text = "HH";
    label.fontSize = 60;
    label.size = {160, 90};
    label.setColor({1, 0, 0, 1});
    renderer->draw(world);
    // Somewhere in the middle band the letters show red.
    int red = 0;
    // Blended letter edges are not exactly red, so this counts fully covered pixels along one row.
    for (int x = 40; x < 120; ++x) red += pixel(x, 45) == kRed;
    EXPECT_GT(red, 4);
}

namespace {

// Writes a 4 x 4 PNG of one colour where the assets look for sprite `name`.
void writePng(World& world, const std::string& name, Uint8 r, Uint8 g, Uint8 b) {
    std::filesystem::path path = world.assets().spritePath(name);
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

}  // namespace

// Files a frame needs are decoded together; one that will not decode is logged and not drawn;
// a picture unused for a while is let go, so a changed file shows when it is drawn again.
TEST_F(SoftwareScene, FileSpritesDecodeTogetherAndUnusedOnesAreLetGo) {
    auto dir = std::filesystem::temp_directory_path() / "th_render_files";
    std::filesystem::remove_all(dir);
    world.setContentDir(dir.string());
    writePng(world, "test/red", 255, 0, 0);
    writePng(world, "test/green", 0, 255, 0);
    std::filesystem::create_directories(dir / "build/art/test");
    std::ofstream(dir / "build/art/test/broken.png") << "not a picture";

    // White tint keeps the file's own colours; the shared white sprite is swapped for the one read
    // from the file.
    auto place = [&](const std::string& name, Vec3 at) -> SpriteRenderer& {
        auto& s = sprite(name, at, {1, 1, 1, 1});
        s.sprite = world.assets().sprite("test/" + name);
        return s;
    };
    auto& red = place("red", {-3, 0, 0});
    place("green", {3, 0, 0});
    place("broken", {0, 3, 0});
    EXPECT_EQ(pixel(50, 45), kRed);
    EXPECT_EQ(pixel(110, 45), kGreen);
    EXPECT_EQ(pixel(80, 75), kBlue) << "nothing drawn for a file that will not decode";
    // At least three frames have been drawn by now, one for each pixel read above.
    int complaints = 0;
    for (auto& line : world.log().lines()) complaints += line.find("\"test/broken\"") != std::string::npos;
    EXPECT_EQ(complaints, 1) << "said once, not every frame";

    red.gameObject().setActive(false);
    for (int frame = 0; frame < 700; ++frame) renderer->draw(world);
    // The file turns black while the sprite is hidden; a picture still held from before would show
    // red.
    writePng(world, "test/red", 0, 0, 0);
    red.gameObject().setActive(true);
    EXPECT_EQ(pixel(50, 45), 0x000000u) << "decoded afresh after it was let go";
    std::filesystem::remove_all(dir);
}

// A picture the scene can show but does not yet is decoded ahead, off the frame: when it shows,
// it is the file as it was then (changed on disk since, it would read otherwise).
TEST_F(SoftwareScene, PicturesTheSceneNamesAreDecodedAheadOfNeed) {
    auto dir = std::filesystem::temp_directory_path() / "th_render_ahead";
    std::filesystem::remove_all(dir);
    world.setContentDir(dir.string());
    writePng(world, "test/red", 255, 0, 0);
    renderer->setDecodeAhead(true);
    auto& later = sprite("later", {-3, 0, 0}, {1, 1, 1, 1});
    later.sprite = world.assets().sprite("test/red");  // as a scene file names it
    later.gameObject().setActive(false);
    for (int frame = 0; frame < 400 && renderer->picturesHeld() == 0; ++frame) {
        renderer->draw(world);
        SDL_Delay(5);
    }
    ASSERT_EQ(renderer->picturesHeld(), 1u) << "decoded without being drawn";
    for (int frame = 0; frame < 400; ++frame) renderer->draw(world);  // waits past the undrawn limit
    EXPECT_EQ(renderer->picturesHeld(), 1u) << "kept while it waits to be drawn";
    writePng(world, "test/red", 0, 0, 0);
    later.gameObject().setActive(true);
    EXPECT_EQ(pixel(50, 45), kRed);
    std::filesystem::remove_all(dir);
}

namespace {
// The colour of a surface's pixel (origin top-left) as 0xRRGGBB.
Uint32 surfacePixel(SDL_Surface* surface, int x, int y) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint32 v = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
    SDL_FreeSurface(argb);
    return v & 0xFFFFFF;
}
}  // namespace

// A window draws the room's picture unseen with the pictures it already holds: the file is not
// read again (changed on disk since, it would show), the picture is at the screen's logical size
// whatever the window's, and the window shows what it showed and draws on as before.
TEST_F(SoftwareScene, PictureIsDrawnOffTheScreenWithThePicturesHeld) {
    auto dir = std::filesystem::temp_directory_path() / "th_render_picture";
    std::filesystem::remove_all(dir);
    world.setContentDir(dir.string());
    writePng(world, "test/red", 255, 0, 0);
    // A window twice the screen's size, as a window's renderer draws: into a screen it does not own.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    ASSERT_TRUE(sdl);
    SDL_RenderSetLogicalSize(sdl, 160, 90);
    {
        Renderer window(sdl);
        ASSERT_TRUE(window.drawsOffscreen());
        sprite("red", {-3, 0, 0}, {1, 1, 1, 1}).sprite = world.assets().sprite("test/red");
        auto& green = sprite("green", {3, 0, 0}, {0, 1, 0, 1});
        window.draw(world);
        writePng(world, "test/red", 0, 0, 0);
        green.gameObject().setActive(false);

        auto path = (dir / "picture.png").string();
        ASSERT_TRUE(window.savePicture(world, path));
        SDL_Surface* picture = IMG_Load(path.c_str());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->w, 160);
        EXPECT_EQ(picture->h, 90);
        EXPECT_EQ(surfacePixel(picture, 50, 44), kRed) << "the picture held, not the file as it is now";
        EXPECT_EQ(surfacePixel(picture, 110, 44), kBlue);
        SDL_FreeSurface(picture);
        EXPECT_EQ(surfacePixel(screen, 220, 90), kGreen) << "the window still shows its last frame";

        green.gameObject().setActive(true);
        window.draw(world);
        EXPECT_EQ(surfacePixel(screen, 100, 90), kRed) << "drawn on at the window's scale";
        EXPECT_EQ(surfacePixel(screen, 220, 90), kGreen);
        EXPECT_FALSE(window.savePicture(world, (dir / "no/such/folder.png").string()));
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
    std::filesystem::remove_all(dir);
}

// Decoding ahead in software (as a window does), a frame that needs several new pictures at
// once (a scene's first) does not wait for them: the last frame stays up while they decode on
// other threads, and the frame after they are in shows them.
TEST_F(SoftwareScene, AFrameWaitingForItsPicturesLeavesTheLastOneUp) {
    auto dir = std::filesystem::temp_directory_path() / "th_render_hold";
    std::filesystem::remove_all(dir);
    world.setContentDir(dir.string());
    writePng(world, "test/red", 255, 0, 0);
    writePng(world, "test/green", 0, 255, 0);
    renderer->setDecodeAhead(true);
    auto& plain = sprite("plain", {0, 3, 0}, {1, 1, 1, 1});
    EXPECT_EQ(pixel(80, 75), 0xFFFFFFu);

    auto& red = sprite("red", {-3, 0, 0}, {1, 1, 1, 1});
    red.sprite = world.assets().sprite("test/red");
    sprite("green", {3, 0, 0}, {1, 1, 1, 1}).sprite = world.assets().sprite("test/green");
    plain.setColor({0, 0, 0, 1});
    EXPECT_EQ(pixel(50, 45), kBlue) << "the last frame, without the new pictures";
    // Read from that same frame: the next one may already have its pictures.
    EXPECT_EQ(test::shownPixel(*renderer, world, 80, 75), 0xFFFFFFu) << "nor anything else new";
    Uint32 shown = kBlue;
    for (int frame = 0; frame < 200 && shown == kBlue; ++frame) {
        SDL_Delay(2);
        shown = pixel(50, 45);
    }
    EXPECT_EQ(shown, kRed);
    EXPECT_EQ(pixel(110, 45), kGreen);
    EXPECT_EQ(pixel(80, 75), 0x000000u);
    std::filesystem::remove_all(dir);
}

namespace {
// Scenes built in code: "Before" shows a blue background, "Big" two pictures stretched over
// the whole screen (a few megabytes of prepared copies each).
struct CodeScenes : SceneSource {
    Texture red, green;
    Sprite redSprite{"red", &red, 2, 2, 100}, greenSprite{"green", &green, 2, 2, 100};
    CodeScenes() {
        red.width = red.height = green.width = green.height = 2;
        for (int i = 0; i < 4; ++i) {
            red.rgba.insert(red.rgba.end(), {255, 0, 0, 255});
            green.rgba.insert(green.rgba.end(), {0, 255, 0, 255});
        }
    }
    SceneBuild prepare(SceneTree&, const std::string& name) override {
        SceneBuild build;
        build.status = SceneBuild::Status::Ok;
        build.build = [this, name](SceneTree& tree) {
            auto& cam = tree.createObject("Main Camera");
            cam.setPosition({0, 0, -10});
            auto& camera = cam.addComponent<Camera>();
            camera.orthographicSize = 3.6f;  // 100 pixels a unit on a 1280 x 720 screen
            camera.backgroundColor = {0, 0, 1, 1};
            if (name != "Big") return;
            for (Sprite* picture : {&redSprite, &greenSprite}) {
                auto& s = tree.createObject(picture->name).addComponent<SpriteRenderer>();
                s.sprite = picture;
                s.size = {12.8f, 7.2f};
            }
        };
        return build;
    }
};
}  // namespace

// Decoding ahead in software (as a window does), a new scene's first frame does not make all
// its prepared copies at once: the last frame stays up while they are made a few a frame, then
// the scene shows whole, in a frame that makes none.
TEST(SoftwareSceneCopies, ANewScenesCopiesAreMadeOverSeveralFramesBehindTheLastOne) {
    World world;
    world.screen() = {1280, 720};
    auto source = std::make_unique<CodeScenes>();
    world.setSceneSource(std::move(source));
    auto renderer = Renderer::createSoftware(1280, 720);
    ASSERT_TRUE(renderer);
    renderer->setDecodeAhead(true);
    ASSERT_TRUE(world.loadSceneNow("Before"));
    EXPECT_EQ(test::drawnPixel(*renderer, world, 640, 360), kBlue);

    ASSERT_TRUE(world.loadSceneNow("Big"));
    EXPECT_EQ(test::drawnPixel(*renderer, world, 640, 360), kBlue) << "the last frame while the copies are made";
    EXPECT_TRUE(renderer->waitingForPictures());
    Uint32 shown = kBlue;
    int frames = 0;
    for (; frames < 10 && shown == kBlue; ++frames) shown = test::drawnPixel(*renderer, world, 640, 360);
    EXPECT_EQ(shown, kGreen) << "the top picture, once every copy is made";
    EXPECT_EQ(frames, 2) << "two full-screen copies take two frames, and the scene shows in a third";
    EXPECT_FALSE(renderer->waitingForPictures());
}

// Within a scene, a frame that suddenly needs more copies than a frame makes (a close-up
// opening over a calm room) leaves the last frame up once while it makes them; pictures that
// need that many every frame (two full-screen fades) are never held back frame after frame.
TEST(SoftwareSceneCopies, ABurstOfCopiesIsSpreadOverTwoFramesButAFadeIsNotHeld) {
    World world;
    world.screen() = {1280, 720};
    auto source = std::make_unique<CodeScenes>();
    CodeScenes& scenes = *source;
    world.setSceneSource(std::move(source));
    auto renderer = Renderer::createSoftware(1280, 720);
    ASSERT_TRUE(renderer);
    renderer->setDecodeAhead(true);
    ASSERT_TRUE(world.loadSceneNow("Before"));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(test::drawnPixel(*renderer, world, 640, 360), kBlue);

    std::vector<SpriteRenderer*> shown;
    for (Sprite* picture : {&scenes.redSprite, &scenes.greenSprite}) {
        auto& s = world.createObject(picture->name).addComponent<SpriteRenderer>();
        s.sprite = picture;
        s.size = {12.8f, 7.2f};
        shown.push_back(&s);
    }
    EXPECT_EQ(test::drawnPixel(*renderer, world, 640, 360), kBlue) << "the last frame while the copies are made";
    EXPECT_TRUE(renderer->waitingForPictures());
    EXPECT_EQ(test::drawnPixel(*renderer, world, 640, 360), kGreen);
    EXPECT_FALSE(renderer->waitingForPictures());

    int held = 0;
    for (int frame = 0; frame < 6; ++frame) {
        for (SpriteRenderer* s : shown) s->setAlpha(0.9f - 0.1f * static_cast<float>(frame));
        renderer->draw(world);
        held += renderer->waitingForPictures();
        EXPECT_LE(held, 1) << frame;
    }
}
