/*
 * Turns text into finite numbers and floats into text, where the writer tests each candidate by
 * running it through the float parser, which itself relies on the double one.
 */
#include "engine/core/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace eng {

bool parseDecimal(std::string_view text, double& out) {
    // strtod takes more than a plain decimal; the characters are checked first.
    if (text.empty()) return false;
    // Keeps "0x10", "inf" and "nan" from strtod; with '+' barred, "3e+2" fails too.
    for (char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E';
        if (!allowed) return false;
    }
    if (text[0] != '-' && text[0] != '.' && (text[0] < '0' || text[0] > '9')) return false;
    const std::string copy(text);  // strtod wants a terminated string
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // Leftover text, as in "1.2.3", or overflow, as in "1e400", fails and leaves out unchanged.
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool parseDecimal(std::string_view text, float& out) {
    double value = 0;
    if (!parseDecimal(text, value)) return false;
    // Checked before the cast, which is undefined for a double beyond float's range.
    if (std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

std::string formatDecimal(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    char text[64];
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        float back = 0;
        if (parseDecimal(text, back) && back == value) return text;
    }
    // Reached by tiny values such as 1e-20, which nine decimals print as zeros; nine significant
    // digits identify any float.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace eng
