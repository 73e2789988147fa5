// Calls its bindings once, on the first frame on which every one of its objects is hidden: the
// end of a step that has no completion of its own (the last spot rubbed away) can still lead to
// a celebration from the scene data.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace game {

class WhenAllHidden : public eng::Component {
public:
    std::vector<eng::GameObject*> Objects;
    std::vector<eng::MethodBinding> Then;

    void update() override;

private:
    bool done_ = false;
};

void registerWhenAllHidden(eng::TypeRegistry& types);

}  // namespace game
