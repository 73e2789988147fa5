// The parental gate: before the game hands anything to the world outside (a link opened in a
// browser), a grown-up answers a sum a young child cannot, shown in digits: "14 + 7" with three
// answers to choose from. A wrong answer asks a new sum; the cross closes the gate and nothing
// happens. One gate per scene, reached through its static instance.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Text;
class TypeRegistry;
}  // namespace eng

namespace game {

class ParentalGate : public eng::Component {
public:
    static ParentalGate* instance;

    eng::GameObject* Panel = nullptr;        // shown while the gate asks
    eng::Text* Question = nullptr;           // "14 + 7"
    std::vector<eng::Text*> Answers;         // the labels of the three answer buttons

    void awake() override;
    void onDestroy() override;

    // Shows the gate; `passed` runs once, only if the right answer is chosen.
    void ask(std::function<void()> passed);
    bool asking() const { return static_cast<bool>(passed_); }
    int rightAnswer() const { return right_; }  // which of Answers is right (tests)

    void Answer(int k);  // bound to answer button k
    void Close();        // bound to the cross

private:
    void newQuestion();
    std::function<void()> passed_;
    int right_ = 0;
};

void registerParentalGate(eng::TypeRegistry& types);

}  // namespace game
