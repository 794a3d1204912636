// The quip and congratulation tables and the program's generator that picks from them.
#include "files/cp932.h"
#include "game/quips.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace mozaran;

namespace {

// Code points of UTF-8 text (bytes that do not continue a character).
int characters(const std::string &utf8)
{
    int n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

const std::set<int> ownRows = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 49, 88};

} // namespace

TEST(QuipRows, FixedRowsInTheirPlaces)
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
        EXPECT_STREQ(QuipTable[r.index], r.text) << r.index;

    EXPECT_STREQ(CongratulationTable[0], "で、できちゃったのね！");
    EXPECT_STREQ(CongratulationTable[2], "あんたは　えらいぃぃぃ！");
    EXPECT_STREQ(CongratulationTable[4], "おおっ！　でけた！");
}

// Every row is whole full-width CP932 text of at most 13 characters (26 bytes)
// and no row is repeated in either table.
TEST(QuipRows, RowsFitTheLineAndAreDistinct)
{
    std::set<std::string> seen;
    auto check = [&](const std::string &row) {
        ASSERT_FALSE(row.empty());
        const std::string bytes = utf8ToCp932(row);
        EXPECT_LE(bytes.size(), 26u) << row;
        EXPECT_EQ(bytes.size(), 2u * characters(row)) << row << " holds a half-width character or one CP932 lacks";
        EXPECT_EQ(cp932ToUtf8(bytes), row) << row << " does not survive CP932";
        EXPECT_TRUE(seen.insert(row).second) << row << " is repeated";
    };
    for (const char *row : QuipTable)
        check(row);
    for (const char *row : CongratulationTable)
        check(row);
}

TEST(QuipRows, OwnRowsAreShortRemarks)
{
    for (int i : ownRows) {
        const int n = characters(QuipTable[i]);
        EXPECT_GE(n, 2) << i;
        EXPECT_LE(n, 13) << i;
    }
}

// The program's generator reaches every row, and a fixed seed repeats the sequence.
TEST(ProgramRandom, ProgramGeneratorCoversTheTablesAndRepeatsWithItsSeed)
{
    SeedProgramRandom(12345);
    std::set<int> quips, congratulations;
    std::vector<int> first;
    for (int i = 0; i < 5000; ++i) {
        const int q = DrawProgramRandom(QuipCount);
        const int c = DrawProgramRandom(CongratulationCount);
        ASSERT_TRUE(q >= 0 && q < QuipCount) << q;
        ASSERT_TRUE(c >= 0 && c < CongratulationCount) << c;
        if (i < 20)
            first.push_back(q);
        quips.insert(q);
        congratulations.insert(c);
    }
    EXPECT_EQ(quips.size(), std::size_t(QuipCount));
    EXPECT_EQ(congratulations.size(), std::size_t(CongratulationCount));

    SeedProgramRandom(12345);
    for (int q : first) {
        EXPECT_EQ(DrawProgramRandom(QuipCount), q);
        DrawProgramRandom(CongratulationCount);
    }
    SeedProgramRandomFromClock();
}
