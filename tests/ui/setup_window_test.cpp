// The block position choice and the X placement as the window sees them.
#include "tests/ui/window_fixture.h"

#include "files/all_answer_file.h"
#include "setup/x_placements.h"
#include "tests/ui/file_bytes.h"
#include "ui/stock.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

using namespace mozaran;
using mozaran::testing::ClassicWindow;
using mozaran::testing::WindowFixture;

namespace {

// Colours read back from the board picture: red for stars and X cells, silver for block cells.
constexpr Rgb Red{255, 0, 0};
constexpr Rgb SilverRgb{192, 192, 192};

} // namespace

TEST(BlockChoice, MissesKeepTheChoiceOpenSilently)
{
    ClassicWindow w;
    // Right of position 3's narrow rectangle, the last pixel column and row of a star
    // cell, a star-free cell, and outside the board.
    const std::pair<int, int> misses[] = {{74, 60}, {78, 78}, {54, 40}, {40, 54}, {142, 142}, {20, 20}, {230, 40}};
    // Each miss must leave the state, the empty message line and the unchosen position 0 as they
    // were.
    for (auto [x, y] : misses) {
        w.press(x, y);
        EXPECT_EQ(w.form->game().playState(), psChooseBlock) << x << "," << y;
        EXPECT_TRUE(w.message().isEmpty());
        EXPECT_EQ(w.form->game().blockPosition(), 0);
    }
    // (73, 78) is the last pixel of position 3's narrow area, so a press there chooses it where
    // (74, 60) missed.
    w.press(73, 78);
    EXPECT_EQ(w.form->game().blockPosition(), 3);
}

TEST(BlockChoice, StarClickSetsUpThePosition)
{
    ClassicWindow w;
    // Cells start at pixel 30 and step by 25, so cell (0, 3) begins at (30, 30 + 3 * 25) = (30,
    // 105).
    w.press(30, 105); // position 5, top-left pixel of cell (0, 3)
    TMainForm &f = *w.form;
    EXPECT_EQ(f.game().blockPosition(), 5);
    EXPECT_EQ(f.game().playState(), psPlaceX);
    EXPECT_EQ(w.message(), QStringLiteral("駒Ｘを置く位置を＊から選択"));
    // The files of the position, in the working directory.
    const std::string dir = QDir(w.scratch.path()).canonicalPath().toStdString();
    EXPECT_EQ(f.game().ansFilePath(), dir + "/RERODI05.ANS");
    EXPECT_EQ(f.game().datFilePath(), dir + "/ZUZ88_05.DAT");
    // Position 5's block is the four cells of columns 0-1, rows 3-4. The grid and the painted
    // interiors must agree on all 64 cells.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const bool block = x <= 1 && (y == 3 || y == 4);
            EXPECT_EQ(f.game().board()[cellIndex(x, y)], block ? CellBlock : CellEmpty) << x << "," << y;
            EXPECT_EQ(w.pixel(cellInterior(x, y).left + 1, cellInterior(x, y).top + 1), block ? SilverRgb : Black);
        }
    // A star on every X placement's centre, none elsewhere.
    std::set<std::pair<int, int>> centres;
    for (const XPlacementRow &row : xPlacementsOf(5))
        centres.insert({row.centre.x, row.centre.y});
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(w.pixel(cellCentreX(x) + 1, cellCentreY(y) + 1) == Red, centres.count({x, y}) == 1)
                << x << "," << y;
    // Column 5 of the palette picture, over its 329 rows, must still match the stock ImgPIcon, so
    // choosing a block leaves the palette unpainted.
    for (int y = 0; y < 329; ++y)
        ASSERT_EQ(f.palettePicture().pixel(5, y), Stock().ImgPIcon.pixel(5, y));
}

