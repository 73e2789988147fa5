// A room left before its end continues where it was. Each room's walkthrough is cut at a
// quarter, half and three quarters; the first part is played, the room is left (home after its
// question, then play and the room card; the room list after its question, then the card; or the
// program ends and a new one opens the room on the same settings folder), and the rest of the
// walkthrough alone must finish the room, with the settings a straight visit ends with.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"

namespace fs = std::filesystem;

namespace {

struct Room {
    const char* scene;
    const char* walkthrough;  // under content/walkthroughs/
    const char* unlocked;     // the settings that open its card
    const char* card;         // on the selection
    std::string leaveHome;    // to the menu, the question answered
    std::string leaveToList;  // to the selection, the question answered ("" when the room has no such button)
};

// Opens the room's menu (under `panel`), presses `button` and answers `dialog` with yes.
std::string throughMenu(const std::string& panel, const std::string& button, const std::string& dialog,
                        const char* settle = "0.3") {
    return "tap " + panel + "/Menu\nwait 0.2\ntap " + panel + "/ButtonParent/" + button + "\nwait 0.2\ntap " + dialog +
           "/Panel/Yes\nwait " + settle + "\n";
}

const Room kRooms[] = {
    {"Kitchen", "kitchen.play", "{}", "Canvas/Rooms/Kitchen", throughMenu("Canvas", "Home", "Canvas/LeaveHome"),
     throughMenu("Canvas", "Selection", "Canvas/LeaveToSelection")},
    {"Bedroom", "bedroom.play", R"({"Bedroom": 1})", "Canvas/Rooms/Bedroom", throughMenu("Canvas", "Home", "Canvas/LeaveHome"),
     throughMenu("Canvas", "Selection", "Canvas/LeaveRoom")},
    {"LivingRoom", "living.play", R"({"Living": 2})", "Canvas/Rooms/LivingRoom", throughMenu("Canvas", "Home", "Canvas/LeaveHome"),
     throughMenu("Canvas", "Selection", "Canvas/LeaveSelection")},
    {"Bathroom", "washroom.play", R"({"Bath": 3})", "Canvas/Rooms/Bathroom", throughMenu("Room", "Home", "Dialogs/LeaveHome", "3.5"),
     throughMenu("Room", "Selection", "Dialogs/LeaveRooms", "3.5")},
    {"Garage", "garage.play", R"({"Garage": 4})", "Canvas/Rooms/Garage",
     "tap Canvas/Home\nwait 0.2\ntap Canvas/LeaveDialog/Panel/Yes\nwait 0.3\n", ""},
};

enum class Way { Menu, RoomList, NewProgram };
const char* wayName(Way way) {
    switch (way) {
        case Way::Menu: return "Menu";
        case Way::RoomList: return "RoomList";
        case Way::NewProgram: return "NewProgram";
    }
    return "";
}

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string command(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    return word;
}

// The first line at or after `fraction` of the walkthrough where the child could stop: the
// finger is up, and the next command is not one that goes on from the last (a check, a move).
std::size_t cutAt(const std::vector<std::string>& lines, double fraction) {
    bool down = false;
    auto at = static_cast<std::size_t>(static_cast<double>(lines.size()) * fraction);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string c = command(lines[i]);
        if (c == "press") down = true;
        if (c == "release") down = false;
        if (i + 1 < at || down) continue;
        std::size_t next = i + 1;
        while (next < lines.size() && (command(lines[next]).empty() || command(lines[next])[0] == '#')) ++next;
        if (next == lines.size()) return lines.size();
        const std::string n = command(lines[next]);
        if (n != "expect-active" && n != "expect-scene" && n != "move" && n != "hold" && n != "release") return i + 1;
    }
    return lines.size();
}

fs::path writeScript(const fs::path& dir, const std::string& name, const std::string& text) {
    fs::path file = dir / name;
    std::ofstream(file) << text;
    return file;
}

std::string join(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += lines[i] + "\n";
    return text;
}

struct Case {
    const Room* room;
    double fraction;
    Way way;
};

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Room& room : kRooms)
        for (double fraction : {0.25, 0.5, 0.75})
            for (Way way : {Way::Menu, Way::RoomList, Way::NewProgram})
                if (way != Way::RoomList || !room.leaveToList.empty()) cases.push_back({&room, fraction, way});
    return cases;
}

