// The state dump's screen rectangles: where a picture and a collider are on screen, in the
// pixels input scripts press at.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/scene/dump.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

using namespace eng;

namespace {
const Json* recordOf(const Json& dump, const std::string& path) {
    for (const Json& record : dump["objects"])
        if (record["path"] == path) return &record;
    return nullptr;
}
}  // namespace

TEST(StateDump, PicturesAndEnabledCollidersGiveTheirRectangleOnScreen) {
    World world;
    // A camera 72 pixels to the unit, centred on (0, 0): the world origin is the screen's middle.
    auto& eye = world.createObject("Main Camera");
    eye.setPosition({0, 0, -10});
    eye.addComponent<Camera>().orthographicSize = 5;
    auto& canvasRoot = world.createObject("Canvas");
    canvasRoot.addComponent<Canvas>().referenceResolution = {1280, 720};

    // A canvas picture turned a quarter round, so its rectangle on screen is tall.
    auto& card = world.createObject("Card", &canvasRoot);
    card.setLocalPosition({200, 100, 0});
    card.setLocalRotation(90);
    card.addComponent<Image>().size = {80, 40};
    // A world sprite of 2 x 1 units with a collider of its own size offset to the right.
    auto& tool = world.createObject("Tool");
    tool.setPosition({1, 0, 0});
    auto& sprite = tool.addComponent<SpriteRenderer>();
    sprite.sprite = nullptr;  // draws nothing: no picture rectangle
    auto& box = tool.addComponent<BoxCollider2D>();
    box.setSize({2, 1});
    auto& off = world.createObject("Off", &canvasRoot);
    off.addComponent<Image>();
    off.addComponent<BoxCollider2D>().setEnabled(false);
    auto& hidden = world.createObject("Hidden", &canvasRoot);
    hidden.addComponent<Image>();
    hidden.setActive(false);
    world.step(1.0f / 60);

    Json dump = stateDump(world);
    struct Case {
        const char* path;
        Json screen, collider;  // null: not in the record
    };
    const Case cases[] = {
        {"Canvas/Card", Json::array({180, 60, 220, 140}), nullptr},
        {"Tool", nullptr, Json::array({640, 324, 784, 396})},
        {"Canvas/Off", Json::array({-50, -50, 50, 50}), nullptr},  // its collider is off
        {"Canvas/Hidden", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Json* record = recordOf(dump, c.path);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->value("screen", Json()), c.screen);
        EXPECT_EQ(record->value("colliderScreen", Json()), c.collider);
    }
}
