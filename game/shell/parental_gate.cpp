/*
 * Puts an addition sum between a caller and the action it wants to run. The stored action doubles
 * as the gate's state: ask sets it and opens the panel, and while it is empty Answer ignores
 * clicks. A wrong answer changes the sum but keeps the action waiting; a right one runs it, and
 * Close drops it.
 */
#include "game/shell/parental_gate.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/render/graphic.h"
#include "game/lists.h"

namespace game {

ParentalGate* ParentalGate::instance = nullptr;

void ParentalGate::awake() { instance = this; }

void ParentalGate::onDestroy() {
    // A newer gate may already have taken the slot in its own awake; it must stay registered.
    if (instance == this) instance = nullptr;
}

void ParentalGate::ask(std::function<void()> passed) {
    // Asking again before an answer replaces the earlier action, which then never runs.
    passed_ = std::move(passed);
    newQuestion();
    if (Panel) Panel->setActive(true);
}

void ParentalGate::newQuestion() {
    eng::Random& random = world().random();
    // Two-digit sums: beyond a young child, quick for a grown-up.
    const int a = random.range(11, 20);
    const int b = random.range(3, 10);
    const int sum = a + b;
    if (Question) Question->text = std::to_string(a) + " + " + std::to_string(b);
    const int count = static_cast<int>(Answers.size());
    right_ = random.range(0, count);
    // Wrong answers close to the right one, all different: sum -2, -1, +1, +2 ...
    const int offsets[] = {-1, 1, -2, 2, 10, -10};
    int next = random.range(0, 2);
    for (int k = 0; k < count; ++k) {
        eng::Text* label = Answers[static_cast<std::size_t>(k)];
        if (!label) continue;
        // Only wrong labels advance next. For 14 + 7 with right_ 1 and next starting at 0, three
        // labels read 20, 21, 22; starting at 1, they read 22, 21, 19.
        const int value = k == right_ ? sum : sum + offsets[(next++) % 6];
        label->text = std::to_string(value);
    }
}

void ParentalGate::Answer(int k) {
    if (!passed_) return;
    if (k != right_) {
        newQuestion();
        return;
    }
    // Emptied before the call, so the action may call ask again without its new request being
    // wiped afterwards.
    auto passed = std::move(passed_);
    passed_ = nullptr;
    if (Panel) Panel->setActive(false);
    passed();
}

void ParentalGate::Close() {
    passed_ = nullptr;
    if (Panel) Panel->setActive(false);
}

void registerParentalGate(eng::TypeRegistry& types) {
    types.add<ParentalGate>("ParentalGate")
        .field("Panel", &ParentalGate::Panel)
        .field("Question", &ParentalGate::Question)
        .field("Answers", &ParentalGate::Answers, 3)
        .method("Answer", &ParentalGate::Answer)
        .method("Close", &ParentalGate::Close);
}

}  // namespace game
