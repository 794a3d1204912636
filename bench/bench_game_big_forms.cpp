// Times a hint press and a progress refresh with a big completed-form file.
//
//   bench_game_big_forms [MEGABYTES]     (default 100)
//
// Block position 1's catalogue (enumerated here) and a completed-form file of
// about MEGABYTES: every answer of the position once, then copies of them and
// one record of garbage in ten, up to the size, as a file merged by hand or
// grown by another program might be. The game then stands on placement 0103
// with only the X placed, where every completion is saved: the hint's worst
// case. Printed: the first press and the first refresh (which read the whole
// file), the next ones (nothing new), the ones after one more record, the
// process's peak memory, and for comparison the reading of the whole file
// into a set and the refresh from whole files as they were done before.
#include "core/catalogue.h"
#include "files/all_answers.h"
#include "files/answer_record.h"
#include "files/file_io.h"
#include "game/collection.h"
#include "game/game.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace mozaran;

namespace {

using Timer = std::chrono::steady_clock;

template <class F> double milliseconds(F &&f)
{
    const auto start = Timer::now();
    f();
    return std::chrono::duration<double, std::milli>(Timer::now() - start).count();
}

double peakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

std::vector<StoredBoard> catalogueOfPositionOne()
{
    const BoardCell block = blockPositionRow(1)->cells[0];
    CatalogueLayout layout;
    layout.block = block;
    for (const XPlacementRow &row : xPlacementsOf(1))
        layout.groups.push_back({row.centre, row.rangeFirst, row.rangeLast, row.diagonal});
    std::vector<std::string> disagreements;
    auto records = arrangeCatalogue(enumerateAnswers(TilingEnumerator(BoardWidth, BoardHeight), block), layout,
                                    disagreements);
    if (!records) {
        std::fprintf(stderr, "position 1: the enumeration disagrees with the X placement table\n");
        std::exit(1);
    }
    return *records;
}

std::string recordOf(const std::string &code, const StoredBoard &board)
{
    const AnswerRecord r =
        makeAnswerRecord(defaultUserName(), code, LocalTime{2001, 2, 3, 9, 5}, gridFromStored(board));
    return std::string(r.bytes.begin(), r.bytes.end());
}

} // namespace

int main(int argc, char **argv)
{
    const long megabytes = argc > 1 ? std::atol(argv[1]) : 100;
    std::string pattern = (std::filesystem::temp_directory_path() / "mozaran-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 1;
    const std::filesystem::path dir = pattern;

    const std::vector<StoredBoard> answers = catalogueOfPositionOne();
    std::ofstream(dir / "ZUZ88_01.DAT", std::ios::binary) << encodeAllAnswers(answers);
    std::vector<std::string> records;
    for (const XPlacementRow &row : xPlacementsOf(1))
        for (int k = row.rangeFirst; k <= row.rangeLast; ++k)
            records.push_back(recordOf(row.xCode, answers[k]));
    {
        std::ofstream out(dir / "RERODI01.ANS", std::ios::binary);
        const std::size_t target = static_cast<std::size_t>(megabytes) * 1000 * 1000;
        std::string garbage(AnswerRecordSize, '\0');
        unsigned seed = 1;
        for (std::size_t written = 0, n = 0; written < target; written += AnswerRecordSize, ++n) {
            if (n >= records.size() && n % 10 == 9) {
                for (char &c : garbage)
                    c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
                out << garbage;
            } else {
                out << records[n % records.size()];
            }
        }
    }
    const auto fileSize = std::filesystem::file_size(dir / "RERODI01.ANS");
    std::printf("completed-form file: %.1f MB, %zu records; %zu answers in the catalogue\n", fileSize / 1e6,
                static_cast<std::size_t>(fileSize / AnswerRecordSize), answers.size());
    const double peakBefore = peakMegabytes();

    Game game(dir.string());
    game.pressBlockStar(1);
    game.pressXStar(3);
    game.takeChanges();
    auto press = [&] {
        game.hint();
        game.rightPress();
        game.takeChanges();
    };
    const double hintFirst = milliseconds(press);
    const double hintAgain = milliseconds(press);
    const double refreshFirst = milliseconds([&] { game.progress(); });
    const double refreshAgain = milliseconds([&] { game.progress(); });
    {
        std::ofstream(dir / "RERODI01.ANS", std::ios::binary | std::ios::app) << records[7];
    }
    const double hintNew = milliseconds(press);
    const double refreshNew = milliseconds([&] { game.progress(); });
    const double peakAfter = peakMegabytes();
    std::printf("saved forms held: %zu keys for %zu records read\n", game.savedForms().keyCount(),
                game.savedForms().recordCount());

    std::printf("hint press:       first %8.1f ms, again %6.2f ms, after one more record %6.2f ms\n", hintFirst,
                hintAgain, hintNew);
    std::printf("progress refresh: first %8.1f ms, again %6.2f ms, after one more record %6.2f ms\n", refreshFirst,
                refreshAgain, refreshNew);
    std::printf("peak memory: %.0f MB before the game, %.0f MB after\n", peakBefore, peakAfter);

    // As every press and refresh did before: the whole file read and built into a set.
    const double wholeSet = milliseconds([&] {
        std::string bytes;
        FileStatus status;
        readWholeFile((dir / "RERODI01.ANS").string(), bytes, status);
        SavedForms saved(bytes);
    });
    const double wholeProgress = milliseconds([&] { readCollectionProgress(dir.string()); });
    std::printf("for comparison, the whole file each time: set %.1f ms, progress %.1f ms, peak memory %.0f MB\n",
                wholeSet, wholeProgress, peakMegabytes());
    std::filesystem::remove_all(dir);
    return 0;
}
