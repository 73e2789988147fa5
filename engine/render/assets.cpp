// stub: being written
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
namespace eng {
struct Assets::Impl {};
Assets::Assets(World& w) : world_(w), impl_(std::make_unique<Impl>()) {}
Assets::~Assets() = default;
void registerRenderTypes(TypeRegistry&) {}
void registerCameraTypes(TypeRegistry&) {}
}
