#include "engine/core/settings.h"

#include "engine/core/files.h"
#include "engine/core/platform.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <set>
#include <unistd.h>
#include <vector>

namespace eng {
namespace fs = std::filesystem;

namespace {

// Reads the settings file as a stream of events, so that a bad value costs only its own key
// and a file cut short keeps the pairs before the cut. Only the top object's pairs count; a
// pair is complete once the comma or the brace after it has been read (a number cut in half
// would otherwise read as a smaller number).
class SettingsReader {
public:
    using json = nlohmann::json;

    struct Pair {
        std::string key;
        bool good = false;
        int value = 0;
        std::string bad;  // why it is not a value, when !good
    };
    std::vector<Pair> pairs;  // complete pairs, in file order
    bool topIsObject = false;
    bool closed = false;      // the top object's closing brace was read
    std::string syntaxError;  // empty when the JSON is well formed

    bool null() { return value(bad("null, not an integer")); }
    bool boolean(bool) { return value(bad("true or false, not an integer")); }
    bool number_integer(json::number_integer_t v) {
        if (v < INT_MIN || v > INT_MAX) return value(bad(std::to_string(v) + ", outside the 32-bit integer range"));
        return value(good(static_cast<int>(v)));
    }
    bool number_unsigned(json::number_unsigned_t v) {
        if (v > static_cast<json::number_unsigned_t>(INT_MAX))
            return value(bad(std::to_string(v) + ", outside the 32-bit integer range"));
        return value(good(static_cast<int>(v)));
    }
    bool number_float(json::number_float_t v, const json::string_t& text) {
        // A whole number written as 1.0 or 1e2 (a hand edit, another tool) is still that number.
        if (v != std::trunc(v)) return value(bad(text + ", not a whole number"));
        if (v < INT_MIN || v > INT_MAX) return value(bad(text + ", outside the 32-bit integer range"));
        return value(good(static_cast<int>(v)));
    }
    bool string(json::string_t&) { return value(bad("a string, not an integer")); }
    bool binary(json::binary_t&) { return value(bad("binary data, not an integer")); }
    bool start_object(std::size_t) { return open("an object"); }
    bool start_array(std::size_t) { return open("a list"); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& k) {
        if (depth_ == 1) {
            confirm();
            key_ = k;
            inPair_ = true;
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // The library's line and column count from where this reader started: the byte is the file's.
        auto close = what.find("] ");
        std::string detail = close == std::string::npos ? what : what.substr(close + 2);
        if (detail.rfind("parse error at line ", 0) == 0 && detail.find(": ") != std::string::npos)
            detail = detail.substr(detail.find(": ") + 2);
        syntaxError = detail + " (byte " + std::to_string(position + offset) + ")";
        valueThenString = depth_ == 1 && pending_ && what.find("unexpected string literal") != std::string::npos;
        errorAt = position + offset - std::min<std::size_t>(position, 1);
        // A string where a comma should be (a lost comma) may be the next key: where it starts.
        // The library writes each control byte of the token as "<U+XXXX>".
        std::size_t escapes = 0;
        for (auto at = token.find("<U+"); at != std::string::npos; at = token.find("<U+", at + 1)) ++escapes;
        stringAt = position + offset - std::min(position, token.size() - std::min(token.size(), escapes * 7));
        // Failing on the next key means the comma after the last value was read: that pair is whole.
        if (depth_ == 1 && what.find("while parsing object key") != std::string::npos) confirm();
        return false;
    }

    // Bytes of the file before this reader's text (a reader started again after damage reads
    // "{" and then the file from a key on), so positions name the file's own bytes.
    std::size_t offset = 0;
    std::size_t errorAt = 0;       // the byte that broke the syntax, in the file
    bool valueThenString = false;  // a whole value was followed by a string, not a comma
    std::size_t stringAt = 0;      // where that string starts, in the file
    // The key whose pair the damage hit, if the damage came inside a top-level pair.
    std::string lostKey() const { return pending_ ? pending_->key : inPair_ ? key_ : std::string(); }
    // Keeps the value read before the damage (it was followed by the next key: a lost comma).
    void keepPending() { confirm(); }

private:
    Pair good(int v) { return {key_, true, v, {}}; }
    Pair bad(const std::string& why) { return {key_, false, 0, why}; }
    bool value(Pair p) {
        if (depth_ == 0) return false;  // a bare value: not an object
        if (depth_ == 1) pending_ = std::move(p);
        return true;
    }
    bool open(const char* what) {
        if (depth_ == 0) {
            if (std::string(what) != "an object") return false;
            topIsObject = true;
        } else if (depth_ == 1) {
            pending_ = bad(std::string(what) + ", not an integer");
        }
        ++depth_;
        return true;
    }
    bool close() {
        if (--depth_ == 0) {
            confirm();
            closed = true;
        }
        return true;
    }
    void confirm() {
        if (pending_) pairs.push_back(std::move(*pending_));
        pending_.reset();
        inPair_ = false;
    }

    int depth_ = 0;
    std::string key_;
    bool inPair_ = false;  // a top-level key was read and its pair is not yet whole
    std::optional<Pair> pending_;
};

// Where the next `"key":` starts at or after `from`, or npos: after damage, reading goes on there.
std::size_t nextKey(const std::string& text, std::size_t from) {
    for (std::size_t open = text.find('"', from); open != std::string::npos; open = text.find('"', open + 1)) {
        std::size_t close = open + 1;
        while (close < text.size() && text[close] != '"') close += text[close] == '\\' ? 2 : 1;
        if (close >= text.size()) return std::string::npos;
        const std::size_t after = text.find_first_not_of(" \t\r\n", close + 1);
        if (after != std::string::npos && text[after] == ':') return open;
    }
    return std::string::npos;
}

std::string errorText(int error) { return std::strerror(error); }

// Makes a finished rename survive a power cut.
bool syncFolderOf(const std::string& path, int& error) {
    fs::path parent = fs::path(path).parent_path();
    int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = errno;
    ::close(fd);
    return ok;
}

}  // namespace

std::string freeAsideName(const std::string& path) {
    for (int i = 0; i < 1000; ++i) {
        std::string candidate = path + ".corrupt";
        if (i) candidate += "." + std::to_string(i);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
    return {};
}

Settings::Settings(std::string path, Logger logger) : path_(std::move(path)), logger_(std::move(logger)) {
    load();
}

std::string Settings::pathProblem(const std::string& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status) || fs::is_regular_file(status)) return "";
    if (fs::is_directory(status)) return "is a folder, not a settings file";
    return "is not a regular file";
}

int Settings::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Settings::setInt(const std::string& key, int value) {
    values_[key] = value;
    save();
}

void Settings::report(const std::string& line) const {
    if (logger_) logger_(line);
}

void Settings::load() {
    if (path_.empty()) return;
    if (!pathProblem(path_).empty()) {
        report("settings: " + path_ + " " + pathProblem(path_) + "; settings last only this run");
        path_.clear();
        return;
    }
    std::error_code ec;
    // A link's target is the file: it is what is set aside, and written (see save).
    const std::string file = followLinks(path_);
    const std::string tmp = file + ".tmp";
    if (fs::is_regular_file(fs::symlink_status(tmp, ec)) && fs::remove(tmp, ec))
        report("settings: removed " + tmp + ", left by a save that was cut short");
    if (!fs::exists(path_, ec)) return;

    std::string text;
    std::vector<SettingsReader::Pair> pairs;
    std::vector<std::string> damage;  // one line for each place the syntax breaks
    bool topIsObject = false, closed = false;
    if (!readTextFile(path_, text)) {
        damage.push_back("cannot be read");
    } else {
        // After damage, reading starts again at the next `"key":`, so one bad byte costs only
        // the pair it hit.
        for (std::size_t from = 0;;) {
            SettingsReader reader;
            reader.offset = from == 0 ? 0 : from - 1;
            const std::string part = from == 0 ? text : "{" + text.substr(from);
            nlohmann::json::sax_parse(part, &reader, nlohmann::json::input_format_t::json, /*strict=*/true);
            topIsObject = topIsObject || reader.topIsObject;
            closed = reader.closed;
            std::size_t next = std::string::npos;
            // A bare value or a list in place of the first brace is damage too. The search for
            // the next key starts after the comma (or brace) before the damage: a stray quote
            // may have swallowed the quote that opens the next key.
            if (!reader.syntaxError.empty() || !reader.topIsObject) {
                const std::size_t separator = text.find_last_of(",{", reader.errorAt);
                const std::size_t after = separator == std::string::npos ? 0 : separator + 1;
                next = nextKey(text, std::max(reader.valueThenString ? reader.stringAt : after, from + 1));
            }
            if (reader.valueThenString && next == reader.stringAt) reader.keepPending();
            if (!reader.syntaxError.empty()) {
                const std::string lost = reader.lostKey();
                const std::string line = reader.syntaxError + (lost.empty() ? "" : "; key \"" + lost + "\" lost");
                // Reading again from the damaged pair's own key meets the same damage: said once.
                if (std::find(damage.begin(), damage.end(), line) == damage.end()) damage.push_back(line);
            }
            pairs.insert(pairs.end(), reader.pairs.begin(), reader.pairs.end());
            if (next == std::string::npos) break;
            from = next;
        }
    }

    // Keys that read as integers are kept; a key given twice keeps its value only when both agree.
    std::vector<std::string> dropped;
    std::set<std::string> conflicting;
    for (const auto& pair : pairs) {
        if (conflicting.count(pair.key)) continue;
        if (!pair.good) {
            dropped.push_back("key \"" + pair.key + "\" dropped: its value is " + pair.bad);
            values_.erase(pair.key);
            conflicting.insert(pair.key);
            continue;
        }
        auto it = values_.find(pair.key);
        if (it != values_.end() && it->second != pair.value) {
            dropped.push_back("key \"" + pair.key + "\" dropped: given twice, as " + std::to_string(it->second) +
                              " and " + std::to_string(pair.value));
            values_.erase(it);
            conflicting.insert(pair.key);
            continue;
        }
        values_[pair.key] = pair.value;
    }
    const bool wellFormed = damage.empty() && topIsObject && closed;
    if (wellFormed && dropped.empty()) return;

    const std::string head = "settings: " + path_ + " ";
    std::string aside = freeAsideName(file);
    if (!topIsObject || (!wellFormed && values_.empty())) {
        // Nothing worth keeping in place: move it aside, start empty, the next write makes a fresh file.
        values_.clear();
        std::string why = !damage.empty() ? "is not valid JSON: " + damage.front()
                                          : "is not a JSON object of keys to integers";
        if (!aside.empty()) fs::rename(file, aside, ec);
        report(head + why + "; " + (aside.empty() || ec ? "it could not be moved aside" : "moved aside to " + aside) +
               "; starting with empty settings");
        return;
    }
    for (const std::string& where : damage) dropped.push_back("the file is cut short or broken: " + where);
    for (const std::string& line : dropped) report(head + line);
    if (!aside.empty()) fs::copy_file(file, aside, fs::copy_options::none, ec);
    if (!aside.empty() && ec) {
        std::error_code ignored;
        fs::remove(aside, ignored);  // a copy cut short (a full disk) is no copy
    }
    if (aside.empty() || ec) {
        // Without a copy the original stays as it is, for support; the good keys still count.
        report(head + "could not be copied aside (" + (ec ? ec.message() : "no free name") +
               "); left as it is, " + std::to_string(values_.size()) + " keys kept for this run");
        return;
    }
    report(head + "kept " + std::to_string(values_.size()) + " keys; the original is copied to " + aside);
    save();
}

bool Settings::save() {
    if (path_.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : values_) doc[key] = value;
    std::string problem;
    if (!writeFileSafely(path_, doc.dump(2) + "\n", problem)) {
        report("settings: could not save " + path_ + ": " + problem +
               "; the previous file is kept and the values last only this run");
        return false;
    }
    if (!problem.empty()) report("settings: saved " + path_ + " but " + problem);
    return true;
}

bool writeFileSafely(const std::string& path, const std::string& text, std::string& problem) {
    problem.clear();
    // Through a link to the file it names: the link is the player's (or support's) choice.
    const std::string file = followLinks(path);
    const std::string tmp = file + ".tmp";

    std::error_code ec;
    fs::path target(file);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    // Each step keeps its own errno, so the log says which call failed and why.
    std::string step;
    int error = 0;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        step = "creating " + tmp;
        error = errno;
    }
    for (std::size_t done = 0; fd >= 0 && step.empty() && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            step = "writing " + tmp;
            error = n < 0 ? errno : EIO;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (fd >= 0 && step.empty() && ::fsync(fd) != 0) {
        step = "syncing " + tmp;
        error = errno;
    }
    if (fd >= 0 && ::close(fd) != 0 && step.empty()) {
        step = "closing " + tmp;
        error = errno;
    }
    if (step.empty() && std::rename(tmp.c_str(), file.c_str()) != 0) {
        step = "renaming " + tmp + " to " + file;
        error = errno;
    }
    if (!step.empty()) {
        if (fd >= 0) ::unlink(tmp.c_str());
        problem = step + ": " + errorText(error);
        return false;
    }
    if (!syncFolderOf(file, error)) problem = "could not sync its folder: " + errorText(error);
    keepWrittenFiles();
    return true;
}

}  // namespace eng
