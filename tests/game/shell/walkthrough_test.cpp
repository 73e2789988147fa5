// The shell played by its walkthrough through the real program, headless: the splash, the
// menu, the sound switches off and on, play, the bar, the selection, a tap on a locked card,
// back to the menu and its quit question, and the kitchen card.
#include <gtest/gtest.h>

#include "tests/support/headless_run.h"

TEST(ShellWalkthrough, FromTheSplashThroughTheSettingsToARoom) {
    test::HeadlessRun run = test::playHeadless(test::contentDir(), test::contentDir() / "walkthroughs/shell.play");
    ASSERT_EQ(run.code, 0) << run.command;
    ASSERT_TRUE(run.dump.is_object()) << "no dump";
    // The switches went off and back on: both keys written, both on.
    EXPECT_EQ(run.dump["settings"], (nlohmann::json{{"BGSound", 0}, {"GameSounds", 0}}));
    EXPECT_EQ(run.settings, (nlohmann::json{{"BGSound", 0}, {"GameSounds", 0}})) << "the settings file";
    EXPECT_EQ(run.dump["scene"], "Kitchen") << "the kitchen card opened the kitchen";
    // The music came with the splash and is still there.
    bool music = false;
    for (auto& object : run.dump["objects"]) music = music || object["path"] == "Music";
    EXPECT_TRUE(music);
    // The locked card was heard: the soft chime, asked for by its index.
    int softChimes = 0;
    for (auto& sound : run.dump["sounds"]) softChimes += sound["kind"] == "one-shot" && sound["index"] == 3;
    EXPECT_EQ(softChimes, 1);
}
