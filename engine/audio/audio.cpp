// stub: being written
#include "engine/audio/audio.h"

#include <filesystem>

#include "engine/core/world.h"
#include "engine/scene/registry.h"
namespace eng {
struct Audio::Impl { std::map<std::string, std::unique_ptr<AudioClip>> clips; };
Audio::Audio(World& w) : world_(w), impl_(std::make_unique<Impl>()) {}
Audio::~Audio() = default;
bool Audio::clipExists(const std::string& name) const { return std::filesystem::exists(world_.contentDir() + "/build/sounds/" + name + ".wav"); }
AudioClip* Audio::clip(const std::string& name) {
    auto& c = impl_->clips[name];
    if (!c) { c = std::make_unique<AudioClip>(); c->name = name; c->length = 1; }
    return c.get();
}
void registerAudioTypes(TypeRegistry&) {}
}
