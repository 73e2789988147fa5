// The kitchen played by its walkthroughs through the real program, headless: from its start to
// the window pick and the final next button, and once more after leaving mid-step and coming
// back through the menu. Both must end on the selection screen with the bedroom unlocked.
//
// Disabled until the kitchen's animation events reach GameplayScript: the six items' arrival
// calls Fadeworking from an animator on "LooseItems", and without a forwarding component there
// the items never open to the finger (the walkthrough stops after the paint step).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path repoRoot() { return fs::path(TH_TEST_DATA).parent_path().parent_path(); }

fs::path freshDir(const std::string& name) {
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path dir = fs::temp_directory_path() / ("tidyhouse-" + name + "-" + std::to_string(stamp));
    fs::create_directories(dir);
    return dir;
}

nlohmann::json readJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

struct Walkthrough {
    const char* script;  // under content/walkthroughs/
};

class KitchenWalkthrough : public ::testing::TestWithParam<Walkthrough> {};

}  // namespace

TEST_P(KitchenWalkthrough, EndsOnTheSelectionWithTheBedroomUnlocked) {
    const fs::path dir = freshDir("kitchen");
    const fs::path prefs = dir / "settings.json";
    const fs::path dump = dir / "dump.json";
    const fs::path script = repoRoot() / "content/walkthroughs" / GetParam().script;
    const std::string command = "\"" + std::string(TH_BINARY) + "\" --headless --scene Kitchen --content \"" +
                                (repoRoot() / "content").string() + "\" --prefs \"" + prefs.string() +
                                "\" --play \"" + script.string() + "\" --dump \"" + dump.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    nlohmann::json state = readJson(dump);
    ASSERT_TRUE(state.is_object()) << "no dump at " << dump;
    EXPECT_EQ(state["scene"], "Selection");
    EXPECT_EQ(state["settings"].value("Bedroom", 0), 1);
    EXPECT_EQ(readJson(prefs).value("Bedroom", 0), 1) << "the settings file";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Kitchen, KitchenWalkthrough,
                         ::testing::Values(Walkthrough{"kitchen.play"}, Walkthrough{"kitchen_return.play"}),
                         [](const auto& info) { return std::string(info.param.script).substr(0, std::string(info.param.script).find('.')); });
