/*
 * Polls the listed objects on update until none is active, then fires the bindings and latches;
 * registration lets scene data fill both lists.
 */
#include "game/shell/when_all_hidden.h"

#include <algorithm>

namespace game {

void WhenAllHidden::update() {
    // An empty list would pass the test below at once, so it never fires.
    if (done_ || Objects.empty()) return;
    // Null entries count as hidden, as do objects under an inactive parent.
    if (std::any_of(Objects.begin(), Objects.end(), [](const eng::GameObject* o) { return o && o->activeInHierarchy(); }))
        return;
    // Latched before invoking, so a binding that re-enters update cannot fire the list twice.
    done_ = true;
    for (const eng::MethodBinding& binding : Then) binding.invoke();
}

void registerWhenAllHidden(eng::TypeRegistry& types) {
    // The check callback keeps this pointer, so the registry must outlive it.
    eng::TypeRegistry* registry = &types;
    types.add<WhenAllHidden>("WhenAllHidden")
        .field("Objects", &WhenAllHidden::Objects, 1)
        .custom(
            "Then", eng::kBindingListKind,
            [registry](const eng::Json& v, eng::CheckContext& ctx) { eng::checkBindingList(v, ctx, *registry); },
            [](WhenAllHidden& c, const eng::Json& v, eng::ReadContext& ctx) { c.Then = eng::readBindingList(v, ctx); });
}

}  // namespace game
