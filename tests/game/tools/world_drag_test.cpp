#include <gtest/gtest.h>

#include <string>

#include "engine/scene/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"
#include "game/tools/world_drag.h"

using namespace game;

namespace {

// A variant written as the rooms write theirs: the core plus one extra.
class FencedDrag : public WorldDrag {
protected:
    // The limits are in the parent's space, so the fence moves with the room. The hook acts on the
    // dragged position; release is not held to it.
    void dragExtras() override { clampLocalPosition(-1, 1, -0.5f, 0.5f); }
};

class WorldDragging : public ::testing::Test {
public:
    eng::World world;
    eng::Camera* camera = nullptr;

    void SetUp() override {
        auto& eye = world.createObject("Camera");
        eye.setPosition({0, 0, -10});
        camera = &eye.addComponent<eng::Camera>();
    }
    template <class Drag = Drag1> eng::GameObject& tool(const std::string& name, eng::Vec3 at, eng::GameObject* parent = nullptr) {
        auto& object = world.createObject(name, parent);
        object.setPosition(at);
        // The 2 by 2 box reaches one unit to each side of the tool, so a press must land within
        // that to grab it.
        object.addComponent<eng::BoxCollider2D>().setSize({2, 2});
        object.addComponent<Drag>();
        return object;
    }
    // The finger at a world point, through the real input path.
    void finger(eng::PointerAction::Kind kind, eng::Vec3 worldPoint) {
        eng::Vec3 screen = camera->worldToScreenPoint(worldPoint);
        world.input().push({kind, {screen.x, screen.y}});
        // The queued event is handled during the step, so without it the checks after a press or
        // move would see the old state.
        world.step(1 / 60.f);
    }
    void press(eng::Vec3 at) { finger(eng::PointerAction::Kind::Down, at); }
    void moveTo(eng::Vec3 at) { finger(eng::PointerAction::Kind::Move, at); }
    void release(eng::Vec3 at) { finger(eng::PointerAction::Kind::Up, at); }
};

void expectNear(eng::Vec3 actual, eng::Vec3 expected) {
    // The tolerance absorbs float rounding from the trip to screen space and back. Tests of the
    // return home compare exactly instead.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

TEST_F(WorldDragging, TheFingersPointIsOnThePlaneInFrontOfTheCamera) {
    const eng::Vec3 screen = camera->worldToScreenPoint({2.5f, -1.25f, 0});
    expectNear(world.input().fingerAt({screen.x, screen.y}).world, {2.5f, -1.25f, 0});
}

TEST_F(WorldDragging, OffCentreGrabKeepsThePointUnderTheFingerAndReleaseReturnsExactly) {
    eng::Vec3 home{1.25f, 0.75f, 0.5f};
    auto& brush = tool("Brush", home);
    auto& drag = *brush.getComponent<WorldDrag>();
    eng::Vec3 grab{1.75f, 0.25f, 0};
    press(grab);
    // The offset is (-0.5, 0.5, 0.5). Its z part keeps the brush at its own depth of 0.5 although
    // the finger's point has z 0; moving to (3, 2, 0) puts the brush at (2.5, 2.5, 0.5).
    expectNear(drag.offset, home - grab);
    EXPECT_EQ(drag.startPosition, home);

    for (eng::Vec3 to : {eng::Vec3{3, 2, 0}, eng::Vec3{-4, -1, 0}, eng::Vec3{0.5f, 3.5f, 0}}) {
        moveTo(to);
        expectNear(brush.position(), to + (home - grab));
    }
    release({0.5f, 3.5f, 0});
    // Exact equality holds because the stored start position is put back, not worked out again
    // from the finger.
    EXPECT_EQ(brush.position(), home);
}

TEST_F(WorldDragging, AVariantsClampKeepsItInsideItsRectangleButReleaseStillReturns) {
    auto& room = world.createObject("Room");
    room.setPosition({2, 0, 0});
    eng::Vec3 home{4, 0, 0};  // local (2, 0): outside the rectangle
    auto& machine = tool<FencedDrag>("Machine", home, &room);
    press(home);
    // The room is at x 2, so the finger asks for local (7, 3), and the clamp gives (1, 0.5).
    moveTo({9, 3, 0});
    expectNear(machine.localPosition(), {1, 0.5f, 0});
    // Back inside the fence, the machine is under the finger again at local (0.5, -0.25): the
    // overshoot of the previous move must not carry over.
    moveTo({2.5f, -0.25f, 0});
    expectNear(machine.localPosition(), {0.5f, -0.25f, 0});
    release({2.5f, -0.25f, 0});
    EXPECT_EQ(machine.position(), home);
}

// Whichever variant drags it, a capped tool loses its first child on the press.
TEST_F(WorldDragging, EveryVariantHidesTheFirstChildOfTheCappedTools) {
    struct Case {
        const char* name;
        bool fenced;  // dragged by a variant of its own rather than Drag1
        bool capHidden;
    };
    const Case cases[] = {{"Tube", false, true},       {"Mirror", false, true}, {"Fade3", false, true},
                          {"PaintBrush", true, true}, {"Brush", true, true},   {"Sponge", false, false},
                          {"tube", false, false},      {"Sponge", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.fenced ? " fenced" : ""));
        auto& object = c.fenced ? tool<FencedDrag>(c.name, {0, 0, 0}) : tool(c.name, {0, 0, 0});
        auto& cap = world.createObject("Cap", &object);
        auto& label = world.createObject("Label", &object);
        press({0, 0, 0});
        release({0, 0, 0});
        EXPECT_EQ(cap.activeSelf(), !c.capHidden);
        EXPECT_TRUE(label.activeSelf());
        world.destroy(object);
        world.step(1 / 60.f);
    }
}

TEST_F(WorldDragging, WhatIsHeldIsDrawnAboveTheRoomUntilItIsLetGoOrTaken) {
    auto& held = tool("Can", {0, 0, 0});
    auto& body = held.addComponent<eng::SpriteRenderer>();
    body.sortingOrder = 30;
    auto& cap = world.createObject("Cap", &held).addComponent<eng::SpriteRenderer>();
    cap.sortingOrder = 31;

    press({0, 0, 0});
    // Parent and child rise by the same amount, so the cap stays one above the body while held.
    EXPECT_EQ(body.sortingOrder, 30 + WorldDrag::kHeldLift);
    EXPECT_EQ(cap.sortingOrder, 31 + WorldDrag::kHeldLift);
    release({0, 0, 0});
    EXPECT_EQ(body.sortingOrder, 30);
    EXPECT_EQ(cap.sortingOrder, 31);

    // A bin takes the item while it is held: the drag component goes, the item stays drawn as before.
    press({0, 0, 0});
    // Destroys the component, not the object, so no release reaches it. The lift must then be
    // undone by the component's removal, and body and cap remain valid to read.
    world.destroy(*held.getComponent<Drag1>());
    world.step(1 / 60.f);
    EXPECT_EQ(body.sortingOrder, 30);
    EXPECT_EQ(cap.sortingOrder, 31);
}

namespace {
struct ContactCounter : eng::Component {
    int enters = 0;
    void onTriggerEnter(eng::BoxCollider2D&) override { ++enters; }
};
}  // namespace

TEST_F(WorldDragging, AQuickRubSweepsThroughATargetWithinOneLongFrame) {
    auto& brush = tool("Brush", {-4, 0, 0});
    auto& web = world.createObject("Web");
    web.addComponent<eng::BoxCollider2D>().setSize({0.2f, 0.2f});
    auto& contacts = web.addComponent<ContactCounter>();

    // At either end the brush is more than two units clear of the web, so a contact can come just
    // from positions in between. Spread evenly, 8 units over five steps pass through -0.8 and 0.8,
    // both touching the web, yet that is one continuous contact and counts as one enter.
    press({-4, 0, 0});
    // One hitch of a frame (five physics steps) while the finger flies from one side to the other.
    eng::Vec3 screen = camera->worldToScreenPoint({4, 0, 0});
    // Pushed by hand because moveTo would step a short frame of its own.
    world.input().push({eng::PointerAction::Kind::Move, {screen.x, screen.y}});
    world.step(0.1f);
    expectNear(brush.position(), {4, 0, 0});
    EXPECT_EQ(contacts.enters, 1) << "the brush passed over the web on its way";
}

// On a canvas later siblings draw on top: the held item goes to the end of its canvas for the
// gesture (above the hints drawn after the room), and back into its holder on release.
TEST_F(WorldDragging, OnACanvasTheHeldItemDrawsLastAndGoesBackToItsHolder) {
    camera->gameObject().setPosition({640, 360, -10});
    camera->orthographicSize = 360;  // one world unit a reference pixel, as the canvas rooms are laid out
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& holder = world.createObject("Tools", &canvas);
    auto& towel = world.createObject("Towel", &holder);
    towel.setPosition({300, 200, 0});
    towel.addComponent<eng::Image>().size = {100, 100};
    towel.addComponent<eng::BoxCollider2D>().setSize({100, 100});
    towel.addComponent<Drag1>();
    // Soap after the towel, and Hints after the holder, make the order checks meaningful: the
    // towel must pass Hints while held and return to index 0, not to the end of its holder.
    world.createObject("Soap", &holder);
    world.createObject("Hints", &canvas);
    world.step(1 / 60.f);

    press({300, 200, 0});
    EXPECT_EQ(towel.parent(), &canvas);
    EXPECT_EQ(canvas.children().back(), &towel) << "drawn after the hints";
    moveTo({500, 260, 0});
    // The towel now hangs from the canvas instead of its holder, and changing parent must not
    // shift it away from the finger.
    expectNear(towel.position(), {500, 260, 0});
    release({500, 260, 0});
    EXPECT_EQ(towel.parent(), &holder);
    EXPECT_EQ(towel.siblingIndex(), 0) << "back before the soap, so Tools/Towel and the holder's order are as they were";
    expectNear(towel.position(), {300, 200, 0});
}

// A tool with a working end (a broom's bristles, low on the left of its picture): a press
// anywhere on the picture picks it up; from then on the bristles sit just above the fingertip,
// growing or not, and only they work; let go, and it is home with its picture-sized box again.
TEST_F(WorldDragging, AToolWithAWorkingEndBringsItToTheFingertipAndWorksOnlyThere) {
    auto& broom = tool("Broom", {0, 0, 0});
    auto& drag = *broom.getComponent<Drag1>();
    auto& box = *broom.getComponent<eng::BoxCollider2D>();  // the whole picture, 2 x 2
    drag.workingEnd = {-0.5f, -0.6f};
    drag.workingSize = {0.6f, 0.4f};
    const float gap = WorldDrag::kFingerGap * camera->unitsPerPixel();

    for (eng::Vec3 grab : {eng::Vec3{0.45f, 0.45f, 0}, eng::Vec3{-0.45f, -0.45f, 0}}) {  // corners of the half-grown picture
        broom.setLocalScale({0.5f, 0.5f, 1});  // still growing in when it is pressed
        press(grab);
        expectNear(drag.workingPoint(), grab + eng::Vec3{0, gap, 0});
        EXPECT_EQ(box.size(), (eng::Vec2{0.6f, 0.4f}));
        EXPECT_EQ(box.offset(), (eng::Vec2{-0.5f, -0.6f}));
        broom.setLocalScale({1, 1, 1});
        moveTo({3, 2, 0});
        expectNear(drag.workingPoint(), {3, 2 + gap, 0});
        release({3, 2, 0});
        EXPECT_EQ(broom.position(), (eng::Vec3{0, 0, 0}));
        EXPECT_EQ(box.size(), (eng::Vec2{2, 2}));
        EXPECT_EQ(box.offset(), (eng::Vec2{0, 0}));
    }
}

// A pointing hand on a canvas draws after the rest of it; what the finger holds draws over
// the hand, and drops back under it when let go.
TEST_F(WorldDragging, OnACanvasAHeldToolDrawsOverTheHandUntilLetGo) {
    camera->gameObject().setPosition({640, 360, -10});
    camera->orthographicSize = 360;
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& towel = world.createObject("Towel", &canvas);
    towel.setPosition({300, 200, 0});
    auto& picture = towel.addComponent<eng::Image>();
    auto& dirt = world.createObject("Dirt", &towel).addComponent<eng::Image>();
    towel.addComponent<eng::BoxCollider2D>().setSize({100, 100});
    towel.addComponent<Drag1>();
    world.step(1 / 60.f);

    press({300, 200, 0});
    EXPECT_TRUE(picture.onTop && dirt.onTop);
    release({300, 200, 0});
    EXPECT_FALSE(picture.onTop || dirt.onTop);
}
