// Today's puzzle: a board with exactly one completion, chosen by the date.
//
// Model: a puzzle is a block position, an X placement and some of the eleven
// palette pieces fixed on the board, such that the free pieces cover the
// empty cells in exactly one way (two completions that differ in any cell
// are two). It is cut from one answer of the catalogue: the answer's pieces
// are taken off one by one in a drawn order, each only while the completion
// stays unique, until the level's number of pieces is free (4, 6 or 8). Of
// several drawn orders the one whose board offers the free pieces the most
// fitting placements wins (each free piece, each orientation, each place
// where all five cells are empty): a property of the board alone, so no
// change in how the completions are searched or counted changes a puzzle.
//
// Everything drawn comes from PuzzleRandom, a splitmix64 generator defined
// by its arithmetic alone, so a date and level give the same puzzle on every
// machine and every build. The answer of a (date, level) is answer number
// (a * t + b) mod 16146 of all positions' catalogues in file order, with t
// = 3 * (day of the year - 1) + level - 1 and a, b drawn from the year, a
// prime to 16146: the days and levels of one year get different answers,
// hence different puzzles (a board with one completion is no other answer's).
// Should no drawn order of that answer reach the level, t + 1098, t + 2196,
// ... take its place, which no other day of the year uses either.
//
// The answer is read from the position's all-answers file when a catalogue
// directory is given and the records of that X placement there are sound:
// each a whole board of this block and X, the one kept of its symmetric
// pair, in strictly ascending byte order. As many such boards as the range
// holds are then exactly the answers the enumerator finds for the placement,
// in the same order, so the file and the enumerator give the same board and
// the catalogue only saves the search. Otherwise the placement's answers are
// enumerated.
#pragma once

#include "core/board.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mozaran {

struct PuzzleDate {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const PuzzleDate &a, const PuzzleDate &b)
    {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
    friend bool operator!=(const PuzzleDate &a, const PuzzleDate &b) { return !(a == b); }
};

constexpr int PuzzleFirstYear = 2000;
constexpr int PuzzleLastYear = 2099;
constexpr int PuzzleLevelCount = 3;

// True for a calendar date from 2000-01-01 to 2099-12-31.
bool isPuzzleDate(const PuzzleDate &date);
// "YYYY-MM-DD" exactly, a puzzle date; nothing for anything else.
std::optional<PuzzleDate> parsePuzzleDate(std::string_view text);
std::string puzzleDateText(const PuzzleDate &date);
// Days since 2000-01-01 (which is 0), and back; the date must be a puzzle date.
int puzzleDayNumber(const PuzzleDate &date);
PuzzleDate puzzleDateOfDay(int dayNumber);
// 1 for 1 January.
int dayOfYear(const PuzzleDate &date);

// The pieces a level leaves to place: 4, 6 and 8 for levels 1, 2 and 3.
int piecesToPlace(int level);

// splitmix64: the same numbers from the same seed everywhere.
class PuzzleRandom {
public:
    explicit PuzzleRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // r with 0 <= r < n (n > 0), as next() mod n.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

struct Puzzle {
    PuzzleDate date;
    int level = 0;
    int blockPosition = 0;   // 1..10
    int xPlacement = 0;      // k of the position's list
    int answerRecord = 0;    // record of the position's all-answers file
    int answerNumber = 0;    // among the 16146 answers of all positions in file order
    BoardGrid board{};       // block, X and fixed pieces; the rest CellEmpty
    BoardGrid answer{};      // the one completion
    unsigned freePieces = 0; // bit p for each palette piece to place
    // The ways one free piece lies on empty cells: what makes one cut harder than another.
    std::uint64_t fittingPlacements = 0;
    bool fromCatalogue = false; // the answer was read from the file
};

// The puzzle of `date` and `level` (1..3), reading the all-answers files in
// `catalogueDir` when given ("" for none). Nothing for a date or level out of
// range. Safe to call from several threads.
std::optional<Puzzle> makePuzzle(const PuzzleDate &date, int level, const std::string &catalogueDir = {});

// The answer the puzzle of `date` and `level` is cut from, as makePuzzle
// picks it (Puzzle::answerNumber), without cutting the puzzle itself: most of
// the time one cut of one order. Nothing for a date or level out of range.
std::optional<int> puzzleAnswerNumber(const PuzzleDate &date, int level);

// The number of completions of `board` by the pieces of `freePieces`, counted
// up to `limit`.
int countCompletions(const BoardGrid &board, unsigned freePieces, int limit);

} // namespace mozaran
