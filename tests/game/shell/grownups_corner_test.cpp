// The grown-ups' corner played in the real main menu: through the fold and the gate, the two
// sound switches, starting the house over (asked once more), and the rooms locked again.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"
#include "game/shell/parental_gate.h"
#include "tests/game/ads/ads_fixture.h"

using game::ParentalGate;

namespace {

constexpr const char* kCorner = "Canvas/GrownUpsCorner/Panel";
constexpr const char* kGatePad = "ParentalGate/GateCanvas/Panel/Pad/";

class Corner : public adstest::AdsHouse {
public:
    // Each room's key gets its own number, from Bedroom 1 to Garage 4. Reading 4 back from Garage
    // later shows that the progress was not touched.
    void unlockEveryRoom() {
        auto& settings = world.settings();
        const std::pair<const char*, int> keys[] = {{"Bedroom", 1}, {"Living", 2}, {"Bath", 3}, {"Garage", 4}};
        for (auto& [key, value] : keys) {
            settings.setInt(key, value);
            settings.setInt(std::string("Greeted") + key, 1);
        }
    }
    // The grown-up's answer, tapped on the pad.
    void answerTheGate(int value) {
        // Digits are tapped from left to right: 56 presses Key5, then Key6, then Enter.
        for (char digit : std::to_string(value)) tap(std::string(kGatePad) + "Key" + digit);
        tap(std::string(kGatePad) + "Enter");
    }
    // A card is open when its Button is enabled; one without a Button counts as closed. The card
    // must exist in the loaded scene, since the found object is used at once.
    bool roomOpen(const std::string& card) {
        auto* button = world.find("Canvas/Rooms/" + card)->getComponent<eng::Button>();
        return button && button->enabled();
    }
};

TEST_F(Corner, OpensOnlyThroughTheGateAndStartsTheHouseOverKeepingTheSounds) {
    startAt("MainMenu");
    unlockEveryRoom();
    // 1 means the music is off, as the Off picture shows below. Starting over must leave this
    // value alone.
    world.settings().setInt("BGSound", 1);
    world.step(1 / 60.f);
    tap("Canvas/MenuToggle");

    tap("Canvas/Extras/GrownUps");
    ASSERT_TRUE(ParentalGate::instance && ParentalGate::instance->asking());
    EXPECT_FALSE(active(kCorner));
    tap("ParentalGate/GateCanvas/Panel/Close");
    EXPECT_FALSE(active(kCorner)) << "the cross passes nothing";

    tap("Canvas/Extras/GrownUps");
    // The wrong answer is 12, or 13 when 12 happens to be right, so this try can't pass by luck.
    answerTheGate(ParentalGate::instance->rightAnswer() == 12 ? 13 : 12);
    EXPECT_FALSE(active(kCorner)) << "a wrong answer passes nothing";
    // The right answer is read afresh after the wrong try, so this holds whether or not the gate
    // changed its question.
    answerTheGate(ParentalGate::instance->rightAnswer());
    ASSERT_TRUE(active(kCorner));
    EXPECT_FALSE(active("ParentalGate/GateCanvas/Panel"));
    EXPECT_TRUE(active(std::string(kCorner) + "/Sounds/Music/Off")) << "the switches show the music is off";
    const std::string about = world.find(std::string(kCorner) + "/About")->getComponent<eng::Text>()->text;
    EXPECT_NE(about.find("http://127.0.0.1:47810"), std::string::npos) << about;

    // One tap sets GameSounds to 1, so both switches hold a stored value before the house starts
    // over.
    tap(std::string(kCorner) + "/Sounds/Sound");
    EXPECT_EQ(world.settings().getInt("GameSounds"), 1);

    tap(std::string(kCorner) + "/StartOver");
    tap(std::string(kCorner) + "/StartOverAsk/No");
    EXPECT_EQ(world.settings().getInt("Garage"), 4) << "the cross keeps the house as it was";
    tap(std::string(kCorner) + "/StartOver");
    tap(std::string(kCorner) + "/StartOverAsk/Yes");
    EXPECT_TRUE(active(std::string(kCorner) + "/StartedOver"));
    EXPECT_EQ(world.settings().getInt("BGSound"), 1) << "sounds are kept";
    EXPECT_EQ(world.settings().getInt("GameSounds"), 1);
    tap(std::string(kCorner) + "/Close");
    EXPECT_FALSE(active(kCorner));

    // The rooms are judged by the selection's own cards, after one frame there. The kitchen must
    // be open though nothing here ever set a key for it.
    load("Selection");
    world.step(1 / 60.f);
    EXPECT_TRUE(roomOpen("Kitchen"));
    for (const char* card : {"Bedroom", "LivingRoom", "Bathroom", "Garage"}) EXPECT_FALSE(roomOpen(card)) << card;
}

}  // namespace
