// Every tool of every room, on the real scene, through the real input path: a press anywhere
// on its drawn picture picks it up (from the frame it shows, still growing in), and while it
// is dragged everything it works with sits right by the fingertip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"
#include "game/tools/world_drag.h"
#include "tests/game/new_player.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kReach = 40;  // screen pixels from the fingertip to what the tool works with

struct RoomTools {
    const char* scene;
    std::vector<std::string> tools;  // object names; every object of that name with a drag
    // Where the finger takes the tools (a screen point): the middle of the screen, or where
    // no target answers at once (a pour, a stage's end), or the floor for a machine kept there.
    eng::Vec2 to{640, 360};
};

const std::vector<RoomTools> kRooms = {
    {"Kitchen", {"WebBrush", "SprayBottle", "Cleaner", "Scrub", "PaintBrush", "FridgeCleaner"}},
    {"Kitchen", {"SuckerMachine"}, {450, 60}},
    {"Bedroom", {"Webbrush", "Bottle", "Towel", "Scrub", "CleaningMachine", "PaintBrush"}},
    {"LivingRoom", {"Webbrush", "GreenTowel", "SprayBottle", "BlueTowel", "Scrub", "Collider", "Brush", "Towel"}},
    // (beside the toilet: the cleaner poured into it would start the flush)
    {"Bathroom", {"WebBrush", "SprayBottle", "Towel", "Brush", "Broom", "Scrub", "CleaningMachine", "SprayBottle2", "Harpic", "Soap"}, {1000, 420}},
    // (above the car, where no tool finishes its stage while it is tried)
    {"Garage", {"WebBrush", "TreeTaker", "Blower", "Brush", "NailPicker", "Spunch", "PipeShower", "Dryer", "Pump", "Glue", "ScrewDriver"}, {160, 640}},
    {"Garden", {"Net", "Brush"}},
};

eng::Vec2 toScreen(const eng::GameObject& on, eng::Vec3 point) {
    if (const eng::Canvas* canvas = eng::canvasOf(on)) return eng::canvasToScreen(*canvas, point);
    return eng::Camera::main->worldToScreenPoint(point).xy();
}

struct Rect {
    eng::Vec2 lo, hi;
};

