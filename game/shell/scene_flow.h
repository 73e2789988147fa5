// The shell around the rooms: the splash, the loading bar, the main menu and the room selection.
//
// Flow: the splash (scene list index 0) waits 7 s and opens index 1, the main menu. Play shows
// the menu's loading bar, which opens the selection when full. A room button on the selection
// shows its loading bar again, which opens the room.
//
// Room locks are decided once, when the selection starts, from the progress keys the rooms
// write when they are finished. Only the exact value unlocks:
//   key "Bedroom" = 1 -> "Bedroom"     key "Bath"   = 3 -> "Bathroom"
//   key "Living"  = 2 -> "LivingRoom"  key "Garage" = 4 -> "Garage"
// The kitchen is always open.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/input/input.h"

namespace eng {
class Image;
class RawImage;
struct Texture;
class Button;
}  // namespace eng

namespace game {

// The splash: opens the scene after it in the scene list.
class Loading : public eng::Component {
public:
    static constexpr double kSplashSeconds = 7;

    void start() override;
    eng::Routine ChangeScene();
};

// A loading bar: fills by `speed` per second from empty each time it is shown; when full it
// opens `LoadNextScene`, or, when that is empty, shows `Active_NextObject` and hides itself.
// A scene that cannot be loaded hides the bar again, back to the screen it came from. While the
// loading screen shows it takes all input (a modal panel).
class LoadingScript : public eng::ModalPanel {
public:
    eng::Image* LoadingBar = nullptr;
    float speed = 0.1f;  // fill per second: 10 s from empty to full
    std::string LoadNextScene;
    eng::GameObject* Active_NextObject = nullptr;

    void onEnable() override;
    void update() override;

private:
    bool reportedNoBar_ = false;
    // Asked once per showing: a scene that is missing is logged once and the bar waits full,
    // instead of asking (and logging) again every frame.
    bool loadRequested_ = false;
};

class MainMenuScript : public eng::Component {
public:
    eng::GameObject* SettingPanel = nullptr;  // the sound settings panel
    eng::GameObject* ExitPanel = nullptr;     // the quit confirmation
    eng::GameObject* Buttons = nullptr;       // the foldable group of extra buttons
    bool Check = false;                       // true while Buttons is shown
    eng::GameObject* LoadingObj = nullptr;    // the loading screen, hidden until play
    std::string NextScene_Name;               // what play opens: the selection

    void start() override;

    void playBtn();
    void SettingBtn();
    void cross();
    void Exit();
    void No();
    void Yes();
    void buttons();
};

class SelectionScript : public eng::Component {
public:
    // The lockable room buttons: bedroom, living room, washroom, garage. Their button
    // components are authored disabled; an unlock enables them.
    std::vector<eng::Button*> Buttons;
    // Lock overlays over those buttons.
    eng::GameObject* Bedroom = nullptr;
    eng::GameObject* livingRoom = nullptr;
    eng::GameObject* Bathroom = nullptr;
    eng::GameObject* Garage = nullptr;
    eng::GameObject* LoadingObj = nullptr;
    // The "done" marks of the rooms before those buttons (kitchen, bedroom, living room,
    // washroom): a room is done when it has unlocked the next one. Authored hidden; may be short.
    std::vector<eng::GameObject*> Done;

    void start() override;
    void update() override;

    // Unlock checks, run in this order when the scene starts.
    void NextOn();
    void Living();
    void BathroomWork();
    void Garageswork();

    // Room buttons.
    void kitchen();
    void Room();
    void LivingRoom();
    void Washroom();
    void GarageWork();

private:
    void unlockIf(const char* key, int unlockValue, eng::GameObject* lockOverlay, int button);
    void showUnavailableRooms();
    void openThroughLoadingBar(const std::string& scene);
};

// A room card that shows the room as the child decorated it: when the room has been finished,
// the picture taken at its celebration is shown over the card's stock picture, with a star.
class RoomPicture : public eng::Component {
public:
    std::string Room;                  // the room's scene
    eng::RawImage* Picture = nullptr;  // over the stock picture, hidden until there is one
    eng::GameObject* Star = nullptr;

    void start() override;

private:
    std::shared_ptr<eng::Texture> picture_;
};

// Shows a loading screen object and points its bar at `scene`. Logs what is missing.
void showLoadingScreen(eng::Component& caller, eng::GameObject* loadingObj, const std::string& scene);

}  // namespace game
