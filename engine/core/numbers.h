// Decimal numbers to and from text, the same on every standard library (with or without
// floating-point from_chars/to_chars).
//
// Reading: a decimal number from text, the whole text or nothing: "1.5", "-2", "3e2". Leading
// spaces, a '+' sign, hex forms, infinities and NaN are refused, as are values out of range.
#pragma once
#include <string>
#include <string_view>

namespace eng {

bool parseDecimal(std::string_view text, double& out);
bool parseDecimal(std::string_view text, float& out);

// Writing: the fewest decimals that read back as the same float ("-3.5", "120", "0.1").
std::string formatDecimal(float value);

}  // namespace eng
