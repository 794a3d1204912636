// The two viewers as the main window opens and closes them.
#include "tests/ui/file_bytes.h"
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
using mozaran::testing::WindowFixture;
using mozaran::testing::startGame;
using mozaran::testing::writeBytes;

namespace {

// A stored board whose cells tell record k apart from its neighbours.
StoredBoard boardFor(int k)
{
    StoredBoard b{};
    for (int i = 0; i < StoredBoardSize; ++i)
        b[i] = i % GridStride == 8 ? CellBorder : std::uint8_t(PieceLetters[(i + k) % PieceCount]);
    return b;
}

// An all-answers file of `count` records, record k numbered k + 1.
void writeCatalogue(const QString &path, int count)
{
    std::vector<StoredBoard> boards;
    for (int k = 0; k < count; ++k)
        boards.push_back(boardFor(k));
    writeBytes(path, encodeAllAnswers(boards));
}

// Completed forms 0..n-1 in the position's file.
void writeForms(const QString &path, int n)
{
    for (int k = 0; k < n; ++k) {
        BoardGrid g = InitialBoardImage;
        const StoredBoard b = boardFor(k);
        std::copy(b.begin(), b.end(), g.begin());
        ASSERT_TRUE(appendFormToFile(path.toStdString(), makeAnswerRecord(defaultUserName(), "0103", {}, g)));
    }
}

struct ViewerWindowFixture : WindowFixture {
    QString file(const char *name) const { return scratch.filePath(QLatin1String(name)); }
    bool patOpen() const { return form->ShowPat && form->ShowPat->isVisible(); }
    bool allOpen() const { return form->ShowAll && form->ShowAll->isVisible(); }
};

} // namespace

TEST(SavedFormsCommand, NothingSavedYetIsSaidWithoutABeep)
{
    ViewerWindowFixture w;
    w.form->BtnLoadClick(); // no block position chosen yet: no file name at all
    EXPECT_EQ(w.form->Message(), QStringLiteral("まだ完成形が保存されていない！"));
    EXPECT_FALSE(w.form->PatViewerOpen);

    startGame(w, 1, "0103");
    w.form->mnuEturanClick();
    EXPECT_EQ(w.form->Message(), QStringLiteral("まだ完成形が保存されていない！"));

    // A file too short for one whole record is the same as none.
    writeBytes(w.file("RERODI01.ANS"), std::string(50, 'x'));
    w.form->BtnLoadClick();
    EXPECT_EQ(w.form->Message(), QStringLiteral("まだ完成形が保存されていない！"));
    EXPECT_FALSE(w.form->PatViewerOpen);
    EXPECT_FALSE(w.patOpen());
    EXPECT_EQ(w.prompter.beeps, 0);
}

TEST(SavedFormsCommand, PressingTwiceOpensThenClosesAndRecordsNothing)
{
    ViewerWindowFixture w;
    startGame(w, 1, "0103");
    writeForms(w.file("RERODI01.ANS"), 12);
    w.form->ShowPatLeft = 20;
    w.form->ShowPatTop = 30;
    w.form->ShowMessage(QStringLiteral("消える"));

    w.form->BtnLoadClick();
    ASSERT_TRUE(w.patOpen());
    EXPECT_TRUE(w.form->PatViewerOpen);
    EXPECT_TRUE(w.form->Message().isEmpty());
    EXPECT_EQ(w.form->ShowPat->windowTitle(), QStringLiteral("完成形閲覧 KAZMO_01"));
    EXPECT_EQ(w.form->ShowPat->pos(), QPoint(20, 30));
    EXPECT_EQ(w.form->ShowPat->ScrollBar1->maximum(), 11);
    EXPECT_TRUE(w.form->ShowPat->PanelNam->text().startsWith(QStringLiteral("No.1  完成者 : ヌガペロ")));

    w.form->ShowPat->move(200, 210);
    w.form->BtnLoadClick();
    EXPECT_FALSE(w.patOpen());
    EXPECT_FALSE(w.form->PatViewerOpen);
    EXPECT_EQ(w.form->ShowPatLeft, 20);
    EXPECT_EQ(w.form->ShowPatTop, 30);
}

