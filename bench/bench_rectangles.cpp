// Times the count of every tiling of the four classic rectangles, as
// `virudu32-catalogue count` makes it, on one thread and on two: per board the
// tilings and classes, the placements the search made, the nanoseconds of
// processor time per placement, and the processor and wall time (median of
// several runs; the enumerator's tables are built inside each run, as the
// tool builds them). A whole-process figure includes the program's start:
// time the tool itself for that (perf stat -r 50 virudu32-catalogue count 6x10).
//
//   bench_rectangles [RUNS]     (default 21)
#include "core/enumerator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace mozaran;

namespace {

double seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Run {
    TilingEnumerator::ClassCount count;
    double cpuMs, wallMs;
};

Run countOnce(int columns, int rows, unsigned threads)
{
    const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID), wall = seconds(CLOCK_MONOTONIC);
    Run run{TilingEnumerator(columns, rows).countWholeBoard(threads), 0, 0};
    run.cpuMs = (seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1e3;
    run.wallMs = (seconds(CLOCK_MONOTONIC) - wall) * 1e3;
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const struct {
        const char *name;
        int rows, columns;
    } boards[] = {{"6x10", 6, 10}, {"5x12", 5, 12}, {"4x15", 4, 15}, {"3x20", 3, 20}};
    std::printf("board  threads  tilings  classes  placements  ns/placement   cpu ms  wall ms  (median of %d)\n", runs);
    for (const auto &b : boards) {
        for (unsigned threads : {1u, 2u}) {
            std::vector<double> cpu, wall;
            TilingEnumerator::ClassCount count;
            for (int r = 0; r < runs; ++r) {
                const Run run = countOnce(b.columns, b.rows, threads);
                count = run.count;
                cpu.push_back(run.cpuMs);
                wall.push_back(run.wallMs);
            }
            const double cpuMs = median(cpu);
            std::printf("%-5s  %7u  %7llu  %7llu  %10llu  %12.2f  %7.2f  %7.2f\n", b.name, threads,
                        static_cast<unsigned long long>(count.tilings), static_cast<unsigned long long>(count.classes),
                        static_cast<unsigned long long>(count.placements),
                        count.placements ? cpuMs * 1e6 / static_cast<double>(count.placements) : 0.0, cpuMs,
                        median(wall));
        }
    }
    return 0;
}
