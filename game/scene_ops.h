// Null-safe scene operations for the room controllers: a reference the scene data left empty
// is skipped, never followed.
#pragma once
#include "engine/core/object.h"
#include "engine/fx/particles.h"

namespace game {

// The one null-safe show/hide: rooms, stations and the shell all use this.
inline void setActive(eng::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

inline void play(eng::ParticleSystem* effect) {
    if (effect) effect->play();
}

}  // namespace game
