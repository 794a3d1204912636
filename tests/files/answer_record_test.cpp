/*
 * Tests the fixed-size answer record, whose layout is a 21-byte completer field, a five-byte code,
 * a 17-byte date and 71 stored board bytes, 114 bytes in all. isSameForm compares a board with a
 * record and accepts the diagonal mirror only when the rule accepts the stored code.
 * countWholeRecords, recordAt and findSameForm walk records laid end to end in a string or stream,
 * ignoring a short tail. The helpers build a board that differs from its mirror, and a stream
 * buffer that throws once its good bytes run out.
 */
#include "core/symmetry.h"
#include "files/answer_record.h"
#include "files/cp932.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

using namespace mozaran;

namespace {

// A board with no symmetry in the main diagonal: every cell gets a letter
// from its own coordinates, the block in its corner.
BoardGrid lopsidedBoard()
{
    // Starting from InitialBoardImage keeps its border bytes, since only the 8x8 cells are
    // overwritten below.
    BoardGrid g = InitialBoardImage;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            g[cellIndex(x, y)] = static_cast<std::uint8_t>(PieceLetters[(3 * x + 5 * y + x * y) % 12]);
    // The 2x2 block maps onto itself under the diagonal mirror, so it leaves the asymmetry intact.
    for (int i : {cellIndex(0, 0), cellIndex(1, 0), cellIndex(0, 1), cellIndex(1, 1)})
        g[i] = CellBlock;
    return g;
}

BoardGrid mirrored(const BoardGrid &g) { return applySymmetry(DiagonalMirror, g); }

const LocalTime Eve1999{1999, 12, 31, 23, 59};

// A rule of mirrored codes as the X placement table would hand it in.
bool mirroredUnder(std::string_view code) { return code == "0103" || code == "0203" || code == "0410"; }

std::string recordString(const AnswerRecord &r)
{
    return std::string(reinterpret_cast<const char *>(r.bytes.data()), r.bytes.size());
}

// Only the first 71 grid bytes are kept in a record.
std::string stored(const BoardGrid &g) { return std::string(reinterpret_cast<const char *>(g.data()), 71); }

} // namespace

TEST(AnswerRecord, EveryByteAtAFixedClockForBothCompleters)
{
    const BoardGrid board = lopsidedBoard();
    // The explicit length 22 (5 for the code, 17 for the date) keeps the embedded zero bytes,
    // where the C-string constructor would stop at the first one.
    const std::string tail = std::string("0203\0"
                                         "1999/12/31 23:59\0",
                                         22) +
                             stored(board);
    // Each expected completer field is CP932 bytes padded with spaces to 20, then a zero: 8 bytes
    // and 12 spaces for the user, 14 bytes and 6 spaces for the solver.
    struct Case {
        bool bySolver;
        std::string completerField;
    } cases[] = {
        {false, std::string("\x83\x6B\x83\x4B\x83\x79\x83\x8D") + std::string(12, ' ') + '\0'},
        {true, std::string("\x82\x62\x82\x8F\x82\x8D\x81\x40\x82\xBF\x82\xE1\x82\xF1") + std::string(6, ' ') + '\0'},
    };
    for (const Case &c : cases) {
        AnswerRecord r = makeAnswerRecord(completerFor(defaultUserName(), c.bySolver), "0203", Eve1999, board);
        EXPECT_EQ(recordString(r), c.completerField + tail) << c.bySolver;
        // completer() gives the 20 bytes without the terminating zero.
        EXPECT_EQ(r.completer(), c.completerField.substr(0, 20));
        EXPECT_EQ(r.code(), "0203");
        EXPECT_EQ(r.savedAt(), "1999/12/31 23:59");
        EXPECT_EQ(r.board()[cellIndex(7, 7)], board[cellIndex(7, 7)]);
        // board() keeps the sentinel bytes as well as the cells.
        EXPECT_EQ(r.board()[8], CellBorder);
    }
}

