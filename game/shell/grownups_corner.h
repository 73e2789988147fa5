// The grown-ups' corner, opened from the menu's fold through the parental gate: start the
// house over (for a younger brother or sister), the two sound switches, and a few lines on what
// the game sends and to whom. Nothing in it shows before the gate is passed.
#pragma once
#include "engine/core/object.h"

namespace eng {
class Settings;
class TypeRegistry;
}  // namespace eng

namespace game {

class GrownUpsCorner : public eng::Component {
public:
    eng::GameObject* Panel = nullptr;         // the corner itself
    eng::GameObject* StartOverAsk = nullptr;  // "start over?": the tick and the cross
    eng::GameObject* StartedOver = nullptr;   // shown once the house was started over

    void Open();  // bound to the corner's button: the gate first
    void Close();
    void StartOver();  // asks once more before anything is lost
    void StartOverYes();
    void StartOverNo();

    // Every room locked again but the kitchen, and their greetings to be heard again; the sound
    // switches stay as they are.
    static void startHouseOver(eng::Settings& settings);
};

void registerGrownUpsCorner(eng::TypeRegistry& types);

}  // namespace game
