// Tweens (stub: being written).
#pragma once
namespace eng {
class World;
class Tweens {
public:
    explicit Tweens(World& world) : world_(world) {}
    // Advances every tween by `dt` seconds of game time.
    void update(float dt) { (void)dt; }
private:
    World& world_;
};
}  // namespace eng
