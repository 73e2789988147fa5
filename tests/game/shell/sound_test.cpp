/*
 * Checks the sound manager, the background music and the settings panel against the stored keys
 * BGSound and GameSounds, where 0 means on. Sound runs on the simulated clock, so a test tells
 * what played by advancing time and asking whether a source still plays. SoundManager::instance
 * and BGsoundController::Instance are static and shared by the tests in a process; the manager's
 * is cleared when its scene goes, while the first music object stays registered across loads.
 * Clips are declared before the world that plays them, so that they are destroyed after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/sound_manager.h"
#include "shell_fixture.h"

using namespace eng;
using namespace game;
using shelltest::advance;

namespace {

// A music object: BGsoundController first, then its looping source (playing from the start).
AudioSource& addMusic(SceneTree& world, shelltest::Clips& clips, const std::string& name = "Music") {
    auto& object = world.createObject(name);
    object.setActive(false);  // add both components, then wake them together as a scene load would
    object.addComponent<BGsoundController>();
    auto& source = object.addComponent<AudioSource>();
    source.clip = clips.make("music", 30);
    source.loop = true;
    source.playOnAwake = true;
    object.setActive(true);
    return source;
}

// ---- the sound manager ----

TEST(SoundManager, AnyGameSoundsValueButZeroSilencesOneShotsInANewScene) {
    // 2 and -1 are here because silence follows from any value other than 0, not just from the 1
    // that the settings panel writes.
    for (int stored : {1, 2, -1}) {
        SCOPED_TRACE("GameSounds = " + std::to_string(stored));
        shelltest::Clips clips;
        World world;
        auto& scenes = shelltest::scriptScenes(world);
        scenes.scenes["Room"] = [&](SceneTree& w) { shelltest::addSoundManager(w, clips); };
        world.settings().setInt("GameSounds", stored);
        ASSERT_TRUE(world.loadSceneNow("Room"));
        // Fetched after the load, since the scene's builder creates the manager and registers it.
        SoundManager* manager = SoundManager::instance;
        ASSERT_NE(manager, nullptr);
        manager->PlaySoundsOne(0);
        manager->PlayWinSound(1);
        manager->PlayToolSound(2);
        SoundManager::playRandomWinSound();
        SoundManager::playRandomToolSound();
        EXPECT_FALSE(manager->oneShotPlaying());

        // Tool loops are not game sounds: a child still hears the tool working.
        SoundManager::startToolLoop(3);
        EXPECT_TRUE(manager->toolLoop(3)->isPlaying());
        SoundManager::stopToolLoop(3);
        EXPECT_FALSE(manager->toolLoop(3)->isPlaying());
    }
}

TEST(SoundManager, PlaysOneShotsWhileGameSoundsAreOn) {
    shelltest::Clips clips;
    World world;
    auto& manager = shelltest::addSoundManager(world, clips);
    // Registered as the component is added, with no frame stepped.
    EXPECT_EQ(SoundManager::instance, &manager);
    // The last valid index of the 18 sounds; the next test asks for 18.
    manager.PlaySoundsOne(17);
    EXPECT_TRUE(manager.oneShotPlaying());
    SoundManager::stopOneShot();
    EXPECT_FALSE(manager.oneShotPlaying());
}

TEST(SoundManager, IndicesPastAnArrayAreLoggedAndSkipped) {
    shelltest::Clips clips;
    World world;
    auto& manager = shelltest::addSoundManager(world, clips);
    manager.PlaySoundsOne(18);
    manager.PlayWinSound(-1);
    manager.WinSound.clear();
    // A random pick from an empty list comes down to index 0, which is then reported and skipped
    // like any other bad index.
    SoundManager::playRandomWinSound();
    // The six loops are numbered 0 to 5.
    SoundManager::startToolLoop(6);
    EXPECT_FALSE(manager.oneShotPlaying());
    EXPECT_TRUE(shelltest::logHas(world, "Sound[18] is past the end of the list"));
    EXPECT_TRUE(shelltest::logHas(world, "WinSound[-1] is past the end of the list"));
    EXPECT_TRUE(shelltest::logHas(world, "WinSound[0] is past the end of the list (0 entries)"));
    EXPECT_TRUE(shelltest::logHas(world, "tool loops has no entry 6"));
}

TEST(SoundManager, StartingALoopThatPlaysDoesNotRestartIt) {
    shelltest::Clips clips;
    World world;
    auto& manager = shelltest::addSoundManager(world, clips);
    AudioSource* loop = manager.toolLoop(0);
    loop->loop = false;  // a two-second clip, so a restart would show as a later end
    SoundManager::startToolLoop(0);
    advance(world, 1.5);
    SoundManager::startToolLoop(0);
    // Now at 2.5 seconds: a loop left alone ended at 2, while one restarted at 1.5 would play
    // until 3.5.
    advance(world, 1);
    EXPECT_FALSE(loop->isPlaying()) << "the second start must not have restarted it";
}

TEST(SoundManager, WinSoundWaitsForTheOneShotSourceToBeSilent) {
    shelltest::Clips clips;
    World world;
    auto& manager = shelltest::addSoundManager(world, clips);
    // Every entry is replaced, so the result does not depend on which win sound is picked.
    for (auto*& clip : manager.WinSound) clip = clips.make("long win", 3);
    manager.PlaySoundsOne(0);  // half a second
    SoundManager::winSoundUnlessBusy();
    // The half-second click is over by now, but a three-second win sound started beside it would
    // still be heard.
    advance(world, 0.6);
    EXPECT_FALSE(manager.oneShotPlaying()) << "no win sound while the click sounded";
    SoundManager::winSoundUnlessBusy();
    // Longer than the click's half second, so what still plays must be a win sound.
    advance(world, 0.6);
    EXPECT_TRUE(manager.oneShotPlaying());
}

TEST(SoundManager, WithoutAManagerTheSharedOperationsDoNothing) {
    World world;
    // The pointer is static, so this also relies on earlier worlds having cleared it when they
    // were destroyed.
    ASSERT_EQ(SoundManager::instance, nullptr);
    // There is nothing to compare afterwards; the check is that these calls return without a
    // manager to act on.
    SoundManager::playSound(0);
    SoundManager::startToolLoop(0);
    SoundManager::stopToolLoop(0);
    SoundManager::stopOneShot();
    SoundManager::winSoundUnlessBusy();
    SoundManager::playRandomToolSound();
}

TEST(SoundManager, TheInstanceGoesWithItsScene) {
    shelltest::Clips clips;
    World world;
    auto& scenes = shelltest::scriptScenes(world);
    scenes.scenes["Room"] = [&](SceneTree& w) { shelltest::addSoundManager(w, clips); };
    // A builder that creates nothing still counts as a found scene, so the load goes ahead and the
    // old scene is removed. An unregistered name would leave the world where it was.
    scenes.scenes["Empty"] = [](SceneTree&) {};
    ASSERT_TRUE(world.loadSceneNow("Room"));
    EXPECT_NE(SoundManager::instance, nullptr);
    ASSERT_TRUE(world.loadSceneNow("Empty"));
    EXPECT_EQ(SoundManager::instance, nullptr);
}

// ---- the music ----

TEST(Music, ASecondMusicObjectNeitherReplacesNorRemovesTheFirst) {
    shelltest::Clips clips;
    World world;
    auto& scenes = shelltest::scriptScenes(world);
    AudioSource* first = nullptr;
    AudioSource* second = nullptr;
    // The pointers are filled in when the load runs the builder, so they are null until then.
    scenes.scenes["Splash"] = [&](SceneTree& w) { first = &addMusic(w, clips); };
    scenes.scenes["Menu"] = [&](SceneTree& w) { second = &addMusic(w, clips); };
    scenes.scenes["Room"] = [](SceneTree&) {};

    ASSERT_TRUE(world.loadSceneNow("Splash"));
    BGsoundController* registered = BGsoundController::Instance;
    ASSERT_EQ(registered, first->getComponent<BGsoundController>());
    EXPECT_TRUE(first->isPlaying());

    ASSERT_TRUE(world.loadSceneNow("Menu"));
    EXPECT_EQ(BGsoundController::Instance, registered);
    EXPECT_TRUE(first->isPlaying()) << "the first music survives the load";
    EXPECT_TRUE(second->isPlaying()) << "the later one lives and plays with its scene";
    EXPECT_FALSE(second->destroyed());

    // From here on `second` must not be read, as its object belonged to the Menu scene that this
    // load removes.
    ASSERT_TRUE(world.loadSceneNow("Room"));
    EXPECT_EQ(BGsoundController::Instance, registered);
    EXPECT_TRUE(first->isPlaying());
    int musicObjects = 0;
    for (GameObject* root : world.roots()) musicObjects += root->name() == "Music";
    EXPECT_EQ(musicObjects, 1) << "the later one went with its scene";
    EXPECT_EQ(world.find("Music"), &first->gameObject());
}

TEST(Music, StoredMusicOffSilencesItWhenTheGameStarts) {
    shelltest::Clips clips;
    World world;
    // Stored before the music object is made, because its controller reads the key as the object
    // wakes; no frame is stepped here.
    world.settings().setInt("BGSound", 1);
    AudioSource& music = addMusic(world, clips);
    EXPECT_FALSE(music.enabled());
    EXPECT_FALSE(music.isPlaying());
}

// ---- the settings panel ----

struct PanelScene {
    shelltest::Clips clips;  // outlives the world
    World world;
    SoundManager& sounds = shelltest::addSoundManager(world, clips);
    // The music wakes here, before the constructor body stores the keys, so it is already playing
    // whatever musicKey says.
    AudioSource& music = addMusic(world, clips);
    // Both marks are created active, so a hidden mark shows that the panel did read its key.
    GameObject& offMusic = world.createObject("OffMusic");
    GameObject& offSound = world.createObject("OffSound");
    SettingPanel* panel = nullptr;

    explicit PanelScene(int musicKey = 0, int soundKey = 0) {
        world.settings().setInt("BGSound", musicKey);
        world.settings().setInt("GameSounds", soundKey);
        panel = &world.createObject("SettingPanel").addComponent<SettingPanel>();
        panel->OffimgMusic = &offMusic;
        panel->OffImgSound = &offSound;
        // The panel starts in this frame, after the keys are stored and the marks are wired.
        world.step(1 / 60.f);
    }
};

TEST(SettingPanel, ShowsEachOffMarkOnlyForExactlyOne) {
    struct Case { int music, sound; bool musicMark, soundMark; };
    // With 2 in both keys neither mark shows, although a GameSounds of 2 does silence the
    // one-shots.
    for (auto c : std::vector<Case>{{0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {2, 2, false, false}}) {
        SCOPED_TRACE("BGSound " + std::to_string(c.music) + ", GameSounds " + std::to_string(c.sound));
        PanelScene s(c.music, c.sound);
        EXPECT_EQ(s.offMusic.activeSelf(), c.musicMark);
        EXPECT_EQ(s.offSound.activeSelf(), c.soundMark);
    }
}

TEST(SettingPanel, MusicOffClicksAndSilencesTheMusicUntilMusicOn) {
    PanelScene s;
    ASSERT_TRUE(s.music.isPlaying());
    s.panel->musicOff();
    EXPECT_TRUE(s.offMusic.activeSelf());
    EXPECT_FALSE(s.music.isPlaying());
    EXPECT_EQ(s.world.settings().getInt("BGSound"), 1);
    EXPECT_TRUE(s.sounds.oneShotPlaying()) << "musicOff clicks";

    // Lets the half-second click of musicOff run out; otherwise the check that MusicOn is silent
    // would hear it.
    advance(s.world, 1);
    s.panel->MusicOn();
    EXPECT_FALSE(s.offMusic.activeSelf());
    EXPECT_TRUE(s.music.isPlaying());
    EXPECT_EQ(s.world.settings().getInt("BGSound"), 0);
    EXPECT_FALSE(s.sounds.oneShotPlaying()) << "MusicOn is silent";
}

TEST(SettingPanel, VolumeOffMakesNoClickAndVolumeOnBringsOneShotsBack) {
    PanelScene s;
    s.panel->VolumeOff();
    EXPECT_TRUE(s.offSound.activeSelf());
    EXPECT_EQ(s.world.settings().getInt("GameSounds"), 1);
    EXPECT_FALSE(s.sounds.oneShotPlaying()) << "VolumeOff makes no click";
    // With the key at 1 this request is dropped, so it leaves nothing sounding that could blur the
    // checks after VolumeON.
    s.sounds.PlaySoundsOne(0);
    EXPECT_FALSE(s.sounds.oneShotPlaying());

    s.panel->VolumeON();
    EXPECT_FALSE(s.offSound.activeSelf());
    EXPECT_EQ(s.world.settings().getInt("GameSounds"), 0);
    EXPECT_FALSE(s.sounds.oneShotPlaying()) << "VolumeON is silent";
    // The same manager plays again at once, with no new scene and no frame in between.
    s.sounds.PlaySoundsOne(0);
    EXPECT_TRUE(s.sounds.oneShotPlaying());
}

}  // namespace
