// The non-template station steps: guards, checked list access, scene and sound operations, the
// exit tween and the reveal of a slot. See station.h.
#include "game/stations/station.h"

#include "game/lists.h"
#include "game/scene_ops.h"

#include "engine/scene/world.h"
#include "engine/fx/particles.h"
#include "engine/physics/collider.h"
#include "engine/render/graphic.h"
#include "engine/tween/tween.h"
#include "game/shell/sound_manager.h"
#include "game/stations/reveal_station.h"
#include "game/stations/rub_station.h"
#include "game/tools/world_drag.h"

namespace game {

// A guard that sets onObject must set otherTag too: it is compared here, and checkNamedChildren
// builds a std::string from it. Without onObject, otherTag is not read at all.
bool Guard::passes(const eng::GameObject& self, const eng::GameObject& other) const {
    if (!onObject) return self.tag() == other.tag();
    return self.name() == onObject && other.tag() == otherTag;
}

// RubStation::advance asks for entry `counter` even after the last target. With 5 entries and a
// counter of 5 the answer is nullptr, which enableCollider and show ignore.
eng::GameObject* StationBase::at(const std::vector<eng::GameObject*>& list, int index, const char* listName) const {
    return listItem(*this, list, index, listName);
}

void StationBase::activate(eng::GameObject* object) { setActive(object, true); }

void StationBase::deactivate(eng::GameObject* object) { setActive(object, false); }

void StationBase::enableCollider(eng::GameObject* object) {
    if (!object) return;
    if (auto* box = object->getComponent<eng::BoxCollider2D>()) box->setEnabled(true);
}

// Reversible, unlike removeCollider: the component stays, so enableCollider can bring the target
// back into play.
void StationBase::disableCollider(eng::GameObject* object) {
    if (!object) return;
    if (auto* box = object->getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
}

void StationBase::play(eng::ParticleSystem* effect) {
    if (effect) effect->play();
}

void StationBase::stop(eng::ParticleSystem* effect) {
    if (effect) effect->stop();
}

// RubStation calls this on each physics step of an overlap, so the isEmitting test keeps play()
// from being called again while the effect runs.
void StationBase::keepPlaying(eng::ParticleSystem* effect) {
    if (effect && !effect->isEmitting()) effect->play();
}

void StationBase::writeAlpha(eng::Graphic& layer, float alpha) { layer.setColor(eng::Color::white(alpha)); }

// The sum is not clamped: a layer at 0.95 raised by 0.1 hands 1.05 to setColor.
void StationBase::raiseAlpha(eng::GameObject* object, float by) {
    if (eng::Graphic* graphic = graphicOf(object)) writeAlpha(*graphic, graphic->alpha() + by);
}

eng::Graphic* StationBase::graphicOf(eng::GameObject* object) {
    return object ? object->getComponent<eng::Graphic>() : nullptr;
}

// The sign is tested before the cast, because -1 as a std::size_t would become a huge index.
eng::GameObject* StationBase::childOf(eng::GameObject* object, int index) {
    return object && index >= 0 ? object->child(static_cast<std::size_t>(index)) : nullptr;
}

eng::GameObject* StationBase::childNamed(eng::GameObject* object, const char* name) {
    return object && name ? object->findChild(name) : nullptr;
}

void StationBase::sound(int index) { SoundManager::playSound(index); }
void StationBase::randomToolSound() { SoundManager::playRandomToolSound(); }
void StationBase::stopOneShot() { SoundManager::stopOneShot(); }
void StationBase::startToolLoop(int k) { SoundManager::startToolLoop(k); }
void StationBase::stopToolLoop(int k) { SoundManager::stopToolLoop(k); }

void StationBase::removeDragAndCollider(eng::GameObject& item) {
    removeDrag(item);
    removeCollider(item);
}

void StationBase::removeDrag(eng::GameObject& item) {
    if (auto* drag = item.getComponent<WorldDrag>()) {
        // Switched off first: it drops the lift and puts the item back among its siblings now,
        // not at the end of the frame, after the bin has taken it in.
        drag->setEnabled(false);
        // Only the component is passed to destroy, so the item itself stays in the scene.
        world().destroy(*drag);
    }
}

void StationBase::removeCollider(eng::GameObject& item) {
    if (auto* box = item.getComponent<eng::BoxCollider2D>()) {
        // Off at once, so that it triggers nothing more in this step; gone at the end of the frame.
        box->setEnabled(false);
        world().destroy(*box);
    }
}

// Used for Once::RemoveOwnCollider: testCompletion calls it after complete(), then calls
// ownColliderRemoved() to stop what a trigger exit would have stopped.
void StationBase::removeOwnCollider() {
    if (auto* box = getComponent<eng::BoxCollider2D>()) {
        box->setEnabled(false);
        world().destroy(*box);
    }
}

void StationBase::exitTween(eng::GameObject* tool, Space space, eng::Vec3 to, float duration, float delay,
                            std::function<void()> handOver, HandOverOn on) {
    if (!tool) {
        warnOnce("no tool to move off");
        return;
    }
    // `to` is a world position for Space::World, and relative to the tool's parent otherwise.
    eng::Tween tween = space == Space::World ? world().service<eng::Tweens>().move(*tool, to, duration)
                                             : world().service<eng::Tweens>().localMove(*tool, to, duration);
    tween.delay(delay);
    // Station::wrap returns an empty function when there is no hand-over, no counter reset and no
    // step to reopen; the tool still moves, with no callback.
    if (!handOver) return;
    // alive_ is owned by the station alone, so the weak reference expires when the station is
    // destroyed. The skipped callback then leaves the static toolLeaving as it was, until
    // resetForVisit clears it.
    auto guarded = [alive = std::weak_ptr<int>(alive_), handOver = std::move(handOver)] {
        if (!alive.expired()) handOver();
    };
    if (on == HandOverOn::Complete) tween.onComplete(std::move(guarded));
    else tween.onStepComplete(std::move(guarded));
}

// The whole text is the key: insert reports true only for a new one, so two targets with different
// paths get a line each, while a repeat is dropped.
void StationBase::warnOnce(const std::string& message) {
    if (warned_.insert(message).second) world().log().line(who() + ": " + message);
}

std::string StationBase::who() const {
    const std::string& type = typeName();
    return (type.empty() ? std::string("station") : type) + " on " + gameObject().path();
}

void checkNamedChildren(const std::string& stationPath, const std::string& stationType, const Guard& guard,
                        const std::vector<std::pair<const char*, const char*>>& named, eng::CheckContext& check) {
    if (named.empty()) return;
    // A tag match has no otherTag, so the station's own tag in the scene data says which objects
    // it can work on, as in Guard::passes.
    const std::string tag = guard.onObject ? std::string(guard.otherTag) : check.tagOf(stationPath);
    for (const std::string& target : check.objectsTagged(tag, "BoxCollider2D"))
        for (const auto& [field, child] : named)
            if (!check.objectExists(target + "/" + child))
                check.errorAt(target, field,
                              std::string("has no child \"") + child + "\", which " + stationType + " on \"" +
                                  stationPath + "\" works on");
}

// The result doubles as the guard's answer. It points into the row's own pairs or at a static, so
// it stays valid after the call; the first fitting pair wins.
const RevealPair* matchingPair(const RevealRow& row, const eng::GameObject& self, const eng::GameObject& other) {
    // Its null pausedTweens makes revealSlot pause nothing for a tag match.
    static constexpr RevealPair kTagMatchPair{nullptr, nullptr, nullptr};
    if (row.pairs.empty()) return self.tag() == other.tag() ? &kTagMatchPair : nullptr;
    for (const RevealPair& pair : row.pairs)
        if (self.name() == pair.onObject && other.tag() == pair.otherTag) return &pair;
    return nullptr;
}

void revealSlot(StationBase& station, const RevealRow& row, const RevealPair* pair, eng::GameObject& slot,
                eng::GameObject& item) {
    if (row.toolSound) SoundManager::playRandomToolSound();
    if (row.landingSound >= 0) SoundManager::playSound(row.landingSound);
    // A slot without a graphic is logged but does not stop the step: the item is still taken away
    // and the caller still counts it.
    if (auto* picture = slot.getComponent<eng::Graphic>()) {
        if (row.reveal == Reveal::FadeIn) station.world().service<eng::Tweens>().fade(*picture, 1, 1);
        else picture->setColor(eng::Color::white(1));
    } else {
        station.world().log().line("slot " + slot.path() + " has no picture to reveal");
    }
    if (pair && pair->pausedTweens) eng::AuthoredTween::pauseById(slot, pair->pausedTweens);
    // With SitsOn::Item this is the station's own object, switched off while its onTriggerEnter is
    // still running; revealed(), the counter and the completion test follow on the inactive
    // object.
    item.setActive(false);
}

}  // namespace game
