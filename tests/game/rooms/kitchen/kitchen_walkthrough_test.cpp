// The kitchen played by its walkthroughs through the real program, headless: from its start to
// the window pick and the final next button, and once more after leaving mid-step and coming
// back through the menu. Both must end on the selection screen with the bedroom unlocked.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_run.h"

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
