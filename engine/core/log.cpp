/*
 * Passes each line to memory, to standard error when echo is on, and to a file once one is open.
 */
#include "engine/core/log.h"

namespace eng {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::line(const std::string& text) {
    lines_.push_back(text);
    if (echo_) std::fprintf(stderr, "%s\n", text.c_str());
    if (file_) {
        std::fprintf(file_, "%s\n", text.c_str());
        std::fflush(file_);
    }
}

bool Log::openFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    // Replays the lines logged before the file was opened.
    for (auto& l : lines_) std::fprintf(file_, "%s\n", l.c_str());
    std::fflush(file_);
    return true;
}

}  // namespace eng
