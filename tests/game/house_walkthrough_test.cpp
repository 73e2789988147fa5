// The whole house played by one walkthrough through the real program, headless, from the
// splash on a fresh settings file: the menu, the selection, every room in order, to the end of
// the garage. The house walkthrough is the rooms' own walkthroughs joined by the taps between
// them, and must stay so when a room's walkthrough changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;

fs::path walkthrough(const std::string& name) { return test::contentDir() / "walkthroughs" / name; }

// The commands of a walkthrough: its lines without comments and blank lines.
std::vector<std::string> commandsOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> commands;
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        commands.push_back(line);
    }
    return commands;
}

const nlohmann::json* objectAt(const nlohmann::json& dump, const std::string& path) {
    for (const auto& object : dump["objects"])
        if (object["path"] == path) return &object;
    return nullptr;
}

const char* const kRoomWalkthroughs[] = {"kitchen.play", "bedroom.play", "living.play", "washroom.play", "garage.play"};

}  // namespace

TEST(HouseWalkthrough, HoldsEveryRoomsWalkthroughInOrderLineForLine) {
    const std::vector<std::string> house = commandsOf(walkthrough("house.play"));
    ASSERT_FALSE(house.empty());
    std::size_t from = 0;
    for (const char* room : kRoomWalkthroughs) {
        const std::vector<std::string> commands = commandsOf(walkthrough(room));
        ASSERT_FALSE(commands.empty()) << room;
        auto found = std::search(house.begin() + static_cast<long>(from), house.end(), commands.begin(), commands.end());
        ASSERT_NE(found, house.end()) << room << " is not in house.play as it stands (after command " << from << ")";
        from = static_cast<std::size_t>(found - house.begin()) + commands.size();
    }
}

TEST(HouseWalkthrough, FromTheSplashToTheFinishedGarageOpensEveryRoom) {
    test::HeadlessRun run = test::playHeadless(test::contentDir(), walkthrough("house.play"));
    ASSERT_EQ(run.code, 0) << run.command;
    ASSERT_TRUE(run.dump.is_object()) << "no dump";
    EXPECT_EQ(run.dump["scene"], "Selection");
    // The four progress keys, each written by the room before the one it opens.
    const nlohmann::json& settings = run.dump["settings"];
    EXPECT_EQ(settings.value("Bedroom", 0), 1);
    EXPECT_EQ(settings.value("Living", 0), 2);
    EXPECT_EQ(settings.value("Bath", 0), 3);
    EXPECT_EQ(settings.value("Garage", 0), 4);
    EXPECT_EQ(run.settings.value("Garage", 0), 4) << "the settings file";
    // Every card on the selection screen is open for replay.
    for (const char* card : {"Kitchen", "Bedroom", "LivingRoom", "Bathroom", "Garage"}) {
        const std::string path = std::string("Canvas/Rooms/") + card;
        const nlohmann::json* button = objectAt(run.dump, path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_EQ((*button)["button"], (nlohmann::json{{"enabled", true}, {"interactable", true}})) << path;
        if (const nlohmann::json* lock = objectAt(run.dump, path + "/Lock")) {
            EXPECT_FALSE((*lock)["activeInHierarchy"].get<bool>()) << path << " is still locked";
        }
    }
}
