// The collector's aids in the real window: the progress window following
// saves, the found mark of the all-answers viewer, the hint's outline and the
// dead-end warning kept across a restart.
#include "tests/ui/window_fixture.h"

#include "core/catalogue.h"
#include "ui/Allshow.h"
#include "ui/Progress.h"

#include <QAction>
#include <QFile>
#include <QScrollBar>

#include <cstring>

#include <gtest/gtest.h>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

const QString CatalogueOne = QStringLiteral(MOZARAN_BINARY_DIR "/catalogue/ZUZ88_01.DAT");

void copyCatalogue(WindowFixture &w)
{
    ASSERT_TRUE(QFile::copy(CatalogueOne, w.scratch.filePath(QStringLiteral("ZUZ88_01.DAT"))))
        << "the build writes " << CatalogueOne.toStdString();
}

QByteArray iniBytes(WindowFixture &w)
{
    QFile f(w.scratch.filePath(QStringLiteral("VIRUDU32.INI")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// W on (0,1) (0,2) (1,0) (1,1) (2,0): the corner (0,0) is cut off.
Placement cornerKillingW()
{
    const int w = int(std::strchr(PieceLetters, 'W') - PieceLetters);
    for (int o = 0; o <= OrientationCount[w]; ++o)
        if (OrientationTable[w][o] == std::array<std::uint8_t, 4>{1, 8, 9, 17})
            return {w, o, cellIndex(0, 1)};
    ADD_FAILURE() << "no W orientation with those offsets";
    return {w, 0, cellIndex(0, 1)};
}

bool sameForm(const StoredBoard &shown, const BoardGrid &board)
{
    const BoardGrid g = gridFromStored(shown);
    bool plain = true, mirrored = true;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            plain = plain && g[cellIndex(x, y)] == board[cellIndex(x, y)];
            mirrored = mirrored && g[cellIndex(y, x)] == board[cellIndex(x, y)];
        }
    return plain || mirrored;
}

} // namespace

// Saved by hand and by the analysis: the window open beside the game shows it at once.
TEST(ProgressWindow, FollowsSavesMadeWhileItIsOpen)
{
    const struct {
        const char *how;
        std::size_t leave; // pieces of the completion left for the analysis
        std::deque<bool> answers;
        void (TMainForm::*save)();
    } cases[] = {
        {"by hand", 0, {true}, &TMainForm::BtnSaveClick},
        {"by the analysis", 8, {true, false}, &TMainForm::BtnAutoClick},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        WindowFixture w;
        copyCatalogue(w);
        startGame(w);
        w.form->mnuProgress->trigger();
        ASSERT_TRUE(w.form->ProgressForm && w.form->ProgressForm->isVisible());
        const TProgressForm &p = *w.form->ProgressForm;
        EXPECT_EQ(p.windowTitle(), QStringLiteral("達成状況"));
        EXPECT_EQ(p.panels[0].placements[2]->text(), QStringLiteral("0103  0 / 26"));
        EXPECT_EQ(p.grandTotal->text(), QStringLiteral("合計 0 / 16146"));
        EXPECT_FALSE(p.panels[0].missing->isVisible());
        EXPECT_TRUE(p.panels[1].missing->isVisible()); // no catalogue of position 2 here

        w.playCompletion(0, c.leave);
        w.prompter.answers = c.answers;
        (w.form.get()->*c.save)();
        EXPECT_EQ(p.panels[0].placements[2]->text(), QStringLiteral("0103  1 / 26"));
        EXPECT_EQ(p.panels[0].sum->text(), QStringLiteral("計 1 / 65"));
        EXPECT_EQ(p.grandTotal->text(), QStringLiteral("合計 1 / 16146"));
    }
}

TEST(ProgressWindow, OpensLikeTheViewersAndKeepsItsPlaceInTheOptionSection)
{
    WindowFixture w;
    w.pressCell(3, 3); // block position 1: the X is chosen next, and the command waits
    ASSERT_EQ(w.form->game().playState(), psPlaceX);
    w.form->mnuProgress->trigger();
    EXPECT_FALSE(w.form->ProgressForm);
    w.pressCell(2, 2);
    w.form->mnuProgress->trigger();
    ASSERT_TRUE(w.form->ProgressForm->isVisible());
    w.form->ProgressForm->move(123, 45);
    w.form->mnuProgress->trigger();
    EXPECT_FALSE(w.form->ProgressForm->isVisible());
    EXPECT_EQ(w.form->ProgressLeft, 123);
    EXPECT_EQ(w.form->ProgressTop, 45);
    w.form->close();
    EXPECT_TRUE(iniBytes(w).contains("\r\n[Option]\r\nProgressLeft=123\r\nProgressTop=45\r\n"))
        << iniBytes(w).toStdString();
}

TEST(AllAnswersViewer, MarksTheAnswerThePlayerHasSaved)
{
    WindowFixture w;
    copyCatalogue(w);
    startGame(w);
    w.playCompletion(3);
    const BoardGrid board = w.form->game().board();
    w.form->BtnEturanClick();
    ASSERT_TRUE(w.form->AllViewerOpen);
    TShowAll &viewer = *w.form->ShowAll;

    // The mark sits in the free strip above the picture, clear of every other control.
    for (const QWidget *other : {static_cast<const QWidget *>(viewer.AllImg), static_cast<const QWidget *>(viewer.PanelNo),
                                 static_cast<const QWidget *>(viewer.ScrollBar1), static_cast<const QWidget *>(viewer.BtnOk)})
        EXPECT_FALSE(viewer.FoundMark->geometry().intersects(other->geometry())) << other->metaObject()->className();

    const int first = viewer.ScrollBar1->minimum(), last = viewer.ScrollBar1->maximum();
    int answer = -1;
    for (int k = first; k <= last; ++k) {
        viewer.ScrollBar1->setValue(k);
        EXPECT_FALSE(viewer.FoundMark->isVisible()) << "record " << k;
        if (sameForm(viewer.ViewBoard, board))
            answer = k;
    }
    ASSERT_GE(answer, 0) << "the completion is one of the catalogue's answers";

    // Saved while the viewer shows it: the mark appears without a scroll.
    viewer.ScrollBar1->setValue(answer);
    w.prompter.answers = {true};
    w.form->BtnSaveClick();
    EXPECT_TRUE(viewer.FoundMark->isVisible());
    EXPECT_EQ(viewer.FoundMark->text(), QStringLiteral("発見済み"));
    int marked = 0;
    for (int k = first; k <= last; ++k) {
        viewer.ScrollBar1->setValue(k);
        marked += viewer.FoundMark->isVisible();
    }
    EXPECT_EQ(marked, 1);
}

// The outline is drawn in the piece's colour inside its cells and the placement
// leaves the picture exactly as the same move without the hint does.
TEST(HintInTheWindow, OutlinesThePieceAndLeavesNoPixelBehind)
{
    WindowFixture hinted, plain;
    startGame(hinted);
    startGame(plain);
    hinted.form->mnuHint->trigger();
    const auto piece = hinted.form->game().hintShown();
    ASSERT_TRUE(piece);
    EXPECT_EQ(hinted.form->game().playState(), psOrientChosen);
    const Rect in = cellInterior(piece->anchor / GridStride, piece->anchor % GridStride);
    const Rgb colour = PieceColor[piece->piece];
    EXPECT_EQ(hinted.pixel(in.left + 1, in.top + 1), colour); // the anchor is a top-left corner of the shape
    EXPECT_EQ(hinted.pixel(in.left + 11, in.top + 11), EmptyColor);

    hinted.pressCell(piece->anchor / GridStride, piece->anchor % GridStride);
    plain.place({piece->piece, piece->orientation, piece->anchor});
    ASSERT_EQ(hinted.form->game().board(), plain.form->game().board());
    EXPECT_TRUE(hinted.form->MainImg->picture().image() == plain.form->MainImg->picture().image());
    EXPECT_TRUE(hinted.form->ImgPice->picture().image() == plain.form->ImgPice->picture().image());
}

TEST(HintInTheWindow, DeadBoardBeepsAndSaysSo)
{
    WindowFixture w;
    startGame(w);
    w.place(cornerKillingW());
    const int beeps = w.prompter.beeps;
    w.form->mnuHint->trigger();
    EXPECT_EQ(w.prompter.beeps, beeps + 1);
    EXPECT_EQ(w.form->Message(), QStringLiteral("この形ではもう完成しません"));
    EXPECT_EQ(w.form->game().playState(), psReady);
}

TEST(DeadEndWarning, IsOffAtFirstAndSurvivesARestart)
{
    WindowFixture w;
    ASSERT_TRUE(w.form->mnuDeadEnd->isCheckable());
    EXPECT_FALSE(w.form->mnuDeadEnd->isChecked());
    w.form->close();
    EXPECT_FALSE(iniBytes(w).contains("[Option]")) << "untouched options leave the file as it was";

    w.form = std::make_unique<TMainForm>(&w.prompter);
    w.form->mnuDeadEnd->trigger();
    EXPECT_TRUE(w.form->mnuDeadEnd->isChecked());
    EXPECT_TRUE(w.form->game().deadEndWarning());
    w.form->close();
    EXPECT_TRUE(iniBytes(w).contains("\r\nDeadEnd=1\r\n"));

    w.form = std::make_unique<TMainForm>(&w.prompter);
    EXPECT_TRUE(w.form->mnuDeadEnd->isChecked());
    EXPECT_TRUE(w.form->game().deadEndWarning());
    startGame(w);
    w.place(cornerKillingW());
    EXPECT_EQ(w.form->Message(), QStringLiteral("この形ではもう完成しません"));
}
