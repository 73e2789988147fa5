/*
 * Checks the camera's conversion between screen and world points in both directions, and which
 * camera is the main one as cameras come and go. A fixture camera at (2, 1, -10) serves both
 * tests.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/render/camera.h"

using namespace eng;

namespace {
struct CameraFixture : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    void SetUp() override {
        auto& o = world.createObject("Main Camera");
        o.setPosition({2, 1, -10});
        camera = &o.addComponent<Camera>();
        // Half the visible height, so the view is 10 units tall.
        camera->orthographicSize = 5;
    }
};
}  // namespace

TEST_F(CameraFixture, UnprojectsScreenPointsOntoTheWorldPlane) {
    // 720 pixels show 10 units: 72 pixels a unit; 1280 pixels show 17.78 units.
    struct Case { Vec2 screen; Vec3 world; } cases[] = {
        {{640, 360}, {2, 1, 0}},
        {{0, 0}, {2 - 640 / 72.f, 1 - 5, 0}},
        {{1280, 720}, {2 + 640 / 72.f, 1 + 5, 0}},
        {{640 + 72, 360 - 144}, {3, -1, 0}},
    };
    for (auto& c : cases) {
        // The third value is the distance from the camera, so 10 from z = -10 lands on z = 0.
        Vec3 w = camera->screenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        Vec3 back = camera->worldToScreenPoint(w);
        // Looser than the world tolerance, as an error of 0.0001 units is already 0.0072 pixels.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
        EXPECT_NEAR(back.z, 10, 1e-4);
    }
}

TEST_F(CameraFixture, MainIsTheLastAwakeCameraAndClearsWhenDestroyed) {
    EXPECT_EQ(Camera::main, camera);
    auto& other = world.createObject("Other").addComponent<Camera>();
    EXPECT_EQ(Camera::main, &other);
    world.destroy(camera->gameObject());
    // Destruction takes effect during the step.
    world.step(0.016f);
    EXPECT_EQ(Camera::main, &other);  // not the one that went
    world.destroy(other.gameObject());
    world.step(0.016f);
    EXPECT_EQ(Camera::main, nullptr);
}
