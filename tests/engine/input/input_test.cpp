/*
 * Pushes finger actions into a World's input, steps it, and checks which components heard which
 * pointer events in which order. The fixture sets up a camera and a canvas, and the tests place
 * colliders with body() and images with panel(). Recorder components append to one shared list of
 * calls, so the order across objects shows as well as the events. World objects are placed in
 * units and converted with screenOf, while canvas objects are placed directly in pixels. Each
 * action gets a frame of its own, which the expected number of drags depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"

using namespace eng;

namespace {

using Calls = std::vector<std::string>;

// Writes down every pointer event its object receives, as "Name.event", and where the finger
// was for each world one.
struct Recorder : Component {
    // Belongs to the fixture and is shared by every Recorder in a test.
    Calls* calls;
    // One entry for each world event, in the order they came; the UI events add none, so indexes
    // here do not match those in calls.
    std::vector<FingerPoint> fingers;
    explicit Recorder(Calls* c) : calls(c) {}
    void note(const char* what) { calls->push_back(gameObject().name() + "." + what); }
    void noteFinger(const char* what, const FingerPoint& finger) {
        note(what);
        fingers.push_back(finger);
    }
    void onMouseDown(const FingerPoint& f) override { noteFinger("down", f); }
    void onMouseDrag(const FingerPoint& f) override { noteFinger("drag", f); }
    void onMouseUp(const FingerPoint& f) override { noteFinger("up", f); }
    void onPointerDown(const PointerEvent&) override { note("pointerDown"); }
    void onBeginDrag(const PointerEvent&) override { note("beginDrag"); }
    void onDrag(const PointerEvent&) override { note("uiDrag"); }
    void onEndDrag(const PointerEvent&) override { note("endDrag"); }
    void onPointerUp(const PointerEvent&) override { note("pointerUp"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
};

// 1280 x 720 screen; the camera at z = -10 shows 10 units high, 72 pixels a unit, centred on
// the origin; a canvas of reference size 1280 x 720 on top.
struct Pointer : ::testing::Test {
    Calls calls;  // outlives the world, which may record while tearing down
    World world;
    // Owned by the world, and the default parent for panel().
    GameObject* canvas = nullptr;

    void SetUp() override {
        auto& cam = world.createObject("Main Camera");
        cam.setPosition({0, 0, -10});
        // This is half the visible height: 10 units over 720 pixels gives the 72 pixels a unit
        // used in screenOf.
        cam.addComponent<Camera>().orthographicSize = 5;
        canvas = &world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        world.step(1 / 60.f);
    }

    // Position and size are in the parent's space: the default is 2 units or 144 pixels a side,
    // while under the canvas the same numbers are pixels.
    GameObject& body(const std::string& name, Vec3 at, Vec2 size = {2, 2}, GameObject* parent = nullptr) {
        auto& o = world.createObject(name, parent);
        o.setLocalPosition(at);
        o.addComponent<BoxCollider2D>().setSize(size);
        o.addComponent<Recorder>(&calls);
        return o;
    }
    // Adds only an image and no handler, so a test that wants to hear events adds a Recorder
    // itself.
    GameObject& panel(const std::string& name, Vec3 at, Vec2 size, GameObject* parent = nullptr) {
        auto& o = world.createObject(name, parent ? parent : canvas);
        o.setLocalPosition(at);
        o.addComponent<Image>().size = size;
        return o;
    }
    // Screen pixels of a world point on z = 0.
    static Vec2 screenOf(Vec2 w) { return {640 + w.x * 72, 360 + w.y * 72}; }
    // Stepping after each push keeps two actions from sharing a frame.
    void act(PointerAction::Kind kind, Vec2 at) {
        world.input().push({kind, at});
        world.step(1 / 60.f);
    }
    void down(Vec2 at) { act(PointerAction::Kind::Down, at); }
    void move(Vec2 at) { act(PointerAction::Kind::Move, at); }
    void up(Vec2 at) { act(PointerAction::Kind::Up, at); }
    // A frame without a new action; it also lets destroyed objects go.
    void hold() { world.step(1 / 60.f); }
    void tap(Vec2 at) {
        down(at);
        up(at);
    }
};

}  // namespace

TEST_F(Pointer, TopmostColliderTakesThePress) {
    struct Case {
        const char* what;
        int layerA, orderA, layerB, orderB;
        float zA, zB;
        const char* winner;
    } cases[] = {
        {"later in the hierarchy", 0, 0, 0, 0, 0, 0, "B"},
        {"higher order", 0, 2, 0, 1, 0, 0, "A"},
        {"layer before order", 1, 0, 0, 9, 0, 0, "A"},
        {"nearer z on a tie", 0, 0, 0, 0, -1, 0, "A"},
        {"order before z", 0, 0, 0, 1, -1, 0, "B"},
    };
    for (auto& c : cases) {
        calls.clear();
        // A covers x from -1 to 1 and B from -0.5 to 1.5, so the tap at 0.25 is inside both and
        // only the sorting decides.
        auto& a = body("A", {0, 0, c.zA});
        auto& b = body("B", {0.5f, 0, c.zB});
        for (auto [o, layer, order] : {std::tuple{&a, c.layerA, c.orderA}, std::tuple{&b, c.layerB, c.orderB}}) {
            auto& s = o->addComponent<SpriteRenderer>();
            s.sortingLayer = layer;
            s.sortingOrder = order;
        }
        tap(screenOf({0.25f, 0}));
        EXPECT_EQ(calls, (Calls{std::string(c.winner) + ".down", std::string(c.winner) + ".up"})) << c.what;
        // Without this and the step after it, the objects of one case would still be there to take
        // the next case's tap.
        world.destroy(a);
        world.destroy(b);
        hold();
    }
}

TEST_F(Pointer, DisabledOrInactiveCollidersAreIgnored) {
    body("Below", {0, 0, 0});
    // Made later at the same place, Top would win the press, so Below hears it only while Top is
    // out of play.
    auto& top = body("Top", {0, 0, 0});
    top.getComponent<BoxCollider2D>()->setEnabled(false);
    tap(screenOf({0, 0}));
    top.getComponent<BoxCollider2D>()->setEnabled(true);
    top.setActive(false);
    tap(screenOf({0, 0}));
    EXPECT_EQ(calls, (Calls{"Below.down", "Below.up", "Below.down", "Below.up"}));
    calls.clear();
    tap(screenOf({5, 0}));  // nothing there
    EXPECT_TRUE(calls.empty());
}

TEST_F(Pointer, DragComesEveryFrameWhileHeldWhereverTheFingerIs) {
    body("Tool", {0, 0, 0});
    // The press frame gives no drag, the move and the hold give one each, and the release frame
    // gives only the up.
    down(screenOf({0, 0}));
    move(screenOf({4, 3}));  // far off the collider
    hold();
    up(screenOf({4, 3}));
    hold();
    EXPECT_EQ(calls, (Calls{"Tool.down", "Tool.drag", "Tool.drag", "Tool.up"}));
    EXPECT_FALSE(world.input().pointerDown());
    // The position stays where the finger was lifted.
    EXPECT_EQ(world.input().pointerPosition(), screenOf({4, 3}));
}

// The world events carry the finger: press and release where it went down and up, each drag a
// point of its path over the frame (one per physics step, the last at the finger), so a handler
// never has to ask input where the finger is.
TEST_F(Pointer, WorldEventsCarryTheFingerAlongItsPath) {
    auto& recorder = *body("Tool", {0, 0, 0}).getComponent<Recorder>();
    down(screenOf({0, 0}));
    // Pushed by hand because move() would step only a sixtieth of a second, too short to split the
    // path.
    world.input().push({PointerAction::Kind::Move, screenOf({3, 1.5f})});
    world.step(0.1f);  // a long frame: several physics steps
    up(screenOf({3, 1.5f}));
    // A press, at least two drags and a release, so the loop below has a path to compare.
    ASSERT_GE(recorder.fingers.size(), 4u);
    ASSERT_EQ(calls.front(), "Tool.down");
    ASSERT_EQ(calls.back(), "Tool.up");
    const FingerPoint& press = recorder.fingers.front();
    EXPECT_EQ(press.screen, screenOf({0, 0}));
    EXPECT_NEAR(press.world.x, 0, 1e-4f);
    EXPECT_NEAR(press.world.y, 0, 1e-4f);
    EXPECT_NEAR(press.worldPerPixel, 1 / 72.f, 1e-6f);
    float lastX = 0;
    // Leaves out the first and last entries, which are the press and the release.
    for (std::size_t i = 1; i + 1 < recorder.fingers.size(); ++i) {
        const FingerPoint& drag = recorder.fingers[i];
        EXPECT_GT(drag.world.x, lastX) << "drag " << i << " moves on along the path";
        // The path runs from (0, 0) to (3, 1.5), so on it y is half of x.
        EXPECT_NEAR(drag.world.y, drag.world.x / 2, 1e-4f) << "drag " << i << " on the path";
        EXPECT_EQ(drag.canvas, drag.world) << "off a canvas the canvas point is the world point";
        lastX = drag.world.x;
    }
    EXPECT_NEAR(lastX, 3, 1e-4f) << "the frame's last drag at the finger";
    EXPECT_NEAR(recorder.fingers.back().world.x, 3, 1e-4f);

    // On a canvas the canvas point is in canvas pixels.
    auto& item = *body("Item", {640, 360, 0}, {100, 100}, canvas).getComponent<Recorder>();
    // The point also lies over Tool, but the item on the canvas takes the press, so its own
    // recorder has just the down and the up.
    tap({660, 370});
    ASSERT_EQ(item.fingers.size(), 2u);
    EXPECT_NEAR(item.fingers[0].canvas.x, 660, 1e-3f);
    EXPECT_NEAR(item.fingers[0].canvas.y, 370, 1e-3f);
}

TEST_F(Pointer, NoDragNorReleaseOnceTheHeldColliderIsGone) {
    enum class Loss { DestroyCollider, DisableCollider, DeactivateObject, DestroyObject };
    // Each way to lose the collider is tried halfway through a press that has already given one
    // drag.
    for (Loss loss : {Loss::DestroyCollider, Loss::DisableCollider, Loss::DeactivateObject, Loss::DestroyObject}) {
        calls.clear();
        auto& tool = body("Tool", {0, 0, 0});
        down(screenOf({0, 0}));
        hold();
        switch (loss) {
            // The object and its Recorder live on, so an event could still arrive; it must not,
            // because the press belonged to the collider.
            case Loss::DestroyCollider: world.destroy(*tool.getComponent<BoxCollider2D>()); break;
            case Loss::DisableCollider: tool.getComponent<BoxCollider2D>()->setEnabled(false); break;
            case Loss::DeactivateObject: tool.setActive(false); break;
            case Loss::DestroyObject: world.destroy(tool); break;
        }
        hold();
        // The frame before this one has already ended the press, and enabling the collider again
        // does not take it up.
        if (loss == Loss::DisableCollider) tool.getComponent<BoxCollider2D>()->setEnabled(true);  // too late
        hold();
        up(screenOf({0, 0}));
        // The one drag comes from the frame before the loss.
        EXPECT_EQ(calls, (Calls{"Tool.down", "Tool.drag"})) << int(loss);
        EXPECT_EQ(world.input().worldPressTarget(), nullptr);
        if (loss != Loss::DestroyObject) world.destroy(tool);  // a destroyed one is freed by now
        hold();
    }
}

TEST_F(Pointer, CollidersOnACanvasAreHitInCanvasPixelsAndSitAboveTheWorld) {
    body("World", {0, 0, 0});
    body("Item", {640, 360, 0}, {100, 100}, canvas);
    // The item covers 590 to 690 by 310 to 410 pixels. In world units the tap is at about (0.28,
    // 0.14), inside World as well, so both could take it.
    tap({660, 370});
    EXPECT_EQ(calls, (Calls{"Item.down", "Item.up"}));
}

TEST_F(Pointer, UiTapDragAndClickGoToThePressedTarget) {
    auto& card = panel("Card", {640, 360, 0}, {200, 200});
    card.addComponent<Recorder>(&calls);
    tap({650, 350});
    EXPECT_EQ(calls, (Calls{"Card.pointerDown", "Card.pointerUp", "Card.click"}));

    calls.clear();
    down({640, 360});
    // Five pixels across and two up is too little to begin a drag, so this frame adds no call.
    move({645, 362});  // within the drag threshold
    move({700, 400});
    move({1000, 400});
    // The card ends at x = 740. Letting go at 1000 still sends it endDrag and pointerUp, as it
    // holds the press.
    up({1000, 400});  // released off the card: no click
    EXPECT_EQ(calls, (Calls{"Card.pointerDown", "Card.beginDrag", "Card.uiDrag", "Card.uiDrag", "Card.endDrag",
                            "Card.pointerUp"}));
}

TEST_F(Pointer, UiEventsBubbleFromAGraphicToItsHandler) {
    auto& card = panel("Card", {640, 360, 0}, {200, 200});
    card.addComponent<Recorder>(&calls);
    // The icon covers the card's middle and so is what the finger hits; with no handler of its own
    // the events go up to the card.
    panel("Icon", {0, 0, 0}, {50, 50}, &card);  // a child with only an image
    tap({640, 360});
    EXPECT_EQ(calls, (Calls{"Card.pointerDown", "Card.pointerUp", "Card.click"}));
}

TEST_F(Pointer, CanvasGroupThatLetsRaysThroughExposesWhatIsBelow) {
    auto& below = panel("Below", {640, 360, 0}, {200, 200});
    below.addComponent<Recorder>(&calls);
    auto& cover = panel("Cover", {640, 360, 0}, {400, 400});
    cover.addComponent<Recorder>(&calls);
    tap({640, 360});
    auto& group = cover.addComponent<CanvasGroup>();
    // Cover is still drawn on top, but the same tap now passes it and its Recorder hears nothing.
    group.blocksRaycasts = false;
    tap({640, 360});
    EXPECT_EQ(calls, (Calls{"Cover.pointerDown", "Cover.pointerUp", "Cover.click", "Below.pointerDown",
                            "Below.pointerUp", "Below.click"}));
}

namespace {
// A click target that counts its calls. It is reached through the type registry by method name and
// not through a pointer event.
struct Counter : Component {
    int clicks = 0;
    void hit() { ++clicks; }
};
}  // namespace

TEST_F(Pointer, ButtonClicksOnlyWhileEnabledAndInteractable) {
    // Has to come before the lookup of "hit" below, which goes through this entry.
    world.types().add<Counter>("Counter").method("hit", &Counter::hit);
    // The target sits on another object than the button, so a count shows that the click went
    // through onClick.
    auto& target = world.createObject("Target").addComponent<Counter>();
    auto& o = panel("Play", {640, 360, 0}, {200, 100});
    auto& button = o.addComponent<Button>();
    button.onClick.push_back({&target, world.types().find("Counter")->method("hit"), {}});
    // The first case has everything on and each of the others turns off one switch, so a missing
    // click points to that switch.
    struct Case { bool enabled, interactable, groupInteractable; int clicks; } cases[] = {
        {true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0}, {true, true, false, 0},
    };
    // The group sits on the canvas, above the button, so its flag has to reach down to the
    // children.
    auto& group = canvas->addComponent<CanvasGroup>();
    for (auto& c : cases) {
        target.clicks = 0;
        button.setEnabled(c.enabled);
        button.interactable = c.interactable;
        group.interactable = c.groupInteractable;
        tap({640, 360});
        EXPECT_EQ(target.clicks, c.clicks) << c.enabled << c.interactable << c.groupInteractable;
    }
    // Pressed and released off the button: no click.
    button.setEnabled(true);
    button.interactable = true;
    group.interactable = true;
    target.clicks = 0;
    // Only a press, so that the held state and its colour can be read before the release.
    down({640, 360});
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(button.tint(), button.pressedColor);
    // The button covers 540 to 740 by 310 to 410, so this lets go well outside it.
    up({100, 100});
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(target.clicks, 0);
}

TEST_F(Pointer, ButtonOverAColliderTakesThePressButAPlainImageDoesNot) {
    body("Tool", {0, 0, 0});
    // Covers the whole screen with an image but has nothing to handle a press, so the tool below
    // still gets it.
    auto& backdrop = panel("Backdrop", {640, 360, 0}, {1280, 720});
    tap(screenOf({0, 0}));
    EXPECT_EQ(calls, (Calls{"Tool.down", "Tool.up"}));
    calls.clear();
    auto& button = panel("Button", {0, 0, 0}, {200, 200}, &backdrop);
    button.addComponent<Button>();
    panel("Label", {0, 0, 0}, {100, 50}, &button);  // a child of the button counts as the button
    tap(screenOf({0, 0}));
    // The button has no Recorder, so an empty list says only that the tool was not pressed.
    EXPECT_EQ(calls, Calls{});
}

TEST_F(Pointer, ScreenPointOfUiAndWorldObjects) {
    auto& item = panel("Item", {100, 200, 0}, {10, 10});
    auto& thing = world.createObject("Thing");
    thing.setPosition({1, -1, 0});
    // Canvas positions are already pixels and come back unchanged, while (1, -1) in the world goes
    // through the camera to (712, 288).
    EXPECT_EQ(world.input().screenPointOf(item), (Vec2{100, 200}));
    EXPECT_EQ(world.input().screenPointOf(thing), screenOf({1, -1}));
    // Without a camera a world point has no place on the screen, and the answer is empty instead
    // of a made-up point.
    world.destroy(*world.find("Main Camera"));
    hold();
    EXPECT_FALSE(world.input().screenPointOf(thing).has_value());
}

// An open panel takes every press: neither the room's tools nor the UI around it react, while
// what lies inside the panel does; closing it gives the room back.
TEST_F(Pointer, AnOpenModalPanelTakesAllInput) {
    body("Tool", {4, 3, 0});       // beside the panel
    body("Under", {0, 0, 0});      // under the panel
    auto& roomButton = panel("RoomButton", {100, 100, 0}, {100, 100});
    roomButton.addComponent<Recorder>(&calls);
    // Covers 490 to 790 by 260 to 460 pixels. Tool is at (928, 576) and RoomButton ends at 150, so
    // both lie outside it and are still cut off.
    auto& dialog = panel("Dialog", {640, 360, 0}, {300, 200});  // smaller than the screen
    dialog.addComponent<ModalPanel>();
    auto& close = panel("Close", {100, 0, 0}, {80, 80}, &dialog);
    close.addComponent<Recorder>(&calls);
    auto& knob = body("Knob", {0, 0, 0}, {100, 100}, &dialog);  // a collider inside the panel
    knob.setLocalPosition({-100, 0, 0});

    tap(screenOf({4, 3}));      // the room, beside the panel: nothing
    // Lands at (676, 360), inside the dialog but left of Close, which begins at 700, and right of
    // Knob, which ends at 590.
    tap(screenOf({0.5f, 0}));   // the room, under the panel: nothing
    tap({100, 100});            // the room's own button: nothing
    tap({540, 360});            // the knob inside the panel
    tap({740, 360});            // the panel's close button
    EXPECT_EQ(calls, (Calls{"Knob.down", "Knob.up", "Close.pointerDown", "Close.pointerUp", "Close.click"}));

    calls.clear();
    // Making the panel inactive is enough to close it; the same two taps that did nothing before
    // now arrive.
    dialog.setActive(false);
    tap(screenOf({4, 3}));
    tap({100, 100});
    EXPECT_EQ(calls, (Calls{"Tool.down", "Tool.up", "RoomButton.pointerDown", "RoomButton.pointerUp", "RoomButton.click"}));
}
