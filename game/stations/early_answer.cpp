// The early answer (see early_answer.h).
#include "game/stations/early_answer.h"

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/shell/child_play.h"
#include "game/shell/sound_manager.h"
#include "game/tools/world_drag.h"

namespace game {
namespace {

// Whether the finger holds the tool the station sits on (the station may be on a part of it).
bool heldByFinger(const eng::GameObject& object) {
    for (const eng::GameObject* o = &object; o; o = o->parent())
        if (const auto* drag = o->getComponent<WorldDrag>(); drag && !drag->destroyed()) return drag->lifted();
    return false;
}

// A target waiting for its turn: shown, with its collider there but off.
const eng::BoxCollider2D* waitingBox(const eng::GameObject& target) {
    if (target.destroyed() || !target.activeInHierarchy()) return nullptr;
    const auto* box = target.getComponent<eng::BoxCollider2D>();
    return box && !box->destroyed() && !box->enabled() ? box : nullptr;
}

bool onLiveTarget(const eng::BoxCollider2D& trigger, const eng::GameObject& target) {
    if (target.destroyed() || !target.activeInHierarchy()) return false;
    const auto* box = target.getComponent<eng::BoxCollider2D>();
    return box && !box->destroyed() && box->enabled() && box->worldBox().overlaps(trigger.worldBox());
}

}  // namespace

void EarlyAnswer::watch(eng::Component& station, const eng::GameObject* next,
                        const std::vector<eng::GameObject*>& later) {
    const auto* trigger = station.getComponent<eng::BoxCollider2D>();
    eng::GameObject* under = nullptr;
    if (trigger && !trigger->destroyed() && trigger->enabled() && heldByFinger(station.gameObject()) &&
        !(next && onLiveTarget(*trigger, *next))) {
        const eng::WorldBox tool = trigger->worldBox();
        for (eng::GameObject* target : later)
            if (const auto* box = target ? waitingBox(*target) : nullptr; box && box->worldBox().overlaps(tool)) {
                under = target;
                break;
            }
    }
    if (under == touched_) return;
    touched_ = under;
    if (under) answer(station, *under);
}

void EarlyAnswer::answer(eng::Component& station, eng::GameObject& target) {
    SoundManager::playSound(Sfx::ChimeSoft);  // a gentle "not this one"
    // A wiggle still going is left to finish, so the target comes back to its own angle.
    if (!wiggle_.alive()) wiggle_ = wiggle(target, target.localRotation());
    HintGuide::glideFrom(station.world(), target.position());
}

}  // namespace game
