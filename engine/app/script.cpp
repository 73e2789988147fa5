// Input scripts. Parsing turns each line into a ScriptCommand (or one error naming the line).
// Playing is a small state machine run before every frame: the running command either owns
// this frame (a wait still waiting, a move still moving, the lift of a tap) or is over, and
// then the next commands start in the same frame until one owns it. Instant commands (the
// expectations) own no frame; a finger action (press, release, each half of a tap, each step
// of a move) owns the frame in which it is delivered.
#include "engine/app/script.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <sstream>

#include "engine/core/numbers.h"

#include "engine/scene/world.h"
#include "engine/input/input.h"

namespace eng {
namespace {

bool parseNumber(const std::string& token, float& out) {
    return parseDecimal(token, out);
}

// Written as a number, even one no float holds ("nan", "inf", "1e39"): meant as a coordinate.
bool looksLikeNumber(const std::string& token) {
    std::size_t i = (!token.empty() && (token[0] == '-' || token[0] == '+')) ? 1 : 0;
    std::string rest;
    for (std::size_t k = i; k < token.size(); ++k) rest += static_cast<char>(std::tolower(static_cast<unsigned char>(token[k])));
    if (rest == "nan" || rest == "inf" || rest == "infinity") return true;
    // Digits with an optional point, then an optional exponent: the shape of a number, whatever
    // its size.
    auto digits = [&](std::size_t& at) {
        std::size_t from = at;
        while (at < rest.size() && std::isdigit(static_cast<unsigned char>(rest[at]))) ++at;
        return at - from;
    };
    std::size_t at = 0;
    std::size_t whole = digits(at), fraction = 0;
    if (at < rest.size() && rest[at] == '.') fraction = digits(++at);
    if (whole + fraction == 0) return false;
    if (at < rest.size() && rest[at] == 'e') {
        ++at;
        if (at < rest.size() && (rest[at] == '-' || rest[at] == '+')) ++at;
        if (digits(at) == 0) return false;
    }
    return at == rest.size();
}

bool parseSeconds(const std::string& token, float& out) {
    return parseNumber(token, out) && out >= 0 && out <= ScriptPlayer::kMaxSeconds;
}

// Why PATH cannot name an object, or "" (an index too long for any list is refused here).
std::string pathProblem(const std::string& path) {
    for (std::size_t open = path.find('['); open != std::string::npos; open = path.find('[', open + 1)) {
        std::size_t close = path.find(']', open);
        if (close == std::string::npos) break;
        std::string digits = path.substr(open + 1, close - open - 1);
        if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos && digits.size() > 9)
            return "index [" + digits + "] in \"" + path + "\" is past any list of objects";
    }
    return "";
}

std::string secondsCap() { return std::to_string(static_cast<int>(ScriptPlayer::kMaxSeconds)); }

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
    // X Y that are numbers but not ones a screen has; a name such as "Row 2" is still a path.
    auto unplayablePoint = [&](std::size_t at) {
        return looksLikeNumber(w[at]) && looksLikeNumber(w[at + 1]) && !point(at);
    };
    const std::string notAPoint = verb + " X Y: X and Y must be finite numbers, not \"" + (n >= 2 ? w[1] + " " + w[2] : "") + "\"";

