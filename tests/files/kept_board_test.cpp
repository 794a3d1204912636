// The kept board's file: its bytes pinned, round trips (a Japanese name, a
// puzzle open and solved, a complete board), every cut and every changed byte
// refused, content refused even under a check that matches, and the file
// written, read, removed, emptied through a link, and refused when far too large.
#include "files/kept_board.h"

#include "files/cp932.h"
#include "tests/files/files_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

// Two pieces and no puzzle line. The stored second field is written one higher in the file: 2
// becomes 3 and 1 becomes 2, as the pinned bytes below show.
KeptBoard twoPieces()
{
    KeptBoard b;
    b.blockPosition = 1;
    b.xPlacement = 3;
    b.pieces = {{0, 2, {0, 6}}, {10, 1, {0, 0}}}; // N, then I
    return b;
}

// Level 3 and KeptClockLimit are the top values the reader takes, since level 4 is refused below.
// The name is five characters padded to 20 bytes, and every palette piece but the last is placed.
KeptBoard puzzleBoard(bool solved)
{
    KeptBoard b;
    b.blockPosition = 10;
    b.xPlacement = 23;
    b.name = makeUserName(utf8ToCp932("山田　花子"));
    b.puzzle = KeptPuzzle{"2026-12-15", 3, KeptClockLimit, solved};
    // For p of 8 and 9, p % 8 gives the same positions as pieces 0 and 1, so the round trip shows
    // that pieces sharing a position are still accepted.
    for (int p = 0; p < PalettePieceCount - 1; ++p)
        b.pieces.push_back({p, OrientationCount[p], {7 - p % 8, p % 8}});
    return b;
}

// `body` (lines up to the check) with the check that matches it.
std::string signedBody(const std::string &body)
{
    // This is the 32-bit FNV-1a hash over every byte of the body, taken as unsigned so that the
    // CP932 bytes of 0x80 and above hash the same on every platform.
    std::uint32_t h = 2166136261u;
    for (char c : body)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    char check[9];
    // Nine bytes hold eight lowercase hex digits and the terminating NUL.
    std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(h));
    return body + "Check=" + check + "\r\n";
}

// The four characters encode as two bytes each in CP932, and the 12 spaces bring the name field to
// the 20 bytes the reader requires.
const std::string Head =
    "MOZARAN BOARD 1\r\nBlock=1\r\nX=3\r\nName=" + utf8ToCp932("ヌガペロ") + std::string(12, ' ') + "\r\n";

TEST(KeptBoard, TheBytesAreTheDocumentedLines)
{
    // Both boards are pinned byte for byte. The puzzle line goes between the name and the first
    // piece, and its last word is "open" for an unsolved puzzle.
    EXPECT_EQ(writeKeptBoard(twoPieces()), signedBody(Head + "Piece=N 3 0 6\r\nPiece=I 2 0 0\r\n"));
    KeptBoard puzzle = twoPieces();
    puzzle.puzzle = KeptPuzzle{"2026-12-15", 2, 151, false};
    EXPECT_EQ(writeKeptBoard(puzzle), signedBody(Head + "Puzzle=2026-12-15 2 151 open\r\nPiece=N 3 0 6\r\n"
                                                        "Piece=I 2 0 0\r\n"));
}

// All PalettePieceCount pieces: p % 8 and p / 8 fill x 0 to 7 on row 0, then the remaining pieces
// start row 1.
KeptBoard elevenPieces()
{
    KeptBoard full = twoPieces();
    full.pieces.clear();
    for (int p = 0; p < PalettePieceCount; ++p)
        full.pieces.push_back({p, 0, {p % 8, p / 8}});
    return full;
}

TEST(KeptBoard, RoundTrips)
{
    // The four boards are a plain one, a puzzle open and solved, and a full palette. Each must
    // come back equal, and no fault text is set on success.
    for (const KeptBoard &b : {twoPieces(), puzzleBoard(false), puzzleBoard(true), elevenPieces()}) {
        std::string fault;
        const std::string bytes = writeKeptBoard(b);
        const auto read = readKeptBoard(bytes, fault);
        ASSERT_TRUE(read) << fault;
        EXPECT_EQ(*read, b);
        EXPECT_EQ(fault, "");
    }
    // The ideographic space between the names counts as one double-byte character, so five
    // characters take 10 bytes and 10 spaces pad the name to 20.
    EXPECT_EQ(cp932ToUtf8(userNameText(puzzleBoard(false).name)), "山田　花子" + std::string(10, ' '));
}

