/*
 * Feeds eng::Log raw text and compares what comes back, through lines() and through the file it
 * writes, with hand-written expectations. Unprintable bytes turn into escapes, overlong lines and
 * messages are cut with a note, consecutive repeats fold into a count, and old lines leave memory.
 * The sizes come from the constants in Log, so the expectations follow when a limit changes.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"

using eng::Log;

// Text from outside reaches the log printable: a terminal reading standard error or the log file
// sees no escape sequences, and the dump stays valid UTF-8.
TEST(Log, LinesArePrintableAndCutWithTheirWholeLengthNoted) {
    struct Case {
        const char* what;
        std::string text;
        std::string logged;
    };
    // The C1 literal is split because a hex escape takes in every hex digit after it, so the 31
    // would join the escape. The nul case passes its length, 6, or the string would end at the
    // nul.
    const std::vector<Case> cases = {
        {"plain text and UTF-8 stay as they are", "salle de bain \xc3\xa9t\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x90\x8c",
         "salle de bain \xc3\xa9t\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x90\x8c"},
        {"an escape sequence", "\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
        {"tabs, a carriage return and a nul", std::string("b\r\tc\0d", 6), "b\\x0d\\x09c\\x00d"},
        {"bytes that are not UTF-8", "\xff\xfe ok \xc3 \xe0\x80\x80 \xed\xa0\x80", "\\xff\\xfe ok \\xc3 \\xe0\\x80\\x80 \\xed\\xa0\\x80"},
        {"a C1 control", "\xc2\x9b" "31m", "\\xc2\\x9b31m"},
        {"delete", "a\x7f", "a\\x7f"},
        {"too long", std::string(Log::kLineBytes + 500, 'x'),
         std::string(Log::kLineBytes, 'x') + "... (" + std::to_string(Log::kLineBytes + 500) + " bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        log.setEcho(false);
        log.line(c.text);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], c.logged);
    }
    EXPECT_EQ(Log::printable("0123456789", 4), "0123... (10 bytes)");
}

// A message of several lines (a scene file's problems) reads as lines; a text of many lines
// (a web answer) stops after a few hundred.
TEST(Log, AMessageOfSeveralLinesIsWrittenAsLines) {
    Log log;
    log.setEcho(false);
    log.line("Bad.json: 2 problems\nBad.json: object \"A\": one\nBad.json: object \"B\": two");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Bad.json: 2 problems", "Bad.json: object \"A\": one",
                                                     "Bad.json: object \"B\": two"}));
    Log flood;
    flood.setEcho(false);
    std::string body;
    // Every body line ends in a newline, and the last newline must not count as one more empty
    // line, or the note would say 51.
    for (std::size_t i = 0; i < Log::kLinesPerMessage + 50; ++i) body += "line " + std::to_string(i) + "\n";
    flood.line(body);
    const std::vector<std::string> lines = flood.lines();
    ASSERT_EQ(lines.size(), Log::kLinesPerMessage + 1);
    EXPECT_EQ(lines.back(), "... (50 more lines)");
    EXPECT_EQ(lines[lines.size() - 2], "line " + std::to_string(Log::kLinesPerMessage - 1));
}

TEST(Log, ARepeatedLineIsWrittenOnceWithItsCount) {
    const auto file = std::filesystem::temp_directory_path() / "th_log_repeats.txt";
    {
        Log log;
        log.setEcho(false);
        ASSERT_TRUE(log.openFile(file.string()));
        log.line("a");
        // The first call writes the line; the other 999 go into the count.
        for (int i = 0; i < 1000; ++i) log.line("dragging");
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"a", "dragging", "dragging (repeated 999 more times)"}))
            << "the count is there while the repeats go on";
        log.line("b");
        log.line("b");
        // Only neighbours fold: this line equals the first one but follows b, so it is written in
        // full.
        log.line("a");
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"a", "dragging", "dragging (repeated 999 more times)", "b",
                                                         "b (repeated 1 more time)", "a"}));
    }
    // Read once the block has destroyed the log. The file holds one final count for the run, not a
    // line for each growing value.
    EXPECT_EQ(test::readAll(file), "a\ndragging\ndragging (repeated 999 more times)\nb\nb (repeated 1 more time)\na\n");
    std::filesystem::remove(file);
}

TEST(Log, MemoryHoldsTheLatestLinesAndCountsTheRest) {
    Log log;
    log.setEcho(false);
    const std::size_t total = Log::kKeptLines + 250;
    for (std::size_t i = 0; i < total; ++i) log.line("line " + std::to_string(i));
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), Log::kKeptLines + 1);
    EXPECT_EQ(lines.front(), "(250 earlier lines dropped from memory)");
    EXPECT_EQ(lines[1], "line 250");
    EXPECT_EQ(lines.back(), "line " + std::to_string(total - 1));
    EXPECT_EQ(log.droppedLines(), 250u);
}