TEST(SavedFormsCommand, TheCloseButtonKeepsThePlaceForThisAndTheNextRun)
{
    ViewerWindowFixture w;
    startGame(w, 1, "0103");
    writeForms(w.file("RERODI01.ANS"), 1);

    // The close box: the flag clears, the place is not kept, the next press opens again.
    w.form->BtnLoadClick();
    w.form->ShowPat->move(140, 150);
    w.form->ShowPat->close();
    EXPECT_FALSE(w.form->PatViewerOpen);
    w.form->BtnLoadClick();
    ASSERT_TRUE(w.patOpen());
    EXPECT_EQ(w.form->ShowPat->pos(), QPoint(0, 0));

    w.form->ShowPat->move(140, 150);
    w.form->ShowPat->BtnOk->click();
    EXPECT_FALSE(w.patOpen());
    EXPECT_FALSE(w.form->PatViewerOpen);
    EXPECT_EQ(w.form->ShowPatLeft, 140);
    EXPECT_EQ(w.form->ShowPatTop, 150);

    w.form->close();
    w.form = std::make_unique<TMainForm>(&w.prompter);
    startGame(w, 1, "0103");
    w.form->BtnLoadClick();
    ASSERT_TRUE(w.patOpen());
    EXPECT_EQ(w.form->ShowPat->pos(), QPoint(140, 150));
}

TEST(SavedFormsCommand, PlayGoesOnWhileTheViewerIsOpen)
{
    ViewerWindowFixture w;
    startGame(w, 1, "0103");
    writeForms(w.file("RERODI01.ANS"), 2);
    w.form->show();
    w.form->BtnLoadClick();
    w.form->BtnEturanClick(); // no catalogue here: only the saved-forms viewer opens
    ASSERT_TRUE(w.patOpen());
    EXPECT_FALSE(w.form->ShowPat->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A click on the first palette slot reaches the main window like any other.
    const QPoint slot = w.form->ImgPice->mapTo(w.form.get(), QPoint(15, 15));
    QTest::mouseClick(w.form->windowHandle(), Qt::LeftButton, {}, slot);
    EXPECT_EQ(w.form->game().playState(), psChooseOrient);
    EXPECT_TRUE(w.patOpen());
}

TEST(SavedFormsCommand, IgnoredWhileTheXIsChosenOrAPieceIsDragged)
{
    ViewerWindowFixture w;
    startGame(w, 1, "0103");
    writeForms(w.file("RERODI01.ANS"), 1);
    writeCatalogue(w.file("ZUZ88_01.DAT"), 65);
    for (std::uint8_t state : {psDragging, psPlaceX}) {
        if (state == psDragging) {
            w.reach(psDragging);
        } else {
            w.press(300, 300, Qt::RightButton);
            w.press(300, 300, Qt::RightButton);
            w.prompter.answers = {true};
            w.form->BtnNewClick();
        }
        ASSERT_EQ(w.form->game().playState(), state);
        w.form->ShowMessage(QStringLiteral("そのまま"));
        w.form->BtnLoadClick();
        w.form->ShowSavedForms();
        w.form->BtnEturanClick();
        w.form->ShowAllAnswers();
        EXPECT_FALSE(w.patOpen());
        EXPECT_FALSE(w.allOpen());
        EXPECT_EQ(w.form->Message(), QStringLiteral("そのまま"));
    }
    EXPECT_EQ(w.prompter.beeps, 0);
}

TEST(AllAnswersCommand, AMissingFileBeepsOnce)
{
    ViewerWindowFixture w;
    w.form->BtnEturanClick(); // no block position chosen yet
    EXPECT_EQ(w.prompter.beeps, 1);
    EXPECT_EQ(w.form->Message(), QStringLiteral("全回答ファイルがありません！"));

    startGame(w, 1, "0103");
    QDir(w.scratch.path()).mkdir(QStringLiteral("ZUZ88_01.DAT")); // a directory is no file
    w.form->BtnEturanClick();
    EXPECT_EQ(w.prompter.beeps, 2);
    EXPECT_EQ(w.form->Message(), QStringLiteral("全回答ファイルがありません！"));
    EXPECT_FALSE(w.form->AllViewerOpen);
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
    const Case cases[] = {
        {1, "0103", 0, 25, "( 1-26)"},
        {1, "0101", 26, 44, "(27-45)"},
        {2, "0216", 4367, 5026, "(4368-5027)"},
    };
    for (const Case &c : cases) {
        ViewerWindowFixture w;
        const QString dat = w.file(c.position == 1 ? "ZUZ88_01.DAT" : "ZUZ88_02.DAT");
        writeCatalogue(dat, BlockPositionTable[c.position - 1].answerCount);
        startGame(w, c.position, c.code);
        w.form->BtnEturanClick();
        ASSERT_TRUE(w.allOpen()) << c.code;
        TShowAll *viewer = w.form->ShowAll;
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("全解答閲覧 KAZMO_0%1").arg(c.position));
        EXPECT_EQ(viewer->ScrollBar1->minimum(), c.first) << c.code;
        EXPECT_EQ(viewer->ScrollBar1->maximum(), c.last) << c.code;
        EXPECT_EQ(viewer->RecordNo, c.first);
        const QString label = QString::fromLatin1(c.label);
        EXPECT_EQ(viewer->PanelNo->text(), QStringLiteral("閲覧番号: %1 %2").arg(c.first + 1).arg(label));
        EXPECT_EQ(viewer->ViewBoard, boardFor(c.first));

        // The right end of the bar is the placement's last answer.
        viewer->ScrollBar1->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(viewer->RecordNo, c.last);
        EXPECT_EQ(viewer->PanelNo->text(), QStringLiteral("閲覧番号: %1 %2").arg(c.last + 1).arg(label));
        EXPECT_EQ(viewer->ViewBoard, boardFor(c.last));
    }
}

