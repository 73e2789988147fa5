#include "engine/core/settings.h"

#include "engine/core/files.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace eng {
namespace fs = std::filesystem;

Settings::Settings(std::string path, Logger logger) : path_(std::move(path)), logger_(std::move(logger)) {
    load();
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

// Moves a bad file out of the way under a name that does not exist yet.
static std::string moveAside(const std::string& path) {
    for (int i = 0; i < 1000; ++i) {
        std::string candidate = path;
        candidate += ".corrupt";
        if (i) {
            candidate += '.';
            candidate += std::to_string(i);
        }
        std::error_code ec;
        if (fs::exists(candidate, ec)) continue;
        fs::rename(path, candidate, ec);
        return ec ? std::string() : candidate;
    }
    return {};
}

void Settings::load() {
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;

    std::string text, problem;
    nlohmann::json doc;
    if (!readTextFile(path_, text)) {
        problem = "cannot be read";
    } else {
        doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded()) problem = "is not valid JSON";
        else if (!doc.is_object()) problem = "is not a JSON object of keys to integers";
        else {
            for (auto& [key, value] : doc.items()) {
                if (!value.is_number_integer() || value.get<long long>() < INT_MIN ||
                    value.get<long long>() > INT_MAX) {
                    problem = "has a value that is not an integer (key \"" + key + "\")";
                    break;
                }
            }
        }
    }
    if (problem.empty()) {
        for (auto& [key, value] : doc.items()) values_[key] = value.get<int>();
        return;
    }
    std::string aside = moveAside(path_);
    report("settings: " + path_ + " " + problem + "; " +
           (aside.empty() ? "it could not be moved aside" : "moved aside to " + aside) +
           "; starting with empty settings");
}

void Settings::save() {
    if (path_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : values_) doc[key] = value;
    std::string text = doc.dump(2) + "\n";

    std::error_code ec;
    fs::path target(path_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path_ + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (ok) ok = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    if (f && std::fclose(f) != 0) ok = false;
    if (ok) {
        fs::rename(tmp, path_, ec);
        ok = !ec;
    }
    if (!ok) {
        std::remove(tmp.c_str());
        report("settings: could not save " + path_ + ": " + std::strerror(errno));
    }
}

}  // namespace eng
