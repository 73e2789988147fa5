// Input scripts (--play FILE): one command a line, "#" comments, blank lines ignored.
//
//   wait S                   let S seconds of frame time pass
//   tap PATH                 finger down on the object this frame, up the next
//   press PATH | press X Y   finger down (screen pixels, origin bottom-left)
//   move PATH [S] | move X Y [S]   drag there in a straight line over S seconds (0.25 unless given)
//   hold S                   keep the finger still for S seconds
//   release                  finger up where it is
//   expect-scene NAME        fail unless this scene is current
//   expect-active PATH       fail unless the object is active in the hierarchy
//
// The whole file is parsed before the run (a leading byte-order mark is skipped). The player
// then feeds eng::Input once a frame, through the same pointer actions as the real mouse;
// objects are placed with Input::screenPointOf. Errors read "FILE:LINE: message" (line 0 for
// the file as a whole). Durations are at most kMaxSeconds; S seconds last round(S / frame)
// frames at any S (the clock is a double). Points must be finite and within a screen of the
// screen's edges.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class World;

struct ScriptCommand {
    enum class Kind { Wait, Tap, Press, Move, Hold, Release, ExpectScene, ExpectActive };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string path;           // tap, press, move, expect-active; empty when a point is given
    Vec2 point{};               // press X Y, move X Y
    float seconds = 0;          // wait, hold, move
    std::string scene;          // expect-scene
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "FILE:LINE: message"; empty when the script is good
};

ParsedScript parseScript(const std::string& text, const std::string& fileName);
// Reads and parses a script file; a file that cannot be read (missing, a folder, a FIFO or a
// device, larger than kMaxScriptBytes) is an error "FILE:0: message".
inline constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;
ParsedScript readScript(const std::string& fileName);

class ScriptPlayer {
public:
    static constexpr float kDefaultMoveSeconds = 0.25f;
    static constexpr float kMaxSeconds = 86400;  // a day: no wait, move or run lasts longer

    ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName);

    // Call before each frame of `frameSeconds`: runs the commands due now and pushes this
    // frame's pointer actions. False once the script has failed (see error()).
    bool beforeFrame(World& world, float frameSeconds);
    // Every command has run.
    bool finished() const { return next_ >= commands_.size() && !busy_; }
    const std::string& error() const { return error_; }
    const std::string& fileName() const { return fileName_; }
    // The line of the first command not fully played (the running one if it is not done), or 0
    // when every command has been played.
    int firstUnplayedLine() const;

private:
    // Starts the next command; true when it needs this frame (and maybe more).
    bool start(World& world, const ScriptCommand& command);
    // Advances the running command by one frame; false when it is over.
    bool advance(World& world, float frameSeconds);
    std::optional<Vec2> placeOf(World& world, const ScriptCommand& command);
    bool fail(const ScriptCommand& command, const std::string& message);

    std::vector<ScriptCommand> commands_;
    std::string fileName_;
    std::string error_;
    std::size_t next_ = 0;
    // The running command: it spans frames (wait, hold, move, the lift of a tap).
    bool busy_ = false;
    const ScriptCommand* running_ = nullptr;
    double elapsed_ = 0;  // a float stops growing at 2^19 s of 1/60 s frames
    bool phaseDelivered_ = false;  // its finger action (or a move's last step) has gone out
    bool liftPending_ = false;     // a tap's up is still to come
    Vec2 moveFrom_{}, moveTo_{};
    Vec2 finger_{};
};

}  // namespace eng
