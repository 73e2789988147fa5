// Whole files in and out, for tests that seed a file and read back what the program left.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

// The file's bytes, or "" when it cannot be read.
inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline void writeAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace test
