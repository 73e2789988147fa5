/*
 * Exercises MyDragScript by calling its pointer handlers directly, with no input system in
 * between. The fixture builds a canvas with a panel set away from the origin, and each element
 * wakes inside that panel with its settings already in place. The tests then send hand-made events
 * and read back positions, scales, log lines and the canvas group. The numbers depend on two
 * conversions: screen pixels halve into canvas units, and world equals local plus (100, 50).
 */
#include "game/tools/my_drag_script.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

using game::MyDragScript;

namespace {

struct CanvasDrag : ::testing::Test {
    eng::World world;
    eng::Canvas* canvas = nullptr;
    eng::GameObject* panel = nullptr;

    // The panel's offset keeps world and local coordinates apart, so a drag worked out in the
    // wrong space gives a different number instead of passing by chance.
    CanvasDrag() {
        auto& root = world.createObject("Canvas");
        canvas = &root.addComponent<eng::Canvas>();
        canvas->setScaleFactor(2);  // two screen pixels a canvas unit
        panel = &world.createObject("Panel", &root);
        panel->setPosition({100, 50, 0});
    }
    // An element in the panel at local (x, y), its settings given by `setUp` before it wakes.
    MyDragScript& element(eng::Vec3 local, void (*setUp)(MyDragScript&) = nullptr) {
        auto& object = world.createObject("Sticker", panel);
        // The object stays inactive until its components and settings are in, because waking is
        // when the script records its home position.
        object.setActive(false);
        object.setLocalPosition(local);
        object.addComponent<eng::CanvasGroup>();
        auto& drag = object.addComponent<MyDragScript>();
        drag.canvas = canvas;
        if (setUp) setUp(drag);
        object.setActive(true);
        return drag;
    }
    // Only the delta is filled in, in screen pixels; successive drags add up from wherever the
    // element stands.
    static eng::PointerEvent moved(float dx, float dy) {
        eng::PointerEvent e;
        e.delta = {dx, dy};
        return e;
    }
    // Compares whole lines, so "1" does not count "1 Win". The log is never cleared, so counts run
    // from the start of the test.
    int logCount(const std::string& line) {
        int n = 0;
        for (auto& l : world.log().lines()) n += l == line;
        return n;
    }
};

}  // namespace

// Traced for the first row: 40 by 20 pixels is 20 by 10 units, so local (10, 10) becomes (30, 20).
// In world space the same drag goes from (110, 60) to (130, 70), still inside the bounds.
TEST_F(CanvasDrag, MovesByTheFingerInCanvasUnitsAndClampsInEitherSpace) {
    struct Case {
        const char* what;
        MyDragScript::PositionType type;
        eng::Vec2 delta;       // screen pixels
        eng::Vec3 local;       // expected local position
    };
    // Bounds 0..200 x 0..100, z 5; the panel sits at world (100, 50).
    const Case cases[] = {
        {"local, inside", MyDragScript::PositionType::LocalPosition, {40, 20}, {30, 20, 5}},
        {"local, past the right and top", MyDragScript::PositionType::LocalPosition, {1000, 1000}, {200, 100, 5}},
        {"local, past the left and bottom", MyDragScript::PositionType::LocalPosition, {-1000, -1000}, {0, 0, 5}},
        {"world, inside", MyDragScript::PositionType::Position, {40, 20}, {30, 20, 5}},
        {"world, past the right: world x 200 is local 100", MyDragScript::PositionType::Position, {1000, 0}, {100, 10, 5}},
        {"world, past the left: world x 0 is local -100", MyDragScript::PositionType::Position, {-1000, 0}, {-100, 10, 5}},
    };
    for (const Case& c : cases) {
        // A lambda with captures cannot become the plain function pointer that element() takes, so
        // the case's type passes through a static. It is assigned separately because a static's
        // initializer would run for the first case only.
        static MyDragScript::PositionType type;
        type = c.type;
        MyDragScript& drag = element({10, 10, 0}, [](MyDragScript& d) {
            d.ClampType = MyDragScript::Clamping::Clamp;
            d.Type = type;
            d.X1 = 0, d.X2 = 200, d.Y1 = 0, d.Y2 = 100, d.Z = 5;
        });
        drag.onDrag(moved(c.delta.x, c.delta.y));
        const eng::Vec3 p = drag.gameObject().localPosition();
        EXPECT_FLOAT_EQ(p.x, c.local.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.local.y) << c.what;
        EXPECT_FLOAT_EQ(p.z, c.local.z) << c.what;
    }
}

// No bounds are set here: the drag would reach (45, 35), but the default rectangle has no extent
// and clamps it to (0, 0).
TEST_F(CanvasDrag, TheDefaultRectanglePinsTheElementAtTheOriginOfItsSpace) {
    MyDragScript& drag = element({40, 30, 0}, [](MyDragScript& d) { d.Type = MyDragScript::PositionType::LocalPosition; });
    drag.onDrag(moved(10, 10));
    EXPECT_FLOAT_EQ(drag.gameObject().localPosition().x, 0);
    EXPECT_FLOAT_EQ(drag.gameObject().localPosition().y, 0);
}

