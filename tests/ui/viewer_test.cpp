// The two record viewers on their own: what a record puts on screen, paging,
// unreadable records, and the ways of closing.
#include "files/answer_file.h"
#include "files/cp932.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/viewer_face.h"
#include "ui/Allshow.h"
#include "ui/PatShow.h"
#include "ui/language.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace mozaran;
using mozaran::testing::bytesOf;
using mozaran::testing::cellsOf;
using mozaran::testing::clickClose;
using mozaran::testing::lineOf;
using mozaran::testing::pictureOf;
using mozaran::testing::scrollBarOf;
using mozaran::testing::shownCells;
using mozaran::testing::writeBytes;

namespace {

// A full board whose cell codes vary with the cell and with `seed`: block at
// (3,3)-(4,4), letters everywhere else.
BoardGrid patternBoard(int seed)
{
    BoardGrid g = InitialBoardImage;
    // Each letter index is (x + 2*y + seed) % PieceCount, so cell (1, 2) with seed 0 takes index 5
    // % PieceCount, and raising the seed by one moves every letter cell on to the next letter;
    // records built from different seeds therefore differ whenever PieceCount is above one, which
    // is what lets the paging tests tell records apart.
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            g[cellIndex(x, y)] = PieceLetters[(x + 2 * y + seed) % PieceCount];
    // The block goes in after the letter loop, so the four cells (3,3), (4,3), (3,4) and (4,4) end
    // as CellBlock whatever the seed put there.
    for (int x = 3; x <= 4; ++x)
        for (int y = 3; y <= 4; ++y)
            g[cellIndex(x, y)] = CellBlock;
    return g;
}

// The name is converted to CP932 before makeUserName, so records carry the same bytes a name in
// that encoding would have.
UserNameBytes nameOf(const char *utf8) { return makeUserName(utf8ToCp932(utf8)); }

// The centre pixel of cell (x, y) of a viewer's picture.
Rgb cellPixel(const QWidget *viewer, int x, int y) { return pictureOf(viewer).pixel(25 * x + 12, 25 * y + 12); }

// The viewer's picture shows `board` in the piece colours.
void expectShowsBoard(const QWidget *viewer, const BoardGrid &board)
{
    // Both sides are 64-character strings in row order, so a failure prints the whole shown and
    // expected boards; a square whose colour matches no code appears as '?' and fails here.
    EXPECT_EQ(shownCells(pictureOf(viewer)), cellsOf(board));
}

// Each test gets its own QTemporaryDir, so the .ANS and .DAT files one test writes are never seen
// by another.
class ViewerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string ansPath() const { return dir.filePath("RERODI01.ANS").toStdString(); }
    std::string datPath() const { return dir.filePath("ZUZ88_01.DAT").toStdString(); }

    // Appends forms 0..n-1; form k is patternBoard(k), saved at minute k.
    void saveForms(int n, const UserNameBytes &completer)
    {
        // Form k is saved at minute k, so the date line tells which record is on show: form 11
        // reads 23:11.
        for (int k = 0; k < n; ++k) {
            const auto record = makeAnswerRecord(completer, "0101", {1999, 12, 31, 23, k}, patternBoard(k));
            ASSERT_TRUE(appendFormToFile(ansPath(), record));
        }
    }

    // Catalogue records 0..n-1 with number k + 1 and board patternBoard(k).
    void writeCatalogue(int n)
    {
        // Each catalogue record is a two-byte little-endian number, one zero spare byte, then
        // StoredBoardSize board bytes; record k carries number k + 1, so k = 299 would give bytes
        // 0x2C, 0x01.
        std::string bytes;
        for (int k = 0; k < n; ++k) {
            const BoardGrid b = patternBoard(k);
            bytes += char((k + 1) & 0xFF);
            bytes += char((k + 1) >> 8);
            bytes += char(0);
            bytes.append(reinterpret_cast<const char *>(b.data()), StoredBoardSize);
        }
        writeBytes(datPath(), bytes);
    }
};

} // namespace