class RoomResume : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(RoomResume, TheRestOfTheWalkthroughFinishesTheRoom) {
    const Room& room = *GetParam().room;
    const fs::path walkthrough = test::contentDir() / "walkthroughs" / room.walkthrough;
    const std::vector<std::string> lines = linesOf(walkthrough);
    const std::size_t cut = cutAt(lines, GetParam().fraction);
    ASSERT_LT(cut, lines.size()) << "nothing left to play after the cut";
    const std::string scene = room.scene;
    const std::string opened = "expect-scene " + scene + "\n";
    const std::string back = "tap " + std::string(room.card) + "\nwait 3.5\n" + opened;

    // A visit played straight through, for the settings it ends with.
    const fs::path straightDir = test::freshRunFolder();
    std::ofstream(straightDir / "settings.json") << room.unlocked;
    test::HeadlessRun straight = test::playProgramInFolder(TH_BINARY, straightDir, test::contentDir(), walkthrough,
                                                           "--scene " + scene);
    ASSERT_EQ(straight.code, 0) << straight.command;

    const fs::path dir = test::freshRunFolder();
    std::ofstream(dir / "settings.json") << room.unlocked;
    const std::string first = join(lines, 0, cut), rest = join(lines, cut, lines.size());
    test::HeadlessRun run;
    switch (GetParam().way) {
        case Way::Menu:
            run = test::playProgramInFolder(
                TH_BINARY, dir, test::contentDir(),
                writeScript(dir, "visit.play",
                            first + room.leaveHome + "expect-scene MainMenu\ntap Canvas/Play\nwait 3.5\nexpect-scene Selection\n" +
                                back + rest),
                "--scene " + scene);
            break;
        case Way::RoomList:
            run = test::playProgramInFolder(
                TH_BINARY, dir, test::contentDir(),
                writeScript(dir, "visit.play", first + room.leaveToList + "expect-scene Selection\n" + back + rest),
                "--scene " + scene);
            break;
        case Way::NewProgram: {
            test::HeadlessRun before = test::playProgramInFolder(TH_BINARY, dir, test::contentDir(),
                                                                 writeScript(dir, "first.play", first), "--scene " + scene);
            ASSERT_EQ(before.code, 0) << before.command;
            ASSERT_TRUE(fs::exists(dir / (scene + ".snapshot.json"))) << "nothing kept when the program ended";
            run = test::playProgramInFolder(TH_BINARY, dir, test::contentDir(),
                                            writeScript(dir, "rest.play", opened + rest), "--scene " + scene);
            break;
        }
    }
    EXPECT_EQ(run.code, 0) << run.command << "\n(cut before line " << cut + 1 << " of " << room.walkthrough << ")";
    EXPECT_EQ(run.dump["scene"], straight.dump["scene"]);
    EXPECT_EQ(run.settings, straight.settings) << "the settings file";
    EXPECT_FALSE(fs::exists(dir / (scene + ".snapshot.json"))) << "a finished room starts fresh next time";
    EXPECT_TRUE(fs::exists(dir / (scene + ".picture.png"))) << "the room as it was decorated, for its card";
    fs::remove_all(dir);
    fs::remove_all(straightDir);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomResume, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return std::string(info.param.room->scene) + "_" + std::to_string(static_cast<int>(info.param.fraction * 100)) +
           "_" + wayName(info.param.way);
});

// The room list with pictures of finished rooms beside the settings: their cards show them with a
// star; a card whose picture is not a picture keeps its stock one and says so.
TEST(RoomCards, AFinishedRoomsCardShowsItsPicture) {
    const fs::path dir = test::freshRunFolder();
    std::ofstream(dir / "settings.json") << R"({"Bedroom": 1, "Living": 2})";
    fs::copy_file(test::contentDir() / "build/art/ui/room_living.png", dir / "Kitchen.picture.png");
    std::ofstream(dir / "Bedroom.picture.png") << "not a picture";
    test::HeadlessRun run = test::playProgramInFolder(TH_BINARY, dir, test::contentDir(),
                                                      writeScript(dir, "look.play", "wait 0.5\n"), "--scene Selection");
    ASSERT_EQ(run.code, 0) << run.command;
    std::map<std::string, bool> shown;
    for (auto& object : run.dump["objects"]) shown[object["path"]] = object["activeInHierarchy"];
    EXPECT_TRUE(shown["Canvas/Rooms/Kitchen/Picture"]);
    EXPECT_TRUE(shown["Canvas/Rooms/Kitchen/Done"]);
    EXPECT_FALSE(shown["Canvas/Rooms/Bedroom/Picture"]);
    EXPECT_FALSE(shown["Canvas/Rooms/Garage/Picture"]) << "no picture, no change";
    bool said = false;
    for (auto& line : run.dump["log"]) said = said || line.get<std::string>().find("Bedroom.picture.png") != std::string::npos;
    EXPECT_TRUE(said);
    fs::remove_all(dir);
}
