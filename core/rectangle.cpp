/*
 * Converts the enumerator's column-order tilings of the four rectangles to and from row-by-row
 * forms, and lists each rectangle's solutions once. distinctSolutions runs enumerateAll on the
 * board minus its holes, turns each tiling into a form, and keeps it only when it equals its
 * canonicalForm, the smallest of its images under formImage. Sorting and dropping duplicates then
 * give the same list on every run.
 */
#include "core/rectangle.h"

#include "core/symmetry.h"

#include <algorithm>
#include <stdexcept>

namespace mozaran {

// Counts up to symmetry, fixed by tests that count them another way.
const std::array<BoardShape, RectangleCount> Rectangles = {{
    {"6x10", 6, 10, 0, AllPieces, 2339},
    {"5x12", 5, 12, 0, AllPieces, 1010},
    {"4x15", 4, 15, 0, AllPieces, 368},
    {"3x20", 3, 20, 0, AllPieces, 2},
}};

const BoardShape *rectangleNamed(std::string_view name)
{
    for (const BoardShape &shape : Rectangles)
        if (name == shape.name)
            return &shape;
    return nullptr;
}

// Matches by rows and columns rather than by address, so a copy of a table entry still finds its
// index.
std::size_t rectangleIndex(const BoardShape &shape)
{
    for (std::size_t i = 0; i < Rectangles.size(); ++i)
        if (Rectangles[i].rows == shape.rows && Rectangles[i].columns == shape.columns)
            return i;
    throw std::invalid_argument("not one of the rectangles");
}

Form formOfTiling(const BoardShape &shape, const Tiling &tiling)
{
    Form form(static_cast<std::size_t>(shape.cells()), FormEmpty);
    for (int i = 0; i < shape.cells(); ++i) {
        // Form index to column-order bit: on 6x10 (6 rows, 10 columns), index 13 is column 3, row
        // 1, so bit 3 * 6 + 1 = 19.
        const CellSet bit = CellSet{1} << enumeratorBit(shape, i);
        for (int p = 0; p < PieceCount; ++p)
            if (tiling[p] & bit)
                form[i] = PieceLetters[p];
    }
    return form;
}

CellSet emptyCells(const BoardShape &shape, const Form &form)
{
    CellSet cells = 0;
    for (int i = 0; i < shape.cells(); ++i)
        if (form[static_cast<std::size_t>(i)] == FormEmpty)
            cells |= CellSet{1} << enumeratorBit(shape, i);
    return cells;
}

Form formImage(const BoardShape &shape, const Form &form, int s)
{
    Form image(form.size(), FormEmpty);
    for (int row = 0; row < shape.rows; ++row)
        for (int column = 0; column < shape.columns; ++column) {
            const BoardCell to = applySymmetry(s, BoardCell{column, row}, shape.columns, shape.rows);
            // Each source cell's letter moves to its image cell, so every image holds the same
            // letters as the form.
            image[formIndex(shape, to.x, to.y)] = form[formIndex(shape, column, row)];
        }
    return image;
}

Form canonicalForm(const BoardShape &shape, const Form &form)
{
    Form best = form;
    // Symmetry 0 is the identity, so starting from the form itself covers it; std::min compares
    // the strings byte by byte.
    for (int s = 1; s < RectangleSymmetryCount; ++s)
        best = std::min(best, formImage(shape, form, s));
    return best;
}

TilingEnumerator rectangleEnumerator(const BoardShape &shape) { return TilingEnumerator(shape.columns, shape.rows); }

std::vector<Form> distinctSolutions(const BoardShape &shape)
{
    const TilingEnumerator board = rectangleEnumerator(shape);
    std::vector<Form> forms;
    board.enumerateAll(board.allCells() & ~shape.holes, [&](const Tiling &t) {
        Form form = formOfTiling(shape, t);
        if (canonicalForm(shape, form) == form)
            forms.push_back(std::move(form));
    });
    std::sort(forms.begin(), forms.end());
    // Sorting gives ascending byte order, and unique then leaves each form once even if it was
    // pushed twice.
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

} // namespace mozaran
