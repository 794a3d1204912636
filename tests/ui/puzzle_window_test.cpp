// Today's puzzle in the window: the dialog's dates, records and run of days;
// the board it sets up with the fixed pieces locked against palette, board
// and Back; the solve kept in the settings file, and no section there for a
// player who never opened a puzzle; leaving asks first.
#include "tests/ui/window_fixture.h"

#include "game/puzzle.h"
#include "ui/PuzzleDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

const PuzzleDate Today{2026, 12, 15};

QByteArray iniBytes(WindowFixture &w)
{
    QFile f(w.scratch.filePath(QStringLiteral("VIRUDU32.INI")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int fixedPiece(const Puzzle &p)
{
    for (int s = 0; s < PalettePieceCount; ++s)
        if (!(p.freePieces >> s & 1))
            return s;
    return -1;
}

TEST(PuzzleDialog, OffersThirtyDaysFromTodayWithTheRecordsOfEach)
{
    TPuzzleDlg dialog;
    dialog.setUp(Today, {{"2026-12-15.2", 151}, {"2026-12-14.1", 59}, {"2026-12-13.3", 600}});
    ASSERT_EQ(dialog.DateBox->count(), TPuzzleDlg::DaysOffered);
    EXPECT_EQ(dialog.DateBox->itemText(0), QStringLiteral("2026-12-15"));
    EXPECT_EQ(dialog.DateBox->itemText(29), QStringLiteral("2026-11-16"));
    EXPECT_EQ(dialog.chosenDate(), Today);
    EXPECT_EQ(dialog.chosenLevel(), 1);
    EXPECT_EQ(dialog.LevelRecord[0]->text(), QStringLiteral("－"));
    EXPECT_EQ(dialog.LevelRecord[1]->text(), QStringLiteral("○ 2分31秒"));
    EXPECT_EQ(dialog.RunLabel->text(), QStringLiteral("連続 3日"));

    dialog.DateBox->setCurrentIndex(1);
    dialog.LevelBtn[2]->setChecked(true);
    EXPECT_EQ(dialog.chosenDate(), (PuzzleDate{2026, 12, 14}));
    EXPECT_EQ(dialog.chosenLevel(), 3);
    EXPECT_EQ(dialog.LevelRecord[0]->text(), QStringLiteral("○ 0分59秒"));
    EXPECT_EQ(dialog.LevelRecord[1]->text(), QStringLiteral("－"));
}

TEST(PuzzleWindow, TheMenuItemsDialogStartsTheChosenPuzzle)
{
    WindowFixture w;
    w.form->PuzzleToday = [] { return Today; };
    // The real modal dialog, answered by pressing its Start button.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TPuzzleDlg *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->LevelBtn[1]->setChecked(true);
        dialog->BtnStart->click();
    });
    w.form->mnuPuzzle->trigger();
    const Puzzle puzzle = *makePuzzle(Today, 2);
    ASSERT_TRUE(w.form->game().puzzleInPlay());
    EXPECT_EQ(w.form->game().board(), puzzle.board);
    EXPECT_EQ(w.form->Message(), QStringLiteral("今日のパズル！ あと6個で完成"));
    EXPECT_FALSE(w.form->MirrBtn->isVisibleTo(w.form.get()));
    // Fixed pieces are drawn in their colours, as any piece on the board.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(w.pixel(42 + 25 * x, 42 + 25 * y), cellColor(puzzle.board[cellIndex(x, y)])) << x << "," << y;
}

TEST(PuzzleWindow, PaletteBoardAndBackLeaveAFixedPieceWhereItIs)
{
    WindowFixture w;
    ASSERT_TRUE(w.form->StartPuzzle(Today, 1));
    const Puzzle puzzle = *makePuzzle(Today, 1);
    const int fixed = fixedPiece(puzzle);
    const QImage palette = w.form->ImgPice->picture().image();

    w.clickSlot(fixed);
    EXPECT_EQ(w.form->ImgPice->picture().image(), palette);
    int cell = 0;
    while (puzzle.board[cell] != PieceLetters[fixed])
        ++cell;
    w.pressCell(cell / GridStride, cell % GridStride);
    w.form->BtnBackClick();
    EXPECT_EQ(w.form->game().board(), puzzle.board);
    EXPECT_EQ(w.form->Message(), QStringLiteral("その駒は動かせませんよ！"));
    EXPECT_EQ(w.prompter.beeps, 3);
}

TEST(PuzzleWindow, TheSolveIsKeptInTheSettingsAndLeavingAsksFirst)
{
    WindowFixture w;
    w.form->FormCloseQuery();
    EXPECT_FALSE(iniBytes(w).contains("Puzzle")) << "a player who never opened a puzzle";

    ASSERT_TRUE(w.form->StartPuzzle(Today, 1));
    w.playCompletion(0, 1);
    // Leaving now would lose the player's pieces: No keeps the puzzle.
    w.form->BtnHebiClick();
    ASSERT_EQ(w.prompter.questions.size(), 1u);
    EXPECT_EQ(w.prompter.questions[0], QStringLiteral("現在の駒組みが失われますがいいですか？"));
    EXPECT_TRUE(w.form->game().puzzleInPlay());

    w.playCompletion();
    EXPECT_TRUE(w.form->Message().startsWith(QStringLiteral("パズル完成！ "))) << w.form->Message().toStdString();
    w.form->FormCloseQuery();
    const QByteArray ini = iniBytes(w);
    EXPECT_TRUE(ini.contains("\r\n[Puzzle]\r\n2026-12-15.1=")) << ini.toStdString();

    // The next run reads the record back and the dialog shows it.
    WindowFixture again;
    QFile::copy(w.scratch.filePath(QStringLiteral("VIRUDU32.INI")), again.scratch.filePath(QStringLiteral("VIRUDU32.INI")));
    again.form->ReadSettings();
    EXPECT_EQ(again.form->PuzzleTimes.count("2026-12-15.1"), 1u);
}

} // namespace
