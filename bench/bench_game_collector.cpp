// Times the collector's engine: the progress table, the hint and the
// dead-end test.
//
//   bench_game_collector [ANSWERS [ORDERS]]     (defaults 3 and 3)
//
// Progress table: the ten catalogues (enumerated here, the same bytes the
// build writes) and ten completed-form files holding every answer once (the
// diagonal placements' answers alternately mirrored), written to a scratch
// directory. Timed in processor time: the game's refresh (the tracker: its
// first, a later one with nothing new, and one after a record was appended to
// position 2's file, as after a save), and the whole table from the twenty
// files and from bytes in memory.
//
// Hint and dead-end test: a sample of the boards a player can reach. For each
// of the 152 X placements, ANSWERS answers spread over its range, each laid in
// ORDERS random orders of its eleven pieces; every prefix of such an order is
// a board (the X alone up to ten pieces), and so is each prefix with one more
// free piece put at a random place where it fits, which is often a dead end.
// The hint searches with every answer saved, its worst case: it must see
// every completion to learn that all are saved. It is timed twice: the
// search alone, and the catalogue first (game/hint_search.h), as the game
// can when the position's all-answers file is there. Each board is timed three
// times and its fastest time kept, so that the figures are the search's and
// not the scheduler's.
#include "core/catalogue.h"
#include "core/completion.h"
#include "files/all_answers.h"
#include "files/answer_record.h"
#include "game/collection.h"
#include "game/hint_search.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace mozaran;

namespace {

using Timer = std::chrono::steady_clock;

double millisecondsSince(Timer::time_point start)
{
    return std::chrono::duration<double, std::milli>(Timer::now() - start).count();
}

double threadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The fastest of three runs, in wall-clock time and in this thread's own
// processor time, which other programs on a busy machine do not inflate.
struct Timing {
    double wall = 1e300, cpu = 1e300;
};

template <class F> Timing fastestOfThree(F &&f)
{
    Timing best;
    for (int r = 0; r < 3; ++r) {
        const double cpu = threadMilliseconds();
        const auto start = Timer::now();
        f();
        best.wall = std::min(best.wall, millisecondsSince(start));
        best.cpu = std::min(best.cpu, threadMilliseconds() - cpu);
    }
    return best;
}

BoardCell blockOf(int position)
{
    const BoardCell c = blockPositionRow(position)->cells[0];
    return {c.x, c.y};
}

std::vector<StoredBoard> catalogueOf(const TilingEnumerator &board, int position)
{
    CatalogueLayout layout;
    layout.block = blockOf(position);
    for (const XPlacementRow &row : xPlacementsOf(position))
        layout.groups.push_back({{row.centre.x, row.centre.y}, row.rangeFirst, row.rangeLast, row.diagonal});
    std::vector<std::string> disagreements;
    auto records = arrangeCatalogue(enumerateAnswers(board, layout.block), layout, disagreements);
    if (!records) {
        std::fprintf(stderr, "position %d: the enumeration disagrees with the X placement table\n", position);
        std::exit(1);
    }
    return *records;
}

// Every answer of the position once, under its placement's code.
std::string fullSavedFile(int position, const std::vector<StoredBoard> &answers)
{
    std::string bytes;
    for (const XPlacementRow &row : xPlacementsOf(position)) {
        for (int k = row.rangeFirst; k <= row.rangeLast; ++k) {
            BoardGrid grid = gridFromStored(answers[k]);
            if (row.diagonal && k % 2)
                grid = applySymmetry(4, grid);
            const AnswerRecord r = makeAnswerRecord(UserNameBytes{}, row.xCode, LocalTime{2001, 2, 3, 9, 5}, grid);
            bytes.append(r.bytes.begin(), r.bytes.end());
        }
    }
    return bytes;
}

struct Figures {
    std::vector<double> wall, cpu;
    double worst = -1, worstCpu = -1;
    BoardGrid worstBoard{};
    int worstPosition = 0;
    std::string worstCode;