TEST(KeptBoard, EveryCutAndEveryChangedByteIsRefused)
{
    const std::string good = writeKeptBoard(puzzleBoard(false));
    std::string fault;
    // Each prefix, from the empty one up to one byte short of the whole, must be refused with some
    // fault text.
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(readKeptBoard(good.substr(0, n), fault)) << "cut at " << n;
        EXPECT_FALSE(fault.empty());
    }
    for (std::size_t i = 0; i < good.size(); ++i) {
        // The bits flipped are the lowest bit, bit 0x20 (the ASCII letter-case bit) and the high
        // bit, so digits, letters and double-byte lead bytes all change in each position.
        for (unsigned char bit : {0x01, 0x20, 0x80}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ bit);
            EXPECT_FALSE(readKeptBoard(bad, fault)) << "byte " << i << " bit " << int(bit);
        }
    }
    // Nothing may follow the check line, not even an empty line or a second copy of the file.
    EXPECT_FALSE(readKeptBoard(good + "\r\n", fault));
    EXPECT_FALSE(readKeptBoard(good + good, fault));
}

TEST(KeptBoard, ContentIsRefusedUnderAMatchingCheck)
{
    const std::string piece = "Piece=N 3 0 6\r\n";
    const std::string head = "MOZARAN BOARD 1\r\n", name = "Name=" + std::string(20, 'a') + "\r\n";
    // The signed entries carry a check that matches, so only a content rule can refuse them. Order
    // is fixed: Block before X, and Puzzle only before the pieces. Numbers such as 01 are refused.
    const struct {
        std::string bytes;
        const char *fault;
    } cases[] = {
        {"", "not a kept board"},
        {"[Point]\r\nLeft=10\r\n", "not a kept board"},
        {signedBody("MOZARAN BOARD 2\r\nBlock=1\r\n"), "written by another version"},
        {"MOZARAN BOARD 1", "cut short: no check line"},
        {head + "Block=1\r\n", "cut short: no check line"},
        {signedBody(head + "Block=0\r\nX=3\r\n" + name + piece), "no block position 1..10"},
        {signedBody(head + "Block=11\r\nX=3\r\n" + name + piece), "no block position 1..10"},
        {signedBody(head + "Block=01\r\nX=3\r\n" + name + piece), "no block position 1..10"},
        {signedBody(head + "X=3\r\nBlock=1\r\n" + name + piece), "no block position 1..10"},
        {signedBody(head + "Block=1\r\nX=27\r\n" + name + piece), "no X placement 1..26"},
        {signedBody(head + "Block=1\r\nX=3\r\nName=abc\r\n" + piece), "no name of 20 bytes"},
        {signedBody(head + "Block=1\r\nX=3\r\nName=" + std::string(19, 'a') + "\t\r\n" + piece), "no name of 20 bytes"},
        // A lone first byte of a double-byte character at the end of the name.
        {signedBody(head + "Block=1\r\nX=3\r\nName=" + std::string(19, 'a') + "\x82\r\n" + piece),
         "no name of 20 bytes"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Puzzle=2026-1-15 2 0 open\r\n" + piece),
         "a puzzle line that cannot be read"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Puzzle=2026-12-15 4 0 open\r\n" + piece),
         "a puzzle line that cannot be read"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Puzzle=2026-12-15 2 360000 open\r\n" + piece),
         "a puzzle line that cannot be read"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Puzzle=2026-12-15 2 -1 open\r\n" + piece),
         "a puzzle line that cannot be read"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Puzzle=2026-12-15 2 5 done\r\n" + piece),
         "a puzzle line that cannot be read"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Piece=X 1 2 2\r\n"), "a piece that is not a palette piece"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Piece=Q 1 0 0\r\n"), "a piece that is not a palette piece"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Piece=N 3 0\r\n"), "a piece line that cannot be read"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Piece=N 0 0 6\r\n"),
         "piece N off the catalogue or the board"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Piece=V 5 0 6\r\n"),
         "piece V off the catalogue or the board"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Piece=N 3 8 6\r\n"),
         "piece N off the catalogue or the board"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + piece + "Piece=N 2 5 5\r\n"), "piece N twice"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name), "no piece on the board"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + piece + "Hint=on\r\n"), "a line out of place"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + piece + "Puzzle=2026-12-15 2 0 open\r\n"),
         "a line out of place"},
        {signedBody(head + "Block=1\r\nX=3\r\n" + name + "Piece=N  3 0 6\r\n"), "a piece line that cannot be read"},
    };
    // Each case must give exactly the expected fault text, not merely fail.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string fault;
        EXPECT_FALSE(readKeptBoard(c.bytes, fault));
        EXPECT_EQ(fault, c.fault);
    }
}

