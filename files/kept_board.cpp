/*
 * Turns a KeptBoard into the exact bytes of its file and back, and reads, saves and removes that
 * file. writeKeptBoard sets the form: a header, fixed keys in a fixed order, then a check line
 * with the FNV-1a of every byte before it. readKeptBoard checks the header, version and check
 * first, then parses the lines in order with LineReader. Last, it writes the parsed board again
 * and compares, so only bytes the writer would produce are accepted. readKeptBoardFile sorts a
 * path into the states of KeptBoardFile; saving goes through writeFileAtomically.
 */
#include "files/kept_board.h"

#include "files/profile_text.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace mozaran {

namespace {

constexpr char Header[] = "MOZARAN BOARD";
constexpr char Version[] = "1";
constexpr char LineEnd[] = "\r\n";
constexpr char CheckKey[] = "Check=";

std::uint32_t fnv1a(std::string_view bytes)
{
    // The FNV-1a 32-bit offset basis; each byte is XORed in, then multiplied by the FNV prime,
    // wrapping modulo 2^32.
    std::uint32_t h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

std::string hex8(std::uint32_t v)
{
    // Eight zero-padded lower-case digits and the terminator: 0x1a2b becomes "00001a2b", as the
    // check line expects.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(v));
    return text;
}

// A decimal number of at most `digits` digits, without sign or leading zero, or -1.
int decimal(std::string_view word, std::size_t digits)
{
    // Only "0" itself may start with a zero: "07" gives -1, so a padded number cannot pass as the
    // canonical "7".
    return word.size() > 1 && word[0] == '0' ? -1 : smallDecimal(word, digits);
}

// The words of `text` split at single blanks.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    // Each blank ends a word, so two blanks in a row or a trailing blank yield an empty word, and
    // the count checks that follow then refuse the line.
    for (;;) {
        const std::size_t blank = text.find(' ');
        out.push_back(text.substr(0, blank));
        if (blank == std::string_view::npos)
            return out;
        text.remove_prefix(blank + 1);
    }
}

bool isDateShape(std::string_view d)
{
    // Shape only: "2026-99-99" passes; whether it is a real date is left to the game.
    if (d.size() != 10 || d[4] != '-' || d[7] != '-')
        return false;
    for (std::size_t i = 0; i < d.size(); ++i)
        if (i != 4 && i != 7 && (d[i] < '0' || d[i] > '9'))
            return false;
    return true;
}

// Reads the lines one by one, each "Key=value" in its turn.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : rest_(bytes) {}

    // The next line without its CR LF; false at the end or for a line without one.
    bool next(std::string_view &line)
    {
        const std::size_t end = rest_.find(LineEnd);
        if (end == std::string_view::npos)
            return false;
        line = rest_.substr(0, end);
        // The 2 is the length of the CR LF just found.
        rest_.remove_prefix(end + 2);
        return true;
    }
    // The value of the next line when it is `key`=...; the line stays unread otherwise.
    bool value(std::string_view key, std::string_view &v)
    {
        const std::size_t end = rest_.find(LineEnd);
        if (end == std::string_view::npos || rest_.compare(0, key.size(), key) != 0 || rest_[key.size()] != '=')
            return false;
        v = rest_.substr(key.size() + 1, end - key.size() - 1);
        rest_.remove_prefix(end + 2);
        return true;
    }
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

std::optional<KeptBoard> refuse(std::string &fault, std::string why)
{
    fault = std::move(why);
    return std::nullopt;
}

} // namespace

std::string writeKeptBoard(const KeptBoard &board)
{
    std::string out = std::string(Header) + " " + Version + LineEnd;
    out += "Block=" + std::to_string(board.blockPosition) + LineEnd;
    out += "X=" + std::to_string(board.xPlacement) + LineEnd;
    out += "Name=" + userNameText(board.name) + LineEnd;
    if (board.puzzle)
        out += "Puzzle=" + board.puzzle->date + " " + std::to_string(board.puzzle->level) + " " +
               std::to_string(board.puzzle->seconds) + (board.puzzle->solved ? " solved" : " open") + LineEnd;
    for (const KeptPiece &p : board.pieces)
        out += std::string("Piece=") + PieceLetters[p.piece] + " " + std::to_string(p.orientation + 1) + " " +
               std::to_string(p.anchor.x) + " " + std::to_string(p.anchor.y) + LineEnd;
    return out + CheckKey + hex8(fnv1a(out)) + LineEnd;
}