TEST_F(CanvasDrag, MirrorsItselfAndItsPartnerEachTimeItCrossesTheLine) {
    auto& partner = world.createObject("Partner");
    static eng::GameObject* partnerObject;
    // Assigned afresh on each run, since the partner belongs to this test's own world and dies
    // with it.
    partnerObject = &partner;
    MyDragScript& drag = element({100, 0, 0}, [](MyDragScript& d) {
        d.ClampType = MyDragScript::Clamping::NonClamp;
        d.Rotate = MyDragScript::RotatePoint::Yes;
        d.RotateX = 50;
        d.RotateObj = partnerObject;
    });
    eng::GameObject& self = drag.gameObject();

    drag.onDrag(moved(-120, 0));  // local x 40: left of the line
    EXPECT_FLOAT_EQ(partner.localScale().x, -1);
    EXPECT_FLOAT_EQ(self.localScale().x, -1);
    // A flip is expected to leave the z scale at 0 on both objects, not just to change the sign of
    // x.
    EXPECT_FLOAT_EQ(partner.localScale().z, 0);
    EXPECT_FLOAT_EQ(self.localScale().z, 0);
    EXPECT_EQ(logCount("transform.position.x40"), 1);
    EXPECT_EQ(logCount("1 Win"), 1);

    drag.onDrag(moved(-20, 0));  // still left: no second flip, and nothing new in the log
    EXPECT_EQ(logCount("1"), 1);
    EXPECT_EQ(logCount("transform.position.x30"), 0);
    EXPECT_EQ(logCount("1 Win"), 1);
    EXPECT_FLOAT_EQ(partner.localScale().x, -1);

    drag.onDrag(moved(40, 0));  // local x 50: on the line counts as the right
    EXPECT_EQ(logCount("2"), 1);
    EXPECT_EQ(logCount("2 Win"), 1);
    EXPECT_FLOAT_EQ(partner.localScale().x, 1);
    EXPECT_FLOAT_EQ(self.localScale().x, 1);
}

// Home is local (20, 20), taken on waking. Had the press set it, the element would return to (70,
// 70) instead.
TEST_F(CanvasDrag, GoesHomeToWhereItWokeNotWhereThePressBegan) {
    struct Case {
        MyDragScript::PositionType type;
        MyDragScript::Movement movement;
    };
    for (const Case c : {Case{MyDragScript::PositionType::Position, MyDragScript::Movement::Fast},
                         Case{MyDragScript::PositionType::LocalPosition, MyDragScript::Movement::Fast},
                         Case{MyDragScript::PositionType::Position, MyDragScript::Movement::Smooth},
                         Case{MyDragScript::PositionType::LocalPosition, MyDragScript::Movement::Smooth}}) {
        static Case current;
        current = c;
        MyDragScript& drag = element({20, 20, 0}, [](MyDragScript& d) {
            d.ClampType = MyDragScript::Clamping::NonClamp;
            d.Position = MyDragScript::OnUpPosition::StartPosition;
            d.Type = current.type;
            d.MovetoStart = current.movement;
        });
        eng::GameObject& self = drag.gameObject();
        self.setLocalPosition({70, 70, 0});  // moved by someone else before the press
        drag.onPointerDown({});
        drag.onDrag(moved(100, 100));
        drag.onPointerUp({});
        if (c.movement == MyDragScript::Movement::Smooth) {
            // The drag adds 50 units to 70, so release happens at local 120; a value still above
            // 100 shows the element has not yet gone to 20.
            EXPECT_GT(self.localPosition().x, 100);  // a tween, not a jump
            // 61 frames run just over one second, enough for the tween to finish.
            for (int k = 0; k < 61; ++k) world.step(1 / 60.f);
        }
        EXPECT_NEAR(self.localPosition().x, 20, 0.01);
        EXPECT_NEAR(self.localPosition().y, 20, 0.01);
        EXPECT_NEAR(self.position().x, 120, 0.01);
    }
}

// With the pivot grab the press itself moves the element, putting its pivot under the finger in x
// and y while z stays 3.
TEST_F(CanvasDrag, PivotGrabKeepsZAndTheGroupLetsRaysThroughOnlyWhileDragged) {
    MyDragScript& drag = element({0, 0, 3}, [](MyDragScript& d) {
        d.GrabArea = MyDragScript::GrabPoint::Pivot;
        d.ClampType = MyDragScript::Clamping::NonClamp;
    });
    eng::PointerEvent press;
    press.position = {400, 300};  // screen pixels: canvas (200, 150)
    drag.onPointerDown(press);
    EXPECT_FLOAT_EQ(drag.gameObject().position().x, 200);
    EXPECT_FLOAT_EQ(drag.gameObject().position().y, 150);
    EXPECT_FLOAT_EQ(drag.gameObject().position().z, 3);

    // The group blocks rays again once the drag ends; left open, the element could not be picked
    // up a second time.
    EXPECT_TRUE(drag.canvasgroup->blocksRaycasts);
    drag.onBeginDrag(press);
    EXPECT_FALSE(drag.canvasgroup->blocksRaycasts);
    drag.onEndDrag(press);
    EXPECT_TRUE(drag.canvasgroup->blocksRaycasts);
}
