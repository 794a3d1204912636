// The two viewers as the main window opens and closes them.
#include "tests/ui/file_bytes.h"
#include "tests/ui/viewer_face.h"
#include "tests/ui/window_fixture.h"

#include "files/all_answers.h"
#include "files/answer_file.h"
#include "setup/x_placements.h"
#include "ui/Allshow.h"
#include "ui/PatShow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace mozaran;
using mozaran::testing::cellsOf;
using mozaran::testing::clickClose;
using mozaran::testing::lineOf;
using mozaran::testing::pictureOf;
using mozaran::testing::scrollBarOf;
using mozaran::testing::shownCells;
using mozaran::testing::startGame;
using mozaran::testing::WindowFixture;
using mozaran::testing::writeBytes;

namespace {

// A stored board whose cells tell record k apart from its neighbours.
StoredBoard boardFor(int k)
{
    StoredBoard b{};
    // Every cell at stride position 8 is a border and the rest cycle through the piece letters
    // shifted by k, so cell 0 holds PieceLetters[0] in record 0 and PieceLetters[1] in record 1;
    // records k and k + 1 differ in every non-border cell, while records PieceCount apart come out
    // the same.
    for (int i = 0; i < StoredBoardSize; ++i)
        b[i] = i % GridStride == 8 ? CellBorder : std::uint8_t(PieceLetters[(i + k) % PieceCount]);
    return b;
}

// An all-answers file of `count` records, record k numbered k + 1.
void writeCatalogue(const QString &path, int count)
{
    // All boards are gathered first and encoded in one call, so the file holds exactly `count`
    // records in order, record k at index k.
    std::vector<StoredBoard> boards;
    for (int k = 0; k < count; ++k)
        boards.push_back(boardFor(k));
    writeBytes(path, encodeAllAnswers(boards));
}

// Completed forms 0..n-1 in the position's file.
void writeForms(const QString &path, int n)
{
    for (int k = 0; k < n; ++k) {
        // Each form starts from InitialBoardImage, and only its first StoredBoardSize cells are
        // overwritten by record k's cells, so the rest of the grid stays as the initial image.
        BoardGrid g = InitialBoardImage;
        const StoredBoard b = boardFor(k);
        std::copy(b.begin(), b.end(), g.begin());
        // Every form is saved under the default user and placement code 0103; an ASSERT here only
        // leaves this helper on failure, and the calling test goes on.
        ASSERT_TRUE(appendFormToFile(path.toStdString(), makeAnswerRecord(defaultUserName(), "0103", {}, g)));
    }
}

struct ViewerWindowFixture : WindowFixture {
    using WindowFixture::WindowFixture;
    // Scratch files live in the fixture's temporary directory, which is also the working directory
    // the window reads from.
    QString file(const char *name) const { return scratch.filePath(QLatin1String(name)); }
    TShowPat *pat() const { return find<TShowPat>("ShowPat"); }
    TShowAll *all() const { return find<TShowAll>("ShowAll"); }
    // pat() and all() are null until a viewer is first opened, so the pointer is checked before
    // visibility.
    bool patOpen() const { return pat() && pat()->isVisible(); }
    bool allOpen() const { return all() && all()->isVisible(); }
    // A placement the board refuses, which the message line answers.
    void refusedPlacement()
    {
        // From psReady a piece and an orientation are chosen first so that the cell press below is
        // a placement attempt; in any other state the press goes straight to the board.
        if (form->game().playState() == psReady)
            reach(psOrientChosen);
        pressCell(3, 3); // a block cell of position 1
        ASSERT_EQ(message(), QStringLiteral("置けませんよ！"));
    }
};

} // namespace

