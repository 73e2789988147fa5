/*
 * Moves the garden from bin to net to brush by showing and hiding scene objects and by switching
 * bee colliders and an animator. The stations and the animation events share those objects through
 * Gardenscript::instance, which must be set before any of them can act. A catch hands control from
 * NetWork to the animator on NetAnim, and the events of that animation call GardenNetHandle, which
 * arms the next bee or brings out the brush.
 */
#include "game/rooms/garden/garden.h"

#include "engine/core/registry.h"
#include "engine/fx/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/lists.h"
#include "game/register.h"

namespace game {

Gardenscript* Gardenscript::instance = nullptr;

void Gardenscript::awake() {
    instance = this;
    // A second visit (from the menu's bee) starts with an empty bin and the first spot, however
    // the last one was left.
    resetRoomStations<Gardenscript>();
}

// ---- step 1: the bin ----

void GaRDENDUSTbIN::beforeFallIn(eng::GameObject& item, Gardenscript&) {
    // Keeping the world position stops the item from jumping as it changes parent; as a child it
    // then travels with the bin when complete() sends it off.
    item.setParent(&gameObject(), /*worldPositionStays=*/true);
}

void GaRDENDUSTbIN::complete(Gardenscript& g) {
    exitWorld(g.DustBin, {-470, -5, 0}, 0.5f, 1, [](Gardenscript& g) {
        deactivate(g.DustBin);
        activate(g.Net);
    });
}

// ---- step 2: the net ----

void NetWork::onTriggerEnter(eng::BoxCollider2D& other) {
    eng::GameObject& bee = other.gameObject();
    if (bee.tag() != gameObject().tag()) return;
    // Goes off first, so the same bee cannot trigger a second catch while the animation plays.
    other.setEnabled(false);
    if (Gardenscript* g = Gardenscript::instance) {
        if (g->Net) g->Net->setActive(false);
    }
    if (!NetAnim) return;
    if (auto* animator = NetAnim->getComponent<eng::Animator>()) animator->setEnabled(true);
}

void GardenNetHandle::stopAnimation() {
    if (auto* animator = getComponent<eng::Animator>()) animator->setEnabled(false);
}

// Called with 1 or 2 only, so Bees[0] has to be catchable from the start. The next bee's collider
// goes on at once, while the net stays hidden until its 0.2 move home has ended.
void GardenNetHandle::netBackAndNextBee(int bee) {
    stopAnimation();
    Gardenscript* g = Gardenscript::instance;
    if (!g) return;
    if (g->Net) {
        eng::GameObject* net = g->Net;
        world().service<eng::Tweens>().localMove(*net, {668, 19, 0}, 0.2f).onComplete([net] { net->setActive(true); });
    }
    if (eng::GameObject* next = listItem(*this, g->Bees, bee, "Bees"))
        if (auto* box = next->getComponent<eng::BoxCollider2D>()) box->setEnabled(true);
}

void GardenNetHandle::Stopper() { netBackAndNextBee(1); }
void GardenNetHandle::Stopper2() { netBackAndNextBee(2); }

void GardenNetHandle::StopperlAST() {
    stopAnimation();
    if (Gardenscript* g = Gardenscript::instance)
        if (g->Brush) g->Brush->setActive(true);
    // Comes last because it switches off the object this handler sits on; the net stays hidden
    // from the third catch.
    gameObject().setActive(false);
}

// ---- registration ----

void registerGardenTypes(eng::TypeRegistry& types) {
    types.add<Gardenscript>("Gardenscript")
        .referencesRequired()
        .field("DustBin", &Gardenscript::DustBin)
        .field("Net", &Gardenscript::Net)
        .field("Brush", &Gardenscript::Brush)
        // Worked one after another: an entry twice and the garden would never end.
        .field("Bees", &Gardenscript::Bees, 3)
        .distinct()
        .field("Dirt", &Gardenscript::Dirt, 1)
        .distinct();
    registerStation<GaRDENDUSTbIN>(types, "GaRDENDUSTbIN", "Counter");
    registerStation<BrushDirt>(types, "BrushDirt", "Count");
    types.add<NetWork>("NetWork").field("NetAnim", &NetWork::NetAnim);
    types.add<GardenNetHandle>("GardenNetHandle")
        .method("Stopper", &GardenNetHandle::Stopper)
        .method("Stopper2", &GardenNetHandle::Stopper2)
        .method("StopperlAST", &GardenNetHandle::StopperlAST);
}

}  // namespace game
