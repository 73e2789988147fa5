/*
 * Picks the memory figure behind the ad gate: an override wins, then a usable environment value,
 * then SDL's own.
 */
#include "game/ads/memory_gate.h"

#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace game {

namespace {
std::optional<int> overridden;

std::optional<int> fromEnvironment() {
    const char* text = std::getenv("TIDYHOUSE_MEMORY_MB");
    if (!text) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text, text + std::strlen(text), value);
    // The whole text has to be a number: "2048" gives 2048, while "2048MB" or "-1" counts as
    // unset.
    if (ec != std::errc() || *end != '\0' || value < 0) return std::nullopt;
    return value;
}
}  // namespace

int systemMemoryMB() {
    if (overridden) return *overridden;
    if (auto env = fromEnvironment()) return *env;
    return SDL_GetSystemRAM();
}

bool memoryGatePassed() { return systemMemoryMB() >= kAdMemoryGateMB; }

void overrideSystemMemoryMB(std::optional<int> megabytes) { overridden = megabytes; }

}  // namespace game