TEST(SavedFormsCommand, NothingSavedYetIsSaidWithoutABeep)
{
    ViewerWindowFixture w;
    w.click("BtnLoad"); // no block position chosen yet: no file name at all
    EXPECT_EQ(w.message(), QStringLiteral("まだ完成形が保存されていない！"));
    EXPECT_FALSE(w.form->isOpen(Viewer::SavedForms));

    startGame(w, 1, "0103");
    ASSERT_TRUE(w.message().isEmpty());
    w.trigger(Command::ShowSavedForms); // the menu item
    EXPECT_EQ(w.message(), QStringLiteral("まだ完成形が保存されていない！"));

    // A file too short for one whole record is the same as none.
    writeBytes(w.file("RERODI01.ANS"), std::string(50, 'x'));
    // The right press empties the message line, so the message checked after the next press must
    // come from that press and not from the earlier one.
    w.press(300, 300, Qt::RightButton);
    ASSERT_TRUE(w.message().isEmpty());
    w.click("BtnLoad");
    EXPECT_EQ(w.message(), QStringLiteral("まだ完成形が保存されていない！"));
    EXPECT_FALSE(w.form->isOpen(Viewer::SavedForms));
    EXPECT_FALSE(w.patOpen());
    // Unlike a missing all-answers file, having nothing saved is told on the line alone.
    EXPECT_EQ(w.prompter.beeps, 0);
}

TEST(SavedFormsCommand, PressingTwiceOpensThenClosesAndRecordsNothing)
{
    // The settings file gives the viewer a place of its own, so it opens at (20, 30) and not
    // beside the window.
    ViewerWindowFixture w("[Point]\r\nShowPatLeft=20\r\nShowPatTop=30\r\n");
    startGame(w, 1, "0103");
    w.click("BtnLoad"); // nothing saved yet: the line says so, and the opening empties it
    ASSERT_FALSE(w.message().isEmpty());
    // Twelve forms make records 0 to 11, so the scroll bar's maximum is 11 and the first record is
    // labelled No.1.
    writeForms(w.file("RERODI01.ANS"), 12);

    w.click("BtnLoad");
    ASSERT_TRUE(w.patOpen());
    EXPECT_TRUE(w.form->isOpen(Viewer::SavedForms));
    EXPECT_TRUE(w.message().isEmpty());
    EXPECT_EQ(w.pat()->windowTitle(), QStringLiteral("完成形閲覧 KAZMO_01"));
    EXPECT_EQ(w.pat()->pos(), QPoint(20, 30));
    EXPECT_EQ(scrollBarOf(w.pat())->maximum(), 11);
    EXPECT_TRUE(lineOf(w.pat(), "PanelNam").startsWith(QStringLiteral("No.1  完成者 : ヌガペロ")));

    // Moved and then closed by the command: the settings still hold (20, 30), so closing by the
    // command records nothing.
    w.pat()->move(200, 210);
    w.click("BtnLoad");
    EXPECT_FALSE(w.patOpen());
    EXPECT_FALSE(w.form->isOpen(Viewer::SavedForms));
    const Settings s = w.closeAndReadSettings();
    EXPECT_EQ(s.ShowPatLeft, 20);
    EXPECT_EQ(s.ShowPatTop, 30);
}