TEST_F(ViewerTest, SavedFormsViewerShowsTheOneRecordOfAFile)
{
    saveForms(1, defaultUserName());
    TShowPat viewer;
    viewer.setFileSource([this] { return ansPath(); });
    // The last argument is the record count; the scroll bar runs from 0 to count - 1, so one
    // record gives the range 0 to 0.
    viewer.open(QStringLiteral("完成形閲覧 KAZMO_01"), {40, 50}, 1);

    EXPECT_TRUE(viewer.isVisible());
    EXPECT_FALSE(viewer.isModal());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("完成形閲覧 KAZMO_01"));
    EXPECT_EQ(scrollBarOf(&viewer)->minimum(), 0);
    EXPECT_EQ(scrollBarOf(&viewer)->maximum(), 0);
    EXPECT_EQ(scrollBarOf(&viewer)->value(), 0);
    // The completer name is padded with spaces to a fixed width, and those spaces are part of the
    // expected text.
    EXPECT_EQ(lineOf(&viewer, "PanelNam"), QStringLiteral("No.1  完成者 : ヌガペロ            "));
    EXPECT_EQ(lineOf(&viewer, "PanelDate"), QStringLiteral("作成日時 : 1999/12/31 23:00"));
    expectShowsBoard(&viewer, patternBoard(0));
    // Silver grid lines: one pixel along the edges, two between the squares.
    for (int p : {0, 24, 25, 100, 199})
        EXPECT_EQ(pictureOf(&viewer).pixel(p, 37), ViewerGridColor) << p;
    // Pixel (1, 1) lies just inside the one-pixel edge line, so it already shows the colour of
    // cell 0.
    EXPECT_EQ(pictureOf(&viewer).pixel(1, 1), cellColor(patternBoard(0)[0]));
}

TEST_F(ViewerTest, SavedFormsViewerPagesThroughTwelveRecords)
{
    saveForms(12, defaultUserName());
    TShowPat viewer;
    viewer.setFileSource([this] { return ansPath(); });
    viewer.open(QStringLiteral("完成形閲覧 KAZMO_01"), {0, 0}, 12);
    QScrollBar *bar = scrollBarOf(&viewer);
    EXPECT_EQ(bar->maximum(), 11);
    // The saved-forms bar pages one record at a time, unlike the all-answers bar, whose page step
    // is 5.
    EXPECT_EQ(bar->pageStep(), 1);

    // Value 11 is the twelfth record: the name line counts from 1 and the minute is 11.
    bar->setValue(11);
    EXPECT_TRUE(lineOf(&viewer, "PanelNam").startsWith(QStringLiteral("No.12  完成者 : ")));
    EXPECT_EQ(lineOf(&viewer, "PanelDate"), QStringLiteral("作成日時 : 1999/12/31 23:11"));
    expectShowsBoard(&viewer, patternBoard(11));

    // The scroll bar's own arrows step one record.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // One step down from value 11 gives value 10, shown as No.11 with board 10.
    EXPECT_TRUE(lineOf(&viewer, "PanelNam").startsWith(QStringLiteral("No.11  ")));
    expectShowsBoard(&viewer, patternBoard(10));
}

TEST_F(ViewerTest, SavedFormsViewerNamesTheAnalysisAsCompleter)
{
    saveForms(1, solverCompleterName());
    TShowPat viewer;
    viewer.setFileSource([this] { return ansPath(); });
    viewer.open(QStringLiteral("完成形閲覧 KAZMO_01"), {0, 0}, 1);
    // The analysis name appears as the full-width text, padded like any other name.
    EXPECT_EQ(lineOf(&viewer, "PanelNam"), QStringLiteral("No.1  完成者 : Ｃｏｍ　ちゃん      "));
}

TEST_F(ViewerTest, ARecordThatCannotBeReadLeavesPictureAndTextAsTheyWere)
{
    saveForms(3, nameOf("ABC"));
    TShowPat viewer;
    viewer.setFileSource([this] { return ansPath(); });
    viewer.open(QStringLiteral("完成形閲覧 KAZMO_01"), {0, 0}, 3);
    scrollBarOf(&viewer)->setValue(1);
    const QString name = lineOf(&viewer, "PanelNam"), date = lineOf(&viewer, "PanelDate");
    ASSERT_TRUE(name.startsWith(QStringLiteral("No.2  ")));
    const QImage before = pictureOf(&viewer).image();

    // The file shrinks to one record and a half while the viewer is open.
    writeBytes(ansPath(), bytesOf(ansPath()).substr(0, AnswerRecordSize + 60));
    // Record 2 can no longer be read, so the second record's text and picture must stay.
    scrollBarOf(&viewer)->setValue(2);
    EXPECT_EQ(lineOf(&viewer, "PanelNam"), name);
    EXPECT_EQ(lineOf(&viewer, "PanelDate"), date);
    EXPECT_EQ(pictureOf(&viewer).image(), before);

    // Gone altogether: the same.
    QFile::remove(QString::fromStdString(ansPath()));
    // With the file gone even record 0 fails, so the display still holds what record 1 put there.
    scrollBarOf(&viewer)->setValue(0);
    EXPECT_EQ(lineOf(&viewer, "PanelNam"), name);
    EXPECT_EQ(pictureOf(&viewer).image(), before);
}

