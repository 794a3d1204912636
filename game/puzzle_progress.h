// The player's record of today's puzzles, as the puzzle dialog shows it: the
// best time of each date and level, and the run of days solved.
#pragma once

#include "files/puzzle_records.h"
#include "game/puzzle.h"

#include <optional>
#include <string>

namespace mozaran {

std::string puzzleRecordKey(const PuzzleDate &date, int level);

// The best time of the puzzle in seconds, or nothing when it was never solved.
std::optional<int> puzzleBestTime(const PuzzleRecords &records, const PuzzleDate &date, int level);

// The days in a row, up to `today`, on which a puzzle of any level was
// solved. A today not yet solved does not break the run: it then ends
// yesterday.
int puzzleSolvedRun(const PuzzleRecords &records, const PuzzleDate &today);

} // namespace mozaran
