#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/large_array.h"

using namespace eng;

namespace {
struct alignas(64) Line {
    std::uint32_t value = 0;
};
}  // namespace

// Arrays grow from ordinary allocations into huge-page ones (2 MB and up) and back, keeping
// their contents and their elements' alignment.
TEST(LargeArray, GrowsAcrossTheHugePageSizeKeepingContentsAndAlignment) {
    std::vector<Line, LargeArrayAllocator<Line>> lines;
    for (std::uint32_t i = 0; i < 100000; ++i) {
        lines.push_back({i});
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(lines.data()) % 64, 0u);
    }
    for (std::uint32_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i].value, i);
    lines.resize(10);
    lines.shrink_to_fit();
    EXPECT_EQ(lines.back().value, 9u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(lines.data()) % 64, 0u);
}
