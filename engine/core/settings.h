// The settings store: string keys to integers, a missing key reads 0. Every write is saved at
// once to one JSON object of keys to integers. Saving writes a temporary file beside the real
// one, syncs it, renames it over the old file and syncs the folder, so a crash or a power cut
// leaves the old file or the new one, never half a file; a temporary file left by a kill is
// removed at the next start. A path that is a symbolic link is written through to its target.
//
// The child's progress lives here, so reading keeps all it can: a key whose value is not a
// 32-bit integer (or that is given twice with different values) is dropped and logged by name,
// the others are kept, and the original file is copied aside. A file with nothing to keep (not
// JSON, not an object) is moved aside and read as empty. Cut-short files keep every pair that
// was complete before the cut; after damage in the middle, reading goes on at the next key. Nothing is ever overwritten: bad files go to FILE.corrupt (or
// FILE.corrupt.N).
#pragma once
#include <functional>
#include <map>
#include <string>

namespace eng {

class Settings {
public:
    using Logger = std::function<void(const std::string&)>;

    Settings() = default;  // in memory only
    // Backed by `path` (created on first write). Problems go to `logger`. Check the path with
    // pathProblem first: a path that names a folder is left alone and the store is in memory.
    explicit Settings(std::string path, Logger logger = {});

    // Why `path` cannot be a settings file ("is a folder, not a settings file"), or "" when it
    // can (it is a regular file or does not exist yet).
    static std::string pathProblem(const std::string& path);

    int getInt(const std::string& key) const;
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    const std::map<std::string, int>& all() const { return values_; }
    const std::string& path() const { return path_; }

private:
    void load();
    bool save();
    void report(const std::string& line) const;

    std::string path_;
    Logger logger_;
    std::map<std::string, int> values_;
};

// A name beside `path` that does not exist yet, for a bad file set aside: FILE.corrupt,
// FILE.corrupt.1, ... ("" when all are taken).
std::string freeAsideName(const std::string& path);

// Replaces `path` with `text` the way settings are saved: a temporary file beside it, synced,
// renamed over it, the folder synced (and, in the browser, the folder kept); through a link to
// the file it names. False with the step that failed and why in `problem`; true with `problem`
// set when only the folder sync failed.
bool writeFileSafely(const std::string& path, const std::string& text, std::string& problem);

}  // namespace eng
