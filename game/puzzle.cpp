#include "game/puzzle.h"

#include "core/catalogue.h"
#include "core/enumerator.h"
#include "core/symmetry.h"
#include "files/all_answer_file.h"
#include "files/all_answers.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <mutex>
#include <numeric>

namespace mozaran {

namespace {

// Answers a day and level may use within one year, and the further sets of
// them taken when an answer cannot make the level.
constexpr int SlotsPerYear = 366 * PuzzleLevelCount;
constexpr int AnswerAttempts = TotalAnswerCount / SlotsPerYear;
// Orders of taking pieces off tried per answer; the one that leaves the most
// fitting placements wins.
constexpr int OrdersPerAnswer = 6;

constexpr std::uint64_t YearSeed = 0x6D6F7A6172616E59ULL;
constexpr std::uint64_t DaySeed = 0x6D6F7A6172616E44ULL;

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

const TilingEnumerator &enumerator()
{
    static const TilingEnumerator board(BoardWidth, BoardHeight);
    return board;
}

CellSet cellsWith(const BoardGrid &grid, std::uint8_t code)
{
    CellSet cells = 0;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (grid[cellIndex(x, y)] == code)
                cells |= enumerator().cell(x, y);
    return cells;
}

// A whole answer of this block and X: sentinels in place, the block, the X on
// its five cells and every palette piece on five cells in one of its shapes.
bool isAnswerOf(const StoredBoard &stored, BoardCell block, BoardCell centre)
{
    const auto blockAt = blockCells(block);
    std::array<int, PieceCount> cells{};
    for (int i = 0; i < StoredBoardSize; ++i) {
        if (i % GridStride == GridStride - 1) {
            if (stored[i] != CellBorder)
                return false;
            continue;
        }
        const BoardCell c{i / GridStride, i % GridStride};
        const bool inBlock = std::find(blockAt.begin(), blockAt.end(), c) != blockAt.end();
        if (inBlock != (stored[i] == CellBlock))
            return false;
        if (inBlock)
            continue;
        const int piece = pieceOfCode(stored[i]);
        if (piece < 0)
            return false;
        ++cells[piece];
    }
    for (int count : cells)
        if (count != 5)
            return false;
    for (BoardCell c : xCells(centre))
        if (!onBoard(c) || stored[cellIndex(c)] != 'X')
            return false;
    return findBrokenPiece(stored).empty();
}

std::vector<int> symmetriesKeepingX(BoardCell block, BoardCell centre)
{
    std::vector<int> keeping;
    for (int s : blockSymmetries(block))
        if (s != IdentitySymmetry && applySymmetry(s, centre) == centre)
            keeping.push_back(s);
    return keeping;
}

// Record `record` of the position's file when every record of its X
// placement is sound (see the header); nothing otherwise.
std::optional<StoredBoard> answerFromCatalogue(const std::string &dir, const BlockPositionRow &position,
                                               const XPlacementRow &placement, int record)
{
    // Records past the position's ranges are never needed: a file far longer is not read to its end.
    std::string bytes;
    if (!readAllAnswerRecords(dir + "/" + position.datFileName, static_cast<std::size_t>(position.answerCount), bytes))
        return std::nullopt;
    const auto keeping = symmetriesKeepingX(position.cells[0], placement.centre);
    std::optional<StoredBoard> previous, wanted;
    for (int k = placement.rangeFirst; k <= placement.rangeLast; ++k) {
        const auto r = allAnswerAt(bytes, static_cast<std::size_t>(k));
        if (!r)
            return std::nullopt;
        const StoredBoard board = r->board();
        if (!isAnswerOf(board, position.cells[0], placement.centre) || (previous && !(*previous < board)) ||
            keptImage(gridFromStored(board), keeping) != board)
            return std::nullopt;
        previous = board;
        if (k == record)
            wanted = board;
    }
    return wanted;
}

StoredBoard answerFromEnumerator(const BlockPositionRow &position, const XPlacementRow &placement, int record)
{
    // Each placement's answers are enumerated once for the process: a year of
    // puzzles comes back to most placements many times.
    static std::mutex mutex;
    static std::map<const XPlacementRow *, std::vector<StoredBoard>> answers;
    const std::lock_guard<std::mutex> lock(mutex);
    auto group = answers.find(&placement);
    if (group == answers.end())
        group =
            answers.emplace(&placement, enumerateAnswerGroup(enumerator(), position.cells[0], placement.centre).answers)
                .first;
    return group->second.at(static_cast<std::size_t>(record - placement.rangeFirst));
}

// The ways one of `freePieces` lies on cells of `empty` only.
std::uint64_t countFittingPlacements(CellSet empty, unsigned freePieces)
{
    std::uint64_t count = 0;
    for (int p = 0; p < PalettePieceCount; ++p)
        if (freePieces >> p & 1)
            for (CellSet cells : enumerator().placementsOf(p))
                count += (cells & ~empty) == 0;
    return count;
}

struct Cut {
    BoardGrid board;
    unsigned freePieces = 0;
    std::uint64_t fittingPlacements = 0;
};

int pieceCount(unsigned pieces) { return __builtin_popcount(pieces); }

// Takes the palette pieces off `answer` in the order drawn from `random`,
// each only while the completion stays unique, until `target` are free.
Cut cutPieces(const BoardGrid &answer, PuzzleRandom &random, int target)
{
    std::array<int, PalettePieceCount> order;
    std::iota(order.begin(), order.end(), 0);
    for (int i = PalettePieceCount - 1; i > 0; --i)
        std::swap(order[i], order[random.below(i + 1)]);
    Cut cut{answer, 0, 0};
    CellSet empty = 0;
    for (int p : order) {
        if (pieceCount(cut.freePieces) == target)
            break;
        const CellSet cells = cellsWith(answer, static_cast<std::uint8_t>(PieceLetters[p]));
        if (enumerator().countTilings(empty | cells, cut.freePieces | 1u << p, 2).tilings != 1)
            continue;
        empty |= cells;
        cut.freePieces |= 1u << p;
    }
    cut.fittingPlacements = countFittingPlacements(empty, cut.freePieces);
    for (int i = 0; i < StoredBoardSize; ++i) {
        const int piece = pieceOfCode(cut.board[i]);
        if (piece >= 0 && (cut.freePieces >> piece & 1))
            cut.board[i] = CellEmpty;
    }
    return cut;
}

// Whether cut a is the better puzzle of a level: nearer the level's count of
// free pieces, then with more ways to go wrong.
bool better(const Cut &a, const Cut &b)
{
    const int fa = pieceCount(a.freePieces), fb = pieceCount(b.freePieces);
    return fa != fb ? fa > fb : a.fittingPlacements > b.fittingPlacements;
}

// Answer number g of all positions' catalogues in file order.
void locateAnswer(int g, const BlockPositionRow *&position, const XPlacementRow *&placement, int &record)
{
    int p = 1;
    while (g >= blockPositionRow(p)->answerCount) {
        g -= blockPositionRow(p)->answerCount;
        ++p;
    }
    position = blockPositionRow(p);
    record = g;
    for (const XPlacementRow &row : xPlacementsOf(p))
        if (row.rangeFirst <= g && g <= row.rangeLast)
            placement = &row;
}

} // namespace

bool isPuzzleDate(const PuzzleDate &d)
{
    return d.year >= PuzzleFirstYear && d.year <= PuzzleLastYear && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= daysInMonth(d.year, d.month);
}

std::optional<PuzzleDate> parsePuzzleDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto number = [&](std::size_t from, std::size_t n, int &out) {
        out = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    PuzzleDate d;
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day) || !isPuzzleDate(d))
        return std::nullopt;
    return d;
}

