#include <gtest/gtest.h>

#include "engine/render/graphic.h"

namespace {

std::shared_ptr<eng::Texture> picture(int w, int h, std::vector<std::uint8_t> rgba) {
    auto t = std::make_shared<eng::Texture>();
    t->width = w;
    t->height = h;
    t->rgba = std::move(rgba);
    return t;
}

}  // namespace

TEST(ShrunkToFit, KeepsTheShapeAndWhatFitsAlready) {
    struct Case {
        int w, h, maxW, maxH, outW, outH;
    } cases[] = {
        {1280, 720, 584, 414, 584, 328},  // a room's picture for a card: the width decides
        {720, 1280, 584, 414, 232, 414},  // upright: the height decides
        {100, 50, 584, 414, 100, 50},     // small enough: left as it is
        {3, 3, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        auto in = picture(c.w, c.h, std::vector<std::uint8_t>(static_cast<std::size_t>(c.w) * c.h * 4, 200));
        auto out = eng::shrunkToFit(in, c.maxW, c.maxH);
        EXPECT_EQ(out->width, c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(out->height, c.outH) << c.w << "x" << c.h;
        EXPECT_EQ(out->rgba.size(), static_cast<std::size_t>(c.outW) * c.outH * 4);
        EXPECT_EQ(out == in, c.outW == c.w) << "a picture that fits is the same one";
    }
}

// Each pixel is the average of those it covers; a clear pixel adds no colour, only clearness.
TEST(ShrunkToFit, AveragesColoursByTheirAlpha) {
    auto in = picture(4, 1, {
                                255, 0, 0, 255,  0, 0, 255, 255,  // red and blue: purple
                                0, 255, 0, 255,  0, 0, 0, 0,      // green and clear: half-clear green
                            });
    auto out = eng::shrunkToFit(in, 2, 1);
    ASSERT_EQ(out->width, 2);
    const std::vector<std::uint8_t> want{128, 0, 128, 255, 0, 255, 0, 128};
    EXPECT_EQ(out->rgba, want);
}
