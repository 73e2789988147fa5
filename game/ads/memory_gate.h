// The memory gate: interstitials and rewarded ads load and show only on a device with at least
// 1536 MB of memory, where an ad's pictures and video cannot starve the game.
//
// The memory comes from SDL. A test or a player can set what the game is told: the ads file's
// "memoryMB" (overrideSystemMemoryMB) or the TIDYHOUSE_MEMORY_MB environment variable.
#pragma once
#include <optional>

namespace game {

constexpr int kAdMemoryGateMB = 1536;

int systemMemoryMB();
bool memoryGatePassed();
// Empty: back to the machine's own figure.
void overrideSystemMemoryMB(std::optional<int> megabytes);

}  // namespace game
