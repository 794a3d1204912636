// A completed-form file as the game meets it: the duplicate scan before a
// save (against fixed completed boards of block position 2, one whose X
// "0203" lies on the diagonal so records may match it mirrored), the saved-
// forms viewer's count and record reads with the texts it shows, and the
// append after a scan that found nothing. The file readers must agree with
// the readers of the same bytes in memory, and an append must leave every
// whole record in place and add exactly one.
#include "core/symmetry.h"
#include "files/answer_file.h"
#include "files/cp932.h"
#include "setup/x_placements.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace mozaran;

const char *const FuzzSubject = "completed-form file";

namespace {

BoardGrid boardFromRows(const char *const rows[8])
{
    BoardGrid b = InitialBoardImage;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            b[cellIndex(x, y)] = static_cast<std::uint8_t>(rows[y][x]);
    return b;
}

// Two completions of position 2 with X "0203"; the seed corpus stores the
// first as it is and the second mirrored in the diagonal.
const char *const FormA[8] = {"**WWZZPP", "**XWWZPP", "NXXXWZZP", "NNXIIIII",
                              "YNUUFVVV", "YNUFFFTV", "YYUULFTV", "YLLLLTTT"};
const char *const FormBMirrored[8] = {"**NNYYYY", "**XNNNYL", "WXXXUUUL", "WWXIUFUL",
                                      "ZWWIFFLL", "ZZZITFFV", "PPZITTTV", "PPPITVVV"};

const BoardGrid Boards[] = {boardFromRows(FormA), applySymmetry(DiagonalMirror, boardFromRows(FormBMirrored))};

std::string readFile(const std::string &path)
{
    std::string out;
    FileStatus status;
    check(readWholeFile(path, out, status, FormFileSizeLimit), "cannot read the scratch file back");
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string path = scratchFile("RERODI02.ANS");
    writeFile(path, bytes);

    // The viewer: how many records, and each of them with its texts.
    const std::size_t count = countWholeRecords(bytes);
    const auto counted = countFormsInFile(path);
    check(counted && *counted == count, "record count");
    for (std::size_t k = 0; k < count; ++k) {
        const auto record = recordAt(bytes, k);
        check(record.has_value(), "a whole record not read");
        (void)cp932ToUtf8(record->completer());
        (void)cp932ToUtf8(record->savedAt());
        check(record->code().size() <= 5 && record->savedAt().size() <= 17, "field longer than its place");
        paint(record->board());
    }
    // Reading from the file is the same code at every offset, and opening the file per
    // record made this target the slowest by far: the first, a middle and the last do.
    for (const std::size_t k : {std::size_t{0}, count / 2, count - 1}) {
        if (k >= count)
            continue;
        const auto fromFile = readFormFromFile(path, k);
        check(fromFile && *fromFile == *recordAt(bytes, k), "record read from the file");
    }
    check(!readFormFromFile(path, count), "a record past the end");

    // The duplicate scan, then the save it allows.
    bool found[2] = {};
    for (int b = 0; b < 2; ++b) {
        const SameFormResult inFile = findSameFormInFile(path, Boards[b], diagonalCode);
        check(inFile.status.ok, "scan of a readable file failed");
        check(inFile.same == findSameForm(bytes, Boards[b], diagonalCode).same, "file and memory scans disagree");
        std::istringstream stream{std::string(bytes)};
        check(findSameForm(stream, Boards[b], diagonalCode).same == inFile.same, "file and stream scans disagree");
        found[b] = inFile.same;
    }
    const BoardGrid &board = Boards[size % 2];
    if (!found[size % 2]) {
        const AnswerRecord record = makeAnswerRecord(defaultUserName(), "0203", {2001, 2, 3, 9, 5}, board);
        check(appendFormToFile(path, record).ok, "append failed");
        const std::string after = readFile(path);
        check(after.size() == (count + 1) * AnswerRecordSize, "append left other than one more whole record");
        check(std::string_view(after).substr(0, count * AnswerRecordSize) == bytes.substr(0, count * AnswerRecordSize),
              "append changed an earlier record");
        check(*recordAt(after, count) == record, "appended record differs");
        check(findSameFormInFile(path, board, diagonalCode).same, "appended form not found");
    }
    return 0;
}
