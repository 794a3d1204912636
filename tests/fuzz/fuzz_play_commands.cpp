// The command reader of virudu32-play on arbitrary lines: it never crashes,
// answers every command it reads with exactly one line (eight for `board`, one
// per X placement and the total for `progress`),
// and the game it drives stays consistent: every piece marked used covers five
// cells of the board, every free one none, and the placement count agrees.
// Then the whole input goes through the program's line reader, whose lines are
// bounded and whose errors stay short, well-formed UTF-8 and free of control
// characters (C0, DEL and C1).
#include "fuzz_support.h"

#include "game/text_protocol.h"
#include "setup/x_placements.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string_view>

const char *const FuzzSubject = "virudu32-play commands";

using namespace mozaran;

namespace {

int cellsOf(const BoardGrid &grid, int p)
{
    int n = 0;
    for (int i = 0; i < StoredBoardSize; ++i)
        n += grid[i] == static_cast<std::uint8_t>(PieceLetters[p]);
    return n;
}

// The length of the character at s[i] when it is a well-formed UTF-8
// character and no control character (C0 but the line break, DEL, C1), else 0.
std::size_t printableAt(std::string_view s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = byte(i);
    if (c < 0x80)
        return c == '\n' || (c >= 0x20 && c != 0x7F) ? 1 : 0;
    const std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    const unsigned low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : c == 0xC2 ? 0xA0 : 0x80; // 0xC2 0x80..0x9F: C1
    const unsigned high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    if (n == 0 || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::string dir = std::filesystem::path(scratchFile("RERODI01.ANS")).parent_path().string();
    // Each input starts without saved forms; only a save writes any.
    static bool saved = false;
    if (saved)
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            std::filesystem::remove(entry.path());
    saved = false;

    Game game(dir);
    game.setDraw([](int n) { return n - 1; });
    game.setClock([] { return LocalTime{2000, 1, 2, 3, 4}; });
    PlayBoards boards(game);
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto first = line.find_first_not_of(" \t\v\f\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::ostringstream out, err;
        const std::string fault = readCommand(boards, line.substr(first), out, err);
        if (!fault.empty())
            break;
        const std::string text = out.str();
        std::size_t lines = 0;
        for (char c : text)
            lines += c == '\n';
        std::string verb, argument;
        std::istringstream(line) >> verb >> argument;
        const RectangleGame *rect = boards.rectangle.get();
        const bool board = verb == "board" && argument.empty();
        saved = saved || verb == "save";
        check(!text.empty() && text.back() == '\n', "an answer without its line end");
        const std::size_t boardLines = rect ? static_cast<std::size_t>(rect->shape().rows) : 8u;
        const std::size_t progressLines = rect ? 1u : XPlacementTotal + 1u;
        const std::size_t expected = board ? boardLines : verb == "progress" ? progressLines : 1u;
        check(lines == expected, "not one answer line per command");
        if (rect) {
            for (int p = 0; p < PieceCount; ++p) {
                const auto n = std::count(rect->board().begin(), rect->board().end(), PieceLetters[p]);
                check(n == (rect->pieceOnBoard(p) ? 5 : 0), "a rectangle's piece disagrees with its cells");
            }
            continue;
        }

        int used = 0;
        for (int p = 0; p < PalettePieceCount; ++p) {
            const bool onBoard = game.pieceStatus()[p] == PieceUsed;
            used += onBoard;
            check(cellsOf(game.board(), p) == (onBoard ? 5 : 0), "a piece's cells disagree with its status");
        }
        check(used == game.placedCount(), "the placement count disagrees with the board");
    }

    // The whole input through the program's own reader: it ends at the end or
    // at a line it cannot read or that is too long, and its error stays one
    // short line without control bytes, whatever the line held.
    {
        Game whole(dir);
        whole.setDraw([](int n) { return n - 1; });
        whole.setClock([] { return LocalTime{2000, 1, 2, 3, 4}; });
        std::istringstream all(std::string(reinterpret_cast<const char *>(data), size));
        std::ostringstream out, err;
        const int rc = playCommands(whole, all, out, err);
        check(rc == 0 || rc == 2, "an exit status other than 0 or 2");
        const std::string text = err.str();
        std::size_t lineLength = 0;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = printableAt(text, i);
            check(n > 0, "a control character or a byte of no character in an error");
            lineLength = text[i] == '\n' ? 0 : lineLength + n;
            check(lineLength <= 500, "an error line too long");
            i += n;
        }
        check((rc == 2) == (text.find("virudu32-play: line ") != std::string::npos), "a stop without its reason");
        saved = saved ||
                std::string_view(reinterpret_cast<const char *>(data), size).find("save") != std::string_view::npos;
    }
    return 0;
}
