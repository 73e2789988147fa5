// The garage played by its walkthroughs through the real program, headless: every stage, the
// tyre change and both pickers, ending on the next button and the selection screen; and once
// more after leaving in the middle of a counting stage. The garage writes no progress key and
// no list is read past its end. At the start of each step a child sees exactly one hint.
#include <gtest/gtest.h>

#include <algorithm>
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

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The garage walkthrough played up to and including line `last` (0-based), then 0.1 s more.
test::HeadlessRun playGarageUpTo(const std::vector<std::string>& lines, std::size_t last) {
    const fs::path cut = fs::temp_directory_path() / ("garage-cut-" + std::to_string(getpid()) + ".play");
    {
        std::ofstream out(cut);
        for (std::size_t i = 0; i <= last; ++i) out << lines[i] << "\n";
        out << "wait 0.1\n";
    }
    test::HeadlessRun run = test::playHeadless(test::contentDir(), cut, "--scene Garage");
    fs::remove(cut);
    return run;
}

// Cut the walkthrough before each step (at each "expect-active" of a new tool or button) and
// look at the screen as the child finds it: one hint, and no button that does nothing.
TEST(GarageWalkthrough, ShowsOneHintOnScreenAtEveryStep) {
    const std::vector<std::string> lines = linesOf(walkthrough("garage.play"));
    int checked = 0;
    for (std::size_t end = 0; end < lines.size(); ++end) {
        if (lines[end].rfind("expect-active", 0) != 0) continue;
        test::HeadlessRun run = playGarageUpTo(lines, end);
        ASSERT_EQ(run.code, 0) << run.command;
        const std::string step = "line " + std::to_string(end + 1) + " (" + lines[end] + ")";
        test::expectOneHintOnScreen(run.dump, step);
        // A wrench that does nothing when tapped only puzzles a child: it shows once it works.
        for (const auto& object : run.dump["objects"])
            if (object["path"] == "Canvas/WireButton" && object["activeInHierarchy"].get<bool>()) {
                EXPECT_TRUE(object["button"]["enabled"].get<bool>()) << "a dead wrench on screen at " << step;
            }
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// When the next button shows, the car is clean: no web, mud, dust, foam or water is left on it.
TEST(GarageWalkthrough, TheCarIsCleanWhenTheNextButtonShows) {
    const std::vector<std::string> lines = linesOf(walkthrough("garage.play"));
    const auto next = std::find(lines.begin(), lines.end(), "expect-active Canvas/NextButton");
    ASSERT_NE(next, lines.end());
    test::HeadlessRun run = playGarageUpTo(lines, static_cast<std::size_t>(next - lines.begin()));
    ASSERT_EQ(run.code, 0) << run.command;
    int dirt = 0;
    for (const auto& object : run.dump["objects"]) {
        const std::string path = object["path"];
        if (path.rfind("Canvas/Car/", 0) != 0) continue;
        const std::string name = object["name"];
        if (name != "Web" && name != "Mud" && name != "Dust" && name != "Foam" && name != "Water") continue;
        ++dirt;
        if (!object["activeInHierarchy"].get<bool>()) continue;
        EXPECT_LE(object.value("alpha", 1.0), 0.05) << path << " still shows on the finished car";
    }
    EXPECT_GT(dirt, 15) << "the car's dirt layers are in the dump";
}
