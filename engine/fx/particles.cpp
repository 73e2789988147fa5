// stub: being written
#include "engine/fx/particles.h"
#include "engine/fx/animator.h"
namespace eng { void registerFxTypes(TypeRegistry&) {} void registerAnimatorTypes(TypeRegistry&) {} }
