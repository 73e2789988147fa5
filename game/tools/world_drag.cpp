// The drag core. See world_drag.h for the gesture.
#include "game/tools/world_drag.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/scene/world.h"
#include "engine/fx/particles.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"

namespace game {

eng::Vec3 WorldDrag::workingPoint() const { return gameObject().transformPoint({workingEnd.x, workingEnd.y, 0}); }

void WorldDrag::onMouseDown(const eng::FingerPoint& finger) {
    startPosition = gameObject().position();
    offset = startPosition - finger.world;
    if (hasWorkingEnd()) {
        useWorkingBox(true);
        placeWorkingEnd(finger);  // wherever the picture was pressed
    }
    lift(true);
    takeCapOff();
    pressExtras();
}

void WorldDrag::onMouseDrag(const eng::FingerPoint& finger) {
    if (hasWorkingEnd()) placeWorkingEnd(finger);
    else gameObject().setPosition(finger.world + offset);
    dragExtras();
}

void WorldDrag::placeWorkingEnd(const eng::FingerPoint& finger) {
    // Worked out again at every move: a tool still growing in, or wiggling, keeps its end there.
    const float gap = kFingerGap * finger.worldPerPixel;
    eng::Vec3 position = gameObject().position();
    const eng::Vec3 end = workingPoint();
    position.x += finger.world.x - end.x;
    position.y += finger.world.y + gap - end.y;
    gameObject().setPosition(position);
    offset = position - finger.world;
}

void WorldDrag::onMouseUp(const eng::FingerPoint&) {
    // A bin that took the item removed this component in the same frame: the item stays.
    if (destroyed()) return;
    releaseExtras();
    useWorkingBox(false);
    gameObject().setPosition(startPosition);
    lift(false);
    afterReturnExtras();
}

void WorldDrag::onDisable() {
    useWorkingBox(false);
    lift(false);
}

void WorldDrag::onDestroy() {
    // When the whole object goes (a scene unloading) there is nothing left to put back.
    if (gameObject().destroyed()) return;
    useWorkingBox(false);
    lift(false);
}

void WorldDrag::lateUpdate() {
    // The room took the press away (a step ending under the finger turns the tool's collider
    // off): no release comes, so the tool goes back where it hangs, to leave with its holder
    // instead of staying over the room at the finger's last place.
    if (!lifted_ || world().service<eng::Input>().worldPressTarget() == &gameObject()) return;
    useWorkingBox(false);
    lift(false);
}

void WorldDrag::useWorkingBox(bool use) {
    if (working_ == use || (use && !hasWorkingEnd())) return;
    auto* collider = gameObject().getComponent<eng::BoxCollider2D>();
    if (!collider || collider->destroyed()) {
        working_ = false;
        return;
    }
    working_ = use;
    if (use) {
        pickUpSize_ = collider->size();
        pickUpOffset_ = collider->offset();
        collider->setSize(workingSize);
        collider->setOffset(workingEnd);
    } else {
        collider->setSize(pickUpSize_);
        collider->setOffset(pickUpOffset_);
    }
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
    // Over the canvas's pointing hands too (they draw after the rest of it). Put back by
    // walking the object again, so an image that went meanwhile is never touched.
    if (up && !eng::canvasOf(self)) return;
    auto mark = [this, up](auto& me, eng::GameObject& o) -> void {
        for (auto* image : o.getComponents<eng::Image>()) {
            if (up && !image->onTop) {
                image->onTop = true;
                raisedImages_.push_back(image);
            } else if (!up && std::find(raisedImages_.begin(), raisedImages_.end(), image) != raisedImages_.end()) {
                image->onTop = false;
            }
        }
        for (eng::GameObject* child : o.children()) me(me, *child);
    };
    mark(mark, self);
    if (!up) raisedImages_.clear();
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

void WorldDrag::takeCapOff() {
    static constexpr std::array<std::string_view, 11> kCapped = {"Tube",  "Paint1", "FadeRim", "Harpic",
                                                                 "ScrewDriver2", "Brush", "PaintBrush",
                                                                 "Glass", "CarDry", "Mirror", "Fade3"};
    if (std::find(kCapped.begin(), kCapped.end(), gameObject().name()) == kCapped.end()) return;
    if (eng::GameObject* cap = gameObject().child(0)) cap->setActive(false);
}

void WorldDrag::clampLocalPosition(float xMin, float xMax, float yMin, float yMax) {
    // While lifted on a canvas the object hangs from the canvas: the rectangle is still its
    // holder's.
    if (homeParent_) {
        eng::Vec3 local = homeParent_->inverseTransformPoint(gameObject().position());
        gameObject().setPosition(homeParent_->transformPoint({std::clamp(local.x, xMin, xMax), std::clamp(local.y, yMin, yMax), 0}));
        return;
    }
    eng::Vec3 local = gameObject().localPosition();
    gameObject().setLocalPosition({std::clamp(local.x, xMin, xMax), std::clamp(local.y, yMin, yMax), 0});
}

}  // namespace game
