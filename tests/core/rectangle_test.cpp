// The rectangles' catalogues against a count made another way: every tiling
// of the plain search (no X cut, no symmetry used), each turned to its
// canonical form; and the forms' images as the board's symmetries.
#include "core/rectangle.h"

#include <gtest/gtest.h>

#include <set>

namespace mozaran {
namespace {

TEST(Rectangle, CatalogueIsEveryPlainTilingOnceUpToTurnAndMirror)
{
    const struct {
        const char *name;
        std::uint64_t tilings;
    } cases[] = {{"6x10", 9356}, {"5x12", 4040}, {"4x15", 1472}, {"3x20", 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const BoardShape *shape = rectangleNamed(c.name);
        ASSERT_NE(shape, nullptr);
        const TilingEnumerator board = rectangleEnumerator(*shape);
        std::uint64_t tilings = 0;
        std::set<Form> canonical;
        board.enumerate(board.allCells(), AllPieces, [&](const Tiling &t) {
            ++tilings;
            canonical.insert(canonicalForm(*shape, formOfTiling(*shape, t)));
        });
        EXPECT_EQ(tilings, c.tilings);
        EXPECT_EQ(tilings, 4 * canonical.size()) << "a tiling that is its own image";
        const std::vector<Form> catalogue = distinctSolutions(*shape);
        EXPECT_EQ(catalogue, std::vector<Form>(canonical.begin(), canonical.end()));
        EXPECT_EQ(catalogue.size(), static_cast<std::size_t>(shape->solutions));
    }
}

TEST(Rectangle, FormImagesAreTheBoardsFourSymmetries)
{
    const BoardShape &shape = *rectangleNamed("3x20");
    // Every cell its own letter, so an image shows where each cell went.
    Form form;
    for (int i = 0; i < shape.cells(); ++i)
        form += static_cast<char>('!' + i);
    const Form leftRight = formImage(shape, form, 1);
    EXPECT_EQ(leftRight.substr(0, 20), std::string(form.rbegin() + 40, form.rbegin() + 60));
    const Form topBottom = formImage(shape, form, 2);
    EXPECT_EQ(topBottom.substr(0, 20), form.substr(40, 20));
    const Form halfTurn = formImage(shape, form, 3);
    EXPECT_EQ(halfTurn, std::string(form.rbegin(), form.rend()));
    for (int s = 0; s < RectangleSymmetryCount; ++s)
        EXPECT_EQ(formImage(shape, formImage(shape, form, s), s), form) << s;
    EXPECT_EQ(canonicalForm(shape, halfTurn), form);
    EXPECT_EQ(rectangleNamed("8x8"), nullptr);
    EXPECT_EQ(rectangleNamed("10x6"), nullptr);
}

} // namespace
} // namespace mozaran
