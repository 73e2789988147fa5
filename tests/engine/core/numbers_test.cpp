/*
 * Checks the text forms of numbers in both directions: parseDecimal reads a plain decimal into a
 * double or a float, and formatDecimal writes a float as text. The reading tests look at the
 * returned flag and at the output variable, since refused text must leave that variable as it was.
 * The last test joins the two by feeding written text back to the reader.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "engine/core/numbers.h"

namespace {

struct DecimalCase {
    const char* text;
    bool accepted;
    double value;
};

// What a scene file, an input script or a command line may hold, and what each must give.
TEST(Numbers, ReadsPlainDecimalsAndRefusesEverythingElse) {
    const DecimalCase cases[] = {
        {"1.5", true, 1.5},      {"-2", true, -2},        {"3e2", true, 300},
        {"-.25", true, -0.25},   {"0.45", true, 0.45},    {"7.", true, 7},
        {"", false, 0},          {" 1", false, 0},        {"1 ", false, 0},
        {"+1", false, 0},        {"0x10", false, 0},      {"inf", false, 0},
        {"nan", false, 0},       {"1e", false, 0},        {"1,5", false, 0},
        {"1e999", false, 0},     {"-", false, 0},         {"1.5x", false, 0},
        {"e5", false, 0},        {"1e-999", false, 0},
    };
    for (const auto& c : cases) {
        // No case has this value, so a refused text that still wrote 0 would show.
        double out = -123;
        EXPECT_EQ(eng::parseDecimal(c.text, out), c.accepted) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(out, c.accepted ? c.value : -123) << '"' << c.text << "\" (left alone when refused)";
    }
}

TEST(Numbers, FloatReadingRefusesWhatAFloatCannotHold) {
    float out = 9;
    EXPECT_TRUE(eng::parseDecimal("0.45", out));
    EXPECT_EQ(out, 0.45f);  // the nearest float, so 0.45 compares equal to a 0.45f limit
    // The largest float is about 3.4028e38, so 1e39 is refused while 3.4e38 below still fits.
    EXPECT_FALSE(eng::parseDecimal("1e39", out));
    EXPECT_EQ(out, 0.45f);
    EXPECT_TRUE(eng::parseDecimal("3.4e38", out));
}

TEST(Numbers, WritesTheFewestDecimalsThatReadBack) {
    const std::pair<float, const char*> cases[] = {
        {-3.5f, "-3.5"}, {120.f, "120"}, {0.1f, "0.1"}, {1000.f, "1000"}, {-0.f, "-0"}, {2.25f, "2.25"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(eng::formatDecimal(value), text);
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 here.
    for (float value : {1.0f / 3, 123.456f, -1e-5f, 16777217.f, FLT_MIN}) {
        float back = 0;
        ASSERT_TRUE(eng::parseDecimal(eng::formatDecimal(value), back)) << eng::formatDecimal(value);
        EXPECT_EQ(back, value) << eng::formatDecimal(value);
    }
}

}  // namespace