TEST(AllAnswersCommand, EveryScrollEmptiesTheMessageLine)
{
    ViewerWindowFixture w;
    writeCatalogue(w.file("ZUZ88_01.DAT"), 65);
    startGame(w, 1, "0103");
    w.form->BtnEturanClick();
    ASSERT_TRUE(w.allOpen());
    for (auto action : {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderPageStepAdd,
                        QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderToMaximum}) {
        w.form->ShowMessage(QStringLiteral("一言"));
        w.form->ShowAll->ScrollBar1->triggerAction(action);
        EXPECT_TRUE(w.form->Message().isEmpty()) << action;
    }
}

TEST(AllAnswersCommand, PressingTwiceOpensThenClosesAndOnlyOkRecords)
{
    ViewerWindowFixture w;
    writeCatalogue(w.file("ZUZ88_01.DAT"), 65);
    startGame(w, 1, "0103");
    w.form->BtnEturanClick();
    EXPECT_TRUE(w.form->AllViewerOpen);
    w.form->ShowAll->move(50, 60);
    w.form->BtnEturanClick();
    EXPECT_FALSE(w.allOpen());
    EXPECT_FALSE(w.form->AllViewerOpen);
    EXPECT_EQ(w.form->ShowAllLeft, 0);

    w.form->BtnEturanClick();
    ASSERT_TRUE(w.allOpen());
    w.form->ShowAll->move(50, 60);
    w.form->ShowAll->BtnOk->click();
    EXPECT_FALSE(w.form->AllViewerOpen);
    EXPECT_EQ(w.form->ShowAllLeft, 50);
    EXPECT_EQ(w.form->ShowAllTop, 60);
}

TEST(ViewerClosing, BlockChoiceAndClearingTheBoardCloseBothViewers)
{
    ViewerWindowFixture w;
    writeCatalogue(w.file("ZUZ88_01.DAT"), 65);
    writeForms(w.file("RERODI01.ANS"), 3);
    startGame(w, 1, "0103");

    const std::function<void()> closers[] = {
        [&] { w.form->BtnHebiClick(); },
        [&] {
            w.prompter.answers = {true};
            w.form->BtnNewClick();
        },
    };
    for (const auto &closeBoth : closers) {
        if (w.form->game().playState() != psReady)
            startGame(w, 1, "0103");
        w.form->BtnLoadClick();
        w.form->BtnEturanClick();
        ASSERT_TRUE(w.patOpen() && w.allOpen());
        w.form->ShowPat->move(90, 90);
        w.form->ShowAll->move(90, 90);
        closeBoth();
        EXPECT_FALSE(w.patOpen());
        EXPECT_FALSE(w.allOpen());
        EXPECT_FALSE(w.form->PatViewerOpen);
        EXPECT_FALSE(w.form->AllViewerOpen);
        EXPECT_EQ(w.form->ShowPatLeft, 0);
        EXPECT_EQ(w.form->ShowAllLeft, 0);
    }
}

TEST(ViewerClosing, DuringABlockChoiceTheLastPlacementsAnswersStillOpen)
{
    ViewerWindowFixture w;
    writeCatalogue(w.file("ZUZ88_01.DAT"), 65);
    startGame(w, 1, "0101");
    w.form->BtnHebiClick();
    ASSERT_EQ(w.form->game().playState(), psChooseBlock);
    w.form->BtnEturanClick();
    ASSERT_TRUE(w.allOpen());
    EXPECT_EQ(w.form->ShowAll->ScrollBar1->minimum(), 26);
    EXPECT_EQ(w.form->ShowAll->PanelNo->text(), QStringLiteral("閲覧番号: 27 (27-45)"));
}
