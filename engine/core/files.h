// Reading small text files whole (scene files, input scripts, settings).
#pragma once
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

}  // namespace eng
