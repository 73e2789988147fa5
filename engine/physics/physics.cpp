// stub: being written
#include "engine/physics/physics.h"
#include "engine/scene/registry.h"
namespace eng { void registerPhysicsTypes(TypeRegistry&) {} }
