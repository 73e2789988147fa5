// stub: being written
#include "engine/audio/audio.h"
#include "engine/scene/registry.h"
namespace eng {
struct Audio::Impl {};
Audio::Audio(World& w) : world_(w), impl_(std::make_unique<Impl>()) {}
Audio::~Audio() = default;
void registerAudioTypes(TypeRegistry&) {}
}
