// Today's puzzles solved on the rectangles, kept per board in the settings
// file beside the 8x8's: section "Puzzle 6x10" for the 6x10 and so on, each
// with the keys, times and bound of section "Puzzle" (files/puzzle_records.h),
// read and written by the same rules. The 8x8 keeps section "Puzzle".
#pragma once

#include "core/rectangle.h"
#include "files/puzzle_records.h"

#include <string>
#include <string_view>

namespace mozaran {

// "Puzzle 6x10".
std::string puzzleSectionOf(const BoardShape &shape);

// The records of the board's section of `profile`, as readPuzzleRecords reads section "Puzzle".
PuzzleRecords readBoardPuzzleRecords(std::string_view profile, const BoardShape &shape);

// `profile` with the board's section written as writePuzzleRecords writes
// section "Puzzle"; every other section, "Puzzle" among them, as it stands.
std::string writeBoardPuzzleRecords(const PuzzleRecords &records, std::string_view profile, const BoardShape &shape);

} // namespace mozaran
