// The parental gate: its questions, its answers on the pad, its rest after three wrong
// answers; and a child tapping at random all over it in the real main menu.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "game/shell/grownups_corner.h"
#include "game/shell/parental_gate.h"
#include "tests/game/ads/ads_fixture.h"

using game::ParentalGate;

namespace {

class Gate : public ::testing::Test {
public:
    eng::World world;
    ParentalGate* gate = nullptr;
    int passed = 0;

    void SetUp() override {
        world.log().setEcho(false);
        auto& holder = world.createObject("Gate");
        auto& panel = world.createObject("Panel", &holder);
        // The panel starts hidden, so finding it shown later proves that asking opened it.
        panel.setActive(false);
        gate = &holder.addComponent<ParentalGate>();
        gate->Panel = &panel;
        gate->Question = &world.createObject("Question", &panel).addComponent<eng::Text>();
        gate->Entry = &world.createObject("Entry", &panel).addComponent<eng::Text>();
        gate->Pad = &world.createObject("Pad", &panel);
        gate->Rest = &world.createObject("Rest", &panel);
        gate->RestClock = &world.createObject("Clock", gate->Rest).addComponent<eng::Image>();
        world.step(1 / 60.f);
    }
    // The callback counts its calls, so a test can tell passing once from passing twice.
    void ask() {
        gate->ask([this] { ++passed; });
    }
    // Sends the digits and Enter whatever state the gate is in; tests use this to show that a
    // closed or resting gate ignores them.
    void type(int value) {
        for (char digit : std::to_string(value)) gate->Digit(digit - '0');
        gate->Enter();
    }
    void advance(double seconds) {
        // Time passes in whole frames of a sixtieth of a second: 20 seconds are 1200 steps.
        // Rounding keeps a product just under a whole number from losing a frame.
        for (long frames = std::lround(seconds * 60); frames > 0; --frames) world.step(1 / 60.f);
    }
};

TEST_F(Gate, AsksATwoDigitMultiplicationInWords) {
    // The word at index k stands for k + 3, so "seven" at index 4 is 7.
    const std::string words[] = {"three", "four", "five", "six", "seven", "eight", "nine"};
    std::set<int> answers;
    for (int round = 0; round < 200; ++round) {
        ask();
        const std::string& q = gate->Question->text;
        ASSERT_EQ(q.rfind("What is ", 0), 0u) << q;
        EXPECT_EQ(q.find_first_of("0123456789"), std::string::npos) << "no digits for a child to copy: " << q;
        // Zero means no word was found, which can't be mistaken for a factor, as those start at 3.
        // In "What is seven times eight?" the word before "times" gives a = 7 and the one before
        // the question mark gives b = 8.
        int a = 0, b = 0;
        for (int k = 0; k < 7; ++k) {
            if (q.find(" " + words[k] + " times") != std::string::npos) a = k + 3;
            if (q.find("times " + words[k] + "?") != std::string::npos) b = k + 3;
        }
        ASSERT_TRUE(a && b) << q;
        EXPECT_EQ(gate->rightAnswer(), a * b);
        // Of all the pairs from 3 to 9 only three times three falls below 10, so that one must
        // never be asked.
        EXPECT_GE(gate->rightAnswer(), 10) << q;
        answers.insert(gate->rightAnswer());
        gate->Close();
    }
    // The allowed pairs give 25 different products, from 12 to 81; 200 rounds should meet at least
    // 20 of them.
    EXPECT_GE(answers.size(), 20u) << "the answer is not guessable from a few";
    EXPECT_EQ(ParentalGate::inWords(7, 8), "seven times eight");
}

TEST_F(Gate, TheRightAnswerPassesOnceAndTheCrossPassesNothing) {
    ask();
    EXPECT_TRUE(gate->Panel->activeSelf());
    // With 56 as the answer the presses are 5, 9, erase, 6, 6, and the entry must read 56.
    gate->Digit(gate->rightAnswer() / 10);
    gate->Digit(9);
    gate->Erase();  // a slip of the finger, taken back
    gate->Digit(gate->rightAnswer() % 10);
    gate->Digit(gate->rightAnswer() % 10);  // a third digit does not fit
    EXPECT_EQ(gate->Entry->text, std::to_string(gate->rightAnswer()));
    gate->Enter();
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(gate->Panel->activeSelf());
    type(gate->rightAnswer());  // not asking: nothing more
    EXPECT_EQ(passed, 1);

    ask();
    gate->Close();
    type(gate->rightAnswer());
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(gate->Panel->activeSelf());
}

TEST_F(Gate, ThreeWrongAnswersRestItForAMinuteEvenWhenClosedAndAskedAgain) {
    ask();
    type(99);  // never a product of two digits
    type(99);
    EXPECT_FALSE(gate->resting());
    type(99);
    EXPECT_TRUE(gate->resting());
    EXPECT_FALSE(gate->Pad->activeSelf());
    EXPECT_TRUE(gate->Rest->activeSelf());

    advance(20);
    // A third of the minute has gone, so the clock should be about a third full; the tolerance is
    // worth 1.2 seconds.
    EXPECT_NEAR(gate->RestClock->fillAmount(), 20 / 60.0, 0.02);
    gate->Close();
    ask();  // closing and asking again does not end the rest
    EXPECT_TRUE(gate->resting());
    type(gate->rightAnswer());
    EXPECT_EQ(passed, 0) << "no answer counts while the gate rests";

    // Together with the 20 seconds before, this makes 61, just past the minute. Had asking again
    // restarted the rest, the gate would still be resting here.
    advance(41);
    EXPECT_FALSE(gate->resting());
    EXPECT_TRUE(gate->Pad->activeSelf());
    EXPECT_FALSE(gate->Rest->activeSelf());
    type(gate->rightAnswer());
    EXPECT_EQ(passed, 1);
}

// A child tapping all over the gate: thousands of taps at random points of its card, and the
// cross among them; whenever the gate closes, the child opens it again from the fold.
class GateInTheMenu : public adstest::AdsHouse {};

TEST_F(GateInTheMenu, ThousandsOfRandomTapsNeverPassIt) {
    startAt("MainMenu");
    world.step(1 / 60.f);
    tap("Canvas/MenuToggle");
    // A fixed seed gives the same taps on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(20270102);
    std::uniform_real_distribution<float> x(140, 1140), y(40, 680);
    int rests = 0;
    bool wasResting = false;
    for (int k = 0; k < 4000; ++k) {
        ASSERT_NE(ParentalGate::instance, nullptr);
        if (!ParentalGate::instance->asking()) tap("Canvas/Extras/GrownUps");
        const eng::Vec2 at{x(random), y(random)};
        // Press and release take a frame each, so 4000 taps last 8000 frames, a little over 133
        // seconds.
        world.input().push({eng::PointerAction::Kind::Down, at});
        world.step(1 / 60.f);
        world.input().push({eng::PointerAction::Kind::Up, at});
        world.step(1 / 60.f);
        ASSERT_FALSE(active("Canvas/GrownUpsCorner/Panel")) << "passed after " << k + 1 << " taps";
        const bool resting = ParentalGate::instance->resting();
        // Counts the moments a rest begins, not the taps made during it.
        rests += resting && !wasResting;
        wasResting = resting;
    }
    EXPECT_GE(rests, 2) << "over two minutes of taps meet the rest, then meet it again";
}

TEST_F(GateInTheMenu, IsOneForTheGameKeptAcrossScenesAndALoadClosesIt) {
    startAt("MainMenu");
    world.step(1 / 60.f);
    ParentalGate* gate = ParentalGate::instance;
    ASSERT_NE(gate, nullptr);
    tap("Canvas/MenuToggle");
    tap("Canvas/Extras/GrownUps");
    ASSERT_TRUE(gate->asking());
    for (int k = 0; k < ParentalGate::kTries; ++k) {
        // A lone 0 is always wrong, since the answers have two digits. Looping to kTries brings on
        // the rest even if the number of tries changes.
        gate->Digit(0);
        gate->Enter();
    }
    ASSERT_TRUE(gate->resting());

    load("Selection");
    world.step(1 / 60.f);
    EXPECT_FALSE(gate->asking()) << "what asked went with its scene";
    EXPECT_FALSE(active("ParentalGate/GateCanvas/Panel"));
    load("MainMenu");
    advance(0.1);
    // Compares addresses: after the menu loads again the instance must be the very object that was
    // resting, or the rest would be lost.
    EXPECT_EQ(ParentalGate::instance, gate) << "the copy in the menu gives way to the first gate";
    EXPECT_TRUE(gate->resting()) << "leaving the menu does not end the rest";
}

}  // namespace
