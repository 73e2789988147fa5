// The singleton rule of the ad objects: the first component of its kind registers itself in
// its `instance`; a later one destroys its own object (at the end of the frame: the rest of its
// start step still runs). Either way the object is kept across scene loads.
#pragma once
#include "engine/scene/world.h"

namespace game {

template <class T> void applySingletonRule(T& self, T*& instance) {
    if (!instance) instance = &self;
    else self.world().destroy(self.gameObject());
    self.world().dontDestroyOnLoad(self.gameObject());
}

template <class T> void releaseSingleton(T& self, T*& instance) {
    if (instance == &self) instance = nullptr;
}

}  // namespace game
