// The quip and congratulation tables and the draws that pick from them.
#include "ui/Get_msg.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace mozaran;

namespace {

// Encodes with Qt's Shift_JIS encoder and records a non-fatal failure naming the row if any
// character cannot be encoded. The bytes are returned even then.
QByteArray shiftJis(const QString &s)
{
    QStringEncoder encoder("Shift_JIS");
    QByteArray bytes = encoder.encode(s);
    EXPECT_FALSE(encoder.hasError()) << s.toStdString();
    return bytes;
}

// These are the QuipTable indices checked by OwnRowsAreShortRemarks. FixedRowsInTheirPlaces checks
// rows on either side of them, such as 17, 30, 32, 48, 50, 87 and 89.
const std::set<int> ownRows = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 49, 88};

} // namespace

TEST(QuipTable, FixedRowsInTheirPlaces)
{
    struct Row {
        int index;
        const char *text;
    };
    // The first and last rows and those beside the rows written here.
    const std::vector<Row> rows = {
        {0, "ん．．．"},
        {7, "金くれ・女よこせ・男いらん"},
        {16, "シーシュポスの神話"},
        {17, "カムイ伝"},
        {30, "四畳半のおいどん"},
        {32, "悩みのないやつ程病んでいる"},
        {48, "うんこしたい"},
        {50, "ええ感じやなー"},
        {51, "いてもたろか"},
        {87, "不条理の谷間を越えて．．"},
        {89, "あんたの脳味噌は腐っている"},
        {106, "ほらほら　出来そうや！？"},
    };
    for (const Row &r : rows)
        EXPECT_STREQ(TMsgGet::QuipTable[r.index], r.text) << r.index;

    EXPECT_STREQ(TMsgGet::CongratulationTable[0], "で、できちゃったのね！");
    EXPECT_STREQ(TMsgGet::CongratulationTable[2], "あんたは　えらいぃぃぃ！");
    EXPECT_STREQ(TMsgGet::CongratulationTable[4], "おおっ！　でけた！");
}

// Every row is whole full-width text of at most 13 characters, i.e. at most 26
// Shift-JIS bytes, and no row is repeated in either table.
TEST(QuipTable, RowsFitTheLineAndAreDistinct)
{
    std::set<std::string> seen;
    int rows = 0;
    auto check = [&](const char *row) {
        ++rows;
        const QString text = QString::fromUtf8(row);
        ASSERT_FALSE(text.isEmpty());
        const QByteArray bytes = shiftJis(text);
        EXPECT_LE(bytes.size(), 26) << row;
        // In Shift-JIS a full-width character takes two bytes and a half-width one takes one. The
        // byte count is twice the character count only when every character is full-width, so 13
        // full-width characters give 26 bytes.
        EXPECT_EQ(bytes.size(), 2 * text.size()) << row << " holds a half-width character";
        EXPECT_TRUE(seen.insert(row).second) << row << " is repeated";
    };
    for (const char *row : TMsgGet::QuipTable)
        check(row);
    for (const char *row : TMsgGet::CongratulationTable)
        check(row);
    // The 112 rows are the 107 quips and the 5 congratulations that the generator test expects to
    // reach.
    EXPECT_EQ(rows, 112);
}

TEST(QuipTable, OwnRowsAreShortRemarks)
{
    for (int i : ownRows) {
        const QString text = QString::fromUtf8(TMsgGet::QuipTable[i]);
        EXPECT_GE(text.size(), 2) << i;
        EXPECT_LE(text.size(), 13) << i;
    }
}

TEST(QuipDraw, EachRowComesFromTheDraw)
{
    std::vector<int> asked;
    int next = 0;
    // The injected draw records each bound it is asked for and returns next, so the test can force
    // the row picked.
    TMsgGet msg([&](int n) {
        asked.push_back(n);
        return next;
    });
    for (next = 0; next < TMsgGet::QuipCount; ++next)
        EXPECT_EQ(msg.PickQuip(), QString::fromUtf8(TMsgGet::QuipTable[next]));
    for (next = 0; next < TMsgGet::CongratulationCount; ++next)
        EXPECT_EQ(msg.PickCongratulation(), QString::fromUtf8(TMsgGet::CongratulationTable[next]));
    // The bound a quip draw asks for is 107 and a congratulation draw asks for 5. The first
    // request was a quip and the last a congratulation.
    EXPECT_EQ(asked.front(), 107);
    EXPECT_EQ(asked.back(), 5);
}

// The program's generator reaches every row, and a fixed seed repeats the sequence.
TEST(QuipDraw, ProgramGeneratorCoversTheTablesAndRepeatsWithItsSeed)
{
    TMsgGet msg;
    SeedProgramRandom(12345);
    std::set<QString> quips, congratulations;
    std::vector<QString> first;
    for (int i = 0; i < 5000; ++i) {
        const QString q = msg.PickQuip();
        if (i < 20)
            first.push_back(q);
        quips.insert(q);
        congratulations.insert(msg.PickCongratulation());
    }
    EXPECT_EQ(quips.size(), 107u);
    EXPECT_EQ(congratulations.size(), 5u);

    // Reseeding replays the same sequence only if the draws happen in the same order, so a
    // congratulation is drawn after each quip here, as it was in the first pass.
    SeedProgramRandom(12345);
    for (const QString &q : first) {
        EXPECT_EQ(msg.PickQuip(), q);
        msg.PickCongratulation();
    }
    // The seed is reset from the clock so later tests do not inherit this fixed sequence.
    SeedProgramRandomFromClock();
}
