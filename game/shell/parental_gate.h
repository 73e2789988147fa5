// The parental gate: before the game hands anything to the world outside (a link opened in a
// browser) or opens the grown-ups' corner, a grown-up answers a multiplication written in words
// ("What is seven times eight?") on a number pad, then the tick. Every answer has two digits,
// so a child tapping at random passes at most one try in a hundred; a wrong answer asks a new
// question, and the third wrong answer in a row puts the gate to rest for a minute (a clock
// fills meanwhile and the pad is away). Only the question is in words: it is for the grown-up.
//
// One gate for the whole game: the first one made registers itself in `instance` and is kept
// across scene loads, so that its rest holds when the menu is left and opened again; a later
// copy removes itself. A scene change while it asks closes it: what asked is gone.
#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"

namespace eng {
class Image;
class Text;
class TypeRegistry;
}  // namespace eng

namespace game {

class ParentalGate : public eng::Component {
public:
    static ParentalGate* instance;
    static constexpr int kTries = 3;             // wrong answers in a row before the rest
    static constexpr double kRestSeconds = 60;   // real seconds
    static constexpr std::size_t kMaxDigits = 2;

    eng::GameObject* Panel = nullptr;  // shown while the gate asks
    eng::Text* Question = nullptr;     // "What is seven times eight?"
    eng::Text* Entry = nullptr;        // the digits typed so far
    eng::GameObject* Pad = nullptr;    // the keys; away while the gate rests
    eng::GameObject* Rest = nullptr;   // shown while the gate rests
    eng::Image* RestClock = nullptr;   // fills over the rest (optional)

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Shows the gate; `passed` runs once, only after the right answer.
    void ask(std::function<void()> passed);
    bool asking() const { return static_cast<bool>(passed_); }
    bool resting() const;
    int rightAnswer() const { return right_; }  // tests

    void Digit(int d);  // bound to key d
    void Erase();       // bound to the erase key
    void Enter();       // bound to the tick
    void Close();       // bound to the cross

    // "seven times eight" for 7 and 8 (numbers 0 to 9).
    static std::string inWords(int a, int b);

private:
    void newQuestion();
    void showState();
    bool endRestIfOver();  // true when a rest has just ended
    double now() const;

    std::function<void()> passed_;
    std::string askedIn_;  // the scene the gate was asked in
    std::string typed_;
    int right_ = 0;
    int wrong_ = 0;
    double restUntil_ = -1;
};

void registerParentalGate(eng::TypeRegistry& types);

}  // namespace game