TEST_F(ViewerTest, ADamagedCellTakesTheColourOfTheSquareBeforeIt)
{
    BoardGrid board = patternBoard(0);
    // Neither '?' nor '#' is a cell code, so both squares are drawn from their neighbours rather
    // than from their own values.
    board[cellIndex(5, 2)] = '?';
    board[cellIndex(0, 0)] = '#'; // the first square: nothing filled yet in this opening
    ASSERT_TRUE(appendFormToFile(ansPath(), makeAnswerRecord(defaultUserName(), "0101", {}, board)));
    TShowPat viewer;
    viewer.setFileSource([this] { return ansPath(); });
    viewer.open(QStringLiteral("完成形閲覧 KAZMO_01"), {0, 0}, 1);
    // Squares are filled row by row, so (4, 2) comes just before (5, 2).
    EXPECT_EQ(cellPixel(&viewer, 5, 2), cellColor(board[cellIndex(4, 2)]));
    // Cell (0, 0) has no earlier square, so it keeps the silver the picture was filled with on
    // opening.
    EXPECT_EQ(cellPixel(&viewer, 0, 0), ViewerGridColor);
}

TEST_F(ViewerTest, OnlyTheCloseButtonKeepsThePosition)
{
    saveForms(1, defaultUserName());
    TShowPat viewer;
    viewer.setFileSource([this] { return ansPath(); });
    int closed = 0, kept = 0;
    QPoint keptAt;
    QObject::connect(&viewer, &RecordViewer::closed, [&] { ++closed; });
    QObject::connect(&viewer, &RecordViewer::placeKept, [&](QPoint place) {
        ++kept;
        keptAt = place;
    });

    viewer.open(QStringLiteral("完成形閲覧 KAZMO_01"), {30, 40}, 1);
    viewer.move(123, 77);
    // The window close box emits closed but not placeKept, so the moved position is forgotten.
    viewer.close(); // the close box
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(kept, 0);
    EXPECT_FALSE(viewer.isVisible());

    viewer.open(QStringLiteral("完成形閲覧 KAZMO_01"), {30, 40}, 1);
    // Because the close box kept nothing, reopening goes to the place passed to open, not to (123,
    // 77).
    EXPECT_EQ(viewer.pos(), QPoint(30, 40));
    viewer.move(123, 77);
    // The close button emits both signals, and placeKept carries where the window stood when it
    // was clicked.
    clickClose(&viewer);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(keptAt, QPoint(123, 77));
    EXPECT_FALSE(viewer.isVisible());
}

TEST_F(ViewerTest, ReopeningStartsFromAFreshSilverPictureAndTheFirstRecord)
{
    saveForms(5, defaultUserName());
    TShowPat viewer;
    viewer.setFileSource([this] { return ansPath(); });
    viewer.open(QStringLiteral("完成形閲覧 KAZMO_01"), {0, 0}, 5);
    // The viewer is left on the last record before closing, so the checks below show that open
    // resets the bar and the board.
    scrollBarOf(&viewer)->setValue(4);
    viewer.close();
    viewer.open(QStringLiteral("完成形閲覧 KAZMO_01"), {0, 0}, 5);
    EXPECT_EQ(scrollBarOf(&viewer)->value(), 0);
    EXPECT_TRUE(lineOf(&viewer, "PanelNam").startsWith(QStringLiteral("No.1  ")));
    expectShowsBoard(&viewer, patternBoard(0));
}

