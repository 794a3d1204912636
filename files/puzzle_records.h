// Today's puzzles solved, kept in section "Puzzle" of the settings file: one
// key per date and level, "2026-12-15.2", holding the best time in seconds.
//
// A player who never solved a puzzle has no such section, and the writer
// then leaves the profile's bytes exactly as they are. Other lines of the
// section (keys of another form, comments) are kept as they stand.
//
// A key names a puzzle only with a real date of 2000 to 2099 and a level of 1
// to 3; other keys of that shape are never read, and the writer leaves them
// out, so junk cannot crowd real records out of the bound.
//
// The section is bounded: a hundred years of three puzzles a day make
// 109,575 records, and no more are read or kept. Of a section holding more,
// the newest dates count; the older records are not read, and the next write
// leaves their lines out, so a file grown without end by another program
// shrinks back to the bound instead of costing every start and close its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mozaran {

constexpr char PuzzleSection[] = "Puzzle";

// Best time in seconds by key.
using PuzzleRecords = std::map<std::string, std::int32_t>;

constexpr std::size_t PuzzleRecordLimit = 109575;

// "YYYY-MM-DD.L".
std::string puzzleRecordKey(int year, int month, int day, int level);

// Keeps `seconds` as the record of `key` when there is none yet or it is
// better; true when the record changed.
bool keepPuzzleTime(PuzzleRecords &records, const std::string &key, std::int32_t seconds);

// The records of the profile's first "Puzzle" section: keys of the form
// above with a time of 0 or more seconds; the first occurrence of a key wins.
// Of more than PuzzleRecordLimit keys, the newest PuzzleRecordLimit.
PuzzleRecords readPuzzleRecords(std::string_view profile);

// `profile` with every record's key set where it stands in the section,
// missing keys after its last line and the section added at the end when the
// profile has none. With no records, `profile` itself, byte for byte.
// Of more than PuzzleRecordLimit records only the newest are written, and
// once the bound is full, the section's lines of older record keys are left out.
std::string writePuzzleRecords(const PuzzleRecords &records, std::string_view profile);

} // namespace mozaran
