// The four classic rectangles, and their solutions as plain forms.
//
// Model: a rectangle lies landscape, `rows` rows of `columns` columns, and is
// covered by all twelve pieces, the X among them; it has no holes. A form is
// its cells row by row, row 0 first, each the letter of the piece on it or
// '.' when empty: rows * columns bytes, 60 on every rectangle. The
// enumerator sees the same board as `columns` wide and `rows` high. A
// rectangle that is not square keeps four symmetries (identity, the two
// mirrors, the half turn: symmetries 0..3 of core/symmetry.h); two solutions
// one of them maps onto the other are one solution. The canonical form of a
// solution is the smallest of its four images byte by byte, so a board in any
// of its rotations and mirrors names its solution by that form alone.
#pragma once

#include "core/board.h"
#include "core/enumerator.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mozaran {

// A board as data: its size, its holes and its pieces. Every rectangle has no
// holes and all twelve pieces; `solutions` counts them up to symmetry.
struct BoardShape {
    const char *name; // "6x10": rows x columns
    int rows;
    int columns;
    CellSet holes;   // in the enumerator's bits
    unsigned pieces; // bit p for piece p
    int solutions;
    int cells() const { return rows * columns; }
};

constexpr unsigned AllPieces = (1u << PieceCount) - 1;
constexpr int RectangleCount = 4;
constexpr int RectangleSymmetryCount = 4;
constexpr char FormEmpty = '.';

extern const std::array<BoardShape, RectangleCount> Rectangles;

// The rectangle of a name ("6x10"), or nullptr.
const BoardShape *rectangleNamed(std::string_view name);
// The place of a rectangle of this size in Rectangles; throws
// std::invalid_argument for a size that is none of theirs.
std::size_t rectangleIndex(const BoardShape &shape);

using Form = std::string;

// The cell index of a form.
inline int formIndex(const BoardShape &shape, int column, int row) { return row * shape.columns + column; }

// The form of an enumerator's tiling; cells of no piece are FormEmpty.
Form formOfTiling(const BoardShape &shape, const Tiling &tiling);

// The enumerator's cells that are FormEmpty in `form`.
CellSet emptyCells(const BoardShape &shape, const Form &form);

// The image of `form` under symmetry s (0..3).
Form formImage(const BoardShape &shape, const Form &form, int s);

// The smallest of the four images.
Form canonicalForm(const BoardShape &shape, const Form &form);

// An enumerator of the rectangle's board.
TilingEnumerator rectangleEnumerator(const BoardShape &shape);

// The enumerator's bit of a form's cell index.
inline int enumeratorBit(const BoardShape &shape, int index)
{
    return (index % shape.columns) * shape.rows + index / shape.columns;
}

// Every solution of the rectangle once, as its canonical form, in ascending
// byte order: the same list on every run.
std::vector<Form> distinctSolutions(const BoardShape &shape);

} // namespace mozaran
