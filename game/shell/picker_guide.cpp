/*
 * Points a child at the next button of a picker bar by placing two hint objects. Each lateUpdate
 * works everything out afresh from which buttons are enabled and which rows are active, so no
 * progress is stored here. At most one of item and category is set, and place hides the hint whose
 * target is null.
 */
#include "game/shell/picker_guide.h"

#include "engine/ui/canvas.h"

namespace game {
namespace {

// Moves the hint before activating it, and calls setActive only when the state really changes.
void place(eng::GameObject* hint, const eng::GameObject* over) {
    if (!hint) return;
    if (over) hint->setPosition(over->position());
    if (hint->activeSelf() != (over != nullptr)) hint->setActive(over != nullptr);
}

// The first child of a row that is a button: the item to point at.
const eng::GameObject* firstItem(const eng::GameObject& row) {
    for (const eng::GameObject* child : row.children())
        if (child->getComponent<eng::Button>()) return child;
    return nullptr;
}

}  // namespace

void PickerGuide::lateUpdate() {
    int newest = -1;
    bool barShown = false;
    for (std::size_t k = 0; k < Categories.size(); ++k) {
        // An index means the same category in both lists, so Categories and Rows must keep
        // matching order.
        const eng::Button* button = Categories[k];
        if (!button) continue;
        barShown = barShown || button->gameObject().activeInHierarchy();
        if (button->enabled()) newest = static_cast<int>(k);
    }
    int open = -1;
    for (std::size_t k = 0; k < Rows.size(); ++k)
        if (Rows[k] && Rows[k]->activeInHierarchy()) open = static_cast<int>(k);

    const eng::GameObject* item = nullptr;
    const eng::GameObject* category = nullptr;
    if (barShown && newest >= 0) {
        // With categories 0 and 1 enabled and row 0 open, newest is 1 and open is 0, so the hint
        // goes to category button 1; once row 1 opens, it moves to that row's first item. A row
        // without a button child leaves both hints hidden.
        if (open == newest) item = firstItem(*Rows[static_cast<std::size_t>(open)]);
        else category = &Categories[static_cast<std::size_t>(newest)]->gameObject();
    }
    place(ItemHint, item);
    place(CategoryHint, category);
}

void registerPickerGuideTypes(eng::TypeRegistry& types) {
    types.add<PickerGuide>("PickerGuide")
        .field("Categories", &PickerGuide::Categories)
        .field("Rows", &PickerGuide::Rows)
        .field("CategoryHint", &PickerGuide::CategoryHint)
        .field("ItemHint", &PickerGuide::ItemHint);
}

}  // namespace game
