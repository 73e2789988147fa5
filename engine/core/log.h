// The debug log: plain lines to standard error, the latest kept in memory for the state dump,
// and copied to a file when one is set (--log FILE).
//
// Lines often carry text from outside the game (web answers, addresses, file names, keys read
// from files), so every line is made printable as it comes in: control bytes and bytes that
// are not UTF-8 are written as \xNN, and a line past kLineBytes is cut, its whole length noted.
// A text of several lines is written as that many lines, kLinesPerMessage at most.
// A line that comes again right after itself is written once, and a note of it with the number
// of repeats ("LINE (repeated 40 more times)") follows when a different line comes (or when
// the lines are read). Memory holds the last kKeptLines;
// the count of older lines let go is the first line read back.
#pragma once
#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace eng {

class Log {
public:
    static constexpr std::size_t kKeptLines = 5000;
    static constexpr std::size_t kLineBytes = 1000;
    static constexpr std::size_t kLinesPerMessage = 200;

    ~Log();
    void line(const std::string& text);
    // What memory holds, oldest first, with the notes of lines dropped and repeated.
    std::vector<std::string> lines() const;
    std::size_t droppedLines() const { return dropped_; }
    bool openFile(const std::string& path);
    void setEcho(bool toStderr) { echo_ = toStderr; }

    // `text` fit for a log line: control bytes and bytes that are not UTF-8 written as \xNN,
    // cut after `limit` bytes with "... (N bytes)" after it.
    static std::string printable(const std::string& text, std::size_t limit = kLineBytes);

private:
    void add(const std::string& text);  // one line
    void write(const std::string& text);
    std::string repeatNote() const;

    std::deque<std::string> lines_;
    std::size_t dropped_ = 0;
    std::string last_;
    std::size_t repeats_ = 0;  // of last_, not yet written
    std::FILE* file_ = nullptr;
    bool echo_ = true;
};

}  // namespace eng
