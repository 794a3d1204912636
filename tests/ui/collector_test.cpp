// The collector's aids in the real window: the progress window following
// saves, the found mark of the all-answers viewer, the hint's outline and the
// dead-end warning kept across a restart.
#include "tests/ui/dialog_driver.h"
#include "tests/ui/window_fixture.h"

#include "core/catalogue.h"
#include "ui/Allshow.h"
#include "ui/Progress.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <cstring>
#include <functional>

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

// Whether the viewer's picture shows `board`, or its mirror about the diagonal,
// as a player sees it: the colour in the middle of each cell's square.
bool showsForm(const Picture &picture, const BoardGrid &board)
{
    bool plain = true, mirrored = true;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            const Rgb shown = picture.pixel(25 * x + 12, 25 * y + 12);
            plain = plain && shown == cellColor(board[cellIndex(x, y)]);
            mirrored = mirrored && shown == cellColor(board[cellIndex(y, x)]);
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
        std::function<void(WindowFixture &)> save;
    } cases[] = {
        {"by hand", 0, {true}, [](WindowFixture &w) { w.click("BtnSave"); }},
        {"by the analysis", 8, {true, false}, [](WindowFixture &w) { w.trigger(Command::RunAnalysis); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        WindowFixture w;
        copyCatalogue(w);
        startGame(w);
        w.trigger(Command::ShowProgress);
        ASSERT_TRUE(w.form->isOpen(Viewer::Progress));
        const auto *p = w.find<TProgressForm>("Progress");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("達成状況"));
        EXPECT_EQ(labelText(p, "Placement0103"), QStringLiteral("0103  0 / 26"));
        EXPECT_EQ(labelText(p, "GrandTotal"), QStringLiteral("合計 0 / 16146"));
        EXPECT_FALSE(control(p, "Missing1")->isVisible());
        EXPECT_TRUE(control(p, "Missing2")->isVisible()); // no catalogue of position 2 here

        w.playCompletion(0, c.leave);
        w.prompter.answers = c.answers;
        c.save(w);
        EXPECT_EQ(labelText(p, "Placement0103"), QStringLiteral("0103  1 / 26"));
        EXPECT_EQ(labelText(p, "Sum1"), QStringLiteral("計 1 / 65"));
        EXPECT_EQ(labelText(p, "GrandTotal"), QStringLiteral("合計 1 / 16146"));
    }
}

TEST(ProgressWindow, OpensLikeTheViewersAndKeepsItsPlaceInTheOptionSection)
{
    WindowFixture w;
    w.pressCell(3, 3); // block position 1: the X is chosen next, and the progress is worth a look meanwhile
    ASSERT_EQ(w.form->game().playState(), psPlaceX);
    w.trigger(Command::ShowProgress);
    EXPECT_TRUE(w.form->isOpen(Viewer::Progress));
    w.trigger(Command::ShowProgress);
    EXPECT_FALSE(w.form->isOpen(Viewer::Progress));
    w.pressCell(2, 2);
    w.trigger(Command::ShowProgress);
    ASSERT_TRUE(w.form->isOpen(Viewer::Progress));
    auto *p = w.find<TProgressForm>("Progress");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parentWidget(), w.form.get());
    p->move(123, 45);
    // The same command closes it again.
    w.trigger(Command::ShowProgress);
    EXPECT_FALSE(w.form->isOpen(Viewer::Progress));
    EXPECT_FALSE(p->isVisible());
    const Settings s = w.closeAndReadSettings();
    EXPECT_EQ(QPoint(s.ProgressLeft, s.ProgressTop), QPoint(123, 45));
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
    w.click("BtnEturan");
    ASSERT_TRUE(w.form->isOpen(Viewer::AllAnswers));
    const auto *viewer = w.find<TShowAll>("ShowAll");
    ASSERT_NE(viewer, nullptr);
    auto *picture = control<PictureBox>(viewer, "AllImg");
    auto *bar = control<QScrollBar>(viewer, "ScrollBar1");
    auto *mark = control<QLabel>(viewer, "FoundMark");
    ASSERT_TRUE(picture && bar && mark);

    // The mark sits in the free strip above the picture, clear of every other control.
    for (const char *other : {"AllImg", "PanelNo", "ScrollBar1", "BtnOk"})
        if (const QWidget *widget = control(viewer, other)) {
            EXPECT_FALSE(mark->geometry().intersects(widget->geometry())) << other;
        }

    const int first = bar->minimum(), last = bar->maximum();
    int answer = -1;
    for (int k = first; k <= last; ++k) {
        bar->setValue(k);
        EXPECT_FALSE(mark->isVisible()) << "record " << k;
        if (showsForm(picture->picture(), board))
            answer = k;
    }
    ASSERT_GE(answer, 0) << "the completion is one of the catalogue's answers";

    // Saved while the viewer shows it: the mark appears without a scroll.
    bar->setValue(answer);
    w.prompter.answers = {true};
    w.trigger(Command::SaveForm);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->text(), QStringLiteral("発見済み"));
    int marked = 0;
    for (int k = first; k <= last; ++k) {
        bar->setValue(k);
        marked += mark->isVisible();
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
    hinted.trigger(Command::Hint);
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
    EXPECT_TRUE(hinted.form->boardPicture().image() == plain.form->boardPicture().image());
    EXPECT_TRUE(hinted.form->palettePicture().image() == plain.form->palettePicture().image());
}

TEST(HintInTheWindow, DeadBoardBeepsAndSaysSo)
{
    WindowFixture w;
    startGame(w);
    w.place(cornerKillingW());
    const int beeps = w.prompter.beeps;
    w.trigger(Command::Hint);
    EXPECT_EQ(w.prompter.beeps, beeps + 1);
    EXPECT_EQ(w.message(), QStringLiteral("この形ではもう完成しません"));
    EXPECT_EQ(w.form->game().playState(), psReady);
}

TEST(DeadEndWarning, IsOffAtFirstAndSurvivesARestart)
{
    WindowFixture w;
    const QAction *item = w.form->action(Command::DeadEndWarning);
    ASSERT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    w.form->close();
    EXPECT_FALSE(iniBytes(w).contains("[Option]")) << "untouched options leave the file as it was";

    w.form = std::make_unique<TMainForm>(&w.prompter);
    w.trigger(Command::DeadEndWarning);
    EXPECT_TRUE(w.form->action(Command::DeadEndWarning)->isChecked());
    EXPECT_TRUE(w.form->game().deadEndWarning());
    w.form->close();
    EXPECT_TRUE(iniBytes(w).contains("\r\nDeadEnd=1\r\n"));

    w.form = std::make_unique<TMainForm>(&w.prompter);
    EXPECT_TRUE(w.form->action(Command::DeadEndWarning)->isChecked());
    EXPECT_TRUE(w.form->game().deadEndWarning());
    startGame(w);
    w.place(cornerKillingW());
    EXPECT_EQ(w.message(), QStringLiteral("この形ではもう完成しません"));
}
