// The drag core and Drag1. See world_drag.h for the gesture.
#include "game/tools/world_drag.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/scene/world.h"
#include "engine/fx/particles.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"

namespace game {

eng::Vec3 WorldDrag::GetMouseWorldPosition() {
    const eng::Camera* camera = eng::Camera::main;
    if (!camera) return {};
    eng::Vec2 finger = camera->world().service<eng::Input>().pointerPosition();
    float depth = -camera->gameObject().position().z;
    return camera->screenToWorldPoint({finger.x, finger.y, depth});
}

void WorldDrag::onMouseDown() {
    eng::Vec3 position = gameObject().position();
    offset = position - GetMouseWorldPosition();
    startPosition = position;
    lift(true);
    pressExtras();
}

void WorldDrag::onMouseDrag() {
    gameObject().setPosition(GetMouseWorldPosition() + offset);
    dragExtras();
}

void WorldDrag::onMouseUp() {
    // A bin that took the item removed this component in the same frame: the item stays.
    if (destroyed()) return;
    releaseExtras();
    gameObject().setPosition(startPosition);
    lift(false);
    afterReturnExtras();
}

void WorldDrag::onDisable() { lift(false); }

void WorldDrag::onDestroy() {
    // When the whole object goes (a scene unloading) there is nothing left to put back.
    if (!gameObject().destroyed()) lift(false);
}

void WorldDrag::lift(bool up) {
    if (lifted_ == up) return;
    lifted_ = up;
    const int by = up ? kHeldLift : -kHeldLift;
    auto raise = [by](auto& self, eng::GameObject& o) -> void {
        for (auto* sprite : o.getComponents<eng::SpriteRenderer>()) sprite->sortingOrder += by;
        for (auto* effect : o.getComponents<eng::ParticleSystem>()) effect->sortingOrder += by;
        for (eng::GameObject* child : o.children()) self(self, *child);
    };
    raise(raise, gameObject());
    liftOnCanvas(up);
}

void WorldDrag::liftOnCanvas(bool up) {
    eng::GameObject& self = gameObject();
    if (up) {
        const eng::Canvas* canvas = eng::canvasOf(self);
        if (!canvas || &canvas->gameObject() == &self || self.parent() == &canvas->gameObject()) return;
        homeParent_ = self.parent();
        homeIndex_ = self.siblingIndex();
        self.setParent(&canvas->gameObject(), true);
        return;
    }
    // Back in its old place among its siblings, so the room's order (and Name[k]) is as it was.
    if (eng::GameObject* home = std::exchange(homeParent_, nullptr); home && !home->destroyed())
        self.setParent(home, true, homeIndex_);
}

void WorldDrag::hideFirstChild() {
    if (eng::GameObject* first = gameObject().child(0)) first->setActive(false);
}

void WorldDrag::clampLocalPosition(float xMin, float xMax, float yMin, float yMax) {
    // While lifted on a canvas the object hangs from the canvas: the rectangle is still its
    // holder's.
    if (homeParent_) {
        eng::Vec3 local = homeParent_->inverseTransformPoint(gameObject().position());
        gameObject().setPosition(homeParent_->transformPoint({clamp(local.x, xMin, xMax), clamp(local.y, yMin, yMax), 0}));
        return;
    }
    eng::Vec3 local = gameObject().localPosition();
    gameObject().setLocalPosition({clamp(local.x, xMin, xMax), clamp(local.y, yMin, yMax), 0});
}

void Drag1::pressExtras() {
    static constexpr std::array<std::string_view, 10> kCapped = {
        "Tube", "Paint1", "FadeRim", "Harpic", "ScrewDriver2", "Brush", "Glass", "CarDry", "Mirror", "Fade3"};
    for (std::string_view name : kCapped)
        if (gameObject().name() == name) hideFirstChild();
}

}  // namespace game