TEST(AnswerRecord, DateAlwaysHasSixteenCharactersWithFixedSeparators)
{
    // The last case shows clamping: year 12345 becomes 9999, month 13 becomes 12, day 0 becomes
    // 01, hour 24 becomes 23, and minute -1 becomes 00.
    struct Case {
        LocalTime t;
        const char *text;
    } cases[] = {
        {{2001, 2, 3, 9, 5}, "2001/02/03 09:05"},
        {{1999, 12, 31, 23, 59}, "1999/12/31 23:59"},
        {{2026, 1, 1, 0, 0}, "2026/01/01 00:00"},
        {{12345, 13, 0, 24, -1}, "9999/12/01 23:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatSavedAt(c.t), c.text);
    // The live clock is only checked for plausibility and width.
    LocalTime now = localTimeNow();
    EXPECT_GE(now.year, 2000);
    EXPECT_EQ(formatSavedAt(now).size(), 16u);
}

TEST(AnswerRecord, CodeFieldStaysFourDigits)
{
    const BoardGrid board = lopsidedBoard();
    EXPECT_EQ(makeAnswerRecord(defaultUserName(), "1026", Eve1999, board).code(), "1026");
    // An empty code is padded to four zeros; in "02x" both the non-digit and the missing fourth
    // place come out as 0.
    EXPECT_EQ(makeAnswerRecord(defaultUserName(), "", Eve1999, board).code(), "0000");
    EXPECT_EQ(makeAnswerRecord(defaultUserName(), "02x", Eve1999, board).code(), "0200");
}

TEST(SameForm, MirrorCountsOnlyUnderTheCodesTheRuleAccepts)
{
    const BoardGrid form = lopsidedBoard();
    const BoardGrid image = mirrored(form);
    ASSERT_NE(form, image);
    // The plain form matches under any code, but its mirror matches only under codes mirroredUnder
    // accepts, and "020" is stored as a code no rule lists.
    struct Case {
        const BoardGrid *storedBoard;
        const char *code;
        bool same;
    } cases[] = {
        {&form, "0204", true},   {&form, "0203", true},   {&image, "0203", true},
        {&image, "0204", false}, {&image, "0103", true},  {&image, "0410", true},
        {&image, "0411", false}, {&image, "0503", false}, {&image, "020", false},
    };
    for (const Case &c : cases) {
        AnswerRecord r = makeAnswerRecord(defaultUserName(), c.code, Eve1999, *c.storedBoard);
        EXPECT_EQ(isSameForm(form, r, mirroredUnder), c.same)
            << c.code << (c.storedBoard == &form ? " plain" : " mirrored");
    }
    // The rule sees the code as stored, up to its zero byte; no rule allows no mirror.
    std::vector<std::string> asked;
    const AnswerRecord r = makeAnswerRecord(defaultUserName(), "0203", Eve1999, image);
    EXPECT_TRUE(isSameForm(form, r, [&](std::string_view code) {
        asked.emplace_back(code);
        return true;
    }));
    EXPECT_EQ(asked, std::vector<std::string>{"0203"});
    EXPECT_FALSE(isSameForm(form, r, MirrorRule{}));
    // An empty rule still lets an unmirrored board match.
    EXPECT_TRUE(isSameForm(form, makeAnswerRecord(defaultUserName(), "0203", Eve1999, form), MirrorRule{}));
}

TEST(SameForm, OneDifferentCellMakesADifferentFormButSentinelsDoNotCount)
{
    const BoardGrid form = lopsidedBoard();
    BoardGrid other = form;
    std::swap(other[cellIndex(7, 6)], other[cellIndex(6, 7)]);
    ASSERT_NE(other[cellIndex(7, 6)], form[cellIndex(7, 6)]);
    EXPECT_FALSE(isSameForm(form, makeAnswerRecord(defaultUserName(), "0204", Eve1999, other), mirroredUnder));

    AnswerRecord r = makeAnswerRecord(defaultUserName(), "0204", Eve1999, form);
    // These two stored bytes lie outside the 8x8 cells, so changing them must not change the
    // result.
    r.bytes[BoardOffset + 8] = 'Q';
    r.bytes[BoardOffset + 62] = 0;
    EXPECT_TRUE(isSameForm(form, r, mirroredUnder));
}

TEST(RecordBytes, OnlyWholeRecordsCount)
{
    const BoardGrid a = lopsidedBoard();
    BoardGrid b = a;
    std::swap(b[cellIndex(7, 6)], b[cellIndex(6, 7)]);
    BoardGrid c = mirrored(a);
    const AnswerRecord ra = makeAnswerRecord(defaultUserName(), "0204", Eve1999, a);
    const AnswerRecord rb = makeAnswerRecord(solverCompleterName(), "0204", Eve1999, b);
    const AnswerRecord rc = makeAnswerRecord(defaultUserName(), "0204", Eve1999, c);
    // The stray tail is the start of record c: not a record, so c is not found.
    const std::string bytes = recordString(ra) + recordString(rb) + recordString(rc).substr(0, 50);

    EXPECT_EQ(countWholeRecords(bytes), 2u);
    // 113 bytes are one short of a record.
    EXPECT_EQ(countWholeRecords(std::string(113, 'x')), 0u);
    EXPECT_EQ(recordAt(bytes, 1), rb);
    EXPECT_FALSE(recordAt(bytes, 2));

    std::istringstream streamA(bytes), streamC(bytes);
    EXPECT_TRUE(findSameForm(bytes, b, mirroredUnder).same);
    EXPECT_TRUE(findSameForm(streamA, a, mirroredUnder).same);
    EXPECT_FALSE(findSameForm(bytes, c, mirroredUnder).same);
    // A short tail at the end of a stream is not a read error, so the status stays ok.
    SameFormResult fromStream = findSameForm(streamC, c, mirroredUnder);
    EXPECT_FALSE(fromStream.same);
    EXPECT_TRUE(fromStream.status.ok);
    EXPECT_FALSE(findSameForm(std::string_view(), a, mirroredUnder).same);
}

namespace {

// Hands out `good` bytes, then fails as a damaged medium would.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string good) : good_(std::move(good))
    {
        // The whole good string is readable at once, so underflow runs only after every good byte
        // has been taken.
        setg(good_.data(), good_.data(), good_.data() + good_.size());
    }

protected:
    int_type underflow() override { throw std::runtime_error("read error"); }

private:
    std::string good_;
};

} // namespace

TEST(RecordBytes, AStreamThatBreaksOffIsReported)
{
    const BoardGrid a = lopsidedBoard();
    BoardGrid b = a;
    std::swap(b[cellIndex(7, 6)], b[cellIndex(6, 7)]);
    FailingBuffer buffer(recordString(makeAnswerRecord(defaultUserName(), "0204", Eve1999, a)) + "partial");
    std::istream in(&buffer);
    // The istream turns the thrown error into badbit; findSameForm must report that as a failed
    // status, even though record a was read first.
    SameFormResult r = findSameForm(in, b, mirroredUnder);
    EXPECT_FALSE(r.same);
    EXPECT_FALSE(r.status.ok);
}

TEST(AnswerRecord, AHandMadeNameCannotEndOrSplitTheCompleterField)
{
    // Zero and newline bytes become spaces, the lead byte at 19 is dropped because its partner
    // would be the field's zero, and byte 20 never reaches the record.
    UserNameBytes raw;
    raw.fill('A');
    raw[3] = '\0';
    raw[7] = '\n';
    raw[19] = '\x83'; // a lead byte whose second byte would be the field's zero
    raw[20] = 'Z';
    AnswerRecord r = makeAnswerRecord(raw, "0101", LocalTime{2000, 1, 1, 0, 0}, InitialBoardImage);
    EXPECT_EQ(r.completer(), "AAA AAA AAAAAAAAAAA ");
    EXPECT_EQ(r.bytes[20], 0);
}
