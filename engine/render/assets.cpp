// stub: being written
#include "engine/render/assets.h"

#include <filesystem>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
namespace eng {
struct Assets::Impl { std::map<std::string, std::unique_ptr<Sprite>> sprites; };
Assets::Assets(World& w) : world_(w), impl_(std::make_unique<Impl>()) {}
Assets::~Assets() = default;
std::string Assets::spritePath(const std::string& name) const { return world_.contentDir() + "/build/art/" + name + ".png"; }
bool Assets::spriteExists(const std::string& name) const { return std::filesystem::exists(spritePath(name)); }
const Sprite* Assets::sprite(const std::string& name) {
    auto& s = impl_->sprites[name];
    if (!s) { s = std::make_unique<Sprite>(); s->name = name; s->width = 100; s->height = 100; }
    return s.get();
}
void registerRenderTypes(TypeRegistry&) {}
void registerCameraTypes(TypeRegistry&) {}
Camera* Camera::main = nullptr;
}
