// stub: being written
#include "engine/tween/tween.h"
#include "engine/scene/registry.h"
namespace eng {
struct Tweens::Impl {};
Tweens::Tweens(World& w) : world_(w), impl_(std::make_unique<Impl>()) {}
Tweens::~Tweens() = default;
void Tweens::update(float) {}
void registerTweenTypes(TypeRegistry&) {}
}
