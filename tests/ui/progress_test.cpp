// The progress window shows the table it is given, in columns that follow
// its width, scrolling when it is smaller than they are; it closes by its
// button and by Escape.
#include "tests/ui/dialog_driver.h"

#include "game/collection.h"
#include "setup/block_positions.h"
#include "ui/Progress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace mozaran;
using mozaran::testing::control;
using mozaran::testing::labelText;

namespace {

// Nothing saved and no catalogue anywhere, except position 1: 0101 all
// found, 0102 some, 0103 none.
CollectionProgress sampleProgress()
{
    // Every position is filled from positionProgress with no saved answers and no catalogue, and
    // the grand total adds up each position's total. The 16146 expected by the first test
    // therefore comes only from those per-position totals.
    CollectionProgress progress;
    for (int i = 0; i < BlockPositionCount; ++i) {
        progress.positions[i] = positionProgress(i + 1, "", std::nullopt);
        progress.total += progress.positions[i].total;
    }
    // Position 1 is then given a catalogue. Its first placement is all found (19 of 19), its
    // second partly found (5 of 20), and its third stays at 0. The 19 + 5 = 24 found is set on
    // both the position and the whole, which gives "計 24 / 65" where 65 = 19 + 20 + 26.
    PositionProgress &first = progress.positions[0];
    first.catalogueMissing = false;
    first.placements[0].found = 19;
    first.placements[1].found = 5;
    first.found = progress.found = 24;
    return progress;
}

// Reads the pixel at the middle of cell (x, y). With pitch P, cell (1, 2) is read at (P + P/2, 2P
// + P/2), so a grid line at a cell's edge never decides the colour.
QColor cellCentre(const QImage &image, int x, int y)
{
    return image.pixelColor(x * TProgressForm::CellPitch + TProgressForm::CellPitch / 2,
                            y * TProgressForm::CellPitch + TProgressForm::CellPitch / 2);
}

} // namespace

TEST(ProgressWindow, ShowsTheCountsItIsGiven)
{
    TProgressForm form;
    form.showProgress(sampleProgress());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("達成状況"));
    EXPECT_FALSE(form.isModal());
    const struct {
        const char *label, *text;
    } rows[] = {
        {"Placement0101", "0101  19 / 19"},
        {"Placement0102", "0102  5 / 20"},
        {"Placement0103", "0103  0 / 26"},
        {"Placement0216", "0216  0 / 660"},
        {"Placement1001", "1001  0 / 146"},
        {"Caption1", "ブロック位置 1"},
        {"Sum1", "計 24 / 65"},
        {"Sum2", "計 0 / 5027"},
        {"GrandTotal", "合計 24 / 16146"},
    };
    // Each label is found by its object name, and that name is streamed on failure so the failing
    // row is known.
    for (const auto &r : rows)
        EXPECT_EQ(labelText(&form, r.label), QString::fromUtf8(r.text)) << r.label;
    // A position has no labels beyond its own placements, so asking for a fourth placement of
    // position 1 finds nothing.
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Placement0104")), nullptr) << "position 1 has three placements";
    // Missing1 is hidden because sampleProgress cleared catalogueMissing for position 1 only,
    // while every other position keeps it set.
    EXPECT_FALSE(control(&form, "Missing1")->isVisible());
    EXPECT_TRUE(control(&form, "Missing2")->isVisible());
    EXPECT_EQ(labelText(&form, "Missing2"), QStringLiteral("全回答ファイルなし（保存数）"));
    // Its board shows the marks of what is found.
    const QLabel *board = control<QLabel>(&form, "Board1");
    ASSERT_NE(board, nullptr);
    // The pixmap is converted to RGB32 so both images are compared in one pixel format.
    EXPECT_EQ(board->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              TProgressForm::boardPicture(sampleProgress().positions[0]));
}

