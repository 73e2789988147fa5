/*
 * Moves a canvas element with the pointer and, when set to, brings it home again. awake stores the
 * home in both world and local space, and onPointerUp picks one by the same Type that tells clamp
 * which space its limits are in. onDrag applies the movement first, then the clamp, then the
 * mirror, so the side of the mirror line is judged from the clamped place. onBeginDrag and
 * onEndDrag switch the canvas group's ray blocking off and on around the drag.
 */
#include "game/tools/my_drag_script.h"

#include <algorithm>

#include "engine/core/numbers.h"
#include "engine/core/registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace game {

namespace {

// The z scale comes out as 0 whatever it was: (2, 3, 1) gives (-2, 3, 0).
eng::Vec3 flipped(eng::Vec3 scale) { return {-scale.x, scale.y, 0}; }

}  // namespace

void MyDragScript::awake() {
    StartPosition = gameObject().position();
    LocalPosition = gameObject().localPosition();
    RT = &gameObject();
    canvasgroup = getComponent<eng::CanvasGroup>();
}

void MyDragScript::onPointerDown(const eng::PointerEvent& event) {
    if (GrabArea != GrabPoint::Pivot || !canvas) return;
    const eng::Vec3 point = eng::screenToCanvas(*canvas, event.position);
    gameObject().setPosition({point.x, point.y, gameObject().position().z});
}

void MyDragScript::onBeginDrag(const eng::PointerEvent&) {
    if (canvasgroup) canvasgroup->blocksRaycasts = false;
}

void MyDragScript::onDrag(const eng::PointerEvent& event) {
    float scale = canvas ? canvas->scaleFactor() : 1;
    // A zero scale factor would divide the movement by zero. With a factor of 2, a movement of 10
    // shifts the element by 5 units.
    if (scale == 0) scale = 1;
    eng::Vec3 local = gameObject().localPosition();
    gameObject().setLocalPosition({local.x + event.delta.x / scale, local.y + event.delta.y / scale, local.z});
    if (ClampType == Clamping::Clamp) clamp();
    if (Rotate == RotatePoint::Yes) mirror();
}

void MyDragScript::clamp() {
    if (Type == PositionType::LocalPosition) {
        const eng::Vec3 p = gameObject().localPosition();
        // std::clamp needs X1 <= X2 and Y1 <= Y2. With the default limits, all 0, a clamped
        // element is pinned to the origin. In both branches z is replaced by Z.
        gameObject().setLocalPosition({std::clamp(p.x, X1, X2), std::clamp(p.y, Y1, Y2), Z});
    } else {
        const eng::Vec3 p = gameObject().position();
        gameObject().setPosition({std::clamp(p.x, X1, X2), std::clamp(p.y, Y1, Y2), Z});
    }
}

// The partner faces one way (x scale below 0) while the element is left of RotateX and the
// other way from RotateX on; the element turns round with it at each change. The x and the
// side go to the log when the side changes: an hour of dragging is not an hour of log lines.
void MyDragScript::mirror() {
    eng::Log& log = world().log();
    const float x = gameObject().localPosition().x;
    const bool left = x < RotateX;
    // loggedSide_ starts at 0, which matches neither side, so the first call logs.
    if (loggedSide_ != (left ? 1 : 2)) {
        loggedSide_ = left ? 1 : 2;
        log.line("transform.position.x" + eng::formatDecimal(x));
        log.line(left ? "1" : "2");
    }
    if (!RotateObj) return;
    const float partner = RotateObj->localScale().x;
    // The sign of the partner's x scale remembers the last turn. At x 80 with RotateX 100, a
    // partner scale of 1 flips to -1 and the next call finds nothing to do; a scale of 0 never
    // flips.
    if (left ? partner > 0 : partner < 0) {
        RotateObj->setLocalScale(flipped(RotateObj->localScale()));
        gameObject().setLocalScale(flipped(gameObject().localScale()));
        log.line(left ? "1 Win" : "2 Win");
    }
}

void MyDragScript::onEndDrag(const eng::PointerEvent&) {
    if (canvasgroup) canvasgroup->blocksRaycasts = true;
}

void MyDragScript::onPointerUp(const eng::PointerEvent&) {
    if (Position != OnUpPosition::StartPosition) return;
    const bool local = Type == PositionType::LocalPosition;
    if (MovetoStart == Movement::Fast) {
        if (local) gameObject().setLocalPosition(LocalPosition);
        else gameObject().setPosition(StartPosition);
        return;
    }
    eng::Tweens& tweens = world().service<eng::Tweens>();
    if (local) tweens.localMove(gameObject(), LocalPosition, 1);
    else tweens.move(gameObject(), StartPosition, 1);
}

// RT, canvasgroup and the two home positions are not registered, as awake fills them.
void registerMyDragScript(eng::TypeRegistry& types) {
    types.add<MyDragScript>("MyDragScript")
        .field("GrabArea", &MyDragScript::GrabArea)
        .field("Rotate", &MyDragScript::Rotate)
        .field("MovetoStart", &MyDragScript::MovetoStart)
        .field("ClampType", &MyDragScript::ClampType)
        .field("Position", &MyDragScript::Position)
        .field("Type", &MyDragScript::Type)
        .field("RotateX", &MyDragScript::RotateX)
        .field("RotateObj", &MyDragScript::RotateObj)
        .field("X1", &MyDragScript::X1)
        .field("X2", &MyDragScript::X2)
        .field("Y1", &MyDragScript::Y1)
        .field("Y2", &MyDragScript::Y2)
        .field("Z", &MyDragScript::Z)
        .field("canvas", &MyDragScript::canvas);
}

}  // namespace game
