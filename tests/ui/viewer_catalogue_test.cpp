// The all-answers viewer over the catalogue the build writes: for every block
// position and X placement, the answers on show have the block and the X where
// the player put them.
#include "tests/ui/viewer_face.h"
#include "tests/ui/window_fixture.h"

#include "setup/x_placements.h"
#include "ui/Allshow.h"

#include <QFile>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>

using namespace mozaran;
using mozaran::testing::lineOf;
using mozaran::testing::pictureOf;
using mozaran::testing::scrollBarOf;
using mozaran::testing::shownCells;
using mozaran::testing::WindowFixture;

namespace {

const QString CatalogueDir = QStringLiteral(MOZARAN_BINARY_DIR "/catalogue");

// The viewer shows answer `record` of the placement: its number and label, the
// block and the X in their cells, and every other cell covered.
void expectAnswerOf(const TShowAll &viewer, const XPlacementRow &row, int record)
{
    EXPECT_EQ(lineOf(&viewer, "PanelNo"),
              QStringLiteral("閲覧番号: %1 %2").arg(record + 1).arg(QString::fromStdString(row.rangeLabel)))
        << row.xCode;
    const std::string cells = shownCells(pictureOf(&viewer));
    auto at = [&](BoardCell c) { return cells[std::size_t(c.y * BoardWidth + c.x)]; };
    for (BoardCell c : BlockPositionTable[row.position - 1].cells)
        EXPECT_EQ(at(c), char(CellBlock)) << row.xCode << " record " << record;
    EXPECT_EQ(std::count(cells.begin(), cells.end(), char(CellEmpty)), 0) << cells;
    EXPECT_EQ(std::count(cells.begin(), cells.end(), '?'), 0) << cells;
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 'X'), 5) << cells;
    for (BoardCell c : xCells(row.centre))
        EXPECT_EQ(at(c), 'X') << row.xCode << " record " << record;
}

} // namespace

TEST(CatalogueViewer, EveryPlacementShowsItsOwnAnswersFromFirstToLast)
{
    for (int position = 1; position <= BlockPositionCount; ++position) {
        const QString name = QString::fromStdString(BlockPositionTable[position - 1].datFileName);
        const QString source = CatalogueDir + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::exists(source)) << "the build writes " << source.toStdString();
        for (const XPlacementRow &row : xPlacementsOf(position)) {
            WindowFixture w;
            ASSERT_TRUE(QFile::copy(source, w.scratch.filePath(name)));
            const BoardCell block = BlockPositionTable[position - 1].cells[0];
            w.pressCell(block.x, block.y);
            w.pressCell(row.centre.x, row.centre.y);
            ASSERT_EQ(w.form->game().xChoice().xCode.data(), row.xCode);
            w.click("BtnEturan");
            ASSERT_TRUE(w.form->isOpen(Viewer::AllAnswers)) << row.xCode;
            const auto *viewer = w.find<TShowAll>("ShowAll");
            ASSERT_NE(viewer, nullptr);
            EXPECT_EQ(scrollBarOf(viewer)->value(), row.rangeFirst);
            expectAnswerOf(*viewer, row, row.rangeFirst);
            scrollBarOf(viewer)->triggerAction(QAbstractSlider::SliderToMaximum);
            EXPECT_EQ(scrollBarOf(viewer)->value(), row.rangeLast);
            expectAnswerOf(*viewer, row, row.rangeLast);
        }
    }
}
