// Writes the seed corpora of the fuzz targets into DIR/<target>/ with the
// game's own writers: small real settings files, completed-form files,
// all-answers files and kept boards. Usage: fuzz_make_seeds DIR
#include "core/solver.h"
#include "core/symmetry.h"
#include "files/all_answer_file.h"
#include "files/answer_record.h"
#include "files/cp932.h"
#include "files/kept_board.h"
#include "files/settings.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace mozaran;

namespace {

// The first `count` completions of X placement k of `position`.
std::vector<BoardGrid> completions(int position, int k, int count)
{
    BoardGrid grid = InitialBoardImage;
    setBlockGrid(grid, position);
    XChoice choice;
    setX(position, k, grid, choice);
    PieceStatusBytes status;
    status.fill(PieceFree);
    status[PieceX] = PieceUsed;
    std::vector<BoardGrid> found;
    AnalysisSearch search(grid, status, [&](const BoardGrid &g) {
        found.push_back(g);
        return static_cast<int>(found.size()) < count ? CompletionAnswer::GoOn : CompletionAnswer::Stop;
    });
    search.run();
    return found;
}

BoardGrid transposed(const BoardGrid &b) { return applySymmetry(DiagonalMirror, b); }

std::string bytesOf(const AnswerRecord &r) { return std::string(r.bytes.begin(), r.bytes.end()); }

std::string catalogueRecord(unsigned number, const BoardGrid &b)
{
    std::string r;
    r += static_cast<char>(number & 0xFF);
    r += static_cast<char>(number >> 8);
    r += '\0';
    r.append(b.begin(), b.begin() + StoredBoardSize);
    return r;
}

bool put(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return bool(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;

    // Settings: the first close, a player's file, and one kept by hand.
    ok &= put(dir + "/fuzz_profile/first_close.ini", writeSettings(Settings{}));
    Settings player;
    player.Left = 300;
    player.Top = -20;
    player.ShowAllLeft = 640;
    player.UserName = makeUserName(utf8ToCp932("ﾒﾒ太郎"));
    ok &= put(dir + "/fuzz_profile/player.ini",
              writeSettings(player, "; kept by hand\r\n[Other]\r\nx=1\r\n\r\n[point]\r\nleft=abc\r\n"));
    ok &= put(dir + "/fuzz_profile/by_hand.ini",
              "[User]\nName=" + utf8ToCp932("Ｃｏｍ　ちゃんと二十バイトを越える名前") +
                  "\n[Point]\nTop = 7 \nTop=8\nRectDlgLeft=1099511627776\nUserDlgTop=-2147483648\n");

    // Completed forms of position 2: X "0203" lies on the diagonal, "0204" does not.
    const std::vector<BoardGrid> p2 = completions(2, 3, 2);
    const std::vector<BoardGrid> p2b = completions(2, 4, 1);
    const LocalTime at{2001, 2, 3, 9, 5};
    const std::string a = bytesOf(makeAnswerRecord(defaultUserName(), "0203", at, p2.at(0)));
    const std::string mirrored = bytesOf(makeAnswerRecord(solverCompleterName(), "0203", at, transposed(p2.at(1))));
    const std::string plain = bytesOf(makeAnswerRecord(defaultUserName(), "0204", {1999, 12, 31, 23, 59}, p2b.at(0)));
    ok &= put(dir + "/fuzz_answer_records/three_forms.ans", a + mirrored + plain);
    ok &= put(dir + "/fuzz_answer_records/stray_bytes.ans", a + plain + std::string(50, 'Q'));
    ok &= put(dir + "/fuzz_answer_records/cut_short.ans", a.substr(0, AnswerRecordSize - 1));

    // Catalogue records of position 1, X "0103" (records 0..25 in the real file).
    const std::vector<BoardGrid> p1 = completions(1, 3, 3);
    ok &= put(dir + "/fuzz_all_answers/first_three.dat",
              catalogueRecord(1, p1.at(0)) + catalogueRecord(2, p1.at(1)) + catalogueRecord(3, p1.at(2)));
    ok &= put(dir + "/fuzz_all_answers/number_300.dat", catalogueRecord(300, p1.at(0)) + "tail");

    // Kept boards: the target signs what it is given, so the seeds are the lines before the check,
    // and one whole file. Position 1 with the X "0103", N and I of an answer; the puzzle of
    // 2026-12-15, level 2, with its first piece.
    KeptBoard board;
    board.blockPosition = 1;
    board.xPlacement = 3;
    board.name = makeUserName(utf8ToCp932("山田　花子"));
    board.pieces = {{0, 2, {0, 6}}, {10, 1, {0, 0}}};
    const std::string whole = writeKeptBoard(board);
    ok &= put(dir + "/fuzz_kept_board/whole.sav", whole);
    ok &= put(dir + "/fuzz_kept_board/two_pieces", whole.substr(0, whole.rfind("Check=")));
    KeptBoard puzzle;
    puzzle.blockPosition = 7;
    puzzle.xPlacement = 6;
    puzzle.puzzle = KeptPuzzle{"2026-12-15", 2, 151, false};
    puzzle.pieces = {{5, 0, {0, 0}}}; // the W, as the hint places it
    const std::string puzzleFile = writeKeptBoard(puzzle);
    ok &= put(dir + "/fuzz_kept_board/puzzle", puzzleFile.substr(0, puzzleFile.rfind("Check=")));
    return ok ? 0 : 1;
}
