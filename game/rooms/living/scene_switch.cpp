/*
 * Carries out a one-time change to scene objects, called from outside or by update(), whichever
 * comes first; both go by the same applied_ flag.
 */
#include "game/rooms/living/scene_switch.h"

#include "engine/physics/collider.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "game/shell/sound_manager.h"

namespace game {

void SceneSwitch::Apply() {
    if (applied_) return;
    applied_ = true;
    for (eng::GameObject* object : Show)
        if (object) object->setActive(true);
    // Runs after `Show`, so an object in both lists ends up inactive.
    for (eng::GameObject* object : Hide)
        if (object) object->setActive(false);
    for (eng::GameObject* object : Colliders)
        if (object)
            if (auto* box = object->getComponent<eng::BoxCollider2D>()) box->setEnabled(true);
    // Comes after `Show`, so a tweened object that was hidden is already active when its tweens
    // restart.
    if (Tweened && !TweenId.empty()) eng::AuthoredTween::restartById(*Tweened, TweenId);
    if (Click) SoundManager::playSound(Sfx::Click);
}

void SceneSwitch::update() {
    // activeInHierarchy() also turns false when a parent is switched off, so that sets it off too.
    if (Watched && !applied_ && !Watched->activeInHierarchy()) Apply();
}

void registerSceneSwitch(eng::TypeRegistry& types) {
    using S = SceneSwitch;
    types.add<S>("SceneSwitch")
        .field("Show", &S::Show)
        .field("Hide", &S::Hide)
        .field("Colliders", &S::Colliders)
        .field("Tweened", &S::Tweened)
        .field("TweenId", &S::TweenId)
        .field("Watched", &S::Watched)
        .field("Click", &S::Click)
        .method("Apply", &S::Apply);
}

}  // namespace game
