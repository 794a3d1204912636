// The kept board's file as the next start meets it. The input is read as it
// is, and again signed (its lines followed by the check that matches them, so
// the fuzzer reaches past the check). Whatever the reader accepts it writes
// back byte for byte; the game lays out what it accepts either wholly (and
// then keeps exactly that board again) or not at all (and then stays at its
// start, reporting nothing but why).
#include "tests/fuzz/fuzz_support.h"

#include "files/kept_board.h"
#include "game/game.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

using namespace mozaran;

const char *const FuzzSubject = "kept board";

namespace {

std::string signedBytes(std::string_view body)
{
    std::uint32_t h = 2166136261u;
    for (char c : body)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    char check[9];
    std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(h));
    return std::string(body) + "Check=" + check + "\r\n";
}

void laidOutWhollyOrNotAtAll(const KeptBoard &kept)
{
    static const std::string dir = [] {
        const std::string file = scratchFile(KeptBoardFileName);
        return file.substr(0, file.rfind('/'));
    }();
    Game game(dir);
    game.setDraw([](int n) { return n - 1; });
    game.setSecondsClock([] { return std::int64_t{0}; }); // a puzzle's clock reads the same when kept again
    std::string why;
    if (game.restoreBoard(kept, why)) {
        check(why.empty(), "a reason for a board laid out");
        // The name is the settings' own, never the kept board's.
        auto again = game.boardToKeep();
        if (again)
            again->name = kept.name;
        check(again && *again == kept, "the board laid out is not the board kept");
        for (int p = 0; p < PalettePieceCount; ++p) {
            int cells = 0;
            for (int i = 0; i < StoredBoardSize; ++i)
                cells += game.board()[i] == static_cast<std::uint8_t>(PieceLetters[p]);
            check(cells == (game.pieceStatus()[p] == PieceUsed ? 5 : 0), "a piece's cells disagree with its status");
        }
    } else {
        check(!why.empty(), "a board refused without a reason");
        check(game.playState() == psChooseBlock && game.board() == InitialBoardImage && game.placedCount() == 0 &&
                  !game.puzzleInPlay() && game.takeChanges().empty() && game.userName() == defaultUserName(),
              "a refused board left something behind");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view raw(reinterpret_cast<const char *>(data), size);
    std::string fault;
    for (const std::string &bytes : {std::string(raw), signedBytes(raw)}) {
        const auto kept = readKeptBoard(bytes, fault);
        if (!kept) {
            check(!fault.empty(), "a file refused without a reason");
            continue;
        }
        check(fault.empty(), "a reason for a file accepted");
        check(writeKeptBoard(*kept) == bytes, "not written back byte for byte");
        laidOutWhollyOrNotAtAll(*kept);
    }
    return 0;
}