TEST_F(ViewerTest, AllAnswersViewerShowsTheRangeOfThePlacement)
{
    writeCatalogue(65);
    TShowAll viewer;
    int cleared = 0;
    viewer.setFileSource([this] { return datPath(); });
    viewer.setRangeLabelSource([] { return QStringLiteral("(27-45)"); });
    // recordShown fires once for each record put on screen; the test counts these as clearings of
    // the message line.
    QObject::connect(&viewer, &TShowAll::recordShown, [&] { ++cleared; });
    // The range arguments are record indices, 26 to 44; the line shows the stored number of record
    // 26, which writeCatalogue set to 27.
    viewer.open(QStringLiteral("全解答閲覧 KAZMO_01"), {10, 20}, 26, 44);

    QScrollBar *bar = scrollBarOf(&viewer);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("全解答閲覧 KAZMO_01"));
    EXPECT_EQ(bar->minimum(), 26);
    EXPECT_EQ(bar->maximum(), 44);
    EXPECT_EQ(bar->pageStep(), 5);
    EXPECT_EQ(bar->value(), 26);
    EXPECT_EQ(lineOf(&viewer, "PanelNo"), QStringLiteral("閲覧番号: 27 (27-45)"));
    expectShowsBoard(&viewer, patternBoard(26));
    EXPECT_EQ(cleared, 1);

    // The right end of the bar is the last record of the range.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(lineOf(&viewer, "PanelNo"), QStringLiteral("閲覧番号: 45 (27-45)"));
    expectShowsBoard(&viewer, patternBoard(44));

    // Every scroll empties the message line, arrows and page clicks alike.
    const int before = cleared;
    // From 44, one step down gives 43 and a page step of 5 gives 38, whose stored number is 39.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(lineOf(&viewer, "PanelNo"), QStringLiteral("閲覧番号: 39 (27-45)"));
    EXPECT_EQ(cleared, before + 2);
}

// In English the line counts the answer within the X placement's range, and a
// switch of language while the viewer is open rewrites it.
TEST_F(ViewerTest, InEnglishTheAllAnswersLineCountsWithinTheRange)
{
    writeCatalogue(65);
    applyLanguage(LanguageChoice::English);
    // Posted LanguageChange events are delivered at once, so the widgets are retranslated before
    // anything is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    TShowAll viewer;
    viewer.setFileSource([this] { return datPath(); });
    viewer.setRangeLabelSource([] { return QStringLiteral("(27-45)"); });
    viewer.open(QStringLiteral("全解答閲覧 KAZMO_01"), {10, 20}, 26, 44);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Solutions: Position 1"));
    // The range 26 to 44 holds 19 records, and the first counts as 1 whatever its stored number.
    EXPECT_EQ(lineOf(&viewer, "PanelNo"), QStringLiteral("Solution 1 of 19"));
    scrollBarOf(&viewer)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(lineOf(&viewer, "PanelNo"), QStringLiteral("Solution 2 of 19"));
    scrollBarOf(&viewer)->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(lineOf(&viewer, "PanelNo"), QStringLiteral("Solution 19 of 19"));

    applyLanguage(LanguageChoice::Japanese);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("全解答閲覧 KAZMO_01"));
    // Switching back rewrites the line for the record still on show, index 44, with its stored
    // number 45.
    EXPECT_EQ(lineOf(&viewer, "PanelNo"), QStringLiteral("閲覧番号: 45 (27-45)"));
    // Returning to Auto keeps the language choice from reaching the tests that follow.
    applyLanguage(LanguageChoice::Auto);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

TEST_F(ViewerTest, AllAnswersViewerShowsTheNumberFieldAsStored)
{
    // Number bytes 0x2C 0x01 (300) in record 0, whatever its place in the file.
    std::string bytes(74, '\0');
    bytes[0] = char(0x2C);
    bytes[1] = char(0x01);
    bytes[2] = char(0x7F); // spare, ignored
    const BoardGrid b = patternBoard(3);
    bytes.replace(3, StoredBoardSize, reinterpret_cast<const char *>(b.data()), StoredBoardSize);
    writeBytes(datPath(), bytes);

    TShowAll viewer;
    viewer.setFileSource([this] { return datPath(); });
    viewer.setRangeLabelSource([] { return QStringLiteral("( 1-26)"); });
    viewer.open(QStringLiteral("全解答閲覧 KAZMO_01"), {0, 0}, 0, 25);
    // The line shows the stored 300, not index 0 + 1, so the number comes from the record and not
    // from its place in the file.
    EXPECT_EQ(lineOf(&viewer, "PanelNo"), QStringLiteral("閲覧番号: 300 ( 1-26)"));
    expectShowsBoard(&viewer, b);
}

