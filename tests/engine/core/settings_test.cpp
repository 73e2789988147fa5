#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/settings.h"

namespace fs = std::filesystem;
using eng::Settings;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("th-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

}  // namespace

TEST(Settings, MissingKeyReadsZeroAndWritesPersistAtOnce) {
    TempDir dir;
    auto file = (dir.path / "sub" / "settings.json").string();
    {
        Settings s(file);
        EXPECT_EQ(s.getInt("Bedroom"), 0);
        s.setInt("Bedroom", 1);
        s.setInt("GameSounds", 1);
        EXPECT_TRUE(fs::exists(file)) << "saved on every write, folder created";
        EXPECT_FALSE(fs::exists(file + ".tmp")) << "the temporary file is renamed away";
    }
    Settings again(file);
    EXPECT_EQ(again.getInt("Bedroom"), 1);
    EXPECT_EQ(again.getInt("GameSounds"), 1);
    EXPECT_EQ(again.getInt("Garage"), 0);
}

TEST(Settings, SeededFileIsReadAsIs) {
    TempDir dir;
    auto file = dir.path / "settings.json";
    writeFile(file, R"({"Living": 2, "Bath": 3})");
    Settings s(file.string());
    EXPECT_EQ(s.getInt("Living"), 2);
    EXPECT_EQ(s.getInt("Bath"), 3);
}

TEST(Settings, CorruptFilesAreMovedAsideNeverOverwritten) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"not json", "{\"Bedroom\": 1"},
        {"not an object", "[1, 2, 3]"},
        {"not integers", "{\"Bedroom\": \"yes\"}"},
        {"fraction", "{\"Bedroom\": 1.5}"},
    };
    for (auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        TempDir dir;
        auto file = dir.path / "settings.json";
        writeFile(dir.path / "settings.json.corrupt", "an earlier casualty");
        writeFile(file, text);
        std::vector<std::string> logged;
        Settings s(file.string(), [&](const std::string& line) { logged.push_back(line); });
        EXPECT_EQ(s.getInt("Bedroom"), 0) << "read as empty";
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("moved aside"), std::string::npos) << logged[0];
        EXPECT_EQ(readFile(dir.path / "settings.json.corrupt"), "an earlier casualty");
        EXPECT_EQ(readFile(dir.path / "settings.json.corrupt.1"), text) << "the bad file is kept for support";
        s.setInt("Bedroom", 1);
        EXPECT_EQ(Settings(file.string()).getInt("Bedroom"), 1) << "the game goes on with a fresh file";
    }
}

TEST(Settings, AStaleTemporaryFileDoesNotHideTheRealOne) {
    // A crash between writing the temporary file and renaming it leaves both behind.
    TempDir dir;
    auto file = dir.path / "settings.json";
    writeFile(file, R"({"Bedroom": 1})");
    writeFile(dir.path / "settings.json.tmp", R"({"Bed)");
    Settings s(file.string());
    EXPECT_EQ(s.getInt("Bedroom"), 1);
    s.setInt("Living", 2);
    Settings again(file.string());
    EXPECT_EQ(again.getInt("Bedroom"), 1);
    EXPECT_EQ(again.getInt("Living"), 2);
}