std::optional<KeptBoard> readKeptBoard(std::string_view bytes, std::string &fault)
{
    fault.clear();
    const std::string_view first = bytes.substr(0, bytes.find(LineEnd));
    // sizeof Header counts the terminating NUL, so these 14 bytes are the header text and its
    // blank.
    if (first.substr(0, sizeof Header) != std::string(Header) + " ")
        return refuse(fault, "not a kept board");
    // A first line that runs to the end means there is no CR LF at all.
    if (first.size() == bytes.size())
        return refuse(fault, "cut short: no check line");
    if (first.substr(sizeof Header) != Version)
        return refuse(fault, "written by another version");
    // A file changed anywhere is refused before anything more of it is believed.
    const std::size_t checkAt = bytes.rfind(std::string(LineEnd) + CheckKey);
    if (checkAt == std::string_view::npos)
        return refuse(fault, "cut short: no check line");
    // The body keeps the CR LF that ends the line before Check, since the writer hashed that CR LF
    // too.
    const std::string_view body = bytes.substr(0, checkAt + 2);
    // The check must also be the file's last bytes: anything after its CR LF makes this comparison
    // fail.
    if (bytes.substr(checkAt + 2) != std::string(CheckKey) + hex8(fnv1a(body)) + LineEnd)
        return refuse(fault, "damaged: its check does not match");

    LineReader in(body);
    std::string_view line, v;
    in.next(line); // the first line, read above
    KeptBoard board;
    if (!in.value("Block", v) || (board.blockPosition = decimal(v, 2)) < 1 || board.blockPosition > 10)
        return refuse(fault, "no block position 1..10");
    if (!in.value("X", v) || (board.xPlacement = decimal(v, 2)) < 1 || board.xPlacement > 26)
        return refuse(fault, "no X placement 1..26");
    if (!in.value("Name", v) || v.size() != std::size_t(UserNameLength) ||
        userNameText(makeUserName(v)) != std::string(v))
        return refuse(fault, "no name of 20 bytes");
    board.name = makeUserName(v);
    if (in.value("Puzzle", v)) {
        const auto w = words(v);
        KeptPuzzle puzzle;
        if (w.size() != 4 || !isDateShape(w[0]) || (puzzle.level = decimal(w[1], 1)) < 1 || puzzle.level > 3 ||
            (puzzle.seconds = decimal(w[2], 6)) < 0 || puzzle.seconds > KeptClockLimit ||
            (w[3] != "open" && w[3] != "solved"))
            return refuse(fault, "a puzzle line that cannot be read");
        puzzle.date = std::string(w[0]);
        puzzle.solved = w[3] == "solved";
        board.puzzle = puzzle;
    }
    unsigned seen = 0;
    while (in.value("Piece", v)) {
        const auto w = words(v);
        if (w.size() != 4)
            return refuse(fault, "a piece line that cannot be read");
        KeptPiece piece;
        piece.piece = w[0].size() == 1 ? pieceOfCode(static_cast<std::uint8_t>(w[0][0])) : -1;
        if (piece.piece < 0 || piece.piece >= PalettePieceCount)
            return refuse(fault, "a piece that is not a palette piece");
        // A failed decimal gives -1, so the orientation becomes -2 and the range test below
        // refuses it.
        piece.orientation = decimal(w[1], 1) - 1;
        piece.anchor = {decimal(w[2], 1), decimal(w[3], 1)};
        if (piece.orientation < 0 || piece.orientation > OrientationCount[piece.piece] || !onBoard(piece.anchor))
            return refuse(fault, std::string("piece ") + PieceLetters[piece.piece] + " off the catalogue or the board");
        // Bit `piece` of `seen` marks a letter already listed; a second N line finds its bit set
        // and is refused.
        if (seen >> piece.piece & 1)
            return refuse(fault, std::string("piece ") + PieceLetters[piece.piece] + " twice");
        seen |= 1u << piece.piece;
        board.pieces.push_back(piece);
    }
    if (board.pieces.empty())
        return refuse(fault, "no piece on the board");
    if (!in.atEnd())
        return refuse(fault, "a line out of place");
    // A parse can accept bytes the writer would not produce for that board, so writing it again
    // and comparing byte for byte is the final test.
    if (writeKeptBoard(board) != bytes)
        return refuse(fault, "not as it was written");
    return board;
}

KeptBoardFile readKeptBoardFile(const std::string &path)
{
    KeptBoardFile file;
    FileStatus status;
    if (!readWholeFile(path, file.bytes, status, KeptBoardSizeLimit)) {
        file.bytes.clear();
        // Only a missing file stays None with empty bytes. A file too large fails with EFBIG and
        // so counts as Unreadable, like any other failure to open or read.
        if (status.errnum != ENOENT) {
            file.state = KeptBoardFile::State::Unreadable;
            file.fault = status.message();
        }
        return file;
    }
    // An empty file is None, not Damaged; this is what removing through a link leaves behind.
    if (file.bytes.empty())
        return file;
    std::string why;
    file.board = readKeptBoard(file.bytes, why);
    file.state = file.board ? KeptBoardFile::State::Sound : KeptBoardFile::State::Damaged;
    if (!file.board)
        file.fault = why;
    return file;
}

FileStatus saveKeptBoardFile(const std::string &path, const KeptBoard &board)
{
    return writeFileAtomically(path, writeKeptBoard(board));
}

FileStatus removeKeptBoardFile(const std::string &path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? FileStatus::success() : FileStatus::failure(path, "look at", errno);
    // The link is kept, and writeFileAtomically follows it and empties its target, which
    // readKeptBoardFile then reads as no board. A link leading nowhere makes the write fail.
    if (S_ISLNK(st.st_mode))
        return writeFileAtomically(path, {});
    // errnum 0, so the message carries no C library reason, only this action.
    if (!S_ISREG(st.st_mode))
        return FileStatus::failure(path, "remove: not a regular file", 0);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return FileStatus::failure(path, "remove", errno);
    return FileStatus::success();
}

} // namespace mozaran
