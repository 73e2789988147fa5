// Input scripts. Parsing turns each line into a ScriptCommand (or one error naming the line).
// Playing is a small state machine run before every frame: the running command either owns
// this frame (a wait still waiting, a move still moving, the lift of a tap) or is over, and
// then the next commands start in the same frame until one owns it. Instant commands (the
// expectations) own no frame; a finger action (press, release, each half of a tap, each step
// of a move) owns the frame in which it is delivered.
#include "engine/app/script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/scene/world.h"
#include "engine/input/input.h"

namespace eng {
namespace {

bool parseNumber(const std::string& token, float& out) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool parseSeconds(const std::string& token, float& out) { return parseNumber(token, out) && out >= 0; }

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string joinWords(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

// Reads the arguments of one command; returns an error message, or "" when they are good.
// Object names may hold spaces, so a PATH is the rest of the line (less a trailing number
// where a duration may follow).
std::string parseArguments(const std::vector<std::string>& w, ScriptCommand& c) {
    const std::string& verb = w[0];
    std::size_t n = w.size() - 1;
    using Kind = ScriptCommand::Kind;
    auto point = [&](std::size_t at) { return parseNumber(w[at], c.point.x) && parseNumber(w[at + 1], c.point.y); };

    if (verb == "wait" || verb == "hold") {
        c.kind = verb == "wait" ? Kind::Wait : Kind::Hold;
        if (n != 1 || !parseSeconds(w[1], c.seconds)) return verb + " needs SECONDS (a number, 0 or more)";
    } else if (verb == "tap") {
        c.kind = Kind::Tap;
        if (n == 0) return "tap needs PATH";
        c.path = joinWords(w, 1, w.size());
    } else if (verb == "press") {
        c.kind = Kind::Press;
        if (n == 0) return "press needs PATH or X Y";
        if (!(n == 2 && point(1))) c.path = joinWords(w, 1, w.size());
    } else if (verb == "move") {
        c.kind = Kind::Move;
        c.seconds = ScriptPlayer::kDefaultMoveSeconds;
        if (n == 0) return "move needs PATH or X Y, then SECONDS if wanted";
        float last = 0;
        bool lastIsNumber = parseNumber(w.back(), last);
        if ((n == 2 || n == 3) && point(1)) {
            if (n == 3 && !parseSeconds(w[3], c.seconds)) return "move X Y SECONDS: SECONDS must be a number, 0 or more";
        } else if (n >= 2 && lastIsNumber) {
            if (last < 0) return "move PATH SECONDS: SECONDS must be 0 or more";
            c.seconds = last;
            c.path = joinWords(w, 1, w.size() - 1);
        } else {
            c.path = joinWords(w, 1, w.size());
        }
    } else if (verb == "release") {
        c.kind = Kind::Release;
        if (n != 0) return "release takes nothing after it";
    } else if (verb == "expect-scene") {
        c.kind = Kind::ExpectScene;
        if (n != 1) return "expect-scene needs one scene NAME";
        c.scene = w[1];
    } else if (verb == "expect-active") {
        c.kind = Kind::ExpectActive;
        if (n == 0) return "expect-active needs PATH";
        c.path = joinWords(w, 1, w.size());
    } else {
        return "unknown command \"" + verb +
               "\" (wait, tap, press, move, hold, release, expect-scene, expect-active)";
    }
    return "";
}

}  // namespace

ParsedScript parseScript(const std::string& text, const std::string& fileName) {
    ParsedScript script;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        std::string problem = parseArguments(words, command);
        if (!problem.empty()) {
            script.commands.clear();
            script.error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName)
    : commands_(std::move(commands)), fileName_(std::move(fileName)) {}

bool ScriptPlayer::fail(const ScriptCommand& command, const std::string& message) {
    error_ = fileName_ + ":" + std::to_string(command.line) + ": " + message;
    busy_ = false;
    return false;
}

std::optional<Vec2> ScriptPlayer::placeOf(World& world, const ScriptCommand& command) {
    if (command.path.empty()) return command.point;
    GameObject* object = world.find(command.path);
    if (!object) {
        fail(command, "no object \"" + command.path + "\"");
        return std::nullopt;
    }
    std::optional<Vec2> point = world.input().screenPointOf(*object);
    if (!point) fail(command, "object \"" + command.path + "\" cannot be placed on screen");
    return point;
}

bool ScriptPlayer::beforeFrame(World& world, float frameSeconds) {
    if (!error_.empty()) return false;
    while (true) {
        if (busy_) {
            if (advance(world, frameSeconds)) return true;
            busy_ = false;
        }
        if (next_ >= commands_.size()) return true;
        if (!start(world, commands_[next_++])) return false;
    }
}

bool ScriptPlayer::start(World& world, const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    running_ = &command;
    elapsed_ = 0;
    liftPending_ = false;
    switch (command.kind) {
        case Kind::Tap:
        case Kind::Press: {
            auto at = placeOf(world, command);
            if (!at) return false;
            finger_ = *at;
            world.input().push({PointerAction::Kind::Down, finger_});
            liftPending_ = command.kind == Kind::Tap;
            break;
        }
        case Kind::Release:
            world.input().push({PointerAction::Kind::Up, finger_});
            break;
        case Kind::Move: {
            auto at = placeOf(world, command);
            if (!at) return false;
            moveFrom_ = finger_;
            moveTo_ = *at;
            break;
        }
        case Kind::ExpectScene:
            if (world.sceneName() != command.scene)
                return fail(command, "expected scene \"" + command.scene + "\", but the scene is \"" +
                                         world.sceneName() + "\"");
            return true;  // owns no frame: advance ends it at once
        case Kind::ExpectActive: {
            GameObject* object = world.find(command.path);
            if (!object) return fail(command, "no object \"" + command.path + "\"");
            if (!object->activeInHierarchy())
                return fail(command, "object \"" + command.path + "\" is not active in the hierarchy");
            return true;
        }
        case Kind::Wait:
        case Kind::Hold: break;
    }
    busy_ = true;
    phaseDelivered_ = false;
    return true;
}

bool ScriptPlayer::advance(World& world, float frameSeconds) {
    using Kind = ScriptCommand::Kind;
    const ScriptCommand& c = *running_;
    switch (c.kind) {
        case Kind::Wait:
        case Kind::Hold:
            // Over once less than half a frame is left, so S seconds are round(S / frame) frames
            // whatever the rounding of the sum.
            if (elapsed_ + frameSeconds * 0.5f > c.seconds) return false;
            elapsed_ += frameSeconds;
            return true;
        case Kind::Move: {
            if (phaseDelivered_) return false;
            elapsed_ += frameSeconds;
            float t = c.seconds > 0 ? std::min(1.0f, elapsed_ / c.seconds) : 1.0f;
            if (t + 1e-6f >= 1) {
                t = 1;
                phaseDelivered_ = true;
            }
            finger_ = moveFrom_ + (moveTo_ - moveFrom_) * t;
            world.input().push({PointerAction::Kind::Move, finger_});
            return true;
        }
        case Kind::Tap:
            // The down went out with the start; this frame is its own, the next the lift's.
            if (!phaseDelivered_) {
                phaseDelivered_ = true;
                return true;
            }
            if (liftPending_) {
                liftPending_ = false;
                world.input().push({PointerAction::Kind::Up, finger_});
                return true;
            }
            return false;
        case Kind::Press:
        case Kind::Release:
            if (phaseDelivered_) return false;
            phaseDelivered_ = true;
            return true;
        case Kind::ExpectScene:
        case Kind::ExpectActive: return false;
    }
    return false;
}

}  // namespace eng
