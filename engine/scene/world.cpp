#include "engine/scene/world.h"

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/net/web.h"
#include "engine/physics/physics.h"
#include "engine/render/assets.h"
#include "engine/scene/snapshot.h"
#include "engine/tween/tween.h"

namespace eng {

World::World()
    : physics_(std::make_unique<Physics>(*this)),
      tweens_(std::make_unique<Tweens>(*this)),
      input_(std::make_unique<Input>(*this)),
      assets_(std::make_unique<Assets>(*this)),
      audio_(std::make_unique<Audio>(*this)),
      web_(std::make_unique<Web>(*this)) {
    provide(*physics_);
    provide(*tweens_);
    provide(*input_);
    provide(*assets_);
    provide(*audio_);
    provide(*web_);
    installSceneMemory(*this);
}

// Tear the tree down while the subsystems it talks to still exist; the scene source first, as
// a scene it prepares on a thread reads them.
World::~World() {
    setSceneSource(nullptr);
    releaseAll();
}

void World::stepPhysics(float fixedDelta) { physics_->step(fixedDelta); }
void World::dispatchInput() { input_->dispatch(); }
void World::followFinger(float t) { input_->dragHeld(t); }
void World::updateTweens(float dt) { tweens_->update(dt); }

}  // namespace eng
