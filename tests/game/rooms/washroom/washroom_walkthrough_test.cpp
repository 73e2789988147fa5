// The washroom played by its walkthroughs through the real program, headless: from its start to
// the mat pick and the next button, and once more after leaving in the toilet close-up and
// coming back through the menu and the selection. Both must end on the selection screen with
// the garage unlocked, and no list may be read past its end on the way.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/game/child_play_checks.h"
#include "tests/support/headless_run.h"

namespace {

struct Walkthrough {
    const char* script;  // under content/walkthroughs/
};

void PrintTo(const Walkthrough& w, std::ostream* os) { *os << w.script; }

class WashroomWalkthrough : public ::testing::TestWithParam<Walkthrough> {};

// The washroom card is open once the living room is done.
const nlohmann::json kWashroomUnlocked = {{"Bath", 3}};

test::HeadlessRun playWashroom(const std::string& script, const std::string& extra = "") {
    return test::playHeadless(test::contentDir(), test::contentDir() / "walkthroughs" / script, "--scene Bathroom " + extra,
                              kWashroomUnlocked);
}

}  // namespace

TEST_P(WashroomWalkthrough, EndsOnTheSelectionWithTheGarageUnlocked) {
    test::HeadlessRun run = playWashroom(GetParam().script);
    ASSERT_EQ(run.code, 0) << run.command;
    ASSERT_TRUE(run.dump.is_object()) << "no dump";
    EXPECT_EQ(run.dump["scene"], "Selection");
    EXPECT_EQ(run.dump["settings"].value("Garage", 0), 4);
    EXPECT_EQ(run.settings.value("Garage", 0), 4) << "the settings file";
    for (const auto& line : run.dump["log"]) EXPECT_EQ(line.get<std::string>().find("past the end"), std::string::npos) << line;
    // The web brush and the scrub announce themselves as they pop in (Sound 9, Sound 10).
    for (int index : {9, 10}) {
        bool heard = false;
        for (const auto& sound : run.dump["sounds"]) heard |= sound["kind"] == "one-shot" && sound["index"] == index;
        EXPECT_TRUE(heard) << "Sound " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Washroom, WashroomWalkthrough,
                         ::testing::Values(Walkthrough{"washroom.play"}, Walkthrough{"washroom_return.play"}),
                         [](const auto& info) { return std::string(info.param.script).substr(0, std::string(info.param.script).find('.')); });

// Each of the room's tools hums its loop while it rubs (the broom and the scrub share loop 3),
// and falls silent when it leaves its target: no loop is still sounding when another starts.
TEST(WashroomWalkthrough, EveryToolIsHeardWhileItRubsAndFallsSilent) {
    test::HeadlessRun run = playWashroom("washroom.play");
    ASSERT_EQ(run.code, 0) << run.command;
    std::array<int, 6> started{};
    int sounding = -1;  // the loop heard now, if any
    for (const auto& sound : run.dump["sounds"]) {
        int loop = sound.value("index", -1);
        if (loop < 0 || loop >= static_cast<int>(started.size())) continue;
        if (sound["kind"] == "loop start") {
            EXPECT_EQ(sounding, -1) << "loop " << loop << " starts at " << sound["time"] << " s over loop " << sounding;
            sounding = loop;
            ++started[static_cast<std::size_t>(loop)];
        } else if (sound["kind"] == "loop stop" && sounding == loop) {
            sounding = -1;
        }
    }
    for (std::size_t loop = 0; loop < started.size(); ++loop) EXPECT_GT(started[loop], 0) << "tool loop " << loop << " never heard";
}

// The return walkthrough leaves in the toilet close-up and is on the menu by 130 s: the garage
// stays locked until a mat is picked.
TEST(WashroomWalkthrough, LeavingBeforeTheMatLeavesTheGarageLocked) {
    test::HeadlessRun run = playWashroom("washroom_return.play", "--seconds 131");
    ASSERT_EQ(run.code, 0) << run.command;
    ASSERT_EQ(run.dump["scene"], "MainMenu") << "the walkthrough's timing moved";
    EXPECT_FALSE(run.dump["settings"].contains("Garage"));
    EXPECT_FALSE(run.settings.contains("Garage")) << "the settings file";
}

// Stopped at moments of the walkthrough (game seconds), the room shows exactly one hint, fully
// on screen: the rubbish, a web, a spot, the mirror, the glass, the toilet, the toilet's foam,
// the cleaner, the flush, the soap.
TEST(WashroomWalkthrough, OneHintOnScreenAtEveryStep) {
    struct Moment {
        double seconds;
        const char* what;
    };
    for (Moment m : {Moment{1, "rubbish"}, Moment{8, "webs"}, Moment{23, "spray"}, Moment{47, "towel"},
                     Moment{67, "paint"}, Moment{79.5, "broom"}, Moment{88.5, "scrub"}, Moment{106, "machine"},
                     Moment{115, "broken mirror"}, Moment{115.6, "glass"}, Moment{119.1, "toilet button"},
                     Moment{120, "toilet foam"}, Moment{135, "toilet towel"}, Moment{147.6, "cleaner"},
                     Moment{149.1, "flush"}, Moment{151, "soap"}}) {
        test::HeadlessRun run = playWashroom("washroom.play", "--seconds " + std::to_string(m.seconds));
        ASSERT_EQ(run.code, 0) << run.command;
        test::expectOneHintOnScreen(run.dump, m.what);
    }
}

// Through the pickers the one hand leads the way: a category, then its first variant, then the
// category the pick has just made pressable, and last the next button. A category that does not
// click yet never takes the hand. The walkthrough taps through the pickers without a pause, so
// this plays it to the pickers and then taps them slowly, looking at the hand each time.
TEST(WashroomWalkthrough, TheHandLeadsThroughThePickers) {
    std::string walkthrough;
    {
        std::ifstream in(test::contentDir() / "walkthroughs" / "washroom.play");
        walkthrough.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t pickers = walkthrough.find("# The pickers");
    ASSERT_NE(pickers, std::string::npos) << "washroom.play has no pickers section";
    const std::string slowly = walkthrough.substr(0, pickers) + R"(wait 0.5
tap Room/MainScroll/Category[0]
wait 0.5
tap Room/MainScroll/Variants[0]/Pick[1]
wait 0.5
tap Room/MainScroll/Category[1]
wait 0.5
tap Room/MainScroll/Variants[1]/Pick[2]
wait 0.5
tap Room/MainScroll/Category[2]
wait 0.5
tap Room/MainScroll/Variants[2]/Pick[0]
wait 0.5
expect-active Room/NextButton
)";
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("washroom_pickers_" + std::to_string(getpid()) + ".play");
    std::ofstream(script) << slowly;

    struct Moment {
        double seconds;
        const char* hint;
    };
    for (Moment m : {Moment{154.9, "Room/MainScroll/Hints/CategoryHint[0]"}, Moment{155.5, "Room/MainScroll/Hints/VariantHint[0]"},
                     Moment{156.0, "Room/MainScroll/Hints/CategoryHint[1]"}, Moment{156.55, "Room/MainScroll/Hints/VariantHint[1]"},
                     Moment{157.1, "Room/MainScroll/Hints/CategoryHint[2]"}, Moment{157.65, "Room/MainScroll/Hints/VariantHint[2]"},
                     Moment{158.2, "Room/NextHint"}}) {
        test::HeadlessRun run = test::playHeadless(test::contentDir(), script, "--scene Bathroom --seconds " + std::to_string(m.seconds),
                                                   kWashroomUnlocked);
        ASSERT_EQ(run.code, 0) << run.command;
        test::expectOneHintOnScreen(run.dump, m.hint);
        std::vector<test::ShownHint> shown = test::shownHints(run.dump);
        if (shown.size() == 1) {
            EXPECT_EQ(shown[0].path, m.hint) << "at " << m.seconds << " s";
        }
    }
    std::filesystem::remove(script);
}
