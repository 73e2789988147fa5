// The debug log: plain lines to standard error, kept in memory for the state dump, and copied
// to a file when one is set (--log FILE).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace eng {

class Log {
public:
    ~Log();
    void line(const std::string& text);
    const std::vector<std::string>& lines() const { return lines_; }
    bool openFile(const std::string& path);
    void setEcho(bool toStderr) { echo_ = toStderr; }

private:
    std::vector<std::string> lines_;
    std::FILE* file_ = nullptr;
    bool echo_ = true;
};

}  // namespace eng