std::string puzzleDateText(const PuzzleDate &d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
    return text;
}

int dayOfYear(const PuzzleDate &d)
{
    int n = d.day;
    for (int m = 1; m < d.month; ++m)
        n += daysInMonth(d.year, m);
    return n;
}

int puzzleDayNumber(const PuzzleDate &d)
{
    int n = dayOfYear(d) - 1;
    for (int y = PuzzleFirstYear; y < d.year; ++y)
        n += isLeapYear(y) ? 366 : 365;
    return n;
}

PuzzleDate puzzleDateOfDay(int n)
{
    PuzzleDate d{PuzzleFirstYear, 1, 1};
    while (n >= (isLeapYear(d.year) ? 366 : 365)) {
        n -= isLeapYear(d.year) ? 366 : 365;
        ++d.year;
    }
    while (n >= daysInMonth(d.year, d.month)) {
        n -= daysInMonth(d.year, d.month);
        ++d.month;
    }
    d.day = n + 1;
    return d;
}

int piecesToPlace(int level) { return 2 + 2 * level; }

int countCompletions(const BoardGrid &board, unsigned freePieces, int limit)
{
    return static_cast<int>(
        enumerator().countTilings(cellsWith(board, CellEmpty), freePieces, static_cast<std::uint64_t>(limit)).tilings);
}

