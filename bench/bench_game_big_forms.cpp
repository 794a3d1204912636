// Times the first press of the progress, the hint and the save on
// completed-form files far larger than any the game writes.
//
//   bench_game_big_forms [MEGABYTES [SPARSE_GIGABYTES]]     (defaults 100 and 16)
//
// Three files, each in a directory of its own beside the catalogues of block
// positions 1 and 2 (enumerated here):
// - RERODI02.ANS of SPARSE_GIGABYTES, one record and then a hole, as a
//   sparse file or a disk image under that name might be;
// - RERODI01.ANS of about MEGABYTES: every answer of the position once, then
//   copies of them and one record of garbage in ten, as a file merged by hand
//   or grown by another program might be;
// - the same at FormFileSizeLimit, the largest file the game still reads.
// Each press is the first of a new process (a child of this one), made with
// the file evicted from the page cache where the system allows it: the X
// placed for the progress and the hint, a whole answer on the board for the
// save (already in the file, so the save must read it all to refuse it).
// Printed per press: the time, the message line and the child's peak memory.
#include "core/catalogue.h"
#include "files/all_answers.h"
#include "files/answer_file.h"
#include "files/answer_record.h"
#include "game/game.h"
#include "game/texts.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mozaran;

namespace {

using Timer = std::chrono::steady_clock;

std::vector<StoredBoard> catalogueOf(const TilingEnumerator &board, int position)
{
    CatalogueLayout layout;
    layout.block = blockPositionRow(position)->cells[0];
    for (const XPlacementRow &row : xPlacementsOf(position))
        layout.groups.push_back({row.centre, row.rangeFirst, row.rangeLast, row.diagonal});
    std::vector<std::string> disagreements;
    auto records = arrangeCatalogue(enumerateAnswers(board, layout.block), layout, disagreements);
    if (!records) {
        std::fprintf(stderr, "position %d: the enumeration disagrees with the X placement table\n", position);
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

// Every answer of position 1 once, then copies and garbage up to `bytes`.
void writeValidFile(const std::filesystem::path &path, const std::vector<StoredBoard> &answers, std::uint64_t bytes)
{
    std::vector<std::string> records;
    for (const XPlacementRow &row : xPlacementsOf(1))
        for (int k = row.rangeFirst; k <= row.rangeLast; ++k)
            records.push_back(recordOf(row.xCode, answers[k]));
    std::ofstream out(path, std::ios::binary);
    std::string garbage(AnswerRecordSize, '\0');
    unsigned seed = 1;
    for (std::uint64_t written = 0, n = 0; written + AnswerRecordSize <= bytes; written += AnswerRecordSize, ++n) {
        if (n >= records.size() && n % 10 == 9) {
            for (char &c : garbage)
                c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
            out << garbage;
        } else {
            out << records[n % records.size()];
        }
    }
}

void writeSparseFile(const std::filesystem::path &path, const std::string &firstRecord, std::uint64_t bytes)
{
    std::ofstream(path, std::ios::binary) << firstRecord;
    std::filesystem::resize_file(path, bytes);
}

// Drops the file's pages from the page cache, so that a press reads it from the disk.
void evict(const std::filesystem::path &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Places every palette piece of `answer` as a player would.
void playAnswer(Game &game, const BoardGrid &answer)
{
    for (int p = 0; p < PalettePieceCount; ++p) {
        std::vector<int> cells;
        for (int i = 0; i < StoredBoardSize; ++i)
            if (answer[i] == static_cast<std::uint8_t>(PieceLetters[p]))
                cells.push_back(i);
        for (int o = 0; o <= OrientationCount[p]; ++o) {
            Offsets offsets = OrientationTable[p][o];
            std::sort(offsets.begin(), offsets.end());
            bool same = true;
            for (int j = 0; j < 4; ++j)
                same = same && cells[j + 1] - cells[0] == offsets[j];
            if (same && game.choose(p, o)) {
                game.pressCell(cells[0]);
                break;
            }
        }
    }
}

struct Yes : Asker {
    bool ask(Question) override { return true; }
};

enum class Press { Progress, Hint, Save };

// One press in a new process; prints its line.
void timePress(const char *name, Press press, const std::filesystem::path &dir, const std::string &ansName,
               int position, int placement, const BoardGrid &answer)
{
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        evict(dir / ansName);
        Game game(dir.string());
        game.pressBlockStar(position);
        game.pressXStar(placement);
        if (press == Press::Save)
            playAnswer(game, answer);
        game.clearMessage();
        game.takeChanges();
        Yes yes;
        const auto start = Timer::now();
        if (press == Press::Progress)
            game.progress();
        else if (press == Press::Hint)
            game.hint();
        else
            game.saveForm(yes);
        const double ms = std::chrono::duration<double, std::milli>(Timer::now() - start).count();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("  %-9s %9.1f ms   peak %4.0f MB   says \"%s\"\n", name, ms, usage.ru_maxrss / 1024.0,
                    messageText(game.message()).c_str());
        std::fflush(stdout);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

void timeFile(const char *title, const std::filesystem::path &dir, const std::string &ansName, int position,
              int placement, const BoardGrid &answer)
{
    const auto size = std::filesystem::file_size(dir / ansName);
    std::printf("%s: %s of %.1f MB (%s the limit of %.1f MB)\n", title, ansName.c_str(), size / 1e6,
                size > FormFileSizeLimit ? "over" : "within", FormFileSizeLimit / 1e6);
    timePress("progress", Press::Progress, dir, ansName, position, placement, answer);
    timePress("hint", Press::Hint, dir, ansName, position, placement, answer);
    timePress("save", Press::Save, dir, ansName, position, placement, answer);
}

} // namespace

int main(int argc, char **argv)
{
    const long megabytes = argc > 1 ? std::atol(argv[1]) : 100;
    const long gigabytes = argc > 2 ? std::atol(argv[2]) : 16;
    std::string pattern = (std::filesystem::temp_directory_path() / "mozaran-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 1;
    const std::filesystem::path root = pattern;

    const TilingEnumerator board(BoardWidth, BoardHeight);
    const std::vector<StoredBoard> one = catalogueOf(board, 1), two = catalogueOf(board, 2);
    const std::string catalogues[] = {encodeAllAnswers(one), encodeAllAnswers(two)};
    auto directory = [&](const char *name) {
        const std::filesystem::path dir = root / name;
        std::filesystem::create_directory(dir);
        std::ofstream(dir / "ZUZ88_01.DAT", std::ios::binary) << catalogues[0];
        std::ofstream(dir / "ZUZ88_02.DAT", std::ios::binary) << catalogues[1];
        return dir;
    };
    // Position 1 on placement 0103, position 2 on its first placement.
    const XPlacementRow &onePlacement = xPlacementsOf(1)[2], &twoPlacement = xPlacementsOf(2)[0];
    const BoardGrid oneAnswer = gridFromStored(one[static_cast<std::size_t>(onePlacement.rangeFirst)]);
    const BoardGrid twoAnswer = gridFromStored(two[static_cast<std::size_t>(twoPlacement.rangeFirst)]);

    const auto sparse = directory("sparse");
    writeSparseFile(sparse / "RERODI02.ANS", recordOf(twoPlacement.xCode, storedBoard(twoAnswer)),
                    static_cast<std::uint64_t>(gigabytes) << 30);
    timeFile("sparse file", sparse, "RERODI02.ANS", 2, twoPlacement.number, twoAnswer);
    std::filesystem::remove_all(sparse);

    const auto valid = directory("valid");
    writeValidFile(valid / "RERODI01.ANS", one, static_cast<std::uint64_t>(megabytes) * 1000 * 1000);
    timeFile("valid records", valid, "RERODI01.ANS", 1, onePlacement.number, oneAnswer);
    std::filesystem::remove_all(valid);

    const auto limit = directory("limit");
    writeValidFile(limit / "RERODI01.ANS", one, FormFileSizeLimit);
    timeFile("valid records at the limit", limit, "RERODI01.ANS", 1, onePlacement.number, oneAnswer);
    std::filesystem::remove_all(root);
    return 0;
}
