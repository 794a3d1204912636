// Times today's puzzle on each rectangle: for every date from FIRST_YEAR to
// LAST_YEAR the three levels, in CPU time, from the catalogue as the game
// holds it once read. Prints per rectangle the median and the worst day, the
// worst day timed again (best of five), and the free pieces of each level;
// first, what the program's first puzzle costs with the boards' enumerators
// still to make.
//
//   bench_game_rectangle_puzzle [FIRST_YEAR LAST_YEAR]   (default 2000 2099)
#include "core/rectangle.h"
#include "game/rectangle_puzzle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace mozaran;

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The CPU time of the three levels of `date`; `free` gets each level's free pieces.
double dayMs(const BoardShape &shape, const std::vector<Form> &catalogue, const PuzzleDate &date, int *free)
{
    const double start = cpuMs();
    for (int level = 1; level <= PuzzleLevelCount; ++level) {
        const auto puzzle = makeRectanglePuzzle(shape, catalogue, date, level);
        free[level - 1] = puzzle ? __builtin_popcount(puzzle->freePieces) : -1;
    }
    return cpuMs() - start;
}

} // namespace

int main(int argc, char **argv)
{
    const int firstYear = argc > 2 ? std::atoi(argv[1]) : PuzzleFirstYear;
    const int lastYear = argc > 2 ? std::atoi(argv[2]) : PuzzleLastYear;
    const int first = puzzleDayNumber({firstYear, 1, 1}), last = puzzleDayNumber({lastYear, 12, 31});
    double worstOfAll = 0;
    std::vector<std::vector<Form>> catalogues;
    for (const BoardShape &shape : Rectangles)
        catalogues.push_back(distinctSolutions(shape));
    {
        int free[PuzzleLevelCount];
        const double ms = dayMs(Rectangles[0], catalogues[0], {firstYear, 1, 1}, free);
        std::printf("the first day's three puzzles of a program, its boards' enumerators made: %.2f ms CPU\n", ms);
    }
    for (const BoardShape &shape : Rectangles) {
        const std::vector<Form> &catalogue = catalogues[rectangleIndex(shape)];
        std::vector<double> ms;
        int free[PuzzleLevelCount], missing = 0;
        int levelMin[PuzzleLevelCount] = {99, 99, 99}, levelMax[PuzzleLevelCount] = {0, 0, 0};
        for (int n = first; n <= last; ++n) {
            ms.push_back(dayMs(shape, catalogue, puzzleDateOfDay(n), free));
            for (int l = 0; l < PuzzleLevelCount; ++l) {
                missing += free[l] < 0;
                levelMin[l] = std::min(levelMin[l], free[l]);
                levelMax[l] = std::max(levelMax[l], free[l]);
            }
        }
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const auto worst = static_cast<int>(std::max_element(ms.begin(), ms.end()) - ms.begin());
        const PuzzleDate date = puzzleDateOfDay(first + worst);
        double again = 1e9;
        for (int i = 0; i < 5; ++i)
            again = std::min(again, dayMs(shape, catalogue, date, free));
        worstOfAll = std::max(worstOfAll, again);
        std::printf("%s: median %.2f ms, worst %.2f ms CPU a day of three levels (%zu days; target < 50 ms); "
                    "the worst day, %s, again: %.2f ms; free pieces %d-%d, %d-%d, %d-%d; %d levels without a "
                    "puzzle\n",
                    shape.name, sorted[sorted.size() / 2], sorted.back(), sorted.size(), puzzleDateText(date).c_str(),
                    again, levelMin[0], levelMax[0], levelMin[1], levelMax[1], levelMin[2], levelMax[2], missing);
    }
    std::printf("worst day of any rectangle, timed again: %.2f ms CPU\n", worstOfAll);
}
