// virudu32-catalogue: makes, checks and shows the ten all-answers files.
//
//   virudu32-catalogue write DIR     enumerate every position and write ZUZ88_01.DAT .. ZUZ88_10.DAT into DIR;
//                                    the 152 searches share all the processor's cores; then the
//                                    rectangles' catalogues RECT6X10.DAT, RECT5X12.DAT, RECT4X15.DAT, RECT3X20.DAT
//   virudu32-catalogue verify DIR    check the fourteen files in DIR; the first fault is named, exit status 1
//   virudu32-catalogue count BOARD   print BOARD (6x10, 5x12, 4x15 or 3x20), its tilings, and its tilings
//                                    up to rotation and mirror
//   virudu32-catalogue show N K [DIR]
//                                    print record K of position N as an 8x8 board, from the
//                                    enumeration, or from the file in DIR when given
//
// Nothing is written unless every position's answers fall into exactly the
// groups the X placement table promises, so the game can never page into
// answers whose X lies elsewhere than the player put it.
#include "catalogue_count.h"
#include "core/catalogue.h"
#include "core/rectangle.h"
#include "files/all_answers.h"
#include "files/file_io.h"
#include "files/rectangle_files.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace mozaran;

namespace {

BoardCell blockOf(int position) { return blockPositionRow(position)->cells[0]; }

CatalogueLayout layoutOf(int position)
{
    CatalogueLayout layout;
    layout.block = blockOf(position);
    for (const XPlacementRow &row : xPlacementsOf(position))
        layout.groups.push_back({row.centre, row.rangeFirst, row.rangeLast, row.diagonal});
    return layout;
}

// Every position's answer groups, in the order of canonicalXCentres(): the
// searches are independent, so they are shared out to `threads` threads,
// each taking the next one not yet started.
std::vector<std::vector<AnswerGroup>> allAnswerGroups(const TilingEnumerator &board, unsigned threads)
{
    struct Job {
        int position;
        BoardCell centre;
    };
    std::vector<Job> jobs;
    std::vector<std::vector<AnswerGroup>> groups(BlockPositionCount);
    for (int position = 1; position <= BlockPositionCount; ++position) {
        const auto centres = canonicalXCentres(blockOf(position));
        groups[position - 1].resize(centres.size());
        for (BoardCell centre : centres)
            jobs.push_back({position, centre});
    }
    std::vector<AnswerGroup> done(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size();)
            done[i] = enumerateAnswerGroup(board, blockOf(jobs[i].position), jobs[i].centre);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto &t : pool)
        t.join();
    std::size_t i = 0;
    for (auto &position : groups)
        for (AnswerGroup &group : position)
            group = std::move(done[i++]);
    return groups;
}

// The answers of a position in file order, or nothing after printing why
// they do not agree with the X placement table.
std::optional<std::vector<StoredBoard>> catalogueOf(const std::vector<AnswerGroup> &groups, int position)
{
    std::vector<std::string> disagreements;
    auto records = arrangeCatalogue(groups, layoutOf(position), disagreements);
    for (const std::string &d : disagreements)
        std::fprintf(stderr, "virudu32-catalogue: position %d %s\n", position, d.c_str());
    return records;
}

std::string filePath(const std::string &dir, int position)
{
    return dir + "/" + blockPositionRow(position)->datFileName;
}

