// Assets (stub: being written).
#pragma once
namespace eng {
class World;
class Assets {
public:
    explicit Assets(World& world) : world_(world) {}
private:
    World& world_;
};
}  // namespace eng