TEST(SavedFormsCommand, TheCloseButtonKeepsThePlaceForThisAndTheNextRun)
{
    ViewerWindowFixture w;
    startGame(w, 1, "0103");
    writeForms(w.file("RERODI01.ANS"), 1);

    // The close box: the flag clears, the place is not kept, the next press opens again.
    // With no place of its own it opens beside the window, clear of the board.
    w.form->show();
    w.click("BtnLoad");
    ASSERT_TRUE(w.patOpen());
    const QPoint first = w.pat()->pos();
    EXPECT_TRUE(mozaran::testing::clearOfBoard(w.form.get(), w.pat()));
    w.pat()->move(140, 150);
    // A close made in code clears the open flag but keeps no place, so the reopened viewer comes
    // back at `first`.
    w.pat()->close();
    EXPECT_FALSE(w.form->isOpen(Viewer::SavedForms));
    w.click("BtnLoad");
    ASSERT_TRUE(w.patOpen());
    EXPECT_EQ(w.pat()->pos(), first);

    w.pat()->move(140, 150);
    // The close box, unlike close(), keeps the moved place both for the next opening and in the
    // settings written at the close.
    clickClose(w.pat());
    EXPECT_FALSE(w.patOpen());
    EXPECT_FALSE(w.form->isOpen(Viewer::SavedForms));
    w.click("BtnLoad");
    ASSERT_TRUE(w.patOpen());
    EXPECT_EQ(w.pat()->pos(), QPoint(140, 150));

    const Settings s = w.closeAndReadSettings();
    EXPECT_EQ(s.ShowPatLeft, 140);
    EXPECT_EQ(s.ShowPatTop, 150);
    // A fresh window in the same scratch directory reads the settings just written, which is how
    // the place reaches the next run.
    w.form = std::make_unique<TMainForm>(&w.prompter);
    startGame(w, 1, "0103");
    w.click("BtnLoad");
    ASSERT_TRUE(w.patOpen());
    EXPECT_EQ(w.pat()->pos(), QPoint(140, 150));
}

