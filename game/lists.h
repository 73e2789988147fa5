// Checked access to the lists of room controllers and stations. Rooms index their lists with
// fixed indices and station counters; an index past a list's end is logged with the list's
// name and skipped, never undefined behaviour.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/world.h"

namespace game {

// A pointer to entry i, or nullptr (logged, naming the owner and the list) when there is none.
template <class T>
const T* listSlot(const eng::Component& owner, const std::vector<T>& list, int i, const char* listName) {
    if (i >= 0 && static_cast<std::size_t>(i) < list.size()) return &list[static_cast<std::size_t>(i)];
    const std::string& type = owner.typeName();
    owner.world().log().line((type.empty() ? std::string("component") : type) + " on \"" + owner.gameObject().path() +
                             "\": " + listName + "[" + std::to_string(i) + "] is past the end of the list (" +
                             std::to_string(list.size()) + " entries); skipped");
    return nullptr;
}

// Entry i of a list of objects or components, or nullptr (logged when out of range).
template <class T>
T* listItem(const eng::Component& owner, const std::vector<T*>& list, int i, const char* listName) {
    const auto* slot = listSlot(owner, list, i, listName);
    return slot ? *slot : nullptr;
}

}  // namespace game
