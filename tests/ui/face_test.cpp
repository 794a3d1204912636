// The two faces through the window: Classic as first made (its start, no note,
// viewers at their saved place, (0, 0) too, no key, no added tooltip), and the
// desktop face's greyed commands. Classic's mouse, whose release never drops a
// piece, needs the window system's held button: tests/e2e/wm_classic.sh.
#include "tests/ui/file_bytes.h"
#include "tests/ui/window_fixture.h"

#include "files/answer_file.h"
#include "files/kept_board.h"
#include "ui/PatShow.h"

#include <QAction>
#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace mozaran;
using mozaran::testing::bytesOf;
using mozaran::testing::ClassicIni;
using mozaran::testing::startGame;
using mozaran::testing::WindowFixture;
using mozaran::testing::writeBytes;

namespace {

const char *faceName(Face f) { return f == Face::Classic ? "Classic" : "desktop"; }

// A window of `face` in its own scratch directory, on a settings file holding `ini` besides.
std::unique_ptr<WindowFixture> windowOf(Face face, const std::string &ini = {})
{
    if (face == Face::Classic)
        return std::make_unique<mozaran::testing::ClassicWindow>(ini);
    return std::make_unique<WindowFixture>(ini.empty() ? nullptr : ini.c_str());
}

} // namespace

// A board left unfinished in the desktop face comes back there; Classic starts
// as designed over it, and neither restores, writes nor removes the kept file.
TEST(ClassicFace, StartsAsDesignedAndLeavesAKeptBoardAlone)
{
    WindowFixture w;
    startGame(w);
    w.playCompletion(0, 8);
    w.form->close();
    const std::string kept = w.scratch.filePath(QString::fromLatin1(KeptBoardFileName)).toStdString();
    const std::string before = bytesOf(kept);
    ASSERT_FALSE(before.empty()) << "the desktop face kept the unfinished board";

    writeBytes(w.iniPath(), bytesOf(w.iniPath()) + "\r\n" + ClassicIni);
    w.form = std::make_unique<TMainForm>(&w.prompter);
    EXPECT_EQ(w.form->face(), Face::Classic);
    EXPECT_EQ(w.form->game().playState(), psChooseBlock);
    EXPECT_EQ(w.message(), QStringLiteral("ブロックを置く位置を＊から選択"));
    EXPECT_EQ(w.form->game().placedCount(), 0);
    startGame(w);
    w.playCompletion(1, 9);
    w.form->close();
    EXPECT_EQ(bytesOf(kept), before);

    // Back in the desktop face the board comes back.
    w.form = std::make_unique<TMainForm>(&w.prompter);
    w.trigger(ViewCommand::Classic);
    EXPECT_EQ(w.form->game().placedCount(), 3) << "the kept board comes back with the face that keeps it";
    w.form->close();
    w.form = std::make_unique<TMainForm>(&w.prompter);
    EXPECT_EQ(w.form->face(), Face::Desktop);
    EXPECT_EQ(w.form->game().playState(), psReady);
    EXPECT_EQ(w.form->game().placedCount(), 3);
}

// After a save the desktop face shows a note on the board for a while; Classic shows nothing.
TEST(ClassicFace, NoNoteAfterASave)
{
    for (Face face : {Face::Classic, Face::Desktop}) {
        SCOPED_TRACE(faceName(face));
        auto w = windowOf(face);
        w->form->show();
        startGame(*w);
        w->playCompletion();
        w->prompter.answers = {true};
        w->click("BtnSave");
        ASSERT_TRUE(QFile::exists(w->scratch.filePath(QStringLiteral("RERODI01.ANS"))));
        const QImage shown = w->boardBox()->grab().toImage();
        int differing = 0;
        for (int y = 150; y < 176; ++y)
            for (int x = 244; x < 390; ++x) {
                const QRgb s = shown.pixel(x, y);
                const Rgb p = w->pixel(x, y);
                differing += s != qRgb(p.r, p.g, p.b);
            }
        if (face == Face::Classic)
            EXPECT_EQ(differing, 0);
        else
            EXPECT_GT(differing, 0);
    }
}

