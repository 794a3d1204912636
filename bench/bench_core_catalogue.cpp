// Times the exact enumeration: all ten answer catalogues on one thread and on
// two, and all 520 tilings of the board with the block at the centre. Prints
// the median of several runs of each, then the one-thread catalogue time of
// every build of the search this processor can run.
//
//   bench_core_catalogue [RUNS]     (default 7)
#include "core/catalogue.h"
#include "core/enumerator.h"
#include "setup/block_positions.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace mozaran;

namespace {

// One unit of catalogue work: a block position's first cell and one X centre for it.
struct Job {
    BoardCell block, centre;
};

std::vector<Job> allJobs()
{
    std::vector<Job> jobs;
    // Each block row adds one job per X centre that canonicalXCentres gives for its first cell.
    for (const BlockPositionRow &row : BlockPositionTable)
        for (BoardCell centre : canonicalXCentres(row.cells[0]))
            jobs.push_back({row.cells[0], centre});
    return jobs;
}

// Enumerates every group on `threads` threads; returns the number of answers.
std::size_t runCatalogues(const TilingEnumerator &board, const std::vector<Job> &jobs, int threads)
{
    // Threads take job indices from the shared counter until it passes the end, so no job is done
    // twice. Answer counts are added atomically.
    std::atomic<std::size_t> next{0}, answers{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size();)
            answers += enumerateAnswerGroup(board, jobs[i].block, jobs[i].centre).answers.size();
    };
    std::vector<std::thread> pool;
    // The caller works as well, so one thread starts no extra threads and two threads start one.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto &t : pool)
        t.join();
    return answers;
}

template <class F> double medianMilliseconds(int runs, F &&f)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        f();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // With an even number of runs this takes the upper of the two middle times; for example, four
    // runs give the element at index 2. The list is never empty, because main makes runs at least
    // 1.
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // A non-numeric or zero argument becomes 0, and std::max raises it to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const TilingEnumerator board(8, 8);
    const auto jobs = allJobs();

    std::size_t answers = 0;
    const double one = medianMilliseconds(runs, [&] { answers = runCatalogues(board, jobs, 1); });
    std::printf("ten catalogues, 1 thread:   %8.1f ms  (%zu answers, %zu X placements; target < 200 ms)\n", one,
                answers, jobs.size());
    const double two = medianMilliseconds(runs, [&] { answers = runCatalogues(board, jobs, 2); });
    std::printf("ten catalogues, 2 threads:  %8.1f ms  (%zu answers)\n", two, answers);

    // The 2x2 block of cells (3,3), (4,3), (3,4) and (4,4), which is cut out of the full board.
    const CellSet block = board.cell(3, 3) | board.cell(4, 3) | board.cell(3, 4) | board.cell(4, 4);
    std::vector<Tiling> tilings;
    const double centre = medianMilliseconds(runs * 3, [&] {
        // Cleared on every run, so the printed count belongs to one enumeration and not to the sum
        // of all runs.
        tilings.clear();
        board.enumerateAll(board.allCells() & ~block, [&](const Tiling &t) { tilings.push_back(t); });
    });
    std::printf("centre-block board:         %8.2f ms  (%zu tilings; target < 10 ms)\n", centre, tilings.size());
    std::printf("median of %d runs (%d for the centre board)\n", runs, runs * 3);

    // Remembered so it can be restored after each build has been tried and marked in the table.
    const SearchBuild best = searchBuild();
    bool allAgree = true;
    const struct {
        SearchBuild build;
        const char *name;
    } builds[] = {
        {SearchBuild::Plain, "plain"}, {SearchBuild::Popcount, "POPCNT"}, {SearchBuild::BitManipulation, "POPCNT+BMI"}};
    for (const auto &b : builds) {
        // setSearchBuild returns false when the processor cannot run this build, and the build is
        // then left out of the check.
        if (!setSearchBuild(b.build)) {
            std::printf("%-11s build:          not run (this processor lacks it)\n", b.name);
            continue;
        }
        std::size_t found = 0;
        const double ms = medianMilliseconds(runs, [&] { found = runCatalogues(board, jobs, 1); });
        std::printf("%-11s build, 1 thread: %8.1f ms  (%zu answers)%s\n", b.name, ms, found,
                    b.build == best ? "  <- the one the game runs" : "");
        // Each build that runs must find 16146 answers on one thread for the exit status to be 0.
        allAgree = allAgree && found == 16146;
    }
    setSearchBuild(best);
    // Here answers holds the two-thread count, the last value assigned to it; the exit status is 1
    // if that count, the tiling count or any build's count differs from what is expected.
    return answers == 16146 && tilings.size() == 520 && allAgree ? 0 : 1;
}
