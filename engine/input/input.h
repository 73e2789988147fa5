// Pointer input (stub: being written).
#pragma once
namespace eng {
class World;
class Input {
public:
    explicit Input(World& world) : world_(world) {}
    // Delivers this frame's pointer events to world objects and UI.
    void dispatch() {}
private:
    World& world_;
};
}  // namespace eng
