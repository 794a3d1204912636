// Screen points to picture pixels at the sizes the window is shown at: the
// pixel is the one whose enlarged square holds the point, also left of and
// above the picture, where a press must name no pixel of it.
#include "ui/window_scale.h"

#include <gtest/gtest.h>

using namespace mozaran;

TEST(PictureAt, NamesThePixelWhoseEnlargedSquareHoldsThePoint)
{
    const QSize picture(598, 332);
    const struct {
        const char *what;
        QSize shown;
        double dpr;
        QPointF point;
        QPoint pixel;
    } cases[] = {
        {"100%: the corner", {598, 332}, 1.0, {0, 0}, {0, 0}},
        {"100%: half a pixel left and above", {598, 332}, 1.0, {-0.5, -0.5}, {-1, -1}},
        {"100%: the last pixel", {598, 332}, 1.0, {597.5, 331.5}, {597, 331}},
        {"200%: the corner", {1196, 664}, 1.0, {0, 0}, {0, 0}},
        {"200%: half a screen pixel left of the picture", {1196, 664}, 1.0, {-0.5, 10}, {-1, 5}},
        {"200%: half a screen pixel above the picture", {1196, 664}, 1.0, {10, -0.5}, {5, -1}},
        {"200%: two and a half screen pixels left", {1196, 664}, 1.0, {-2.5, 0}, {-2, 0}},
        {"200%: the second screen pixel of the first", {1196, 664}, 1.0, {1.9, 1.9}, {0, 0}},
        {"200%: the first screen pixel of the second", {1196, 664}, 1.0, {2, 2}, {1, 1}},
        {"200%: the last", {1196, 664}, 1.0, {1195.5, 663.5}, {597, 331}},
        {"200%: just past the right edge", {1196, 664}, 1.0, {1196, 0}, {598, 0}},
        {"200% at desktop scale 2: half a screen pixel left", {598, 332}, 2.0, {-0.25, 0}, {-1, 0}},
        {"200% at desktop scale 2: the right half of the last", {598, 332}, 2.0, {597.75, 331.75}, {597, 331}},
        {"150%: half a screen pixel left", {897, 498}, 1.0, {-0.5, 0}, {-1, 0}},
        {"150%: the third screen pixel, in the second", {897, 498}, 1.0, {2, 0}, {1, 0}},
    };
    // The point maps to floor(point * picture / shown device pixels): at 200%, 1.9 gives
    // floor(0.95) = 0 and 2 gives 1, and -0.5 gives floor(-0.25) = -1, so a point left of or above
    // the picture never names pixel 0; at dpr 2 the point is first doubled, so -0.25 becomes -0.5
    // device pixels, and past the right edge the result is 598, not clamped.
    for (const auto &c : cases)
        EXPECT_EQ(pictureAt(c.point, c.shown, c.dpr, picture), c.pixel) << c.what;
}

TEST(PictureAt, TheMiddleOfEveryShownPixelNamesThatPixel)
{
    const QSize picture(598, 332);
    const struct {
        QSize shown;
        double dpr;
    } sizes[] = {{{598, 332}, 1.0},  {{897, 498}, 1.0}, {{1196, 664}, 1.0},
                 {{1794, 996}, 1.0}, {{598, 332}, 2.0}, {{299, 166}, 2.0}};
    // Sizes run from 50% (299 by 166 at dpr 2) to 300%, and y = x % 332 reaches every row while x
    // reaches every column.
    for (const auto &s : sizes)
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint pixel(x, x % picture.height());
            // shownAt's point for a pixel must map back to that same pixel; the ASSERT stops at
            // the first miss and does not report hundreds.
            ASSERT_EQ(pictureAt(shownAt(pixel, s.shown, s.dpr, picture), s.shown, s.dpr, picture), pixel)
                << s.shown.width() << " at " << s.dpr << ", pixel " << x;
        }
}