TEST(SavedFormsCommand, PlayGoesOnWhileTheViewerIsOpen)
{
    ViewerWindowFixture w;
    startGame(w, 1, "0103");
    writeForms(w.file("RERODI01.ANS"), 2);
    w.form->show();
    w.click("BtnLoad");
    // With no catalogue this press can only fail, so the check below shows that it did not disturb
    // the open saved-forms viewer.
    w.click("BtnEturan"); // no catalogue here: only the saved-forms viewer opens
    ASSERT_TRUE(w.patOpen());
    EXPECT_FALSE(w.allOpen());
    EXPECT_FALSE(w.pat()->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A click on the first palette slot reaches the main window like any other.
    const QPoint slot = w.paletteBox()->mapTo(w.form.get(), QPoint(15, 15));
    QTest::mouseClick(w.form->windowHandle(), Qt::LeftButton, {}, slot);
    EXPECT_EQ(w.form->game().playState(), psChooseOrient);
    EXPECT_TRUE(w.patOpen());
}

TEST(SavedFormsCommand, IgnoredWhileTheXIsChosenOrAPieceIsDragged)
{
    ViewerWindowFixture w;
    startGame(w, 1, "0103");
    // Forms to open, and no catalogue: an all-answers command let through would beep and say so.
    writeForms(w.file("RERODI01.ANS"), 1);
    // psDragging is taken first; the second round starts from that drag.
    for (std::uint8_t state : {psDragging, psPlaceX}) {
        if (state == psDragging) {
            w.reach(psDragging);
        } else {
            // From the first round's drag, two right presses and a yes to BtnNew's question must
            // end in the X choice, which the asserts below check.
            w.press(300, 300, Qt::RightButton);
            w.press(300, 300, Qt::RightButton);
            w.prompter.answers = {true};
            w.click("BtnNew");
            ASSERT_EQ(w.message(), QStringLiteral("駒Ｘを置く位置を＊から選択"));
        }
        ASSERT_EQ(w.form->game().playState(), state);
        // All four commands, by button and by menu, must leave this message as it was.
        const QString said = w.message();
        w.click("BtnLoad");
        w.trigger(Command::ShowSavedForms);
        w.click("BtnEturan");
        w.trigger(Command::ShowAllAnswers);
        EXPECT_FALSE(w.patOpen());
        EXPECT_FALSE(w.allOpen());
        EXPECT_FALSE(w.form->isOpen(Viewer::SavedForms));
        EXPECT_FALSE(w.form->isOpen(Viewer::AllAnswers));
        EXPECT_EQ(w.message(), said);
    }
    // No beep at all shows that the all-answers command was ignored, not refused for its missing
    // catalogue.
    EXPECT_EQ(w.prompter.beeps, 0);
}

TEST(AllAnswersCommand, AMissingFileBeepsOnce)
{
    ViewerWindowFixture w;
    w.click("BtnEturan"); // no block position chosen yet
    // A missing catalogue is told on the line and with one beep for each command.
    EXPECT_EQ(w.prompter.beeps, 1);
    EXPECT_EQ(w.message(), QStringLiteral("全回答ファイルがありません！"));

    startGame(w, 1, "0103");
    ASSERT_TRUE(w.message().isEmpty());
    // A directory under the catalogue's name counts as no file, so the beep count goes up by
    // exactly one.
    QDir(w.scratch.path()).mkdir(QStringLiteral("ZUZ88_01.DAT")); // a directory is no file
    w.trigger(Command::ShowAllAnswers);
    EXPECT_EQ(w.prompter.beeps, 2);
    EXPECT_EQ(w.message(), QStringLiteral("全回答ファイルがありません！"));
    EXPECT_FALSE(w.form->isOpen(Viewer::AllAnswers));
    EXPECT_FALSE(w.allOpen());
}

TEST(AllAnswersCommand, OpensOnTheFirstAnswerOfTheChosenPlacement)
{
    struct Case {
        int position;
        const char *code;
        int first, last;
        const char *label;
    };
    // first and last are 0-based record indices, and the label gives the same range 1-based:
    // placement 0101 covers records 26 to 44, shown as (27-45).
    const Case cases[] = {
        {1, "0103", 0, 25, "( 1-26)"},
        {1, "0101", 26, 44, "(27-45)"},
        {2, "0216", 4367, 5026, "(4368-5027)"},
    };
    for (const Case &c : cases) {
        ViewerWindowFixture w;
        const QString dat = w.file(c.position == 1 ? "ZUZ88_01.DAT" : "ZUZ88_02.DAT");
        // The catalogue holds the position's full answer count, so every placement's range lies
        // inside the file.
        writeCatalogue(dat, BlockPositionTable[c.position - 1].answerCount);
        startGame(w, c.position, c.code);
        w.click("BtnEturan");
        ASSERT_TRUE(w.allOpen()) << c.code;
        TShowAll *viewer = w.all();
        QScrollBar *bar = scrollBarOf(viewer);
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("全解答閲覧 KAZMO_0%1").arg(c.position));
        EXPECT_EQ(bar->minimum(), c.first) << c.code;
        EXPECT_EQ(bar->maximum(), c.last) << c.code;
        EXPECT_EQ(bar->value(), c.first);
        const QString label = QString::fromLatin1(c.label);
        // The number shown is the record index plus one, followed by the placement's range label.
        EXPECT_EQ(lineOf(viewer, "PanelNo"), QStringLiteral("閲覧番号: %1 %2").arg(c.first + 1).arg(label));
        // Because boardFor gives neighbouring records different cells, showing one record too
        // early or too late fails here.
        EXPECT_EQ(shownCells(pictureOf(viewer)), cellsOf(boardFor(c.first))) << c.code;

        // The right end of the bar is the placement's last answer.
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(lineOf(viewer, "PanelNo"), QStringLiteral("閲覧番号: %1 %2").arg(c.last + 1).arg(label));
        EXPECT_EQ(shownCells(pictureOf(viewer)), cellsOf(boardFor(c.last))) << c.code;
    }
}

TEST(AllAnswersCommand, EveryScrollEmptiesTheMessageLine)
{
    ViewerWindowFixture w;
    writeCatalogue(w.file("ZUZ88_01.DAT"), 65);
    startGame(w, 1, "0103");
    w.click("BtnEturan");
    ASSERT_TRUE(w.allOpen());
    for (auto action : {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderPageStepAdd,
                        QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderToMaximum}) {
        // Each round puts a refusal on the line before scrolling, so every scroll action is
        // checked against a non-empty line.
        w.refusedPlacement();
        scrollBarOf(w.all())->triggerAction(action);
        EXPECT_TRUE(w.message().isEmpty()) << action;
    }
}