TEST(XChoice, DiagonalPlacementShowsTheFlipButton)
{
    ClassicWindow w;
    // Cell (3, 3) chooses the block position, and (2, 2) an X placement centred there that fills
    // that cell and its four neighbours.
    w.pressCell(3, 3);
    w.pressCell(2, 2);
    TMainForm &f = *w.form;
    EXPECT_EQ(f.game().playState(), psReady);
    EXPECT_TRUE(w.message().isEmpty());
    for (auto [x, y] : {std::pair{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}) {
        EXPECT_EQ(f.game().board()[cellIndex(x, y)], 'X');
        EXPECT_EQ(w.pixel(cellInterior(x, y).left + 1, cellInterior(x, y).top + 1), Red);
    }
    EXPECT_EQ(w.pixel(cellCentreX(1) + 1, cellCentreY(3) + 1), Black) << "the other stars are painted over";
    // This placement's range is indices 0 to 25, shown one-based as ( 1-26).
    EXPECT_EQ(f.game().xChoice().rangeFirst, 0);
    EXPECT_EQ(f.game().xChoice().rangeLast, 25);
    EXPECT_EQ(f.game().xChoice().rangeLabel, "( 1-26)");
    EXPECT_EQ(std::string(f.game().xChoice().xCode.data()), "0103");
    EXPECT_TRUE(f.game().diagonalFlipAllowed());
    const auto *mirror = w.find<QPushButton>("MirrBtn");
    EXPECT_TRUE(mirror->isVisibleTo(&f));
    EXPECT_EQ(mirror->text(), QStringLiteral("対角反転"));
}

TEST(XChoice, OrdinaryPlacementLeavesTheFlipButtonHidden)
{
    ClassicWindow w;
    w.pressCell(3, 3);
    // A press on the cell's last pixel column misses, so the state stays psPlaceX until the cell
    // proper is pressed.
    w.press(cellClickArea(1, 2).right, cellCentreY(2)); // last pixel column of cell (1, 2): no placement
    EXPECT_EQ(w.form->game().playState(), psPlaceX);
    w.pressCell(1, 2);
    EXPECT_EQ(w.form->game().playState(), psReady);
    EXPECT_EQ(w.form->game().xChoice().rangeLabel, "(27-45)");
    EXPECT_FALSE(w.form->game().diagonalFlipAllowed());
    EXPECT_FALSE(w.find("MirrBtn")->isVisibleTo(w.form.get()));
}

// Position 7 has ten placements; entry 11 left by position 2 must not be consulted.
TEST(XChoice, StaleClickAreasAreNeverConsulted)
{
    ClassicWindow w;
    TMainForm &f = *w.form;
    w.pressCell(0, 0); // position 2
    ASSERT_EQ(f.game().blockPosition(), 2);
    const XPlacementRow *stale = xPlacement(2, 11);
    ASSERT_NE(stale, nullptr);
    // Placing X through entry 11 shows that position 2's list, with its entry 11, was really in
    // use.
    w.pressCell(stale->centre.x, stale->centre.y);
    ASSERT_EQ(f.game().playState(), psReady);
    // BtnHebi goes back to the block choice.
    w.click("BtnHebi");
    ASSERT_EQ(f.game().playState(), psChooseBlock);
    w.pressCell(2, 3); // position 7
    ASSERT_EQ(f.game().blockPosition(), 7);
    for (const XPlacementRow &row : xPlacementsOf(7))
        ASSERT_FALSE(row.centre == stale->centre) << "the stale cell must not be one of position 7's own";
    const BoardGrid before = f.game().board();
    // The press must miss: the state stays psPlaceX and the board is unchanged.
    w.pressCell(stale->centre.x, stale->centre.y);
    EXPECT_EQ(f.game().playState(), psPlaceX);
    EXPECT_EQ(f.game().board(), before);
}

TEST(BlockChoice, ChoiceRectRestartsAndASecondPressIsIgnored)
{
    ClassicWindow w;
    TMainForm &f = *w.form;
    w.pressCell(3, 3);
    w.pressCell(2, 2);
    // A saved form and a catalogue, so that both viewers open: saved from the
    // whole board, of which four pieces are left.
    w.playCompletion();
    w.prompter.answers = {true};
    w.trigger(Command::SaveForm);
    // The save was made from the full board; seven undos then leave the game with four pieces.
    for (int i = 0; i < 7; ++i)
        w.trigger(Command::UndoLastPiece);
    ASSERT_EQ(f.game().placedCount(), 4);
    // 26 zeroed records of AllAnswerRecordSize give the all-answers viewer a catalogue to open for
    // position 1.
    mozaran::testing::writeBytes(QDir(w.scratch.path()).filePath("ZUZ88_01.DAT"),
                                 std::string(AllAnswerRecordSize * 26, '\0'));
    w.click("BtnLoad");
    w.click("BtnEturan");
    ASSERT_TRUE(f.isOpen(Viewer::SavedForms));
    ASSERT_TRUE(f.isOpen(Viewer::AllAnswers));
    const BoardGrid game = f.game().board();
    // ChoiceRect resets the play state and the piece count and closes both viewers, but keeps the
    // grid data. Only the picture shows the star board, with a star at (0, 0) and black over block
    // cell (3, 3).
    w.trigger(Command::ChoiceRect);
    EXPECT_EQ(f.game().playState(), psChooseBlock);
    EXPECT_EQ(f.game().placedCount(), 0);
    EXPECT_FALSE(f.isOpen(Viewer::SavedForms) || f.isOpen(Viewer::AllAnswers));
    EXPECT_FALSE(w.find("MirrBtn")->isVisibleTo(&f));
    EXPECT_EQ(f.game().board(), game) << "the grid waits for the star click";
    EXPECT_EQ(w.pixel(cellCentreX(0) + 1, cellCentreY(0) + 1), Red);
    EXPECT_EQ(w.pixel(cellInterior(3, 3).left + 1, cellInterior(3, 3).top + 1), Black)
        << "the star board covers the block";
    EXPECT_EQ(w.message(), QStringLiteral("ブロックを置く位置を＊から選択"));
    // A miss empties the line; a second press of the button must not bring the prompt back.
    w.press(20, 20);
    ASSERT_TRUE(w.message().isEmpty());
    // In psChooseBlock, BtnHebi is ignored, so it neither restarts the choice nor puts the prompt
    // back.
    w.click("BtnHebi");
    EXPECT_TRUE(w.message().isEmpty()) << "ignored in psChooseBlock";
    EXPECT_EQ(f.game().playState(), psChooseBlock);
}

TEST(BlockChoice, ChoiceRectIsIgnoredWhileAPieceIsInHand)
{
    ClassicWindow w;
    TMainForm &f = *w.form;
    w.pressCell(3, 3);
    w.pressCell(2, 2);
    // Each in-hand state is reached from psReady, where the two right presses return it for the
    // next round. In that state BtnHebi must leave the state as it is.
    for (std::uint8_t s : {psChooseOrient, psOrientChosen, psDragging}) {
        w.reach(s);
        ASSERT_EQ(f.game().playState(), s);
        w.click("BtnHebi");
        EXPECT_EQ(f.game().playState(), s);
        w.press(300, 300, Qt::RightButton);
        w.press(300, 300, Qt::RightButton);
        ASSERT_EQ(f.game().playState(), psReady);
    }
}

TEST(BoardHitTest, Edges)
{
    struct Row {
        int x, y, index;
    };
    // boardCellAt gives 9 * column + row, with columns and rows 25 pixels wide from 30 to 229, and
    // -1 off the board. (55, 30) is column 1, row 0, so 9; (229, 229) is column 7, row 7, so 70.
    const Row rows[] = {
        {30, 30, 0},    {229, 229, 70}, {230, 100, -1}, {29, 100, -1},
        {100, 230, -1}, {54, 30, 0},    {55, 30, 9},    {229, 30, 63},
    };
    for (const Row &r : rows)
        EXPECT_EQ(boardCellAt(r.x, r.y), r.index) << r.x << "," << r.y;
}
