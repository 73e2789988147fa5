// The living room played by its walkthroughs through the real program, headless: from its start
// to the background pick and the next button, and once more after leaving mid-step and coming
// back through the menu and the selection. Both end on the selection with the washroom unlocked,
// the fish heard, and no list read past its end; along the way one hint at a time is on screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/game/child_play_checks.h"
#include "tests/support/headless_run.h"

namespace {

struct Walkthrough {
    const char* script;       // under content/walkthroughs/
    const char* settings;     // the settings file before the run
};

class LivingWalkthrough : public ::testing::TestWithParam<Walkthrough> {};

int oneShots(const nlohmann::json& dump, int index) {
    int n = 0;
    for (const auto& event : dump["sounds"])
        if (event.value("kind", "") == "one-shot" && event.value("index", -1) == index) ++n;
    return n;
}

}  // namespace

TEST_P(LivingWalkthrough, EndsOnTheSelectionWithTheWashroomUnlocked) {
    test::HeadlessRun run = test::playHeadless(test::contentDir(), test::contentDir() / "walkthroughs" / GetParam().script,
                                               "--scene LivingRoom", nlohmann::json::parse(GetParam().settings));
    ASSERT_EQ(run.code, 0) << run.command;
    ASSERT_TRUE(run.dump.is_object()) << "no dump";
    EXPECT_EQ(run.dump["scene"], "Selection");
    EXPECT_EQ(run.dump["settings"].value("Bath", 0), 3);
    EXPECT_EQ(run.settings.value("Bath", 0), 3) << "the settings file";
    for (const auto& line : run.dump["log"]) EXPECT_EQ(line.get<std::string>().find("past the end"), std::string::npos) << line;
    EXPECT_EQ(oneShots(run.dump, 17), 4) << "each fish taken out is heard";
}

INSTANTIATE_TEST_SUITE_P(Living, LivingWalkthrough,
                         ::testing::Values(Walkthrough{"living.play", "{}"},
                                           Walkthrough{"living_return.play", R"({"Living": 2})"}),
                         [](const auto& info) { return std::string(info.param.script).substr(0, std::string(info.param.script).find('.')); });

// Stopped where each step's tool (or close-up) has just appeared, the room shows exactly one
// hint, whole on screen, and nothing binned is left lying where the bin stood.
TEST(LivingWalkthroughHints, OneHintOnScreenWhenEachStepBegins) {
    const auto script = test::contentDir() / "walkthroughs" / "living.play";
    std::ifstream in(script);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto cut = test::fs::temp_directory_path() / ("living-cut-" + std::to_string(getpid()) + ".play");
    int checked = 0;
    for (std::size_t end = 0; end < lines.size(); ++end) {
        if (lines[end].rfind("expect-active", 0) != 0) continue;
        {
            std::ofstream out(cut);
            for (std::size_t k = 0; k <= end; ++k) out << lines[k] << "\n";
        }
        test::HeadlessRun run = test::playHeadless(test::contentDir(), cut, "--scene LivingRoom");
        ASSERT_EQ(run.code, 0) << run.command;
        const std::string when = "line " + std::to_string(end + 1) + " (" + lines[end] + ")";
        test::expectOneHintOnScreen(run.dump, when);
        EXPECT_EQ(test::binnedLeftovers(run.dump), std::vector<std::string>{}) << when;
        ++checked;
    }
    test::fs::remove(cut);
    EXPECT_GT(checked, 10);
}

// A child keeps the scrub down on the last drop until well after the step is done, then lets
// go: the step took the scrub's press away, and the scrub must still leave with its holder
// rather than stay drawn over the room where the finger last was.
// A child who keeps holding a tool after its last target is done and lets go later: the tool
// leaves all the same and is not left lying in the room or the close-up.
struct HeldPastItsStep {
    const char* lastTarget;  // the walkthrough line that brings the tool onto its last target
    const char* tool;        // the tool's name; none of its pictures may be on screen after
};

class LivingHeldPastItsStep : public ::testing::TestWithParam<HeldPastItsStep> {};

bool onScreen(const nlohmann::json& object) {
    if (!object.value("activeInHierarchy", false) || !object.contains("screen")) return false;
    const auto& r = object["screen"];
    return r[2].get<float>() > 0 && r[0].get<float>() < 1280 && r[3].get<float>() > 0 && r[1].get<float>() < 720;
}

TEST_P(LivingHeldPastItsStep, LeavesAndStaysGoneWhenLetGo) {
    const HeldPastItsStep& row = GetParam();
    std::ifstream in(test::contentDir() / "walkthroughs" / "living.play");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto cut = test::fs::temp_directory_path() / ("living-held-" + std::to_string(getpid()) + ".play");
    {
        std::ofstream out(cut);
        bool last = false;
        for (const std::string& line : lines) {
            out << line << "\n";
            if (line.find(row.lastTarget) != std::string::npos) last = true;
            else if (last && line.rfind("hold", 0) == 0) break;
        }
        ASSERT_TRUE(last) << "the walkthrough no longer has " << row.lastTarget;
        out << "hold 3\nrelease\nwait 3\n";
    }
    test::HeadlessRun run = test::playHeadless(test::contentDir(), cut, "--scene LivingRoom");
    test::fs::remove(cut);
    ASSERT_EQ(run.code, 0) << run.command;
    for (const auto& object : run.dump["objects"]) {
        const std::string path = object.value("path", "");
        if (path.find(std::string("/") + row.tool) != std::string::npos && onScreen(object))
            ADD_FAILURE() << path << " still drawn after its step";
    }
}

INSTANTIATE_TEST_SUITE_P(Living, LivingHeldPastItsStep,
                         ::testing::Values(HeldPastItsStep{"Drops/Drop[4]", "Tools/Scrub"},
                                           HeldPastItsStep{"press Canvas/Aquarium/SprayBottle", "Aquarium/SprayBottle"},
                                           HeldPastItsStep{"press Canvas/Aquarium/Towel", "Aquarium/Towel"}));