TEST(AllAnswersCommand, PressingTwiceOpensThenClosesAndOnlyOkRecords)
{
    ViewerWindowFixture w;
    writeCatalogue(w.file("ZUZ88_01.DAT"), 65);
    startGame(w, 1, "0103");
    w.form->show();
    w.click("BtnEturan");
    ASSERT_TRUE(w.allOpen());
    EXPECT_TRUE(w.form->isOpen(Viewer::AllAnswers));
    // The first opening's place is kept to show that closing by the command does not replace it.
    const QPoint first = w.all()->pos();
    EXPECT_TRUE(mozaran::testing::clearOfBoard(w.form.get(), w.all()));
    w.all()->move(50, 60);
    w.trigger(Command::ShowAllAnswers);
    EXPECT_FALSE(w.allOpen());
    EXPECT_FALSE(w.form->isOpen(Viewer::AllAnswers));

    // Not kept: it opens where it opened before.
    w.click("BtnEturan");
    ASSERT_TRUE(w.allOpen());
    EXPECT_EQ(w.all()->pos(), first);
    w.all()->move(50, 60);
    // Only the close box keeps (50, 60), which the settings file then holds at the window's close.
    clickClose(w.all());
    EXPECT_FALSE(w.allOpen());
    EXPECT_FALSE(w.form->isOpen(Viewer::AllAnswers));
    w.click("BtnEturan");
    ASSERT_TRUE(w.allOpen());
    EXPECT_EQ(w.all()->pos(), QPoint(50, 60));
    const Settings s = w.closeAndReadSettings();
    EXPECT_EQ(s.ShowAllLeft, 50);
    EXPECT_EQ(s.ShowAllTop, 60);
}

TEST(ViewerClosing, BlockChoiceAndClearingTheBoardCloseBothViewers)
{
    ViewerWindowFixture w;
    writeCatalogue(w.file("ZUZ88_01.DAT"), 65);
    writeForms(w.file("RERODI01.ANS"), 3);
    startGame(w, 1, "0103");

    // One closer chooses a block position again; the other clears the board through NewSet, whose
    // question is answered yes.
    const std::function<void()> closers[] = {
        [&] { w.click("BtnHebi"); },
        [&] {
            w.prompter.answers = {true};
            w.trigger(Command::NewSet);
        },
    };
    for (const auto &closeBoth : closers) {
        // After the block-choice closer the game is no longer ready, so a placement is chosen
        // again before the viewers are reopened.
        if (w.form->game().playState() != psReady)
            startGame(w, 1, "0103");
        w.click("BtnLoad");
        w.click("BtnEturan");
        ASSERT_TRUE(w.patOpen() && w.allOpen());
        // Both viewers are moved away from any default place, so a kept place would show up as
        // non-zero in the settings.
        w.pat()->move(90, 90);
        w.all()->move(90, 90);
        closeBoth();
        EXPECT_FALSE(w.patOpen());
        EXPECT_FALSE(w.allOpen());
        EXPECT_FALSE(w.form->isOpen(Viewer::SavedForms));
        EXPECT_FALSE(w.form->isOpen(Viewer::AllAnswers));
    }
    // Neither closing kept a place.
    const Settings s = w.closeAndReadSettings();
    EXPECT_EQ(QPoint(s.ShowPatLeft, s.ShowPatTop), QPoint(0, 0));
    EXPECT_EQ(QPoint(s.ShowAllLeft, s.ShowAllTop), QPoint(0, 0));
}

