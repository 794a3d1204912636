#include "ui/picture.h"

#include <gtest/gtest.h>

using namespace mozaran;

namespace {

// A picture whose pixel (x, y) has a colour that names its position.
Picture numbered(int w, int h)
{
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.fillRect({x, y, x + 1, y + 1}, Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7});
    return p;
}

} // namespace

TEST(Picture, StretchAndShrinkSampleNearestNeighbour)
{
    // 23 -> 22 drops source column 11; 79 -> 80 repeats source row 39.
    Picture src = numbered(23, 79);
    Picture dst(22, 80, Black);
    dst.copyFrom(src, {0, 0, 23, 79}, {0, 0, 22, 80});
    for (int x = 0; x < 22; ++x)
        EXPECT_EQ(dst.pixel(x, 0).r, x < 11 ? x : x + 1) << x;
    EXPECT_EQ(dst.pixel(0, 39).g, 39);
    EXPECT_EQ(dst.pixel(0, 40).g, 39);
    EXPECT_EQ(dst.pixel(0, 79).g, 78);
}

TEST(Picture, RasterOpsAreBitwiseAndClipAtTheEdges)
{
    Picture dst(4, 4, Rgb{0x0f, 0xf0, 0x33});
    Picture src(4, 4, Rgb{0xf0, 0x0f, 0x11});
    dst.copyFrom(src, {0, 0, 2, 2}, {0, 0, 2, 2}, CopyMode::Or);
    EXPECT_EQ(dst.pixel(1, 1), (Rgb{0xff, 0xff, 0x33}));
    dst.copyFrom(src, {0, 0, 2, 2}, {0, 0, 2, 2}, CopyMode::And);
    EXPECT_EQ(dst.pixel(1, 1), (Rgb{0xf0, 0x0f, 0x11}));
    EXPECT_EQ(dst.pixel(3, 3), (Rgb{0x0f, 0xf0, 0x33}));

    dst.invertRect({-5, -5, 1, 1});
    EXPECT_EQ(dst.pixel(0, 0), (Rgb{0x0f, 0xf0, 0xee}));
    EXPECT_EQ(dst.pixel(1, 0), (Rgb{0xf0, 0x0f, 0x11}));

    // A destination partly off the picture paints only what lies on it.
    dst.copyFrom(src, {0, 0, 4, 4}, {2, 2, 6, 6});
    EXPECT_EQ(dst.pixel(3, 3), (Rgb{0xf0, 0x0f, 0x11}));
    EXPECT_EQ(dst.pixel(1, 3), (Rgb{0x0f, 0xf0, 0x33}));
}
