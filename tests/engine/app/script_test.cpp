/*
 * Checks the script parser on text alone, then the script player against a live World. Parsing
 * gives a list of commands or an error, and the commands are moved into a player that is called
 * once before a world step. The player feeds the pointer, and after the step the tests read the
 * pointer back from the world's input. When the player returns false the script has failed, and
 * its error names the script line.
 */
#include "engine/app/script.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

using namespace eng;

TEST(ScriptParse, ReadsEveryCommandWithDefaultsAndPathsWithSpaces) {
    ParsedScript s = parseScript(
        "# a walk\n"
        "wait 7.5\n"
        "\n"
        "tap Canvas/Play Button   # comment after\n"
        "press 10 20\r\n"
        "move Canvas/Item[1]\n"
        "move Main Camera 0.5\n"
        "move 5 6 1\n"
        "hold 0.2\n"
        "release\n"
        "expect-scene Kitchen\n"
        "expect-active Canvas/Panel\n",
        "walk.txt");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 10u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(s.commands[0].kind, K::Wait);
    EXPECT_FLOAT_EQ(s.commands[0].seconds, 7.5f);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].path, "Canvas/Play Button");
    // Two bare numbers are a point, not a path, so the path stays empty. This line also ends in a
    // carriage return, which must not spoil the second number.
    EXPECT_EQ(s.commands[2].path, "");
    EXPECT_EQ(s.commands[2].point, (Vec2{10, 20}));
    EXPECT_EQ(s.commands[3].path, "Canvas/Item[1]");
    EXPECT_FLOAT_EQ(s.commands[3].seconds, ScriptPlayer::kDefaultMoveSeconds);
    EXPECT_EQ(s.commands[4].path, "Main Camera");
    // A trailing number is the duration and the words before it stay one path, space included.
    // Without one, as for Item[1] above, the default duration applies.
    EXPECT_FLOAT_EQ(s.commands[4].seconds, 0.5f);
    EXPECT_EQ(s.commands[5].point, (Vec2{5, 6}));
    EXPECT_FLOAT_EQ(s.commands[5].seconds, 1);
    EXPECT_EQ(s.commands[8].scene, "Kitchen");
    EXPECT_EQ(s.commands[9].line, 12);
}

TEST(ScriptParse, BadLineIsNamedWithItsNumber) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"wait", "wait needs SECONDS"},
        {"wait soon", "wait needs SECONDS"},
        {"wait -1", "wait needs SECONDS"},
        {"hold 1 2", "hold needs SECONDS"},
        {"tap", "tap needs PATH"},
        {"move 1 2 -3", "move X Y SECONDS: SECONDS must be a number from 0 to 86400"},
        {"wait 86401", "wait needs SECONDS (a number from 0 to 86400)"},
        {"hold inf", "hold needs SECONDS"},
        {"press inf 2", "press X Y: X and Y must be finite numbers, not \"inf 2\""},
        {"move 1 -1e40 0.5", "move X Y: X and Y must be finite numbers, not \"1 -1e40\""},
        {"tap A/B[12345678901]", "index [12345678901] in \"A/B[12345678901]\" is past any list of objects"},
        {"release now", "release takes nothing"},
        {"expect-scene", "expect-scene needs one scene NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A good command and a comment go first, so the bad line is the third and the valid wait
        // has to be dropped along with it.
        ParsedScript s = parseScript(std::string("wait 1\n# ok\n") + c.line + "\n", "s.txt");
        // Searching backwards from position 0 can match only at the start, so the error must begin
        // with this text but may go on after it.
        EXPECT_EQ(s.error.rfind(std::string("s.txt:3: ") + c.message, 0), 0u) << s.error;
        EXPECT_TRUE(s.commands.empty());
    }
}

// The player's timing, seen through the input it feeds: a tap is down for one frame, a move
// interpolates once a frame, a wait owns its frames.
TEST(ScriptPlayer, FeedsThePointerFrameByFrame) {
    World world;
    world.log().setEcho(false);
    ParsedScript s = parseScript("press 100 100\nmove 200 100 0.5\nrelease\nwait 0.1\nexpect-scene Nowhere\n", "p.txt");
    ASSERT_EQ(s.error, "");
    ScriptPlayer player(std::move(s.commands), "p.txt");
    const float dt = 1 / 60.f;
    // The player goes first so that the step runs with this frame's input. The step is taken even
    // when the player reports failure.
    auto frame = [&] {
        bool ok = player.beforeFrame(world, dt);
        world.step(dt);
        return ok;
    };

    ASSERT_TRUE(frame());
    EXPECT_TRUE(world.input().pointerDown());
    EXPECT_EQ(world.input().pointerPosition(), (Vec2{100, 100}));
    // The press used up the first frame, so the move begins here: 15 frames are 0.25 s of its 0.5
    // s, halfway from 100 to 200, which is 150.
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(frame());
    EXPECT_NEAR(world.input().pointerPosition().x, 150, 0.01);
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(frame());
    EXPECT_NEAR(world.input().pointerPosition().x, 200, 0.01);
    EXPECT_TRUE(world.input().pointerDown());
    ASSERT_TRUE(frame());  // release
    EXPECT_FALSE(world.input().pointerDown());
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(frame()) << "wait 0.1 owns six frames";
    EXPECT_FALSE(frame());
    EXPECT_EQ(player.error(), "p.txt:5: expected scene \"Nowhere\", but the scene is \"\"");
}

TEST(ScriptPlayer, TapIsDownOneFrameAndUpTheNext) {
    World world;
    world.log().setEcho(false);
    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& button = world.createObject("Button", &canvas);
    button.setLocalPosition({100, 50, 0});
    auto where = world.input().screenPointOf(button);
    ASSERT_TRUE(where.has_value());

    ParsedScript s = parseScript("tap Canvas/Button\ntap Canvas/Gone\n", "t.txt");
    ASSERT_EQ(s.error, "");
    ScriptPlayer player(std::move(s.commands), "t.txt");
    ASSERT_TRUE(player.beforeFrame(world, 1 / 60.f));
    world.step(1 / 60.f);
    EXPECT_TRUE(world.input().pointerDown());
    EXPECT_EQ(world.input().pointerPosition(), *where);
    ASSERT_TRUE(player.beforeFrame(world, 1 / 60.f));
    world.step(1 / 60.f);
    EXPECT_FALSE(world.input().pointerDown());
    // The missing object got through the parser, because a path is looked up when its command's
    // turn comes. The first tap took two calls, down and up, so the failure shows on the third.
    EXPECT_FALSE(player.beforeFrame(world, 1 / 60.f));
    EXPECT_EQ(player.error(), "t.txt:2: no object \"Canvas/Gone\"");
}
