// The game's version, as the platform reports the application's version string.
#pragma once

namespace eng {
inline constexpr const char* kApplicationVersion = "1.0";
}  // namespace eng