    void add(Timing t, const BoardGrid &board, int position, const std::string &code)
    {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
        worst = std::max(worst, t.wall);
        // The board is picked by processor time, which a busy machine does not disturb.
        if (t.cpu > worstCpu) {
            worstCpu = t.cpu;
            worstBoard = board;
            worstPosition = position;
            worstCode = code;
        }
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void printBoard(const BoardGrid &grid)
{
    for (int y = 0; y < BoardHeight; ++y) {
        std::printf("      ");
        for (int x = 0; x < BoardWidth; ++x)
            std::printf("%c", grid[cellIndex(x, y)] == CellEmpty ? '.' : grid[cellIndex(x, y)]);
        std::printf("\n");
    }
}

void printFigures(const char *name, Figures &f, const char *target)
{
    std::printf("%-34s median %8.3f ms   worst %8.3f ms   (%zu boards; target %s)\n", name, median(f.wall), f.worst,
                f.wall.size(), target);
    std::printf("    processor time of the thread:   median %8.3f ms   worst %8.3f ms\n", median(f.cpu), f.worstCpu);
    std::printf("    worst board (processor time): position %d, X placement %s\n", f.worstPosition,
                f.worstCode.c_str());
    printBoard(f.worstBoard);
}

struct Sample {
    BoardGrid grid;
    unsigned freePieces;
    int position;
    const XPlacementRow *row;
};

// The boards of the sample described at the top, without repeats.
std::vector<Sample> reachableBoards(const std::vector<std::vector<StoredBoard>> &catalogues, int answersPer, int orders)
{
    std::mt19937 random(20260101);
    std::set<StoredBoard> seen;
    std::vector<Sample> boards;
    // A full board has nothing left to hint or to test.
    auto keep = [&](const BoardGrid &grid, unsigned freePieces, int position, const XPlacementRow *row) {
        if (freePieces && seen.insert(storedBoard(grid)).second)
            boards.push_back({grid, freePieces, position, row});
    };
    for (const XPlacementRow &row : XPlacementTable) {
        const auto &answers = catalogues[row.position - 1];
        const int size = row.rangeLast - row.rangeFirst + 1;
        const int count = std::min(answersPer, size);
        for (int a = 0; a < count; ++a) {
            const int k = row.rangeFirst + (count == 1 ? 0 : a * (size - 1) / (count - 1));
            const BoardGrid answer = gridFromStored(answers[k]);
            for (int o = 0; o < orders; ++o) {
                std::vector<int> order(PalettePieceCount);
                for (int p = 0; p < PalettePieceCount; ++p)
                    order[p] = p;
                std::shuffle(order.begin(), order.end(), random);
                BoardGrid grid = answer;
                for (int i = 0; i < StoredBoardSize; ++i)
                    if (pieceOfCode(grid[i]) >= 0 && pieceOfCode(grid[i]) < PalettePieceCount)
                        grid[i] = CellEmpty;
                unsigned freePieces = (1u << PalettePieceCount) - 1;
                for (int placed = 0; placed < PalettePieceCount; ++placed) {
                    keep(grid, freePieces, row.position, &row);
                    // A wrong turn: a free piece of this order put anywhere it fits.
                    std::vector<std::array<int, 3>> moves;
                    for (int p = 0; p < PalettePieceCount; ++p)
                        if (freePieces & (1u << p))
                            for (int orientation = 0; orientation <= OrientationCount[p]; ++orientation)
                                for (int anchor = 0; anchor < StoredBoardSize; ++anchor)
                                    if (fits(grid, p, orientation, anchor))
                                        moves.push_back({p, orientation, anchor});
                    if (!moves.empty()) {
                        const auto m = moves[random() % moves.size()];
                        BoardGrid wrong = grid;
                        wrong[m[2]] = static_cast<std::uint8_t>(PieceLetters[m[0]]);
                        for (int d : OrientationTable[m[0]][m[1]])
                            wrong[m[2] + d] = static_cast<std::uint8_t>(PieceLetters[m[0]]);
                        keep(wrong, freePieces & ~(1u << m[0]), row.position, &row);
                    }
                    const int piece = order[placed];
                    for (int i = 0; i < StoredBoardSize; ++i)
                        if (answer[i] == static_cast<std::uint8_t>(PieceLetters[piece]))
                            grid[i] = answer[i];
                    freePieces &= ~(1u << piece);
                }
            }
        }
    }
    return boards;
}

} // namespace

int main(int argc, char **argv)
{
    const int answersPer = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int orders = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    const TilingEnumerator board(BoardWidth, BoardHeight);
    std::vector<std::vector<StoredBoard>> catalogues;
    CollectionFiles files;
    for (int position = 1; position <= BlockPositionCount; ++position) {
        catalogues.push_back(catalogueOf(board, position));
        files.catalogues[position - 1] = encodeAllAnswers(catalogues.back());
        files.savedForms[position - 1] = fullSavedFile(position, catalogues.back());
    }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("mozaran-bench-collector-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int i = 0; i < BlockPositionCount; ++i) {
        std::ofstream((dir / BlockPositionTable[i].ansFileName).string(), std::ios::binary) << *files.savedForms[i];
        std::ofstream((dir / BlockPositionTable[i].datFileName).string(), std::ios::binary) << *files.catalogues[i];
    }
    // Processor time of this thread, which other programs on a busy machine do not inflate.
    std::vector<double> fromFiles, fromBytes, trackerAgain, trackerAppended;
    CollectionProgress progress;
    CollectionTracker tracker;
    double cpu = threadMilliseconds();
    progress = tracker.refresh(dir.string());
    const double trackerFirst = threadMilliseconds() - cpu;
    const int trackerFound = progress.found;
    // Position 2 has the most answers: one more record there is the costliest save to follow.
    const std::string biggest = (dir / BlockPositionTable[1].ansFileName).string();
    const std::string oneRecord = files.savedForms[1]->substr(0, AnswerRecordSize);
    // A file changed in the last 50 ms is read again at every look (file_stamp.h): wait that out first.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    tracker.refresh(dir.string());
    for (int r = 0; r < 21; ++r) {
        cpu = threadMilliseconds();
        progress = readCollectionProgress(dir.string());
        fromFiles.push_back(threadMilliseconds() - cpu);
        cpu = threadMilliseconds();
        progress = collectionProgress(files);
        fromBytes.push_back(threadMilliseconds() - cpu);
        cpu = threadMilliseconds();
        tracker.refresh(dir.string());
        trackerAgain.push_back(threadMilliseconds() - cpu);
    }
    for (int r = 0; r < 21; ++r) {
        std::ofstream(biggest, std::ios::binary | std::ios::app) << oneRecord;
        cpu = threadMilliseconds();
        tracker.refresh(dir.string());
        trackerAppended.push_back(threadMilliseconds() - cpu);
    }
    std::filesystem::remove_all(dir);
    for (auto *v : {&fromFiles, &fromBytes, &trackerAgain, &trackerAppended})
        std::sort(v->begin(), v->end());
    auto line = [](const char *name, const std::vector<double> &v, const char *note) {
        std::printf("%-38s median %8.3f ms   worst %8.3f ms   (%zu runs%s)\n", name, v[v.size() / 2], v.back(),
                    v.size(), note);
    };
    std::printf("progress refresh of the game, first:   %8.3f ms of processor time (found %d)\n", trackerFirst,
                trackerFound);
    line("progress refresh of the game, again:", trackerAgain, "; target < 2 ms");
    line("  after one more record of position 2:", trackerAppended, "");
    line("progress table, from the 20 files:", fromFiles, "");
    line("progress table, from bytes:", fromBytes, "");
    std::printf("(found %d / %d)\n", progress.found, progress.total);

    std::vector<SavedForms> saved;
    for (int i = 0; i < BlockPositionCount; ++i)
        saved.emplace_back(*files.savedForms[i]);

    const std::vector<Sample> boards = reachableBoards(catalogues, answersPer, orders);
    const CompletionSearch search;
    Figures hint, catalogueHint, deadEnd;
    int completable = 0, wrongHints = 0;
    for (const Sample &s : boards) {
        const SavedForms &forms = saved[s.position - 1];
        const auto isSaved = [&forms](const BoardGrid &g) { return forms.contains(g); };
        bool alive = false;
        deadEnd.add(fastestOfThree([&] { alive = search.hasCompletion(s.grid, s.freePieces); }), s.grid, s.position,
                    s.row->xCode);
        std::optional<PiecePlacement> piece;
        hint.add(fastestOfThree([&] {
                     const auto completion = search.findCompletion(s.grid, s.freePieces, isSaved);
                     piece = completion ? hintPiece(s.grid, *completion) : std::nullopt;
                 }),
                 s.grid, s.position, s.row->xCode);
        completable += alive;
        wrongHints += alive != piece.has_value();
        const std::string_view catalogue = *files.catalogues[s.position - 1];
        catalogueHint.add(fastestOfThree([&] {
                              const auto completion =
                                  hintCompletion(search, s.grid, s.freePieces, forms, *s.row, catalogue);
                              piece = completion ? hintPiece(s.grid, *completion) : std::nullopt;
                          }),
                          s.grid, s.position, s.row->xCode);
        wrongHints += alive != piece.has_value();
    }
    std::printf("sample: %zu boards (%d answers per X placement, %d orders each), %d completable, %zu dead ends\n",
                boards.size(), answersPer, orders, completable, boards.size() - completable);
    printFigures("hint (every answer saved):", hint, "< 10 ms");
    printFigures("hint, catalogue first (all saved):", catalogueHint, "< 10 ms");
    printFigures("dead-end test:", deadEnd, "< 10 ms");
    if (wrongHints)
        std::printf("%d times a hint and the dead-end test disagreed\n", wrongHints);
    return progress.found == TotalAnswerCount && wrongHints == 0 ? 0 : 1;
}