TEST_F(ViewerTest, AllAnswersBeyondTheEndOfAShortFileLeaveThePreviousRecord)
{
    writeCatalogue(10);
    TShowAll viewer;
    viewer.setFileSource([this] { return datPath(); });
    viewer.setRangeLabelSource([] { return QStringLiteral("( 1-26)"); });
    viewer.open(QStringLiteral("全解答閲覧 KAZMO_01"), {0, 0}, 0, 25);
    // Index 9 is the last of the ten records written.
    scrollBarOf(&viewer)->setValue(9);
    const QImage shown = pictureOf(&viewer).image();
    // Index 10 lies past the end of the file, so the line keeps the number 10 of record 9 and the
    // picture stays the same.
    scrollBarOf(&viewer)->setValue(10);
    EXPECT_EQ(lineOf(&viewer, "PanelNo"), QStringLiteral("閲覧番号: 10 ( 1-26)"));
    EXPECT_EQ(pictureOf(&viewer).image(), shown);
}

TEST_F(ViewerTest, AllAnswersViewerOpenedOnAMissingFileStaysSilver)
{
    TShowAll viewer;
    viewer.setFileSource([this] { return datPath(); });
    viewer.open(QStringLiteral("全解答閲覧 KAZMO_01"), {0, 0}, 0, 25);
    EXPECT_TRUE(viewer.isVisible());
    // With no file nothing can be read, so the number line stays empty.
    EXPECT_EQ(lineOf(&viewer, "PanelNo"), QString());
    // Opening fills the picture silver before any record is read, so a missing file leaves silver
    // behind, not the white of a viewer never opened.
    EXPECT_EQ(cellPixel(&viewer, 3, 3), ViewerGridColor);
}

TEST(ViewerLayout, ControlsStandWhereTheyWereDesigned)
{
    TShowPat pat;
    TShowAll all;
    struct Placed {
        const QWidget *viewer;
        const char *name;
        QRect geometry;
    };
    // Each control is found by its object name and checked against a fixed rectangle in its
    // viewer's coordinates.
    const Placed placed[] = {
        {&pat, "PatImg", {35, 33, 200, 200}},    {&pat, "PanelNam", {26, 2, 260, 24}},
        {&pat, "PanelDate", {26, 246, 250, 25}}, {&pat, "ScrollBar1", {18, 283, 158, 28}},
        {&pat, "BtnOk", {178, 281, 82, 30}},     {&all, "AllImg", {35, 25, 200, 200}},
        {&all, "PanelNo", {20, 241, 250, 25}},   {&all, "ScrollBar1", {15, 282, 158, 28}},
        {&all, "BtnOk", {174, 280, 82, 30}},
    };
    for (const Placed &p : placed) {
        const auto *control = p.viewer->findChild<QWidget *>(QLatin1String(p.name));
        ASSERT_NE(control, nullptr) << p.name;
        EXPECT_EQ(control->geometry(), p.geometry) << p.name;
    }
    EXPECT_EQ(pat.size(), QSize(279, 325));
    EXPECT_EQ(all.size(), QSize(276, 325));
    for (const QWidget *viewer : {static_cast<QWidget *>(&pat), static_cast<QWidget *>(&all)})
        EXPECT_EQ(viewer->findChild<QPushButton *>(QStringLiteral("BtnOk"))->text(), QStringLiteral("閉る(&C)"));
    const auto *panelNo = all.findChild<QLabel *>(QStringLiteral("PanelNo"));
    EXPECT_EQ(QFontInfo(pat.font()).family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(QFontInfo(panelNo->font()).family(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(panelNo->font().pixelSize(), 15);
    // The picture is white until open first fills it with silver.
    EXPECT_EQ(pictureOf(&pat).pixel(100, 100), White); // white until the first opening
    // The window keeps its close button but offers neither minimising nor maximising.
    EXPECT_FALSE(pat.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(pat.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(pat.windowFlags() & Qt::WindowCloseButtonHint);
}