namespace {

// Where attempt `attempt` of a day and level takes its answer: slot t of the
// year (t + 1098 for each attempt before) is answer (a * t + b) mod 16146 of
// all positions' catalogues in file order, a and b drawn from the year.
struct AnswerPlace {
    int number = 0; // 0..16145
    const BlockPositionRow *position = nullptr;
    const XPlacementRow *placement = nullptr;
    int record = 0;
};

AnswerPlace answerOfAttempt(const PuzzleDate &date, int level, int attempt)
{
    PuzzleRandom yearRandom(YearSeed + static_cast<std::uint64_t>(date.year));
    int a;
    do
        a = 1 + yearRandom.below(TotalAnswerCount - 1);
    while (std::gcd(a, TotalAnswerCount) != 1);
    const int b = yearRandom.below(TotalAnswerCount);
    const int t = PuzzleLevelCount * (dayOfYear(date) - 1) + level - 1 + SlotsPerYear * attempt;
    AnswerPlace place;
    place.number = static_cast<int>((static_cast<std::int64_t>(a) * t + b) % TotalAnswerCount);
    locateAnswer(place.number, place.position, place.placement, place.record);
    return place;
}

BoardGrid answerBoard(const AnswerPlace &place, const std::string &catalogueDir, bool &fromCatalogue)
{
    std::optional<StoredBoard> stored;
    if (!catalogueDir.empty())
        stored = answerFromCatalogue(catalogueDir, *place.position, *place.placement, place.record);
    fromCatalogue = stored.has_value();
    if (!stored)
        stored = answerFromEnumerator(*place.position, *place.placement, place.record);
    return gridFromStored(*stored);
}

PuzzleRandom orderRandom(const PuzzleDate &date, int level, int attempt)
{
    return PuzzleRandom(DaySeed ^ (static_cast<std::uint64_t>(puzzleDayNumber(date)) << 8) ^
                        static_cast<std::uint64_t>(level) ^ static_cast<std::uint64_t>(attempt) << 40);
}

// An attempt's answer as read or enumerated.
struct AttemptAnswer {
    AnswerPlace place;
    BoardGrid answer{};
    bool fromCatalogue = false;
};

// The answers of the attempts up to the first one of whose drawn orders
// frees the level's pieces, that one last; all of them when none does.
std::vector<AttemptAnswer> attemptsUpToReaching(const PuzzleDate &date, int level, const std::string &catalogueDir,
                                                bool &reached)
{
    const int target = piecesToPlace(level);
    std::vector<AttemptAnswer> attempts;
    reached = false;
    for (int attempt = 0; attempt < AnswerAttempts && !reached; ++attempt) {
        AttemptAnswer a;
        a.place = answerOfAttempt(date, level, attempt);
        a.answer = answerBoard(a.place, catalogueDir, a.fromCatalogue);
        PuzzleRandom random = orderRandom(date, level, attempt);
        for (int order = 0; order < OrdersPerAnswer && !reached; ++order)
            reached = pieceCount(cutPieces(a.answer, random, target).freePieces) == target;
        attempts.push_back(a);
    }
    return attempts;
}

} // namespace

std::optional<Puzzle> makePuzzle(const PuzzleDate &date, int level, const std::string &catalogueDir)
{
    if (!isPuzzleDate(date) || level < 1 || level > PuzzleLevelCount)
        return std::nullopt;
    const int target = piecesToPlace(level);
    // The best of the first reaching attempt's orders; when no attempt
    // reaches the level, the best of all. A cut frees at most the level's
    // pieces and better() ranks freed pieces first, so the best over every
    // attempt so far is the reaching attempt's best.
    std::optional<Puzzle> best;
    std::optional<Cut> bestCut;
    for (int attempt = 0; attempt < AnswerAttempts; ++attempt) {
        AttemptAnswer a;
        a.place = answerOfAttempt(date, level, attempt);
        a.answer = answerBoard(a.place, catalogueDir, a.fromCatalogue);
        PuzzleRandom random = orderRandom(date, level, attempt);
        for (int order = 0; order < OrdersPerAnswer; ++order) {
            const Cut cut = cutPieces(a.answer, random, target);
            if (bestCut && !better(cut, *bestCut))
                continue;
            bestCut = cut;
            Puzzle puzzle;
            puzzle.date = date;
            puzzle.level = level;
            puzzle.blockPosition = static_cast<int>(a.place.position - &BlockPositionTable[0]) + 1;
            puzzle.xPlacement = a.place.placement->number;
            puzzle.answerRecord = a.place.record;
            puzzle.answerNumber = a.place.number;
            puzzle.board = cut.board;
            puzzle.answer = a.answer;
            puzzle.freePieces = cut.freePieces;
            puzzle.fittingPlacements = cut.fittingPlacements;
            puzzle.fromCatalogue = a.fromCatalogue;
            best = puzzle;
        }
        if (pieceCount(bestCut->freePieces) == target)
            break;
    }
    return best;
}

std::optional<int> puzzleAnswerNumber(const PuzzleDate &date, int level)
{
    if (!isPuzzleDate(date) || level < 1 || level > PuzzleLevelCount)
        return std::nullopt;
    bool reached = false;
    const std::vector<AttemptAnswer> attempts = attemptsUpToReaching(date, level, {}, reached);
    if (reached)
        return attempts.back().place.number;
    return makePuzzle(date, level)->answerNumber;
}

} // namespace mozaran
