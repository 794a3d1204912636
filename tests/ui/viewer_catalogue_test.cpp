// The all-answers viewer over the catalogue the build writes: for every block
// position and X placement, the answers on show have the block and the X where
// the player put them.
#include "tests/ui/window_fixture.h"

#include "setup/x_placements.h"
#include "ui/Allshow.h"

#include <QFile>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace mozaran;
using mozaran::testing::WindowFixture;

namespace {

const QString CatalogueDir = QStringLiteral(MOZARAN_BINARY_DIR "/catalogue");

void expectAnswerOf(const TShowAll &viewer, const XPlacementRow &row, int record)
{
    EXPECT_EQ(viewer.RecordNo, record);
    EXPECT_EQ(viewer.NumberText, QString::number(record + 1)) << row.xCode;
    for (BoardCell c : BlockPositionTable[row.position - 1].cells)
        EXPECT_EQ(viewer.ViewBoard[cellIndex(c.x, c.y)], CellBlock) << row.xCode << " record " << record;
    int xCount = 0;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            const std::uint8_t code = viewer.ViewBoard[cellIndex(x, y)];
            EXPECT_NE(code, CellEmpty);
            xCount += code == 'X';
        }
    EXPECT_EQ(xCount, 5);
    for (BoardCell c : xCells(row.centre))
        EXPECT_EQ(viewer.ViewBoard[cellIndex(c.x, c.y)], 'X') << row.xCode << " record " << record;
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
            w.form->BtnEturanClick();
            ASSERT_TRUE(w.form->AllViewerOpen) << row.xCode;
            const TShowAll &viewer = *w.form->ShowAll;
            EXPECT_EQ(viewer.PanelNo->text(), QStringLiteral("閲覧番号: %1 %2")
                                                  .arg(row.rangeFirst + 1)
                                                  .arg(QString::fromStdString(row.rangeLabel)));
            expectAnswerOf(viewer, row, row.rangeFirst);
            w.form->ShowAll->ScrollBar1->triggerAction(QAbstractSlider::SliderToMaximum);
            expectAnswerOf(viewer, row, row.rangeLast);
        }
    }
}
