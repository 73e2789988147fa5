// Audio (stub: being written).
#pragma once
namespace eng {
class World;
class Audio {
public:
    explicit Audio(World& world) : world_(world) {}
private:
    World& world_;
};
}  // namespace eng
