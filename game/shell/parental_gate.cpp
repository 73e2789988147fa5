/*
 * Asks a multiplication and runs the caller's callback once it is answered. A non-empty passed_
 * means the gate is asking: the keys and update do nothing without it, and both Enter and Close
 * clear it. Wrong answers add up in wrong_ until restUntil_ is set, which locks the keys until
 * that time has passed. showState brings the pad, the clock and the typed digits in line with
 * these fields.
 */
#include "game/shell/parental_gate.h"

#include "engine/core/registry.h"
#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "game/scene_ops.h"

namespace game {

ParentalGate* ParentalGate::instance = nullptr;

void ParentalGate::awake() {
    if (!instance) instance = this;
    else if (instance != this) world().destroy(gameObject());
    world().dontDestroyOnLoad(gameObject());
}

void ParentalGate::onDestroy() {
    // A later copy being destroyed must not clear the pointer to the gate that stays.
    if (instance == this) instance = nullptr;
}

// Unscaled time, so that slowing or pausing the game's clock does not stretch the rest.
double ParentalGate::now() const { return world().time().unscaledTime; }

bool ParentalGate::resting() const { return restUntil_ >= 0 && now() < restUntil_; }

std::string ParentalGate::inWords(int a, int b) {
    static const char* const names[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return std::string(names[a % 10]) + " times " + names[b % 10];
}

void ParentalGate::ask(std::function<void()> passed) {
    passed_ = std::move(passed);
    askedIn_ = world().sceneName();
    // While nothing is asked, update returns early, so a rest that ran out with the gate closed is
    // ended here. This comes before newQuestion, whose showState then shows the pad.
    endRestIfOver();
    newQuestion();
    if (Panel) Panel->setActive(true);
}

void ParentalGate::newQuestion() {
    eng::Random& random = world().random();
    // Both factors from 3 to 9, never 3 x 3: every product has two digits (12 to 81).
    int a = 3, b = 3;
    while (a * b < 10) {
        a = random.range(3, 10);
        b = random.range(3, 10);
    }
    right_ = a * b;
    typed_.clear();
    if (Question) Question->text = "What is " + inWords(a, b) + "?";
    showState();
}

void ParentalGate::showState() {
    const bool rests = resting();
    setActive(Pad, !rests);
    setActive(Rest, rests);
    if (Entry) Entry->text = typed_;
    // With 15 of the 60 seconds left this gives 1 - 15 / 60 = 0.75, so the clock is full when the
    // rest ends.
    if (RestClock && rests) RestClock->setFillAmount(static_cast<float>(1 - (restUntil_ - now()) / kRestSeconds));
}

void ParentalGate::update() {
    if (!passed_) return;
    if (world().sceneName() != askedIn_) {
        Close();
        return;
    }
    if (endRestIfOver()) newQuestion();
    showState();
}

bool ParentalGate::endRestIfOver() {
    if (restUntil_ < 0 || resting()) return false;
    restUntil_ = -1;
    // Without this reset the count would stay at 3, and the first wrong answer after a rest would
    // start another.
    wrong_ = 0;
    return true;
}

void ParentalGate::Digit(int d) {
    if (!passed_ || resting() || d < 0 || d > 9 || typed_.size() >= kMaxDigits) return;
    typed_ += static_cast<char>('0' + d);
    showState();
}

void ParentalGate::Erase() {
    if (!passed_ || resting() || typed_.empty()) return;
    typed_.pop_back();
    showState();
}

void ParentalGate::Enter() {
    // The empty check also protects std::stoi, which throws on an empty string; Digit lets in only
    // digits, two at most, so the number always fits.
    if (!passed_ || resting() || typed_.empty()) return;
    if (std::stoi(typed_) != right_) {
        // Set before newQuestion, so that its showState already swaps the pad for the rest.
        if (++wrong_ >= kTries) restUntil_ = now() + kRestSeconds;
        newQuestion();
        return;
    }
    wrong_ = 0;
    // The callback is moved out and the gate closed before it runs, so it may call ask again
    // without its new question being wiped here.
    auto passed = std::move(passed_);
    passed_ = nullptr;
    typed_.clear();
    setActive(Panel, false);
    passed();
}

// Keeps wrong_ and restUntil_, so closing and reopening the gate gives no fresh tries and does not
// cut a rest short.
void ParentalGate::Close() {
    passed_ = nullptr;
    typed_.clear();
    setActive(Panel, false);
}

void registerParentalGate(eng::TypeRegistry& types) {
    types.add<ParentalGate>("ParentalGate")
        .field("Panel", &ParentalGate::Panel)
        .field("Question", &ParentalGate::Question)
        .field("Entry", &ParentalGate::Entry)
        .field("Pad", &ParentalGate::Pad)
        .field("Rest", &ParentalGate::Rest)
        .field("RestClock", &ParentalGate::RestClock)
        .method("Digit", &ParentalGate::Digit)
        .method("Erase", &ParentalGate::Erase)
        .method("Enter", &ParentalGate::Enter)
        .method("Close", &ParentalGate::Close);
}

}  // namespace game
