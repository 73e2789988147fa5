#include "engine/core/log.h"

#include <algorithm>

namespace eng {

namespace {

// The length of the UTF-8 sequence at `at` (a printable character), or 0 for a control byte,
// a byte that does not start a whole sequence, or a C1 control (U+0080 to U+009F).
std::size_t printableSequence(const std::string& s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    const unsigned lead = byte(at);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3, low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4, low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
    else return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
    if (lead == 0xc2 && byte(at + 1) < 0xa0) return 0;  // C1 controls steer terminals too
    return length;
}

}  // namespace

Log::~Log() {
    if (repeats_ != 0) write(repeatNote());
    if (file_) std::fclose(file_);
}

std::string Log::printable(const std::string& text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit) + 16);
    std::size_t at = 0;
    while (at < text.size() && at < limit) {
        const std::size_t length = printableSequence(text, at);
        if (length == 0) {
            static const char digits[] = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(text[at]);
            out += "\\x";
            out += digits[b >> 4];
            out += digits[b & 15];
            ++at;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log::line(const std::string& text) {
    // A message of several lines (a scene file's problems) is written as that many lines; the
    // break that ends a text (a web answer's last line) makes no empty line of its own.
    const std::size_t size = !text.empty() && text.back() == '\n' ? text.size() - 1 : text.size();
    std::size_t start = 0, parts = 0;
    for (; start <= size && parts < kLinesPerMessage; ++parts) {
        const std::size_t end = std::min(text.find('\n', start), size);
        add(text.substr(start, end - start));
        start = end + 1;
    }
    if (start <= size) {
        std::size_t more = 1;
        for (std::size_t at = start; (at = text.find('\n', at)) != std::string::npos && at < size; ++at) ++more;
        add("... (" + std::to_string(more) + " more lines)");
    }
}

void Log::add(const std::string& text) {
    std::string clean = printable(text);
    if (clean == last_ && (!lines_.empty() || dropped_ != 0)) {
        ++repeats_;
        return;
    }
    if (repeats_ != 0) write(repeatNote());
    repeats_ = 0;
    last_ = clean;
    write(clean);
}

std::string Log::repeatNote() const {
    // The note carries the line, so a search of the log for it finds the repeats too.
    return last_ + " (repeated " + std::to_string(repeats_) + " more time" + (repeats_ == 1 ? "" : "s") + ")";
}

void Log::write(const std::string& text) {
    lines_.push_back(text);
    if (lines_.size() > kKeptLines) {
        lines_.pop_front();
        ++dropped_;
    }
    if (echo_) std::fprintf(stderr, "%s\n", text.c_str());
    if (file_) {
        std::fprintf(file_, "%s\n", text.c_str());
        std::fflush(file_);
    }
}

std::vector<std::string> Log::lines() const {
    std::vector<std::string> out;
    out.reserve(lines_.size() + 2);
    if (dropped_ != 0) out.push_back("(" + std::to_string(dropped_) + " earlier lines dropped from memory)");
    out.insert(out.end(), lines_.begin(), lines_.end());
    if (repeats_ != 0) out.push_back(repeatNote());
    return out;
}

bool Log::openFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    for (auto& l : lines()) std::fprintf(file_, "%s\n", l.c_str());
    std::fflush(file_);
    return true;
}

}  // namespace eng
