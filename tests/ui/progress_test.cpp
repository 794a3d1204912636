// The progress window shows the table it is given, in columns that follow
// its width, scrolling when it is smaller than they are; it closes by its
// button and by Escape.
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

namespace {

// Nothing saved and no catalogue anywhere, except position 1: 0101 all
// found, 0102 some, 0103 none.
CollectionProgress sampleProgress()
{
    CollectionProgress progress;
    for (int i = 0; i < BlockPositionCount; ++i) {
        progress.positions[i] = positionProgress(i + 1, "", std::nullopt);
        progress.total += progress.positions[i].total;
    }
    PositionProgress &first = progress.positions[0];
    first.catalogueMissing = false;
    first.placements[0].found = 19;
    first.placements[1].found = 5;
    first.found = progress.found = 24;
    return progress;
}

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
    const auto &first = form.panels[0];
    ASSERT_EQ(first.placements.size(), 3u);
    const struct {
        int position, k;
        const char *text;
    } rows[] = {
        {1, 0, "0101  19 / 19"}, {1, 1, "0102  5 / 20"}, {1, 2, "0103  0 / 26"},
        {2, 15, "0216  0 / 660"}, {10, 0, "1001  0 / 146"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(form.panels[r.position - 1].placements[r.k]->text(), QString::fromUtf8(r.text));
    EXPECT_EQ(first.sum->text(), QStringLiteral("計 24 / 65"));
    EXPECT_EQ(form.panels[1].sum->text(), QStringLiteral("計 0 / 5027"));
    EXPECT_EQ(form.grandTotal->text(), QStringLiteral("合計 24 / 16146"));
    EXPECT_FALSE(first.missing->isVisible());
    EXPECT_TRUE(form.panels[1].missing->isVisible());
}

TEST(ProgressWindow, BoardPictureMarksEachPlacementByWhatIsFound)
{
    const QImage image = TProgressForm::boardPicture(sampleProgress().positions[0]);
    EXPECT_EQ(cellCentre(image, 1, 2), foundMarkColor(FoundMark::All));
    EXPECT_EQ(cellCentre(image, 1, 3), foundMarkColor(FoundMark::Some));
    EXPECT_EQ(cellCentre(image, 2, 2), foundMarkColor(FoundMark::None));
    EXPECT_EQ(cellCentre(image, 3, 3), QColor(192, 192, 192));
    EXPECT_EQ(cellCentre(image, 0, 0), QColor(0, 0, 0));
    EXPECT_NE(foundMarkColor(FoundMark::None), foundMarkColor(FoundMark::Some));
    EXPECT_NE(foundMarkColor(FoundMark::Some), foundMarkColor(FoundMark::All));
}

namespace {

// Lets the window lay itself out at its new size.
void layOut()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(ProgressWindow, ReflowsWithItsWidthAndScrollsWhenSmallerThanItsContent)
{
    TProgressForm form;
    form.showProgress(sampleProgress());
    form.show();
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
        EXPECT_EQ(form.size(), c.size);
        EXPECT_EQ(form.columnCount(), c.columns);
        EXPECT_EQ(form.scrollArea->verticalScrollBar()->maximum() > 0, c.scrolls);
        // Nothing is cut off sideways: the columns fit the width.
        EXPECT_EQ(form.scrollArea->horizontalScrollBar()->maximum(), 0);
        // Everything stays: the ten positions in the scrolled area, the total and the button below it.
        for (const auto &panel : form.panels)
            EXPECT_TRUE(panel.sum->isVisibleTo(&form));
        EXPECT_TRUE(form.grandTotal->isVisibleTo(&form));
        EXPECT_TRUE(form.scrollArea->geometry().bottom() < form.grandTotal->geometry().top());
        EXPECT_TRUE(form.rect().contains(form.BtnClose->geometry()));
    }
    // The last position can be scrolled into view at the least size.
    form.resize(useful);
    layOut();
    form.scrollArea->ensureWidgetVisible(form.panels[BlockPositionCount - 1].sum);
    layOut();
    const QPoint sum = form.panels[BlockPositionCount - 1].sum->mapTo(form.scrollArea->viewport(), QPoint(0, 0));
    EXPECT_TRUE(form.scrollArea->viewport()->rect().contains(sum));
}

TEST(ProgressWindow, ClosesByItsButtonAndByEscapeAndTellsItsPlace)
{
    TProgressForm form;
    QList<QPoint> closedAt;
    form.onClosed = [&](QPoint place) { closedAt.append(place); };
    EXPECT_EQ(form.BtnClose->text(), QStringLiteral("閉じる"));
    form.show();
    form.move(40, 50);
    form.BtnClose->click();
    EXPECT_FALSE(form.isVisible());
    form.show();
    QTest::keyClick(form.BtnClose, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closedAt, (QList<QPoint>{{40, 50}, {40, 50}}));
}