TEST(ProgressWindow, BoardPictureMarksEachPlacementByWhatIsFound)
{
    const QImage image = TProgressForm::boardPicture(sampleProgress().positions[0]);
    // The three placements of position 1 show all, some and none of their answers found, in the
    // cells read here.
    EXPECT_EQ(cellCentre(image, 1, 2), foundMarkColor(FoundMark::All));
    EXPECT_EQ(cellCentre(image, 1, 3), foundMarkColor(FoundMark::Some));
    EXPECT_EQ(cellCentre(image, 2, 2), foundMarkColor(FoundMark::None));
    // Cells that are not one of the three marked placements are expected in fixed grey and black
    // instead of a found-mark colour.
    EXPECT_EQ(cellCentre(image, 3, 3), QColor(192, 192, 192));
    EXPECT_EQ(cellCentre(image, 0, 0), QColor(0, 0, 0));
    // Without these, the three mark checks above could pass even if every mark used one colour.
    EXPECT_NE(foundMarkColor(FoundMark::None), foundMarkColor(FoundMark::Some));
    EXPECT_NE(foundMarkColor(FoundMark::Some), foundMarkColor(FoundMark::All));
}

namespace {

// Lets the window lay itself out at its new size.
void layOut()
{
    // Queued layout and resize events are delivered first, and then whatever they post in turn is
    // handled, so geometry is settled before the test reads it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(ProgressWindow, ReflowsWithItsWidthAndScrollsWhenSmallerThanItsContent)
{
    TProgressForm form;
    form.showProgress(sampleProgress());
    form.show();
    auto *scroll = control<QScrollArea>(&form, "ScrollArea");
    const QWidget *total = control(&form, "GrandTotal");
    const QWidget *close = control(&form, "BtnClose");
    ASSERT_TRUE(scroll && total && close);
    // Per the cases below, the preferred size holds MostColumns columns without vertical
    // scrolling, and the useful size is the smallest case still expected to work.
    const QSize preferred = form.preferredSize(), useful = form.usefulSize();
    const struct {
        const char *what;
        QSize size;
        int columns;
        bool scrolls;
    } cases[] = {
        {"its preferred size", preferred, TProgressForm::MostColumns, false},
        {"one column wide", {useful.width(), preferred.height()}, 1, true},
        {"its least useful size", useful, 1, true},
        {"an 800 x 600 screen", {800, 600}, 3, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        form.resize(c.size);
        layOut();
        // The form must take exactly the asked size and not grow to fit its content when made
        // smaller than it.
        EXPECT_EQ(form.size(), c.size);
        EXPECT_EQ(form.columnCount(), c.columns);
        // Vertical scrolling is present exactly when the scroll bar's maximum is above zero.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, c.scrolls);
        // Nothing is cut off sideways: the columns fit the width.
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        // Everything stays: the ten positions in the scrolled area, the total and the button below it.
        for (int n = 1; n <= BlockPositionCount; ++n) {
            const QByteArray sum = "Sum" + QByteArray::number(n);
            // Sum labels that do not exist are skipped. isVisibleTo checks visibility relative to
            // the form, so a label hidden by the layout fails.
            if (const QWidget *label = control(&form, sum.constData())) {
                EXPECT_TRUE(label->isVisibleTo(&form)) << sum.constData();
            }
        }
        EXPECT_TRUE(total->isVisibleTo(&form));
        EXPECT_TRUE(scroll->geometry().bottom() < total->geometry().top());
        // The close button must lie wholly inside the form, even at the least size.
        EXPECT_TRUE(form.rect().contains(close->geometry()));
    }
    // At the least size the player drags the bar to its end: the last position comes into view.
    form.resize(useful);
    layOut();
    // Moving the bar to its maximum scrolls the content to its end.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    layOut();
    const QWidget *last = control(&form, "Sum10");
    ASSERT_NE(last, nullptr);
    // Sum10's top-left corner is mapped into viewport coordinates, and its whole rectangle must
    // lie inside the viewport, not just touch it.
    const QRect shown(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
}

TEST(ProgressWindow, ClosesByItsButtonAndByEscapeAndTellsItsPlace)
{
    TProgressForm form;
    QList<QPoint> closedAt;
    // Each closing appends the place the form reports, so the list shows how many closings
    // signalled and where.
    QObject::connect(&form, &TProgressForm::closed, [&](QPoint place) { closedAt.append(place); });
    auto *close = control<QPushButton>(&form, "BtnClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("閉じる"));
    form.show();
    // The form is moved after it is shown, and both closings must report that same place.
    form.move(40, 50);
    close->click();
    EXPECT_FALSE(form.isVisible());
    form.show();
    // Escape goes to the button, not the form, so the window must react to it while a child holds
    // the key event.
    QTest::keyClick(close, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closedAt, (QList<QPoint>{{40, 50}, {40, 50}}));
}
