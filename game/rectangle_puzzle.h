// Today's puzzle on a rectangle: its board with some pieces fixed and
// exactly one completion, chosen by the date.
//
// Model: as on the 8x8 (game/puzzle.h), a puzzle is cut from one solution of
// the rectangle's catalogue. The solution of a (date, level) is number
// (a * t + b) mod n of the n solutions, t = 3 * (day of the year - 1) +
// level - 1, a and b drawn from the year and the rectangle, a prime to n; it
// is laid in one of its four images, also drawn. Its pieces are freed one by
// one in a drawn order, each only while the completion stays unique (the
// tilings of the empty cells by the free pieces, counted to two, whatever
// order the search takes), until the level's number is free. Of several
// drawn orders the one whose board offers the free pieces the most fitting
// placements wins, as on the 8x8. Should no order reach the level, t + 1098,
// t + 2196, ... take its place.
//
// A level frees 4, 6 or 8 pieces, as on the 8x8. On the 6x10 (2339
// solutions) the 1095 days and levels of a year get different solutions; the
// smaller catalogues hold fewer solutions than a year has puzzles, so there a
// solution comes back within the year, mostly cut another way. The 3x20 has
// two solutions, eight boards in all, but so few ways for a piece to lie that
// a few fixed pieces tell the eight apart: every level reaches its number of
// free pieces there too, on every day of 2000-2099, while its puzzles repeat
// more often than the other rectangles'.
#pragma once

#include "core/rectangle.h"
#include "game/puzzle.h"

#include <optional>
#include <vector>

namespace mozaran {

struct RectanglePuzzle {
    PuzzleDate date;
    int level = 0;
    const BoardShape *shape = nullptr;
    int solution = 0; // its catalogue number, from 1
    Form board;       // the fixed pieces; the rest FormEmpty
    Form answer;      // the one completion
    unsigned freePieces = 0;
    std::uint64_t fittingPlacements = 0;
};

// The enumerator of a rectangle, made once and shared (safe from several
// threads). Throws std::invalid_argument for a shape that is no rectangle.
const TilingEnumerator &rectangleBoard(const BoardShape &shape);

// The number of completions of `board` by `freePieces`, counted up to `limit`.
int countFormCompletions(const BoardShape &shape, const Form &board, unsigned freePieces, int limit);

// The puzzle of `date` and `level` (1..3) on `shape`, cut from `catalogue`
// (distinctSolutions(shape), or the same list read from its file). Nothing
// for a date or level out of range or an empty catalogue.
std::optional<RectanglePuzzle> makeRectanglePuzzle(const BoardShape &shape, const std::vector<Form> &catalogue,
                                                   const PuzzleDate &date, int level);

} // namespace mozaran
