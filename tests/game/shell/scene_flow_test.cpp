/*
 * Drives the shell's scripts by stepping a World by hand and checks what changed in it: which
 * objects are active, how full the bar is and which scenes were asked for. The selection screen,
 * the loading bar and the main menu each have a scene struct that builds the objects and wires the
 * script, while the splash builds its own world. Fields and settings are set before the frame in
 * which the script reads them, so the order of setup, first step and press matters. The room and
 * play buttons are checked as far as the loading screen they show, and the bar and splash as far
 * as the scene they request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/graphic.h"
#include "engine/ui/canvas.h"
#include "game/shell/scene_flow.h"
#include "shell_fixture.h"

using namespace eng;
using namespace game;
using shelltest::advance;

namespace {

// A loading screen object (inactive) with its bar.
struct LoadingScreen {
    GameObject* object;
    Image* bar;
    LoadingScript* script;
};
// The object goes inactive before its script is attached, so a test can still set the scene name
// and speed before it shows the screen. The returned pointers refer to objects made in `world` and
// must not be used after it is gone.
LoadingScreen addLoadingScreen(World& world, const std::string& name = "LoadingScreen") {
    auto& object = world.createObject(name);
    object.setActive(false);
    auto& barObject = world.createObject("Bar", &object);
    auto& bar = barObject.addComponent<Image>();
    auto& script = object.addComponent<LoadingScript>();
    script.LoadingBar = &bar;
    return {&object, &bar, &script};
}

// ---- the selection screen ----

struct SelectionScene {
    // Declared before `loading`, whose initialiser already creates objects in it.
    World world;
    LoadingScreen loading = addLoadingScreen(world);
    std::vector<Button*> buttons;
    std::vector<GameObject*> locks;
    // Entry i is the room before the one behind locks[i], so the mark at 0 (kitchen) goes with the
    // bedroom's lock.
    std::vector<GameObject*> doneMarks;  // kitchen, bedroom, living room, washroom
    SelectionScript* script = nullptr;

    // Lays the scene out; the script starts (and decides the locks) on the first frame.
    explicit SelectionScene(std::size_t buttonCount = 4) {
        auto& rooms = world.createObject("Rooms");
        for (const char* name : {"Bedroom", "LivingRoom", "Bathroom", "Garage"}) {
            auto& card = world.createObject(name, &rooms);
            auto& button = card.addComponent<Button>();
            button.setEnabled(false);  // authored disabled
            buttons.push_back(&button);
            locks.push_back(&world.createObject("Lock", &card));
            doneMarks.push_back(&world.createObject("Done"));
            doneMarks.back()->setActive(false);
        }
        auto& object = world.createObject("Selection");
        script = &object.addComponent<SelectionScript>();
        // A count below four hands the script a short list, while `buttons` keeps all four for the
        // tests to look at. A count above four would run past the end of the vector.
        script->Buttons.assign(buttons.begin(), buttons.begin() + static_cast<long>(buttonCount));
        script->Bedroom = locks[0];
        script->livingRoom = locks[1];
        script->Bathroom = locks[2];
        script->Garage = locks[3];
        script->LoadingObj = loading.object;
        script->Done = doneMarks;
    }
    // Settings are written before the step because the script reads them on that first frame;
    // written afterwards they would leave the locks as they are.
    void start(const std::map<std::string, int>& progress) {
        for (auto& [key, value] : progress) world.settings().setInt(key, value);
        world.step(1 / 60.f);
    }
    // Also checks that each button is enabled exactly when its lock is hidden. With a short button
    // list the two may differ, so that test reads buttons and locks directly.
    std::vector<bool> unlocked() const {
        std::vector<bool> out;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(buttons[i]->enabled(), !locks[i]->activeSelf()) << "button " << i << " and its lock disagree";
            out.push_back(buttons[i]->enabled());
        }
        return out;
    }
    std::vector<bool> done() const {
        std::vector<bool> out;
        for (const GameObject* mark : doneMarks) out.push_back(mark->activeSelf());
        return out;
    }
};

// The flags follow the order of `locks`. With Bedroom at 2 all four stay false, since a value past
// the expected 1 doesn't count as progress.
struct UnlockCase {
    std::map<std::string, int> progress;
    std::vector<bool> unlocked;  // bedroom, living room, washroom, garage
};

TEST(Selection, OnlyTheExactProgressValueUnlocksItsRoom) {
    const std::vector<UnlockCase> cases = {
        {{}, {false, false, false, false}},
        {{{"Bedroom", 1}}, {true, false, false, false}},
        {{{"Bedroom", 2}}, {false, false, false, false}},
        {{{"Living", 2}}, {false, true, false, false}},
        {{{"Living", 1}}, {false, false, false, false}},
        {{{"Living", 3}}, {false, false, false, false}},
        {{{"Bath", 3}}, {false, false, true, false}},
        {{{"Bath", 1}}, {false, false, false, false}},
        {{{"Garage", 4}}, {false, false, false, true}},  // independent of the rooms before it
        {{{"Garage", 1}}, {false, false, false, false}},
        {{{"Bedroom", 1}, {"Living", 2}, {"Bath", 3}, {"Garage", 4}}, {true, true, true, true}},
        // The scene names are not keys: these unlock nothing.
        {{{"LivingRoom", 2}, {"Bathroom", 3}}, {false, false, false, false}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // A new scene for each case, because the locks are decided once and settings from the last
        // case would carry over.
        SelectionScene scene;
        scene.start(cases[i].progress);
        EXPECT_EQ(scene.unlocked(), cases[i].unlocked);
        // The room before an unlocked one is done.
        EXPECT_EQ(scene.done(), cases[i].unlocked);
    }
}

TEST(Selection, LocksAreDecidedOnceWhenTheSceneStarts) {
    SelectionScene scene;
    scene.start({});
    // The script has already had its first frame, so this otherwise valid value comes too late to
    // open the bedroom.
    scene.world.settings().setInt("Bedroom", 1);
    advance(scene.world, 0.5);
    EXPECT_EQ(scene.unlocked(), (std::vector<bool>{false, false, false, false}));
}

TEST(Selection, AShortButtonListIsLoggedAndSkipped) {
    // The list holds indexes 0 and 1, so the washroom and garage miss at 2 and 3. The bedroom at 0
    // must still open, which shows that a miss doesn't stop the other rooms.
    SelectionScene scene(2);
    scene.start({{"Bath", 3}, {"Garage", 4}, {"Bedroom", 1}});
    EXPECT_TRUE(shelltest::logHas(scene.world, "Buttons[2] is past the end of the list"));
    EXPECT_TRUE(shelltest::logHas(scene.world, "Buttons[3] is past the end of the list"));
    EXPECT_TRUE(scene.buttons[0]->enabled());
    EXPECT_FALSE(scene.locks[2]->activeSelf()) << "the overlay still goes";
}

TEST(Selection, EachRoomButtonShowsTheLoadingScreenForItsScene) {
    // Method and scene names differ in places: Room opens "Bedroom" and Washroom opens "Bathroom".
    const std::vector<std::pair<void (SelectionScript::*)(), std::string>> rooms = {
        {&SelectionScript::kitchen, "Kitchen"},       {&SelectionScript::Room, "Bedroom"},
        {&SelectionScript::LivingRoom, "LivingRoom"}, {&SelectionScript::Washroom, "Bathroom"},
        {&SelectionScript::GarageWork, "Garage"},
    };
    for (auto& [press, sceneName] : rooms) {
        SCOPED_TRACE(sceneName);
        SelectionScene scene;
        scene.start({});
        (scene.script->*press)();
        EXPECT_TRUE(scene.loading.object->activeInHierarchy());
        EXPECT_EQ(scene.loading.script->LoadNextScene, sceneName);
    }
}

// ---- the loading bar ----

struct LoadingBarScene {
    World world;
    shelltest::ScriptedScenes& scenes = shelltest::scriptScenes(world);
    LoadingScreen loading = addLoadingScreen(world);
};

TEST(LoadingBar, FillsInTenSecondsAtTheDefaultSpeedThenLoadsItsScene) {
    LoadingBarScene s;
    s.loading.script->LoadNextScene = "Selection";
    EXPECT_FLOAT_EQ(s.loading.script->speed, 0.1f);
    s.loading.object->setActive(true);
    EXPECT_EQ(s.loading.bar->fillAmount(), 0);
    // At 0.1 a second, 9.9 seconds fill 0.99. The further 0.2 seconds pass the ten second mark,
    // where the bar must stop at exactly 1 and the scene be requested once.
    advance(s.world, 9.9);
    EXPECT_NEAR(s.loading.bar->fillAmount(), 0.99f, 0.01f);
    EXPECT_TRUE(s.scenes.requested.empty());
    advance(s.world, 0.2);
    EXPECT_EQ(s.loading.bar->fillAmount(), 1);
    EXPECT_EQ(s.scenes.requested, (std::vector<std::string>{"Selection"}));
}

TEST(LoadingBar, StartsFromEmptyEachTimeItIsShown) {
    LoadingBarScene s;
    s.loading.script->LoadNextScene = "Selection";
    s.loading.object->setActive(true);
    advance(s.world, 5);
    EXPECT_NEAR(s.loading.bar->fillAmount(), 0.5f, 0.02f);
    // Hiding and showing must empty the bar. Had it kept its half, the nine seconds below would
    // make fourteen in all and the scene would have been requested.
    s.loading.object->setActive(false);
    s.loading.object->setActive(true);
    EXPECT_EQ(s.loading.bar->fillAmount(), 0);
    advance(s.world, 9);
    EXPECT_TRUE(s.scenes.requested.empty()) << "the restart needs the whole ten seconds again";
}

TEST(LoadingBar, WithNoSceneHandsOverToItsObject) {
    LoadingBarScene s;
    auto& next = s.world.createObject("Next");
    next.setActive(false);
    s.loading.script->Active_NextObject = &next;
    // Full after one second, so the 1.1 seconds below leave time for the hand-over.
    s.loading.script->speed = 1;
    s.loading.object->setActive(true);
    advance(s.world, 1.1);
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FALSE(s.loading.object->activeSelf());
    EXPECT_TRUE(s.scenes.requested.empty());
}

TEST(LoadingBar, ActsTheFrameAfterItBecomesFull) {
    LoadingBarScene s;
    s.loading.script->LoadNextScene = "Selection";
    s.loading.script->speed = 30;  // full after two frames of 1/60 s
    s.loading.object->setActive(true);
    // Each step adds 30/60 = 0.5, so the second one fills the bar and the request is due only on
    // the third.
    s.world.step(1 / 60.f);
    s.world.step(1 / 60.f);
    EXPECT_EQ(s.loading.bar->fillAmount(), 1);
    EXPECT_TRUE(s.scenes.requested.empty());
    s.world.step(1 / 60.f);
    EXPECT_EQ(s.scenes.requested, (std::vector<std::string>{"Selection"}));
}

// ---- the splash ----

TEST(Splash, OpensTheSecondSceneOfTheListAfterSevenSeconds) {
    World world;
    auto& scenes = shelltest::scriptScenes(world);
    // The splash must pick the entry at index 1, not the first, which is its own scene.
    world.setSceneList({"Splash", "MainMenu", "Selection"});
    world.createObject("Splash").addComponent<Loading>();
    advance(world, 6.9);
    EXPECT_TRUE(scenes.requested.empty());
    advance(world, 0.2);
    EXPECT_EQ(scenes.requested, (std::vector<std::string>{"MainMenu"}));
}

// ---- the main menu ----

struct MenuScene {
    shelltest::Clips clips;  // outlives the world
    World world;
    SoundManager& sounds = shelltest::addSoundManager(world, clips);
    LoadingScreen loading = addLoadingScreen(world);
    GameObject& settings = world.createObject("SettingPanel");
    GameObject& exitPanel = world.createObject("ExitPanel");
    GameObject& extras = world.createObject("Extras");
    MainMenuScript& menu = world.createObject("MainMenu").addComponent<MainMenuScript>();

    MenuScene() {
        for (GameObject* o : {&settings, &exitPanel, &extras}) o->setActive(false);
        menu.SettingPanel = &settings;
        menu.ExitPanel = &exitPanel;
        menu.Buttons = &extras;
        menu.LoadingObj = loading.object;
        menu.NextScene_Name = "Selection";
        // The panels are wired by now, and this first step starts the menu and its greeting.
        world.step(1 / 60.f);
        advance(world, 1);  // let the greeting finish
    }
    // Tells whether a sound is playing right after a press. It reads the state before advancing,
    // since the second that follows lets the sound run out; without that silence, an earlier sound
    // would pass for the next click.
    bool clicked() {
        bool playing = sounds.oneShotPlaying();
        advance(world, 1);  // silence again for the next press
        return playing;
    }
};

// Builds its own world because MenuScene waits until the greeting is over. The panels stay unset
// here, so the script has to start without them.
TEST(MainMenu, GreetsWithASoundWhenItStarts) {
    shelltest::Clips clips;
    World world;
    auto& sounds = shelltest::addSoundManager(world, clips);
    world.createObject("MainMenu").addComponent<MainMenuScript>();
    world.step(1 / 60.f);
    EXPECT_TRUE(sounds.oneShotPlaying());
}

TEST(MainMenu, TheToggleFoldsTheExtraButtonsOutAndBackWithAClickEachWay) {
    MenuScene s;
    s.menu.buttons();
    EXPECT_TRUE(s.extras.activeSelf());
    EXPECT_TRUE(s.menu.Check);
    EXPECT_TRUE(s.clicked());
    s.menu.buttons();
    EXPECT_FALSE(s.extras.activeSelf());
    EXPECT_FALSE(s.menu.Check);
    EXPECT_TRUE(s.clicked());
}

TEST(MainMenu, PanelsOpenAndCloseWithAClick) {
    MenuScene s;
    // Each opening press comes before its closing one: the panels start hidden, so a close tried
    // first would pass without doing anything.
    const std::vector<std::pair<void (MainMenuScript::*)(), std::pair<GameObject*, bool>>> presses = {
        {&MainMenuScript::SettingBtn, {&s.settings, true}}, {&MainMenuScript::cross, {&s.settings, false}},
        {&MainMenuScript::Exit, {&s.exitPanel, true}},      {&MainMenuScript::No, {&s.exitPanel, false}},
    };
    for (auto& [press, expected] : presses) {
        (s.menu.*press)();
        EXPECT_EQ(expected.first->activeSelf(), expected.second) << expected.first->name();
        EXPECT_TRUE(s.clicked());
    }
    // Exit and No have both been pressed by now, and neither may end the program.
    EXPECT_FALSE(s.world.quitRequested());
}

TEST(MainMenu, PlayShowsTheLoadingScreenForTheSelection) {
    MenuScene s;
    s.menu.playBtn();
    EXPECT_TRUE(s.loading.object->activeInHierarchy());
    // The name set in the menu's NextScene_Name has to reach the loading script, which requests
    // the scene once its bar is full.
    EXPECT_EQ(s.loading.script->LoadNextScene, "Selection");
    EXPECT_TRUE(s.clicked());
}

TEST(MainMenu, YesQuits) {
    MenuScene s;
    s.menu.Yes();
    EXPECT_TRUE(s.world.quitRequested());
}

}  // namespace