TEST(ViewerClosing, DuringABlockChoiceTheLastPlacementsAnswersStillOpen)
{
    ViewerWindowFixture w;
    writeCatalogue(w.file("ZUZ88_01.DAT"), 65);
    startGame(w, 1, "0101");
    w.click("BtnHebi");
    ASSERT_EQ(w.form->game().playState(), psChooseBlock);
    w.click("BtnEturan");
    ASSERT_TRUE(w.allOpen());
    // The range is still placement 0101's, records 26 to 44, although a new block position is
    // being chosen.
    EXPECT_EQ(scrollBarOf(w.all())->minimum(), 26);
    EXPECT_EQ(lineOf(w.all(), "PanelNo"), QStringLiteral("閲覧番号: 27 (27-45)"));
}

TEST(AllAnswersCommand, TheViewerTakesTheFocusAndPagesByKeys)
{
    ViewerWindowFixture w;
    writeCatalogue(w.file("ZUZ88_01.DAT"), BlockPositionTable[0].answerCount);
    startGame(w, 1, "0103"); // answers 0..25
    w.showActive();
    w.click("BtnEturan");
    ASSERT_TRUE(w.allOpen());
    TShowAll *viewer = w.all();
    // Activation reaches the window through the platform's events.
    for (int i = 0; i < 50 && QApplication::activeWindow() != viewer; ++i)
        QTest::qWait(10);
    ASSERT_EQ(QApplication::activeWindow(), viewer);
    QScrollBar *bar = scrollBarOf(viewer);
    struct Step {
        Qt::Key key;
        int expected;
    };
    // One answer at a time, whatever the scroll bar's own page; the ends stop the way.
    const Step steps[] = {{Qt::Key_Right, 1},    {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_Left, 0},
                          {Qt::Key_Left, 0},     {Qt::Key_End, 25},     {Qt::Key_Right, 25}, {Qt::Key_Home, 0},
                          {Qt::Key_PageDown, 1}, {Qt::Key_PageUp, 0}};
    // The same keys are sent once with the scroll bar focused and once with the OK button focused,
    // and they must work either way.
    for (QWidget *focus : {static_cast<QWidget *>(bar), viewer->findChild<QWidget *>(QStringLiteral("BtnOk"))}) {
        focus->setFocus();
        for (const Step &s : steps) {
            // Keys go to whichever widget really has the focus, not straight to the bar.
            QTest::keyClick(QApplication::focusWidget(), s.key);
            EXPECT_EQ(bar->value(), s.expected) << QKeySequence(s.key).toString().toStdString();
        }
    }
    // Both rounds end on PageUp back to 0, so answer 1 is the one shown.
    EXPECT_TRUE(lineOf(viewer, "PanelNo").startsWith(QStringLiteral("閲覧番号: 1 ")));
}

TEST(AllAnswersCommand, LettersShowOnTheAnswerAndFollowTheOption)
{
    ViewerWindowFixture w;
    writeCatalogue(w.file("ZUZ88_01.DAT"), BlockPositionTable[0].answerCount);
    startGame(w, 1, "0103");
    w.trigger(ViewCommand::Letters);
    w.click("BtnEturan");
    ASSERT_TRUE(w.allOpen());
    auto *image = w.all()->findChild<PictureBox *>(QStringLiteral("AllImg"));
    // The grab is the picture as shown with letters, while picture().image() is the picture
    // without them, so the two differ.
    const QImage lettered = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(image->picture().image() != lettered);
    // Record 0's cells (x, 0) and (x + 1, 0) hold different pieces: the gap between them turns dark.
    int dark = 0;
    // 25 * x + 24 probes the pixel column just before cell x + 1's square at pixel row 12, taking
    // cells as 25 pixels wide; more than three of these probes must be dark, not every one.
    for (int x = 0; x + 1 < BoardWidth; ++x)
        dark += QColor(lettered.pixel(25 * x + 24, 12)) == QColor(Qt::black);
    EXPECT_GT(dark, 3);
    // Turning the option off again makes the shown picture match the bare image pixel for pixel.
    w.trigger(ViewCommand::Letters);
    EXPECT_TRUE(image->picture().image() == image->grab().toImage().convertToFormat(QImage::Format_RGB32));
}
