// The include rules that keep the layers honest, read from the sources themselves:
//   engine: core <- subsystems (physics, tween, render, fx, ui, audio, input, net) <- scene <- app,
//           and nothing of the game;
//   game:   tools, stations, shell and ads include nothing from a room, and no room another's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string file;  // relative to the source root
    int line;
    std::string target;
};

std::vector<Include> includesUnder(const std::string& folder) {
    static const std::regex directive(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> out;
    const fs::path root(TH_SOURCE_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        std::smatch m;
        while (std::getline(in, text)) {
            ++number;
            if (std::regex_search(text, m, directive))
                out.push_back({fs::relative(entry.path(), root).generic_string(), number, m[1]});
        }
    }
    return out;
}

// "engine/render/renderer.h" -> "render"; "" for a path outside that top folder.
std::string folderIn(const std::string& path, const std::string& top) {
    if (path.rfind(top + "/", 0) != 0) return "";
    const auto rest = path.substr(top.size() + 1);
    const auto slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

std::string where(const Include& inc) { return inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target; }

}  // namespace

TEST(Layers, EngineFoldersIncludeOnlyTheirOwnLayerOrLower) {
    const std::map<std::string, int> rank = {
        {"core", 0},  {"physics", 1}, {"tween", 1}, {"render", 1}, {"fx", 1}, {"ui", 1},
        {"audio", 1}, {"input", 1},   {"net", 1},   {"scene", 2},  {"app", 3},
    };
    for (const Include& inc : includesUnder("engine")) {
        EXPECT_NE(inc.target.rfind("game/", 0), 0u) << where(inc) << ": the engine knows nothing of the game";
        const std::string from = folderIn(inc.file, "engine");
        const std::string to = folderIn(inc.target, "engine");
        ASSERT_TRUE(rank.count(from)) << inc.file << ": engine/" << from << " has no layer; give it one here";
        if (to.empty()) continue;
        ASSERT_TRUE(rank.count(to)) << where(inc) << ": engine/" << to << " has no layer; give it one here";
        EXPECT_LE(rank.at(to), rank.at(from)) << where(inc) << ": " << from << " is below " << to;
    }
}

TEST(Layers, SharedGameCodeIncludesNoRoomAndNoRoomAnother) {
    for (const Include& inc : includesUnder("game")) {
        const std::string target = folderIn(inc.target, "game/rooms");
        if (target.empty()) continue;
        const std::string from = folderIn(inc.file, "game");
        if (from == "rooms") {
            EXPECT_EQ(folderIn(inc.file, "game/rooms"), target) << where(inc) << ": rooms stand alone";
        } else {
            ADD_FAILURE() << where(inc) << ": shared game code includes no room";
        }
    }
}
