// The buttons every room's canvas has, in one form. A room's controller keeps the methods its
// scene binds (Buttons, HomeBtn, YesBtn, ReplayBtn, under those names) and each calls the form
// here with the room's own objects, so what differs between rooms is an argument, never a copy
// of the handler. Every button clicks but the leave dialog's tick, which leaves at once.
#pragma once
#include <string>

#include "engine/core/object.h"

namespace game::room_buttons {

// When the menu button clicks: on every press, or only as it closes the row.
enum class MenuClick { Always, OnClose };

// The menu button: flips `open` and shows the row of buttons while it is.
void toggleMenu(bool& open, eng::GameObject* row, MenuClick click = MenuClick::Always);
// Home and the like: the scene, at once.
void leave(eng::Component& room, const std::string& scene);
// Through the room's loading screen instead, the row of buttons put away first.
void leaveThroughLoading(eng::Component& room, eng::GameObject* loading, eng::GameObject* row, const std::string& scene);
// The leave dialog's tick: the selection, at once and silent (the dialog clicked already).
void confirmLeave(eng::Component& room);
// Replay: the room's own loading screen shows (the row of buttons put away when given).
void replay(eng::GameObject* fakeLoading, eng::GameObject* row = nullptr);

}  // namespace game::room_buttons
