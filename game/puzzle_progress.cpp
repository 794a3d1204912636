/*
 * Looks up best times under the key of date and level, and counts the solved run by stepping back
 * one day number at a time while some level of that day has a time.
 */
#include "game/puzzle_progress.h"

namespace mozaran {

namespace {

bool solvedOn(const PuzzleRecords &records, const PuzzleDate &date)
{
    for (int level = 1; level <= PuzzleLevelCount; ++level)
        if (puzzleBestTime(records, date, level))
            return true;
    return false;
}

} // namespace

std::string puzzleRecordKey(const PuzzleDate &date, int level)
{
    return puzzleRecordKey(date.year, date.month, date.day, level);
}

std::optional<int> puzzleBestTime(const PuzzleRecords &records, const PuzzleDate &date, int level)
{
    const auto it = records.find(puzzleRecordKey(date, level));
    return it == records.end() ? std::nullopt : std::optional<int>(it->second);
}

int puzzleSolvedRun(const PuzzleRecords &records, const PuzzleDate &today)
{
    if (!isPuzzleDate(today))
        return 0;
    int day = puzzleDayNumber(today);
    // Example: today unsolved and the two days before solved: day drops once, then the loop counts
    // 2. Day 0 ends the walk.
    if (!solvedOn(records, today))
        --day;
    int run = 0;
    for (; day >= 0 && solvedOn(records, puzzleDateOfDay(day)); --day)
        ++run;
    return run;
}

} // namespace mozaran
