#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The scene files are generated; a change to the generator must come with the files it writes.
TEST(Scenes, FilesMatchTheGenerator) {
    const std::filesystem::path root = std::filesystem::path(TH_TEST_DATA).parent_path().parent_path();
    const std::string command = "node \"" + (root / "content/tools/scenes/build.mjs").string() + "\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run: node content/tools/scenes/build.mjs";
}
