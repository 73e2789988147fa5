// Dragging an element of a screen canvas, set up entirely in the scene data: where it is
// grabbed, a rectangle it stays in, a mirror line at which it and a partner turn round, and
// whether it goes home when the finger lifts (smoothly or at once). Home is where the element
// was when its component woke, not where the last press began.
//
//   pointer down  Pivot: the element jumps so that its pivot is under the finger (z kept)
//   begin drag    its canvas group lets rays through, so what lies beneath can be reached
//   drag          moves by the finger's movement in canvas units; clamps; mirrors (the log
//                 hears the element's x and side when it changes sides, not every frame)
//   end drag      the canvas group blocks rays again
//   pointer up    StartPosition: back home (world or local, 1 s tween or at once)
#pragma once
#include "engine/core/object.h"

namespace eng {
class Canvas;
class CanvasGroup;
class TypeRegistry;
}  // namespace eng

namespace game {

class MyDragScript : public eng::Component {
public:
    enum class GrabPoint { AnyWhere = 0, Pivot = 1 };
    enum class RotatePoint { No = 0, Yes = 1 };
    enum class Clamping { Clamp = 0, NonClamp = 1 };
    enum class OnUpPosition { CurrentPosition = 0, StartPosition = 1 };
    enum class PositionType { Position = 0, LocalPosition = 1 };
    enum class Movement { Smooth = 0, Fast = 1 };

    GrabPoint GrabArea = GrabPoint::AnyWhere;
    RotatePoint Rotate = RotatePoint::No;
    Movement MovetoStart = Movement::Smooth;
    Clamping ClampType = Clamping::Clamp;
    OnUpPosition Position = OnUpPosition::CurrentPosition;
    PositionType Type = PositionType::Position;
    float RotateX = 0;
    eng::GameObject* RotateObj = nullptr;
    float X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    float Z = 0;
    eng::Canvas* canvas = nullptr;
    eng::GameObject* RT = nullptr;             // the element itself, taken when it wakes
    eng::CanvasGroup* canvasgroup = nullptr;   // the element's canvas group, taken when it wakes
    eng::Vec3 StartPosition{};                 // world position when it woke
    eng::Vec3 LocalPosition{};                 // local position when it woke

    void awake() override;
    void onPointerDown(const eng::PointerEvent& event) override;
    void onBeginDrag(const eng::PointerEvent& event) override;
    void onDrag(const eng::PointerEvent& event) override;
    void onEndDrag(const eng::PointerEvent& event) override;
    void onPointerUp(const eng::PointerEvent& event) override;

private:
    void clamp();
    void mirror();
    int loggedSide_ = 0;  // the side of the mirror line last written to the log: 1 left, 2 right
};

void registerMyDragScript(eng::TypeRegistry& types);

}  // namespace game
