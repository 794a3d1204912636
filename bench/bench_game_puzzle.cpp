// Times today's puzzle: the three puzzles of a day, for every date of
// 2026-2030, made from the catalogue and from the enumerator alone. Prints
// the median and the worst day of each, how many puzzles reached their
// level's number of free pieces, whether both ways gave the same boards, and
// the years in which two days or levels share a board (there must be none).
//
//   bench_game_puzzle [CATALOGUE_DIR [FIRST_YEAR LAST_YEAR]]
//                       (default: catalogue, the build's directory of the files, 2026 2030)
#include "game/puzzle.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace mozaran;

namespace {

struct Run {
    std::vector<double> dayMs;
    std::vector<Puzzle> puzzles;
    int fromCatalogue = 0;
};

Run runDays(int firstYear, int lastYear, const std::string &dir)
{
    Run run;
    const int first = puzzleDayNumber({firstYear, 1, 1}), last = puzzleDayNumber({lastYear, 12, 31});
    for (int n = first; n <= last; ++n) {
        const PuzzleDate date = puzzleDateOfDay(n);
        const auto start = std::chrono::steady_clock::now();
        for (int level = 1; level <= PuzzleLevelCount; ++level)
            run.puzzles.push_back(*makePuzzle(date, level, dir));
        run.dayMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        run.fromCatalogue += run.puzzles.back().fromCatalogue;
    }
    return run;
}

double dayMs(const PuzzleDate &date, const std::string &dir)
{
    const auto start = std::chrono::steady_clock::now();
    for (int level = 1; level <= PuzzleLevelCount; ++level)
        makePuzzle(date, level, dir);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The worst day is timed again, best of five, to tell its own cost from a
// moment when the machine was busy with something else.
void report(const char *name, const Run &run, int firstYear, const std::string &dir)
{
    std::vector<double> sorted = run.dayMs;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t worst = std::max_element(run.dayMs.begin(), run.dayMs.end()) - run.dayMs.begin();
    const PuzzleDate date = puzzleDateOfDay(puzzleDayNumber({firstYear, 1, 1}) + static_cast<int>(worst));
    double again = 1e9;
    for (int i = 0; i < 5; ++i)
        again = std::min(again, dayMs(date, dir));
    std::printf("%-22s median %6.2f ms, worst %6.2f ms a day (%zu days; target < 50 ms); "
                "the worst day, %s, again: %6.2f ms\n",
                name, sorted[sorted.size() / 2], sorted.back(), sorted.size(), puzzleDateText(date).c_str(), again);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string dir = argc > 1 ? argv[1] : "catalogue";
    const int firstYear = argc > 3 ? std::atoi(argv[2]) : 2026, lastYear = argc > 3 ? std::atoi(argv[3]) : 2030;
    const Run withFiles = runDays(firstYear, lastYear, dir);
    const Run without = runDays(firstYear, lastYear, "");
    report("from the catalogue:", withFiles, firstYear, dir);
    report("enumerator alone:", without, firstYear, "");
    std::printf("answers read from the files: %d of %zu days\n", withFiles.fromCatalogue, withFiles.dayMs.size());

    bool same = withFiles.puzzles.size() == without.puzzles.size();
    int short_[PuzzleLevelCount] = {}, count[PuzzleLevelCount] = {};
    std::uint64_t fitting[PuzzleLevelCount] = {};
    for (std::size_t i = 0; i < withFiles.puzzles.size() && same; ++i) {
        const Puzzle &p = withFiles.puzzles[i];
        same = p.board == without.puzzles[i].board;
        ++count[p.level - 1];
        short_[p.level - 1] += __builtin_popcount(p.freePieces) < piecesToPlace(p.level);
        fitting[p.level - 1] += p.fittingPlacements;
    }
    for (int l = 0; l < PuzzleLevelCount; ++l)
        std::printf("level %d: %d puzzles, %d with fewer than %d free pieces, %.0f fitting placements on average\n",
                    l + 1, count[l], short_[l], piecesToPlace(l + 1), count[l] ? double(fitting[l]) / count[l] : 0.0);
    std::printf("same boards with and without the catalogue: %s\n", same ? "yes" : "NO");
    int sharing = 0;
    for (int year = firstYear; year <= lastYear; ++year) {
        std::set<BoardGrid> boards;
        std::size_t puzzles = 0;
        for (const Puzzle &p : withFiles.puzzles)
            if (p.date.year == year) {
                boards.insert(p.board);
                ++puzzles;
            }
        sharing += boards.size() != puzzles;
    }
    std::printf("years in which two puzzles share a board: %d of %d\n", sharing, lastYear - firstYear + 1);
    return same && sharing == 0 ? 0 : 1;
}
