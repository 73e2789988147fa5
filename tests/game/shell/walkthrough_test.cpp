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

// A fresh folder for one run's settings file and dump.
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

}  // namespace

TEST(ShellWalkthrough, FromTheSplashThroughTheSettingsToARoom) {
    const fs::path dir = freshDir("shell");
    const fs::path prefs = dir / "settings.json";
    const fs::path dump = dir / "dump.json";
    const std::string command = "\"" + std::string(TH_BINARY) + "\" --headless --content \"" +
                                (repoRoot() / "content").string() + "\" --prefs \"" + prefs.string() +
                                "\" --play \"" + (repoRoot() / "content/walkthroughs/shell.play").string() +
                                "\" --dump \"" + dump.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    nlohmann::json state = readJson(dump);
    ASSERT_TRUE(state.is_object()) << "no dump at " << dump;
    // The switches went off and back on: both keys written, both on.
    EXPECT_EQ(state["settings"], (nlohmann::json{{"BGSound", 0}, {"GameSounds", 0}}));
    EXPECT_EQ(readJson(prefs), (nlohmann::json{{"BGSound", 0}, {"GameSounds", 0}})) << "the settings file";

    // The kitchen card asked for the kitchen. Until that scene exists the load is logged and
    // the selection stays.
    const std::string scene = state["scene"].get<std::string>();
    if (scene != "Kitchen") {
        EXPECT_EQ(scene, "Selection");
        bool logged = false;
        for (auto& line : state["log"])
            logged = logged || line.get<std::string>().find("\"Kitchen\"") != std::string::npos;
        EXPECT_TRUE(logged) << "the missing kitchen is logged";
    }
    // The music came with the splash and is still there.
    bool music = false;
    for (auto& object : state["objects"]) music = music || object["path"] == "Music";
    EXPECT_TRUE(music);
    fs::remove_all(dir);
}