    if (verb == "wait" || verb == "hold") {
        c.kind = verb == "wait" ? Kind::Wait : Kind::Hold;
        if (n != 1 || !parseSeconds(w[1], c.seconds)) return verb + " needs SECONDS (a number from 0 to " + secondsCap() + ")";
    } else if (verb == "tap") {
        c.kind = Kind::Tap;
        if (n == 0) return "tap needs PATH";
        c.path = joinWords(w, 1, w.size());
    } else if (verb == "press") {
        c.kind = Kind::Press;
        if (n == 0) return "press needs PATH or X Y";
        if (n == 2 && unplayablePoint(1)) return notAPoint;
        if (!(n == 2 && point(1))) c.path = joinWords(w, 1, w.size());
    } else if (verb == "move") {
        c.kind = Kind::Move;
        c.seconds = ScriptPlayer::kDefaultMoveSeconds;
        if (n == 0) return "move needs PATH or X Y, then SECONDS if wanted";
        if ((n == 2 || n == 3) && unplayablePoint(1)) return notAPoint;
        float last = 0;
        bool lastIsNumber = parseNumber(w.back(), last);
        if ((n == 2 || n == 3) && point(1)) {
            if (n == 3 && !parseSeconds(w[3], c.seconds)) return "move X Y SECONDS: SECONDS must be a number from 0 to " + secondsCap();
        } else if (n >= 2 && lastIsNumber) {
            if (last < 0 || last > ScriptPlayer::kMaxSeconds)
                return "move PATH SECONDS: SECONDS must be from 0 to " + secondsCap();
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
    return pathProblem(c.path);
}

}  // namespace

ParsedScript parseScript(const std::string& text, const std::string& fileName) {
    ParsedScript script;
    // Editors that save a byte-order mark put it before the first command.
    const std::string bom = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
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

namespace {

// Reads a script that is a regular file of at most kMaxScriptBytes; "" or why not. Opened
// without waiting and checked on the open file, so a FIFO or a device never holds the run.
std::string readScriptFile(const std::string& fileName, std::string& text) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? "no such input script" : "cannot be read: " + std::string(std::strerror(errno));
    struct stat info {};
    std::string problem;
    if (::fstat(fd, &info) != 0) problem = "cannot be read: " + std::string(std::strerror(errno));
    else if (S_ISDIR(info.st_mode)) problem = "is a folder, not an input script";
    else if (!S_ISREG(info.st_mode)) problem = "is not a regular file, not an input script";
    else if (info.st_size > static_cast<off_t>(kMaxScriptBytes))
        problem = "is " + std::to_string(info.st_size) + " bytes, more than an input script's " +
                  std::to_string(kMaxScriptBytes);
    char buffer[16384];
    while (problem.empty()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = "cannot be read: " + std::string(std::strerror(errno));
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (text.size() > kMaxScriptBytes) problem = "is more than an input script's " + std::to_string(kMaxScriptBytes) + " bytes";
    }
    ::close(fd);
    return problem;
}

}  // namespace

ParsedScript readScript(const std::string& fileName) {
    ParsedScript script;
    std::string text;
    if (std::string problem = readScriptFile(fileName, text); !problem.empty()) script.error = fileName + ":0: " + problem;
    else script = parseScript(text, fileName);
    return script;
}

int ScriptPlayer::firstUnplayedLine() const {
    using Kind = ScriptCommand::Kind;
    if (busy_ && running_) {
        bool done = false;
        switch (running_->kind) {
            case Kind::Press:
            case Kind::Release: done = true; break;  // its action went out when it started
            case Kind::Tap: done = phaseDelivered_ && !liftPending_; break;
            case Kind::Move: done = phaseDelivered_; break;
            default: done = false;
        }
        if (!done) return running_->line;
    }
    return next_ < commands_.size() ? commands_[next_].line : 0;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName)
    : commands_(std::move(commands)), fileName_(std::move(fileName)) {}

bool ScriptPlayer::fail(const ScriptCommand& command, const std::string& message) {
    error_ = fileName_ + ":" + std::to_string(command.line) + ": " + message;
    busy_ = false;
    return false;
}

std::optional<Vec2> ScriptPlayer::placeOf(World& world, const ScriptCommand& command) {
    if (command.path.empty()) {
        // A drag may leave the screen a little; a point a screen or more beyond it is a typo.
        const Screen& screen = world.screen();
        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        const Vec2 p = command.point;
        if (p.x < -w || p.x > 2 * w || p.y < -h || p.y > 2 * h) {
            char text[96];
            std::snprintf(text, sizeof text, "point (%g, %g) is far off the %dx%d screen", p.x, p.y, screen.width,
                          screen.height);
            fail(command, text);
            return std::nullopt;
        }
        return command.point;
    }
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
            if (elapsed_ + frameSeconds * 0.5 > c.seconds) return false;
            elapsed_ += frameSeconds;
            return true;
        case Kind::Move: {
            if (phaseDelivered_) return false;
            elapsed_ += frameSeconds;
            float t = c.seconds > 0 ? static_cast<float>(std::min(1.0, elapsed_ / c.seconds)) : 1.0f;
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
