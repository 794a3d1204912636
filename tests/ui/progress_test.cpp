// The progress window shows the table it is given.
#include "game/collection.h"
#include "setup/block_positions.h"
#include "ui/Progress.h"

#include <QLabel>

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