TEST(KeptBoardFile, WrittenReadAndRemoved)
{
    using State = KeptBoardFile::State;
    ScratchDir dir;
    const std::string path = dir.file(KeptBoardFileName);
    // A missing file reads as None, and removing a file that is not there counts as success.
    EXPECT_EQ(readKeptBoardFile(path).state, State::None);
    EXPECT_TRUE(removeKeptBoardFile(path));

    ASSERT_TRUE(saveKeptBoardFile(path, puzzleBoard(true)));
    EXPECT_EQ(readBytes(path), writeKeptBoard(puzzleBoard(true)));
    // A second save replaces the first board in full.
    ASSERT_TRUE(saveKeptBoardFile(path, twoPieces()));
    const KeptBoardFile read = readKeptBoardFile(path);
    ASSERT_EQ(read.state, State::Sound) << read.fault;
    EXPECT_EQ(*read.board, twoPieces());
    EXPECT_EQ(read.bytes, writeKeptBoard(twoPieces()));
    // The directory holds only the saved file, so saving leaves nothing else behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1); // no temporary left
    EXPECT_TRUE(removeKeptBoardFile(path));
    EXPECT_FALSE(std::filesystem::exists(path));

    // A damaged file reports both its fault and its raw bytes, unchanged.
    writeBytes(path, "MOZARAN BOARD 1\r\nBlock=");
    const KeptBoardFile cut = readKeptBoardFile(path);
    EXPECT_EQ(cut.state, State::Damaged);
    EXPECT_EQ(cut.fault, "cut short: no check line");
    EXPECT_EQ(cut.bytes, "MOZARAN BOARD 1\r\nBlock=");

    // An empty file holds no board.
    writeBytes(path, "");
    // An empty file reads as None, unlike readKeptBoard on an empty string, which reports "not a
    // kept board".
    EXPECT_EQ(readKeptBoardFile(path).state, State::None);

    // A directory under the name cannot be read, is not removed and is not replaced.
    std::filesystem::remove(path);
    // A directory under the name reads as Unreadable with the file name in the fault, and neither
    // remove nor save touches it.
    std::filesystem::create_directory(path);
    const KeptBoardFile directory = readKeptBoardFile(path);
    EXPECT_EQ(directory.state, State::Unreadable);
    EXPECT_NE(directory.fault.find(KeptBoardFileName), std::string::npos) << directory.fault;
    EXPECT_FALSE(removeKeptBoardFile(path));
    EXPECT_FALSE(saveKeptBoardFile(path, twoPieces()));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A sparse file of many gigabytes is refused by its size, without a byte of it
// read into memory, and stays as it was; one just inside the bound is read.
TEST(KeptBoardFile, AFileFarTooLargeIsRefusedUnread)
{
    ScratchDir dir;
    const std::string path = dir.file(KeptBoardFileName);
    // Each size is a 64 GiB sparse file and then one byte over KeptBoardSizeLimit. Both must be
    // refused as too large, with no bytes returned and the file left at its size.
    for (const std::uintmax_t size : {std::uintmax_t(64) << 30, std::uintmax_t(KeptBoardSizeLimit) + 1}) {
        SCOPED_TRACE(size);
        writeBytes(path, "");
        std::filesystem::resize_file(path, size);
        const KeptBoardFile file = readKeptBoardFile(path);
        EXPECT_EQ(file.state, KeptBoardFile::State::Unreadable);
        EXPECT_NE(file.fault.find("too large"), std::string::npos) << file.fault;
        EXPECT_TRUE(file.bytes.empty());
        EXPECT_EQ(std::filesystem::file_size(path), size);
    }
    // At exactly the limit the size check passes and the zeros are parsed. They fail as content,
    // so the state is Damaged, not Unreadable.
    std::filesystem::resize_file(path, KeptBoardSizeLimit);
    EXPECT_EQ(readKeptBoardFile(path).state, KeptBoardFile::State::Damaged);
}

// A BANMEN.SAV that is a link is written through, as the settings are, and
// the link stays: removing the board empties the file it leads to.
TEST(KeptBoardFile, ALinkIsWrittenThroughAndEmptiedNotReplaced)
{
    ScratchDir dir;
    const std::string path = dir.file(KeptBoardFileName), target = dir.file("boards/mine.sav");
    std::filesystem::create_directory(dir.file("boards"));
    writeBytes(target, writeKeptBoard(puzzleBoard(false)));
    // The target starts out holding a different board, so the reads that follow show what the save
    // wrote through the link.
    std::filesystem::create_symlink(target, path);

    ASSERT_TRUE(saveKeptBoardFile(path, twoPieces()));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readBytes(target), writeKeptBoard(twoPieces()));
    EXPECT_EQ(*readKeptBoardFile(path).board, twoPieces());

    // Removing the board empties the target and keeps the link, and an empty target then reads as
    // None.
    ASSERT_TRUE(removeKeptBoardFile(path));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readBytes(target), "");
    EXPECT_EQ(readKeptBoardFile(path).state, KeptBoardFile::State::None);
}

} // namespace
