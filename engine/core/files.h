// Reading small text files whole (scene files, input scripts, settings), and where a file
// named through symbolic links really is.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace eng {

// The whole file as text; false when it cannot be opened or read.
inline bool readTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// The file a path names once every symbolic link on it is followed (the path itself when it is
// not a link, or when the links go round in a loop). A file written by renaming a temporary
// file over it is written here, so a link stays a link and its target gets the new file.
inline std::string followLinks(const std::string& path) {
    std::filesystem::path at(path);
    std::error_code ec;
    for (int hops = 0; std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)); ++hops) {
        if (hops == 40) return path;  // links in a loop
        std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return path;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at.string();
}

}  // namespace eng