// With no place saved (or (0, 0) saved) Classic opens a viewer at the screen's corner.
TEST(ClassicFace, AViewerWithNoSavedPlaceOpensAtTheCorner)
{
    for (Face face : {Face::Classic, Face::Desktop}) {
        SCOPED_TRACE(faceName(face));
        auto w = windowOf(face, "[Point]\r\nLeft=300\r\nTop=200\r\n");
        w->form->show();
        startGame(*w);
        const std::string ans = w->scratch.filePath(QStringLiteral("RERODI01.ANS")).toStdString();
        BoardGrid g = InitialBoardImage;
        ASSERT_TRUE(appendFormToFile(ans, makeAnswerRecord(defaultUserName(), "0103", {}, g)));
        w->click("BtnLoad");
        const auto *pat = w->find<TShowPat>("ShowPat");
        ASSERT_TRUE(pat && pat->isVisible());
        EXPECT_EQ(pat->pos() == QPoint(0, 0), face == Face::Classic) << pat->pos().x() << "," << pat->pos().y();
    }
}

// Classic: no key anywhere, no key in a tooltip, the palette without tooltips;
// the settings file holds the designed sections and [Option] Classic=1 alone.
TEST(ClassicFace, NoKeysNoAddedTooltipsAndTheDesignedSettingsFile)
{
    mozaran::testing::ClassicWindow w;
    w.showActive();
    startGame(w);
    w.key(Qt::Key_Right);
    w.key(Qt::Key_Z, Qt::ControlModifier);
    w.key(Qt::Key_H);
    EXPECT_FALSE(w.form->boardCursorShown());
    EXPECT_EQ(w.find<QAbstractButton>("BtnSave")->toolTip(), QStringLiteral("完成形保存"));
    EXPECT_TRUE(w.find<QAbstractButton>("MirrBtn")->toolTip().isEmpty());
    EXPECT_TRUE(w.find("PaletteSlot")->toolTip().isEmpty());
    EXPECT_TRUE(w.find("OrientationPanel")->toolTip().isEmpty());
    w.form->close();
    const std::string ini = bytesOf(w.iniPath());
    EXPECT_EQ(ini.find("[Option]\r\nClassic=1\r\n"), ini.rfind("[Option]")) << ini;
    for (const char *absent : {"Size=", "KeepBoard=", "DeadEnd=", "Language=", "[Puzzle]"})
        EXPECT_EQ(ini.find(absent), std::string::npos) << absent << " in\n" << ini;
}

// The desktop face greys what the game would refuse, in the menus and on the
// buttons: before the X, the saved forms and the version, but not the progress.
TEST(DesktopFace, RefusedCommandsAreGreyed)
{
    for (Face face : {Face::Desktop, Face::Classic}) {
        SCOPED_TRACE(faceName(face));
        auto w = windowOf(face);
        w->pressCell(3, 3);
        ASSERT_EQ(w->form->game().playState(), psPlaceX);
        const bool grey = face == Face::Desktop;
        for (CommandId c :
             {Command::ShowSavedForms, Command::ShowAbout, Command::SaveForm, Command::NewSet, Command::UndoLastPiece})
            EXPECT_EQ(w->form->action(c)->isEnabled(), !grey) << w->form->action(c)->objectName().toStdString();
        EXPECT_EQ(w->find("BtnLoad")->isEnabled(), !grey);
        // Hidden in Classic, so never on offer there.
        EXPECT_EQ(w->form->action(Command::ShowProgress)->isEnabled(), grey);
        EXPECT_TRUE(w->form->action(Command::ChoiceRect)->isEnabled());
        w->pressCell(2, 2);
        EXPECT_TRUE(w->form->action(Command::ShowSavedForms)->isEnabled());
        EXPECT_TRUE(w->find("BtnLoad")->isEnabled());
    }
}
