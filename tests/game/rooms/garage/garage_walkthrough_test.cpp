// The garage played by its walkthroughs through the real program, headless: every stage, the
// tyre change and both pickers, ending on the next button and the selection screen; and once
// more after leaving in the middle of a counting stage. The garage writes no progress key and
// no list is read past its end. At the start of each step a child sees exactly one hint.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/child_play_checks.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;

fs::path walkthrough(const char* name) { return test::contentDir() / "walkthroughs" / name; }

bool loggedPastAnEnd(const nlohmann::json& dump) {
    for (const auto& line : dump["log"])
        if (line.get<std::string>().find("past the end") != std::string::npos) return true;
    return false;
}

struct Walkthrough {
    const char* script;
    int garageKey;  // "Garage" in the settings at the start (the return goes through the selection)
};

class GarageWalkthrough : public ::testing::TestWithParam<Walkthrough> {};

}  // namespace

TEST_P(GarageWalkthrough, EndsOnTheSelectionWritingNoProgress) {
    nlohmann::json start = nlohmann::json::object();
    if (GetParam().garageKey) start["Garage"] = GetParam().garageKey;
    test::HeadlessRun run = test::playHeadless(test::contentDir(), walkthrough(GetParam().script), "--scene Garage", start);
    ASSERT_EQ(run.code, 0) << run.command;
    ASSERT_TRUE(run.dump.is_object()) << "no dump";
    EXPECT_EQ(run.dump["scene"], "Selection");
    for (const char* key : {"Bedroom", "Living", "Bath"}) EXPECT_EQ(run.dump["settings"].value(key, 0), 0) << key;
    EXPECT_EQ(run.dump["settings"].value("Garage", 0), GetParam().garageKey);
    EXPECT_FALSE(loggedPastAnEnd(run.dump)) << run.dump["log"].dump(1);
}

INSTANTIATE_TEST_SUITE_P(Garage, GarageWalkthrough,
                         ::testing::Values(Walkthrough{"garage.play", 0}, Walkthrough{"garage_return.play", 4}),
                         [](const auto& info) { return std::string(info.param.script).substr(0, std::string(info.param.script).find('.')); });

// Cut the walkthrough before each step (at each "expect-active" of a new tool or button) and
// look at the screen as the child finds it.
TEST(GarageWalkthrough, ShowsOneHintOnScreenAtEveryStep) {
    std::ifstream in(walkthrough("garage.play"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const fs::path cut = fs::temp_directory_path() / ("garage-cut-" + std::to_string(getpid()) + ".play");
    int checked = 0;
    for (std::size_t end = 0; end < lines.size(); ++end) {
        if (lines[end].rfind("expect-active", 0) != 0) continue;
        {
            std::ofstream out(cut);
            for (std::size_t i = 0; i <= end; ++i) out << lines[i] << "\n";
            out << "wait 0.1\n";
        }
        test::HeadlessRun run = test::playHeadless(test::contentDir(), cut, "--scene Garage");
        ASSERT_EQ(run.code, 0) << run.command;
        test::expectOneHintOnScreen(run.dump, "line " + std::to_string(end + 1) + " (" + lines[end] + ")");
        ++checked;
    }
    fs::remove(cut);
    EXPECT_GT(checked, 10);
}
