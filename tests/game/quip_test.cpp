// The quip and congratulation tables and the draws that pick from them.
#include "files/cp932.h"
#include "game/game.h"
#include "game/quips.h"
#include "game/texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace mozaran;

namespace {

const std::set<int> ownRows = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 49, 88};

// Characters of UTF-8 text.
int characters(const std::string &utf8)
{
    int n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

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
        EXPECT_STREQ(QuipTable[r.index], r.text) << r.index;

    EXPECT_STREQ(CongratulationTable[0], "で、できちゃったのね！");
    EXPECT_STREQ(CongratulationTable[2], "あんたは　えらいぃぃぃ！");
    EXPECT_STREQ(CongratulationTable[4], "おおっ！　でけた！");
}

// Every row is whole full-width text of at most 13 characters, i.e. at most 26
// CP932 bytes, and no row is repeated in either table.
TEST(QuipTable, RowsFitTheLineAndAreDistinct)
{
    std::set<std::string> seen;
    int rows = 0;
    auto check = [&](const char *row) {
        ++rows;
        const std::string text = row;
        ASSERT_FALSE(text.empty());
        const std::string bytes = utf8ToCp932(text);
        EXPECT_EQ(bytes.find('?'), std::string::npos) << row << " has a character CP932 cannot hold";
        EXPECT_LE(bytes.size(), 26u) << row;
        EXPECT_EQ(int(bytes.size()), 2 * characters(text)) << row << " holds a half-width character";
        EXPECT_TRUE(seen.insert(row).second) << row << " is repeated";
    };
    for (const char *row : QuipTable)
        check(row);
    for (const char *row : CongratulationTable)
        check(row);
    EXPECT_EQ(rows, 112);
}

TEST(QuipTable, OwnRowsAreShortRemarks)
{
    for (int i : ownRows) {
        const int n = characters(QuipTable[i]);
        EXPECT_GE(n, 2) << i;
        EXPECT_LE(n, 13) << i;
    }
}

TEST(QuipDraw, EachRowShowsItsText)
{
    for (int row = 0; row < QuipCount; ++row)
        EXPECT_EQ(messageText({Message::Quip, row, {}}), QuipTable[row]);
    for (int row = 0; row < CongratulationCount; ++row)
        EXPECT_EQ(messageText({Message::Congratulation, row, {}}), CongratulationTable[row]);
}

// The program's generator reaches every row, and a fixed seed repeats the sequence.
TEST(QuipDraw, ProgramGeneratorCoversTheTablesAndRepeatsWithItsSeed)
{
    SeedProgramRandom(12345);
    std::set<int> quips, congratulations;
    std::vector<int> first;
    for (int i = 0; i < 5000; ++i) {
        const int q = DrawProgramRandom(QuipCount);
        if (i < 20)
            first.push_back(q);
        quips.insert(q);
        congratulations.insert(DrawProgramRandom(CongratulationCount));
    }
    EXPECT_EQ(quips.size(), 107u);
    EXPECT_EQ(*quips.rbegin(), 106);
    EXPECT_EQ(congratulations.size(), 5u);

    SeedProgramRandom(12345);
    for (int q : first) {
        EXPECT_EQ(DrawProgramRandom(QuipCount), q);
        DrawProgramRandom(CongratulationCount);
    }
    SeedProgramRandomFromClock();
}
