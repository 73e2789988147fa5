// The engine's own component types, registered in every world's registry.
#include "engine/audio/audio.h"
#include "engine/fx/animator.h"
#include "engine/fx/particles.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"
#include "engine/scene/snapshot.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace eng {

// Fills a type registry as it is constructed, handing it to one register function per engine area,
// so a registry holds these types before anyone can look one up. The calls run in the order
// written, render first.
TypeRegistry::TypeRegistry() {
    registerRenderTypes(*this);
    registerCameraTypes(*this);
    registerUiTypes(*this);
    registerPhysicsTypes(*this);
    registerTweenTypes(*this);
    registerAudioTypes(*this);
    registerFxTypes(*this);
    registerAnimatorTypes(*this);
    registerInputTypes(*this);
    registerSceneMemoryTypes(*this);
}

}  // namespace eng
