// The analysis on three-piece arrangements, answering "go on" to every
// completion. Prints, per arrangement, the time to the first completion, the
// time to exhaust the search and the number of completions (best of several
// runs, to keep a shared machine's noise out).
//
//   bench_core_analysis            the fixed set below
//   bench_core_analysis --hunt N   N random three-piece arrangements of real
//                                  games; prints the slowest as rows for the set
#include "core/solver.h"
#include "setup/block_positions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace mozaran;
using Clock = std::chrono::steady_clock;

namespace {

// Rows top to bottom: '.' free, '*' block, a letter for a piece.
struct Arrangement {
    const char *name;
    // loadArrangement reads rows[y][x] for x and y from 0 to 7, so each of the eight strings must
    // hold at least eight characters.
    const char *rows[8];
};

// The six slowest of 200000 random arrangements found by --hunt (none of them
// completable, so the whole tree is walked), the most completions the hunt
// met, and three pieces in corners with 27 completions.
const Arrangement FixedSet[] = {
    {"block 2, X (5,5), N T W",
     {"**....N.", "**....NN", "....T..N", "....TTTN", "....TX..", "....XXXW", ".....XWW", ".....WW."}},
    {"block 2, X (4,5), W F Z",
     {"**......", "**...WW.", "....FFWW", ".....FFW", "....XF..", "...XXXZZ", "....X.Z.", ".....ZZ."}},
    {"block 2, X (4,5), F U I",
     {"**......", "**...F.I", "....FF.I", ".....FFI", "....XUUI", "...XXXUI", "....XUU.", "........"}},
    {"block 2, X (4,4), W I V",
     {"**....W.", "**...WW.", "....WW.I", "....X..I", "...XXX.I", "....XV.I", ".....V.I", ".....VVV"}},
    {"block 5, X (5,3), F I W",
     {"......FF", ".....FFI", ".....XFI", "**..XXXI", "**...X.I", "....WW.I", ".....WW.", "......W."}},
    {"block 2, X (4,5), Z P T",
     {"**.....Z", "**...ZZZ", ".....Z..", ".....PP.", "....XPPP", "...XXX.T", "....XTTT", ".......T"}},
    {"block 3, X (4,4), I T L",
     {"IIIIITTT", ".**...TL", ".**...TL", "....X..L", "...XXXLL", "....X...", "........", "........"}},
    {"block 2, X (2,6), L U I in corners",
     {"**..LLLL", "**.....L", "........", "........", "........", "UUX.....", "UXXX....", "UUXIIIII"}},
};

// One timed search. firstMs stays at -1 when the search meets no completion, and main then prints
// "-" in its place.
struct Timing {
    double firstMs = -1;
    double exhaustMs = 0;
    int completions = 0;
};

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The callback reads t0 through the reference only when it is called, and t0 is set after the
// search is built, so building the search counts in neither time. Answering GoOn to every
// completion makes run() walk the whole tree, so exhaustMs covers the full search.
Timing timeOnce(BoardGrid grid, PieceStatusBytes status)
{
    Timing t;
    Clock::time_point t0;
    AnalysisSearch search(grid, status, [&](const BoardGrid &) {
        if (t.firstMs < 0)
            t.firstMs = msSince(t0);
        return CompletionAnswer::GoOn;
    });
    t0 = Clock::now();
    t.completions = search.run();
    t.exhaustMs = msSince(t0);
    return t;
}

Timing timeBest(const BoardGrid &grid, const PieceStatusBytes &status, int runs)
{
    // The first run's result supplies the completion count. Later runs only lower the two times,
    // each on its own, so firstMs and exhaustMs may come from different runs; with runs of 1 or
    // less there is just this one run.
    Timing best = timeOnce(grid, status);
    for (int r = 1; r < runs; ++r) {
        Timing t = timeOnce(grid, status);
        best.firstMs = std::min(best.firstMs, t.firstMs);
        best.exhaustMs = std::min(best.exhaustMs, t.exhaustMs);
    }
    return best;
}

// Every one of the 64 cells is overwritten: '.' becomes CellEmpty and any other character is
// stored as its own byte. Each character that pieceOfCode maps to an index of 0 or more marks that
// piece as used.
void loadArrangement(const Arrangement &a, BoardGrid &grid, PieceStatusBytes &status)
{
    grid = InitialBoardImage;
    status.fill(PieceFree);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            char c = a.rows[y][x];
            grid[cellIndex(x, y)] = c == '.' ? CellEmpty : static_cast<std::uint8_t>(c);
            int p = pieceOfCode(static_cast<std::uint8_t>(c));
            if (p >= 0)
                status[p] = PieceUsed;
        }
}

// --- the hunt ------------------------------------------------------------

// The X centres a game offers for a block position: on the board, off the
// block, leaving only areas of whole pieces, one per class of the block's
// own symmetries.
std::vector<std::pair<int, int>> xCentres(int position, const BoardGrid &blockGrid)
{
    std::vector<std::pair<int, int>> out;
    // Centres run from 1 to 6 so the X's arms, one cell either side of the centre, stay on the 8x8
    // board.
    for (int x = 1; x <= 6; ++x)
        for (int y = 1; y <= 6; ++y) {
            // Keeps one centre per symmetry class. Position 1 needs x <= y and y <= 3, positions 2
            // to 4 need x <= y, positions 5 to 7 need y <= 3, and the rest keep every centre. For
            // example, at position 3 the centre (5,2) is skipped because x > y.
            bool representative = position == 1   ? (x <= y && y <= 3)
                                  : position <= 4 ? x <= y
                                  : position <= 7 ? y <= 3
                                                  : true;
            if (!representative)
                continue;
            BoardGrid g = blockGrid;
            bool free = true;
            // The X is written into the copy even when a cell is taken. Because free stays false
            // after that, such a centre is still rejected.
            for (BoardCell c : xCells({x, y})) {
                free = free && g[cellIndex(c)] == CellEmpty;
                g[cellIndex(c)] = 'X';
            }
            if (free && areasAreMultiplesOfFive(emptyCells(g)))
                out.emplace_back(x, y);
        }
    return out;
}

