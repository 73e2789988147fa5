/*
 * Exercises the UI layer in small, separate worlds: how a canvas turns local positions and sizes
 * into screen ones, the order in which elements are collected for drawing, and how a button
 * reports and validates its click bindings. The button tests first register a small component type
 * with the world, because bindings are looked up by type and method name. The validation test then
 * passes JSON through the field's own check and compares the first message collected. No test here
 * calls step; results are read straight after setup.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/input/input.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"

using namespace eng;

namespace {
// The bodies are empty because the tests use only the signatures: one bindable method taking an
// integer and one taking nothing.
struct Counter : Component {
    void add(int) {}
    void reset() {}
};

// Collects errors from the binding checks.
struct Errors : CheckContext {
    std::vector<std::string> messages;
    void error(const std::string& m) override { messages.push_back(m); }
    // Only one object and one component on it exist for the checks, so a reference to "Gone" has
    // to be reported as dangling.
    bool objectExists(const std::string& p) override { return p == "Target"; }
    bool componentExists(const std::string& p, const std::string& t) override { return p == "Target" && t == "Counter"; }
    bool spriteExists(const std::string&) override { return true; }
    bool clipExists(const std::string&) override { return true; }
};
}  // namespace

TEST(Canvas, ScaleFollowsTheScreenHeightUnlessSet) {
    World world;
    auto& root = world.createObject("Canvas");
    root.setPosition({10, 0, 0});
    auto& canvas = root.addComponent<Canvas>();
    canvas.referenceResolution = {1920, 1080};
    // The factor is the screen height over the reference height, here 720 / 1080 = 2/3. It turns
    // the local {300, 150} into {200, 100} and the size {90, 30} into {60, 20}. The canvas's own
    // position of 10 does not shift the item on screen.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 720.f / 1080.f);
    auto& item = world.createObject("Item", &root);
    item.setLocalPosition({300, 150, 0});
    EXPECT_EQ(world.input().screenPointOf(item), (Vec2{200, 100}));
    ScreenRect rect = elementRect(canvas, item, {90, 30});
    EXPECT_FLOAT_EQ(rect.size.x, 60);
    EXPECT_FLOAT_EQ(rect.size.y, 20);
    // An explicit factor replaces the one derived from the screen: 300 * 2 = 600.
    canvas.setScaleFactor(2);
    EXPECT_EQ(world.input().screenPointOf(item), (Vec2{600, 300}));
    EXPECT_EQ(canvasOf(item), &canvas);
    EXPECT_EQ(canvasOf(world.createObject("Elsewhere")), nullptr);
}

TEST(Canvas, CanvasesDrawBySortingOrderAndElementsInHierarchyOrderOnTopLast) {
    World world;
    auto& front = world.createObject("Front");
    front.addComponent<Canvas>().sortingOrder = 5;
    auto& back = world.createObject("Back");
    back.addComponent<Canvas>();
    auto& a = world.createObject("A", &front).addComponent<Image>();
    auto& b = world.createObject("B", &back).addComponent<Image>();
    auto& c = world.createObject("C", &back).addComponent<Image>();
    world.createObject("Hidden", &back).addComponent<Image>().gameObject().setActive(false);
    // A hand inside B that points at C: last of its canvas, still under the front canvas.
    auto& hand = world.createObject("Hand", &b.gameObject()).addComponent<Image>();
    hand.onTop = true;
    UiList list;
    list.collect(world);
    std::vector<Component*> order;
    for (auto& e : list.elements()) order.push_back(e.component);
    // The canvas with order 5 comes last although it was created first. Within the other canvas,
    // the onTop image moves behind its parent's sibling, and the inactive one is left out.
    EXPECT_EQ(order, (std::vector<Component*>{&b, &c, &hand, &a}));
}

TEST(Button, DumpShowsStateAndBindings) {
    World world;
    world.types().add<Counter>("Counter").method("add", &Counter::add).method("reset", &Counter::reset);
    auto& target = world.createObject("Target").addComponent<Counter>();
    auto& button = world.createObject("Play").addComponent<Button>();
    const TypeInfo* counter = world.types().find("Counter");
    MethodArg three{MethodArg::Kind::Int, 3, ""};
    // The integer argument is printed between the brackets, while the default argument of the
    // second binding leaves them empty.
    button.onClick = {{&target, counter->method("add"), three}, {&target, counter->method("reset"), {}}};
    button.interactable = false;
    Json record;
    world.types().find<Button>()->dump(button, record);
    EXPECT_EQ(record["button"], (Json{{"enabled", true}, {"interactable", false}}));
    EXPECT_EQ(record["onClick"], "Counter.add(3), Counter.reset()");
    auto& image = button.gameObject().addComponent<Image>();
    image.setAlpha(0.25f);
    // Dumps into the same record, adding the image's keys next to the button's.
    world.types().find<Image>()->dump(image, record);
    EXPECT_FLOAT_EQ(record["alpha"].get<float>(), 0.25f);
}

TEST(Button, OnClickChecksNameWhatIsWrong) {
    World world;
    world.types().add<Counter>("Counter").method("add", &Counter::add);
    const FieldInfo* onClick = world.types().find<Button>()->field("onClick");
    ASSERT_TRUE(onClick);
    // An empty error string marks a binding that must be accepted. The others give part of the
    // first message, which names the faulty entry by its index, except where the value is not a
    // list at all.
    struct Case { Json value; std::string error; } cases[] = {
        {Json::array({{{"target", "Target#Counter"}, {"method", "add"}, {"arg", 2}}}), ""},
        {Json::object({{"target", "Target#Counter"}, {"method", "add"}}), "expected a list"},
        {Json::array({{{"target", "Target#Counter"}, {"method", "nope"}}}), "entry 0: Counter has no bindable method \"nope\""},
        {Json::array({{{"target", "Target#Counter"}, {"method", "add"}}}), "entry 0: add takes an integer argument"},
        {Json::array({{{"target", "Gone#Counter"}, {"method", "add"}, {"arg", 1}}}), "entry 0: dangling reference"},
    };
    for (auto& c : cases) {
        Errors errors;
        onClick->check(c.value, errors);
        if (c.error.empty()) {
            EXPECT_TRUE(errors.messages.empty()) << c.value.dump();
        } else {
            // Stops before messages[0] is read if the check accepted a bad value.
            ASSERT_FALSE(errors.messages.empty()) << c.value.dump();
            EXPECT_NE(errors.messages[0].find(c.error), std::string::npos) << errors.messages[0];
        }
    }
}
