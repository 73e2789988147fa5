// Trigger physics (stub: being written).
#pragma once
namespace eng {
class World;
class Physics {
public:
    explicit Physics(World& world) : world_(world) {}
    // One fixed step of `dt` game seconds: find contacts, then deliver enter/stay/exit.
    void step(float dt) { (void)dt; (void)world_; }
private:
    World& world_;
};
}  // namespace eng
