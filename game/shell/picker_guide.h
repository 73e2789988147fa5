// Hints for a room's picker bar, where the next thing to do is a button rather than a tool:
// the category buttons open their rows one after another (a pick in row k enables button k+1).
//
// PickerGuide moves two hint objects (each with a Hint, drawn by the scene's HintGuide like any
// other) over the bar every frame:
//   - a row is open and the newest enabled category is that row: ItemHint on the row's first
//     item (pick something here);
//   - otherwise: CategoryHint on the newest enabled category button (open the next row).
// Both are hidden while the bar is not shown. The final button of the room (the next button)
// carries its own hint with a higher priority.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {
class Button;
}

namespace game {

class PickerGuide : public eng::Component {
public:
    std::vector<eng::Button*> Categories;   // by category, in the order they open
    std::vector<eng::GameObject*> Rows;     // the item row of each category, same order
    eng::GameObject* CategoryHint = nullptr;
    eng::GameObject* ItemHint = nullptr;

    void lateUpdate() override;
};

void registerPickerGuideTypes(eng::TypeRegistry& types);

}  // namespace game
