// The bedroom played by its walkthroughs through the real program, headless: from its start to
// the background pick and the next button, and once more leaving twice mid-step and coming back
// through the selection and the menu. Both must end on the selection screen with the living room
// unlocked and no list read past its end. The first walkthrough is also played in pieces, one
// per step, to check what a child sees at each step: one hint, fully on screen, and the sounds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/child_play_checks.h"
#include "tests/support/headless_run.h"

namespace {

const nlohmann::json kKitchenDone = {{"Bedroom", 1}};

test::HeadlessRun playBedroom(const test::fs::path& script) {
    return test::playHeadless(test::contentDir(), script, "--scene Bedroom", kKitchenDone);
}

std::vector<std::string> pastTheEnd(const nlohmann::json& dump) {
    std::vector<std::string> lines;
    for (const auto& line : dump.value("log", nlohmann::json::array()))
        if (line.get<std::string>().find("past the end") != std::string::npos) lines.push_back(line);
    return lines;
}

struct Walkthrough {
    const char* script;  // under content/walkthroughs/
};

class BedroomWalkthrough : public ::testing::TestWithParam<Walkthrough> {};

}  // namespace

TEST_P(BedroomWalkthrough, EndsOnTheSelectionWithTheLivingRoomUnlocked) {
    test::HeadlessRun run = playBedroom(test::contentDir() / "walkthroughs" / GetParam().script);
    ASSERT_EQ(run.code, 0) << run.command;
    ASSERT_TRUE(run.dump.is_object()) << "no dump";
    EXPECT_EQ(run.dump["scene"], "Selection");
    EXPECT_EQ(run.dump["settings"].value("Living", 0), 2);
    EXPECT_EQ(run.settings.value("Living", 0), 2) << "the settings file";
    EXPECT_EQ(pastTheEnd(run.dump), std::vector<std::string>{});
    // Every tool loop was heard while its tool worked.
    std::vector<int> loopsStarted(6, 0);
    for (const auto& sound : run.dump["sounds"])
        if (sound["kind"] == "loop start") ++loopsStarted.at(sound["index"].get<std::size_t>());
    for (int k = 0; k < 6; ++k) EXPECT_GT(loopsStarted[static_cast<std::size_t>(k)], 0) << "tool loop " << k;
}

INSTANTIATE_TEST_SUITE_P(Bedroom, BedroomWalkthrough,
                         ::testing::Values(Walkthrough{"bedroom.play"}, Walkthrough{"bedroom_return.play"}),
                         [](const auto& info) { return std::string(info.param.script).substr(0, std::string(info.param.script).find('.')); });

// The walkthrough cut just before each of its numbered steps (and before the picks): at each
// cut the next tool waits with exactly one hand on screen pointing the way, and nothing binned
// is left lying where the bin stood.
TEST(BedroomWalkthroughSteps, OneHintOnScreenBeforeEveryStep) {
    std::ifstream in(test::contentDir() / "walkthroughs" / "bedroom.play");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const test::fs::path dir = test::fs::temp_directory_path() / ("tidyhouse-bedroom-steps-" + std::to_string(getpid()));
    test::fs::create_directories(dir);
    int cuts = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        bool stepHeader = line.rfind("# ", 0) == 0 && line.size() > 3 && line[2] >= '1' && line[2] <= '7' && line[3] == '.';
        if (!stepHeader && line.rfind("# The picker bar", 0) != 0) continue;
        const test::fs::path script = dir / ("step" + std::to_string(++cuts) + ".play");
        std::ofstream out(script);
        for (std::size_t k = 0; k < n; ++k) out << lines[k] << "\n";
        out << "wait 1\n";
        out.close();
        test::HeadlessRun run = playBedroom(script);
        ASSERT_EQ(run.code, 0) << run.command;
        test::expectOneHintOnScreen(run.dump, line);
        EXPECT_EQ(test::binnedLeftovers(run.dump), std::vector<std::string>{}) << line;
        EXPECT_EQ(run.dump["scene"], "Bedroom") << line;
    }
    test::fs::remove_all(dir);
    EXPECT_EQ(cuts, 8) << "seven steps and the picks";
}
