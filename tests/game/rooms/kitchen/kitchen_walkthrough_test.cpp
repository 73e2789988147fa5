// The kitchen played by its walkthroughs through the real program, headless: from its start to
// the window pick and the final next button, and once more after leaving mid-step and coming
// back through the menu. Both must end on the selection screen with the bedroom unlocked.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/headless_run.h"

namespace fs = std::filesystem;

namespace {

struct Walkthrough {
    const char* script;  // under content/walkthroughs/
};

class KitchenWalkthrough : public ::testing::TestWithParam<Walkthrough> {};

}  // namespace

TEST_P(KitchenWalkthrough, EndsOnTheSelectionWithTheBedroomUnlocked) {
    test::HeadlessRun run = test::playHeadless(test::contentDir(), test::contentDir() / "walkthroughs" / GetParam().script,
                                               "--scene Kitchen");
    ASSERT_EQ(run.code, 0) << run.command;
    ASSERT_TRUE(run.dump.is_object()) << "no dump";
    EXPECT_EQ(run.dump["scene"], "Selection");
    EXPECT_EQ(run.dump["settings"].value("Bedroom", 0), 1);
    EXPECT_EQ(run.settings.value("Bedroom", 0), 1) << "the settings file";
}

INSTANTIATE_TEST_SUITE_P(Kitchen, KitchenWalkthrough,
                         ::testing::Values(Walkthrough{"kitchen.play"}, Walkthrough{"kitchen_return.play"}),
                         [](const auto& info) { return std::string(info.param.script).substr(0, std::string(info.param.script).find('.')); });

// The settings panel open over the kitchen: dragging rubbish to the bin does nothing until the
// panel is closed.
TEST(KitchenSettingsPanel, TakesAllInputUntilItCloses) {
    const std::string underThePanel =
        "wait 0.5\n"
        "tap Canvas/Menu\n"
        "wait 0.3\n"
        "tap Canvas/ButtonParent/Settings\n"
        "wait 0.3\n"
        "expect-active Canvas/SettingPanel\n"
        "press Rubbish/Banana\n"
        "move DustBin 0.3\n"
        "release\n"
        "wait 0.5\n";
    const std::string closedAgain = underThePanel +
                                    "tap Canvas/SettingPanel/Close\n"
                                    "wait 0.3\n"
                                    "press Rubbish/Banana\n"
                                    "move DustBin 0.3\n"
                                    "release\n"
                                    "wait 0.5\n";
    struct Case {
        const std::string* script;
        int binned;
    };
    const fs::path file = fs::temp_directory_path() / ("th_settings_open_" + std::to_string(getpid()) + ".play");
    for (const Case& c : {Case{&underThePanel, 0}, Case{&closedAgain, 1}}) {
        std::ofstream(file) << *c.script;
        test::HeadlessRun run = test::playHeadless(test::contentDir(), file, "--scene Kitchen");
        ASSERT_EQ(run.code, 0) << run.command;
        EXPECT_EQ(run.dump["statics"]["DustBinWork.counter"], c.binned) << *c.script;
    }
    fs::remove(file);
}
