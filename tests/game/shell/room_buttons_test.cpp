// The rooms' shared buttons: the menu row opens and closes with the click the room asks for,
// replay shows the room's loading screen with the row put away, and leaving through the
// loading screen points its bar at the scene.
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/scene/world.h"
#include "game/shell/room_buttons.h"
#include "game/shell/scene_flow.h"
#include "game/shell/sound_manager.h"
#include "tests/game/stations/station_fixture.h"

using namespace game;

namespace {
class RoomButtons : public game::testing::RoomWorld {};
}  // namespace

TEST_F(RoomButtons, TheMenuRowFlipsWithTheClickItsRoomAsksFor) {
    struct Case {
        room_buttons::MenuClick click;
        int clicksOnOpen, clicksOnClose;
    } cases[] = {{room_buttons::MenuClick::Always, 1, 1}, {room_buttons::MenuClick::OnClose, 0, 1}};
    for (const Case& c : cases) {
        auto& row = world.createObject("ButtonParent");
        row.setActive(false);
        bool open = false;
        const int before = soundsAsked(Sfx::Click);
        room_buttons::toggleMenu(open, &row, c.click);
        EXPECT_TRUE(open);
        EXPECT_TRUE(row.activeSelf());
        EXPECT_EQ(soundsAsked(Sfx::Click) - before, c.clicksOnOpen);
        room_buttons::toggleMenu(open, &row, c.click);
        EXPECT_FALSE(open);
        EXPECT_FALSE(row.activeSelf());
        EXPECT_EQ(soundsAsked(Sfx::Click) - before, c.clicksOnOpen + c.clicksOnClose);
        room_buttons::toggleMenu(open, nullptr, c.click);  // a row the scene left empty
        EXPECT_TRUE(open);
        world.destroy(row);
        world.step(1 / 60.f);
    }
}

TEST_F(RoomButtons, ReplayAndLeavingThroughTheLoadingScreenPutTheRowAway) {
    auto& row = world.createObject("ButtonParent");
    auto& fake = world.createObject("FakeLoading");
    fake.setActive(false);
    room_buttons::replay(&fake, &row);
    EXPECT_TRUE(fake.activeSelf());
    EXPECT_FALSE(row.activeSelf());
    EXPECT_EQ(soundsAsked(Sfx::Click), 1);

    row.setActive(true);
    auto& loading = world.createObject("Loading");
    loading.setActive(false);
    auto& bar = loading.addComponent<LoadingScript>();
    auto& room = world.createObject("Room").addComponent<eng::Component>();
    room_buttons::leaveThroughLoading(room, &loading, &row, "MainMenu");
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_FALSE(row.activeSelf());
    EXPECT_EQ(bar.LoadNextScene, "MainMenu");
    EXPECT_EQ(soundsAsked(Sfx::Click), 2);
}
