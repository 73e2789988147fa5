// The real program killed at random moments while it saves the settings: the child's progress
// must survive every kill, and the file must always be a whole one, old or new.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>

#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using test::readAll;

// Opens the sound settings on the main menu and flips the music switch over and over: every
// flip is a save.
std::string flipTheMusicScript() {
    std::string script = "wait 0.2\ntap Canvas/MenuToggle\nwait 0.3\ntap Canvas/Extras/Settings\nwait 0.3\n";
    for (int i = 0; i < 3000; ++i) script += "tap Canvas/SettingPanel/Music\ntap Canvas/SettingPanel/Music/Off\n";
    return script;
}

// Every save renames a freshly written file over the old one: its inode and its time of writing
// tell one save from the next (inode numbers alone come round again).
std::pair<ino_t, long long> fileId(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {0, 0};
    return {info.st_ino, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

// Starts the program headless on the main menu, its output thrown away.
pid_t startGame(const fs::path& prefs, const fs::path& script) {
    pid_t child = ::fork();
    if (child == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        const std::string content = test::contentDir().string();
        ::execl(TH_BINARY, TH_BINARY, "--headless", "--scene", "MainMenu", "--content", content.c_str(), "--prefs",
                prefs.c_str(), "--play", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

}  // namespace

TEST(SettingsUnderKills, TheProgramKilledWhileSavingNeverCostsTheProgress) {
    const fs::path dir = fs::temp_directory_path() / ("th_kills_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path prefs = dir / "settings.json", script = dir / "flip.play";
    std::ofstream(script) << flipTheMusicScript();
    std::ofstream(prefs) << R"({"BGSound": 0, "Bedroom": 1, "Living": 2})";

    // Half the kills fall anywhere from the start on (the load, the clean-up of a stale
    // temporary file); the other half wait for the first save, so they land among the saves
    // however slow the build is.
    std::mt19937 random(2024);
    int killsAmongSaves = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const auto before = fileId(prefs);
        pid_t child = startGame(prefs, script);
        ASSERT_GT(child, 0);
        if (kill % 2 == 0) {
            for (int waited = 0; fileId(prefs) == before && waited < 10000; ++waited) ::usleep(500);
            ::usleep(std::uniform_int_distribution<int>(0, 10000)(random));
        } else {
            ::usleep(std::uniform_int_distribution<int>(0, 30000)(random));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_NE(WIFEXITED(status) ? WEXITSTATUS(status) : 0, 127) << "the program did not start";
        killsAmongSaves += fileId(prefs) != before;

        const std::string text = readAll(prefs);
        Json doc = Json::parse(text, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "after kill " << kill << ": " << text;
        ASSERT_EQ(doc.value("Bedroom", 0), 1) << "after kill " << kill << ": " << text;
        ASSERT_EQ(doc.value("Living", 0), 2) << "after kill " << kill << ": " << text;
        ASSERT_TRUE(doc["BGSound"].is_number_integer()) << text;
        ASSERT_FALSE(fs::exists(dir / "settings.json.corrupt")) << "a whole file is never taken for a bad one";
    }
    EXPECT_GE(killsAmongSaves, 100) << "the kills did land while the game was saving";

    // One clean start after the last kill: a temporary file left behind is cleared away.
    std::ofstream(dir / "empty.play") << "";
    pid_t child = startGame(prefs, dir / "empty.play");
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    EXPECT_EQ(Json::parse(readAll(prefs)).value("Bedroom", 0), 1);
    fs::remove_all(dir);
}