int write(const std::string &dir)
{
    const TilingEnumerator board(BoardWidth, BoardHeight);
    const auto groups = allAnswerGroups(board, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> files;
    for (int position = 1; position <= BlockPositionCount; ++position) {
        auto records = catalogueOf(groups[position - 1], position);
        if (!records) {
            std::fprintf(stderr, "virudu32-catalogue: nothing written\n");
            return 1;
        }
        files.push_back(encodeAllAnswers(*records));
    }
    std::vector<std::string> rectangles;
    for (const BoardShape &shape : Rectangles) {
        const std::vector<Form> forms = distinctSolutions(shape);
        if (forms.size() != static_cast<std::size_t>(shape.solutions)) {
            std::fprintf(stderr, "virudu32-catalogue: %s has %zu solutions, not %d: nothing written\n", shape.name,
                         forms.size(), shape.solutions);
            return 1;
        }
        rectangles.push_back(encodeRectangleCatalogue(shape, forms));
    }
    for (int position = 1; position <= BlockPositionCount; ++position) {
        const std::string path = filePath(dir, position);
        if (FileStatus status = writeFileAtomically(path, files[position - 1]); !status) {
            std::fprintf(stderr, "virudu32-catalogue: %s\n", status.message().c_str());
            return 1;
        }
        std::printf("%s: %zu records\n", path.c_str(), files[position - 1].size() / AllAnswerRecordSize);
    }
    for (std::size_t i = 0; i < Rectangles.size(); ++i) {
        const std::string path = dir + "/" + rectangleCatalogueName(Rectangles[i]);
        if (FileStatus status = writeFileAtomically(path, rectangles[i]); !status) {
            std::fprintf(stderr, "virudu32-catalogue: %s\n", status.message().c_str());
            return 1;
        }
        std::printf("%s: %d records\n", path.c_str(), Rectangles[i].solutions);
    }
    return 0;
}

int verify(const std::string &dir)
{
    for (int position = 1; position <= BlockPositionCount; ++position) {
        const std::string path = filePath(dir, position);
        std::string bytes;
        FileStatus status;
        // A sound file holds its position's answers and nothing more; one far
        // larger is refused before it is read.
        const auto sound = static_cast<std::uint64_t>(blockPositionRow(position)->answerCount) * AllAnswerRecordSize;
        if (!readWholeFile(path, bytes, status, 2 * sound)) {
            std::fprintf(stderr, "virudu32-catalogue: %s\n", status.message().c_str());
            return 1;
        }
        if (std::string fault = findAllAnswersFault(bytes, layoutOf(position)); !fault.empty()) {
            std::fprintf(stderr, "virudu32-catalogue: %s: %s\n", path.c_str(), fault.c_str());
            return 1;
        }
    }
    for (const BoardShape &shape : Rectangles) {
        const std::string path = dir + "/" + rectangleCatalogueName(shape);
        std::string bytes, fault;
        FileStatus status;
        if (!readWholeFile(path, bytes, status, 2 * rectangleCatalogueSize(shape))) {
            std::fprintf(stderr, "virudu32-catalogue: %s\n", status.message().c_str());
            return 1;
        }
        if (!decodeRectangleCatalogue(shape, bytes, fault)) {
            std::fprintf(stderr, "virudu32-catalogue: %s: %s\n", path.c_str(), fault.c_str());
            return 1;
        }
    }
    std::printf("%d all-answers files and %d rectangle catalogues in %s are sound\n", BlockPositionCount,
                RectangleCount, dir.c_str());
    return 0;
}

int show(int position, long k, const char *dir)
{
    StoredBoard answer;
    std::uint16_t number;
    if (dir) {
        auto record = readAllAnswerFromFile(filePath(dir, position), k);
        if (!record) {
            std::fprintf(stderr, "virudu32-catalogue: %s has no record %ld\n", filePath(dir, position).c_str(), k);
            return 1;
        }
        answer = record->board();
        number = record->number();
    } else {
        auto records =
            catalogueOf(enumerateAnswers(TilingEnumerator(BoardWidth, BoardHeight), blockOf(position)), position);
        if (!records)
            return 1;
        if (k < 0 || static_cast<std::size_t>(k) >= records->size()) {
            std::fprintf(stderr, "virudu32-catalogue: position %d has records 0..%zu\n", position, records->size() - 1);
            return 1;
        }
        answer = (*records)[static_cast<std::size_t>(k)];
        number = static_cast<std::uint16_t>(k + 1);
    }
    const XPlacementRow *placement = nullptr;
    for (const XPlacementRow &row : xPlacementsOf(position))
        if (row.rangeFirst <= k && k <= row.rangeLast)
            placement = &row;
    std::printf("%s record %ld, number %u", blockPositionRow(position)->datFileName.c_str(), k, unsigned(number));
    if (placement)
        std::printf(", X placement %s %s", placement->xCode.c_str(), placement->rangeLabel.c_str());
    std::printf("\n");
    for (int y = 0; y < BoardHeight; ++y) {
        for (int x = 0; x < BoardWidth; ++x) {
            const std::uint8_t code = answer[cellIndex(x, y)];
            std::putchar(code == CellEmpty ? '.' : (code >= 0x21 && code < 0x7f ? code : '?'));
        }
        std::putchar('\n');
    }
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: virudu32-catalogue write DIR\n"
                         "       virudu32-catalogue verify DIR\n"
                         "       virudu32-catalogue show N K [DIR]\n"
                         "       virudu32-catalogue count BOARD\n");
    return 2;
}

bool parseNumber(const char *text, long &out)
{
    char *end = nullptr;
    out = std::strtol(text, &end, 10);
    return *text && end && *end == '\0';
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "count") == 0)
        return countCommand(argv[2]);
    if (argc < 2)
        return usage();
    const std::string command = argv[1];
    if (command == "write" && argc == 3)
        return write(argv[2]);
    if (command == "verify" && argc == 3)
        return verify(argv[2]);
    if (command == "show" && (argc == 4 || argc == 5)) {
        long position = 0, k = 0;
        if (!parseNumber(argv[2], position) || !parseNumber(argv[3], k) || position < 1 ||
            position > BlockPositionCount)
            return usage();
        return show(static_cast<int>(position), k, argc == 5 ? argv[4] : nullptr);
    }
    return usage();
}
