// The settings store: string keys to integers, a missing key reads 0. Every write is saved at
// once to one JSON object of keys to integers. Saving writes a temporary file beside the real
// one, flushes it to disk and renames it over the old file, so a crash never leaves half a file.
// A corrupt or unreadable file is logged, moved aside (never overwritten) and read as empty.
#pragma once
#include <functional>
#include <map>
#include <string>

namespace eng {

class Settings {
public:
    using Logger = std::function<void(const std::string&)>;

    Settings() = default;  // in memory only
    // Backed by `path` (created on first write). Problems go to `logger`.
    explicit Settings(std::string path, Logger logger = {});

    int getInt(const std::string& key) const;
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    const std::map<std::string, int>& all() const { return values_; }
    const std::string& path() const { return path_; }

private:
    void load();
    void save();
    void report(const std::string& line) const;

    std::string path_;
    Logger logger_;
    std::map<std::string, int> values_;
};

}  // namespace eng