// A sampled board together with its timing, so that the slowest boards can be sorted and timed
// again.
struct Found {
    BoardGrid grid;
    PieceStatusBytes status;
    Timing timing;
};

// The output has the layout of a FixedSet row's strings, and after the last row it closes with
// "}},".
void printRows(const BoardGrid &grid)
{
    std::printf("     {");
    for (int y = 0; y < 8; ++y) {
        std::printf("\"");
        for (int x = 0; x < 8; ++x) {
            std::uint8_t c = grid[cellIndex(x, y)];
            std::printf("%c", c == CellEmpty ? '.' : static_cast<char>(c));
        }
        std::printf("\"%s", y < 7 ? ", " : "}},\n");
    }
}

int hunt(int samples)
{
    // A fixed seed makes the same sequence of arrangements come out on every run with the same N.
    std::mt19937 rng(20261215);
    std::vector<std::pair<BoardGrid, int>> games; // block and X grid, position
    int listed = 0;
    for (int pos = 1; pos <= 10; ++pos) {
        BoardGrid g;
        setBlockGrid(g, pos);
        for (auto [x, y] : xCentres(pos, g)) {
            BoardGrid gx = g;
            for (BoardCell c : xCells({x, y}))
                gx[cellIndex(c)] = 'X';
            games.emplace_back(gx, pos);
            ++listed;
        }
    }
    std::printf("%d X placements over the ten block positions\n", listed);

    std::vector<Found> worst;
    Found most{};
    for (int s = 0; s < samples; ++s) {
        // Chooses one of the listed block-and-X boards at random, so each sample starts with only
        // the block and the X placed.
        BoardGrid grid = games[rng() % games.size()].first;
        PieceStatusBytes status;
        status.fill(PieceFree);
        status[PieceX] = PieceUsed;
        std::array<int, PalettePieceCount> order;
        for (int p = 0; p < PalettePieceCount; ++p)
            order[p] = p;
        // Pieces are tried in this shuffled order until three are placed. A piece with no place
        // where it fits is skipped, so a board can end up with fewer than three pieces.
        std::shuffle(order.begin(), order.end(), rng);
        int placed = 0;
        for (int k = 0; k < PalettePieceCount && placed < 3; ++k) {
            int p = order[k];
            std::vector<std::pair<int, int>> fitting;
            // Gathers every anchor and orientation that fits; the orientation loop includes
            // OrientationCount[p] itself. One pair is then chosen at random.
            for (int anchor = 0; anchor < 71; ++anchor)
                for (int o = 0; o <= OrientationCount[p]; ++o)
                    if (fits(grid, p, o, anchor))
                        fitting.emplace_back(anchor, o);
            if (fitting.empty())
                continue;
            auto [anchor, o] = fitting[rng() % fitting.size()];
            // The anchor cell and every offset from it are written with the piece's letter.
            grid[anchor] = PieceLetters[p];
            for (std::uint8_t d : OrientationTable[p][o])
                grid[anchor + d] = PieceLetters[p];
            status[p] = PieceUsed;
            ++placed;
        }
        Found f{grid, status, timeBest(grid, status, 3)};
        // Only a strictly greater count replaces the kept board, so ties keep the first one seen.
        if (f.timing.completions > most.timing.completions)
            most = f;
        worst.push_back(f);
        // Sorted slowest first and cut back to six entries, so worst always holds the six largest
        // exhaust times seen so far.
        std::sort(worst.begin(), worst.end(),
                  [](const Found &a, const Found &b) { return a.timing.exhaustMs > b.timing.exhaustMs; });
        if (worst.size() > 6)
            worst.pop_back();
    }
    std::printf("slowest of %d (re-timed, best of 5):\n", samples);
    for (const Found &f : worst) {
        // Timed again with five runs, because the three-run times of the hunt decided only the
        // order.
        Timing t = timeBest(f.grid, f.status, 5);
        std::printf("  exhaust %.3f ms, first %.3f ms, %d completions\n", t.exhaustMs, t.firstMs, t.completions);
        printRows(f.grid);
    }
    std::printf("most completions: %d\n", most.timing.completions);
    printRows(most.grid);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The hunt runs only with exactly two arguments. A count that atoi cannot read becomes 0,
    // which times no samples.
    if (argc == 3 && std::strcmp(argv[1], "--hunt") == 0)
        return hunt(std::atoi(argv[2]));

    std::printf("%-36s %10s %11s %12s\n", "arrangement", "first ms", "exhaust ms", "completions");
    double worstMs = 0;
    for (const Arrangement &a : FixedSet) {
        BoardGrid grid;
        PieceStatusBytes status;
        loadArrangement(a, grid, status);
        Timing t = timeBest(grid, status, 5);
        worstMs = std::max(worstMs, t.exhaustMs);
        // A negative first time means no completion was found, so there is nothing to show in that
        // column.
        if (t.firstMs < 0)
            std::printf("%-36s %10s %11.3f %12d\n", a.name, "-", t.exhaustMs, t.completions);
        else
            std::printf("%-36s %10.3f %11.3f %12d\n", a.name, t.firstMs, t.exhaustMs, t.completions);
    }
    std::printf("worst exhaust: %.3f ms (target under 100 ms)\n", worstMs);
    return 0;
}