// The tool's picture as drawn now, on screen.
Rect drawnRect(const eng::GameObject& tool) {
    eng::Vec2 half{};
    const eng::Vec3 scale = tool.lossyScale();
    if (auto* sprite = tool.getComponent<eng::SpriteRenderer>()) half = sprite->drawSize() * 0.5f;
    else if (auto* image = tool.getComponent<eng::Image>()) half = image->size * 0.5f;
    // A picture hung on a child (a bottle below its own point): that child's picture.
    const eng::GameObject* drawn = &tool;
    if (half.x == 0 && tool.child(0))
        if (auto* image = tool.child(0)->getComponent<eng::Image>()) {
            drawn = tool.child(0);
            half = image->size * 0.5f;
        }
    half = {std::abs(half.x * scale.x), std::abs(half.y * scale.y)};
    const eng::Vec3 c = drawn->position();
    eng::Vec2 a = toScreen(tool, {c.x - half.x, c.y - half.y, c.z});
    eng::Vec2 b = toScreen(tool, {c.x + half.x, c.y + half.y, c.z});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// The centres on screen of every enabled collider on the tool and its children.
std::vector<eng::Vec2> workingCentres(const eng::GameObject& tool) {
    std::vector<eng::Vec2> out;
    auto walk = [&](auto& self, const eng::GameObject& o) -> void {
        if (!o.activeInHierarchy()) return;
        for (auto* collider : o.getComponents<eng::BoxCollider2D>())
            if (collider->enabled()) {
                const eng::Vec2 c = collider->worldBox().centre;
                out.push_back(toScreen(o, {c.x, c.y, o.position().z}));
            }
        for (const eng::GameObject* child : o.children()) self(self, *child);
    };
    walk(walk, tool);
    return out;
}

std::vector<eng::GameObject*> toolsNamed(eng::World& world, const std::string& name) {
    std::vector<eng::GameObject*> found;
    world.forEachObject([&](eng::GameObject& o) {
        // (not the rubbish: the bedroom has a bottle to throw away too)
        if (o.name() == name && o.getComponent<game::WorldDrag>() && o.tag() != "DustbinWork") found.push_back(&o);
    });
    return found;
}

// Shows the tool with nothing else draggable out, as its step has it. A close-up that holds
// it opens first and is given time to settle; then the tool comes, and its hand with it.
void bringOut(eng::World& world, eng::GameObject& tool) {
    world.forEachObject([&](eng::GameObject& o) {
        if (&o != &tool && o.getComponent<game::WorldDrag>() && !o.isAncestorOf(tool)) o.setActive(false);
    });
    bool opened = false;
    for (eng::GameObject* o = tool.parent(); o; o = o->parent())
        if (!o->activeSelf()) {
            o->setActive(true);
            opened = true;
        }
    if (opened)
        for (int frame = 0; frame < 120; ++frame) world.step(kFrame);
    tool.setActive(false);
    tool.setActive(true);
    world.step(kFrame);  // its hand shows now; the tool is still growing in
}

float distance(eng::Vec2 a, eng::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

TEST(ToolReach, APressAnywhereOnAToolsPicturePicksItUpAndItWorksByTheFingertip) {
    // Where on the picture: its corners and edges (a few pixels in) and its middle.
    const eng::Vec2 kSpots[] = {{0.5f, 0.5f}, {0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0}, {0.5f, 1}, {0, 0.5f}, {1, 0.5f}};
    constexpr float kInset = 4;

    for (const RoomTools& room : kRooms) {
        for (const std::string& name : room.tools) {
            SCOPED_TRACE(std::string(room.scene) + " " + name);
            eng::World world;
            ASSERT_TRUE(test::loadContentScene(world, room.scene));
            std::vector<eng::GameObject*> tools = toolsNamed(world, name);
            ASSERT_FALSE(tools.empty()) << "no tool of that name";
            for (std::size_t k = 0; k < tools.size(); ++k) {
                SCOPED_TRACE("the " + std::to_string(k + 1) + ". of that name");
                eng::GameObject& tool = *tools[k];
                EXPECT_TRUE(tool.getComponent<game::WorldDrag>()->hasWorkingEnd()) << "no working end";
                bringOut(world, tool);

                for (eng::Vec2 spot : kSpots) {
                    const Rect drawn = drawnRect(tool);
                    const eng::Vec2 at{drawn.lo.x + kInset + spot.x * (drawn.hi.x - drawn.lo.x - 2 * kInset),
                                       drawn.lo.y + kInset + spot.y * (drawn.hi.y - drawn.lo.y - 2 * kInset)};
                    SCOPED_TRACE("pressed at " + std::to_string(at.x) + ", " + std::to_string(at.y));
                    world.input().push({eng::PointerAction::Kind::Down, at});
                    world.step(kFrame);
                    const eng::GameObject* held = world.input().worldPressTarget();
                    EXPECT_EQ(held, &tool) << "the press went to " << (held ? held->name() : "nothing");
                    eng::Vec2 finger = at;
                    // Where the finger takes it: there, and a little further on.
                    for (eng::Vec2 next : {room.to, room.to + eng::Vec2{60, 30}}) {
                        finger = next;
                        world.input().push({eng::PointerAction::Kind::Move, finger});
                        world.step(kFrame);
                        if (held != &tool) continue;
                        for (eng::Vec2 centre : workingCentres(tool))
                            EXPECT_LE(distance(centre, finger), kReach) << "works at " << centre.x << ", " << centre.y << " with the finger at " << finger.x << ", " << finger.y;
                    }
                    world.input().push({eng::PointerAction::Kind::Up, finger});
                    world.step(kFrame);
                }
            }
        }
    }
}
