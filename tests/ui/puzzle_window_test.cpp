// Today's puzzle in the window: the dialog's dates, records and run of days;
// the board it sets up with the fixed pieces locked against palette, board
// and Back; the solve kept in the settings file, and no section there for a
// player who never opened a puzzle; leaving asks first.
#include "tests/ui/dialog_driver.h"
#include "tests/ui/window_fixture.h"

#include "game/puzzle.h"
#include "ui/PuzzleDlg.h"
#include "ui/language.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

const PuzzleDate Today{2026, 12, 15};

QByteArray iniBytes(WindowFixture &w)
{
    QFile f(w.scratch.filePath(QStringLiteral("VIRUDU32.INI")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens the puzzle dialog from its menu item and runs `act` on it while it waits.
void withPuzzleDialog(WindowFixture &w, std::function<void(QWidget *)> act)
{
    ModalWatch watch([&w, act](QWidget *dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("PuzzleDlg"));
        EXPECT_EQ(dialog->parentWidget(), w.form.get());
        act(dialog);
    });
    w.trigger(Command::Puzzle);
    EXPECT_EQ(watch.seen, 1);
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
    auto *dates = control<QComboBox>(&dialog, "DateBox");
    auto *hard = control<QRadioButton>(&dialog, "Level3");
    ASSERT_TRUE(dates && hard);
    ASSERT_EQ(dates->count(), TPuzzleDlg::DaysOffered);
    EXPECT_EQ(dates->itemText(0), QStringLiteral("2026-12-15"));
    EXPECT_EQ(dates->itemText(29), QStringLiteral("2026-11-16"));
    EXPECT_EQ(dialog.chosenDate(), Today);
    EXPECT_EQ(dialog.chosenLevel(), 1);
    EXPECT_EQ(labelText(&dialog, "Record1"), QStringLiteral("－"));
    EXPECT_EQ(labelText(&dialog, "Record2"), QStringLiteral("○ 2分31秒"));
    EXPECT_EQ(labelText(&dialog, "RunLabel"), QStringLiteral("連続 3日"));

    dates->setCurrentIndex(1);
    hard->click();
    EXPECT_EQ(dialog.chosenDate(), (PuzzleDate{2026, 12, 14}));
    EXPECT_EQ(dialog.chosenLevel(), 3);
    EXPECT_EQ(labelText(&dialog, "Record1"), QStringLiteral("○ 0分59秒"));
    EXPECT_EQ(labelText(&dialog, "Record2"), QStringLiteral("－"));
}

// In English every mark of the records is English too, and a time reads m:ss.
TEST(PuzzleDialog, EnglishRecordsAreEnglishWithTimesAsMinutesAndSeconds)
{
    applyLanguage(LanguageChoice::English);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    {
        TPuzzleDlg dialog;
        dialog.setUp(Today, {{"2026-12-15.2", 151}, {"2026-12-15.3", 3599}, {"2026-12-14.1", 5}});
        EXPECT_EQ(labelText(&dialog, "Record1"), QStringLiteral("Not yet"));
        EXPECT_EQ(labelText(&dialog, "Record2"), QStringLiteral("Best 2:31"));
        EXPECT_EQ(labelText(&dialog, "Record3"), QStringLiteral("Best 59:59"));
        EXPECT_EQ(labelText(&dialog, "RunLabel"), QStringLiteral("Days in a row: 2"));
        control<QComboBox>(&dialog, "DateBox")->setCurrentIndex(1);
        EXPECT_EQ(labelText(&dialog, "Record1"), QStringLiteral("Best 0:05"));
    }
    applyLanguage(LanguageChoice::Auto);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

TEST(PuzzleWindow, TheMenuItemsDialogStartsTheChosenPuzzle)
{
    WindowFixture w;
    w.form->setPuzzleToday([] { return Today; });
    // The real modal dialog, answered by pressing its Start button.
    withPuzzleDialog(w, [](QWidget *dialog) {
        if (auto *level = control<QRadioButton>(dialog, "Level2"))
            level->click();
        if (auto *start = control<QPushButton>(dialog, "BtnStart"))
            start->click();
    });
    const Puzzle puzzle = *makePuzzle(Today, 2);
    ASSERT_TRUE(w.form->game().puzzleInPlay());
    EXPECT_EQ(w.form->game().board(), puzzle.board);
    EXPECT_EQ(w.message(), QStringLiteral("今日のパズル！ あと6個で完成"));
    EXPECT_FALSE(w.find("MirrBtn")->isVisibleTo(w.form.get()));
    // Fixed pieces are drawn in their colours, as any piece on the board.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(w.pixel(42 + 25 * x, 42 + 25 * y), cellColor(puzzle.board[cellIndex(x, y)])) << x << "," << y;
}

TEST(PuzzleWindow, PaletteBoardAndBackLeaveAFixedPieceWhereItIs)
{
    WindowFixture w;
    ASSERT_TRUE(w.form->startPuzzle(Today, 1));
    const Puzzle puzzle = *makePuzzle(Today, 1);
    const int fixed = fixedPiece(puzzle);
    const QImage palette = w.form->palettePicture().image();

    w.clickSlot(fixed);
    EXPECT_EQ(w.form->palettePicture().image(), palette);
    int cell = 0;
    while (puzzle.board[cell] != PieceLetters[fixed])
        ++cell;
    w.pressCell(cell / GridStride, cell % GridStride);
    w.click("BtnBack");
    EXPECT_EQ(w.form->game().board(), puzzle.board);
    EXPECT_EQ(w.message(), QStringLiteral("その駒は動かせませんよ！"));
    EXPECT_EQ(w.prompter.beeps, 3);
}

TEST(PuzzleWindow, TheSolveIsKeptInTheSettingsAndLeavingAsksFirst)
{
    {
        WindowFixture never;
        never.closeAndReadSettings();
        EXPECT_FALSE(iniBytes(never).isEmpty());
        EXPECT_FALSE(iniBytes(never).contains("Puzzle")) << "a player who never opened a puzzle";
    }

    WindowFixture w;
    std::int64_t now = 1000;
    w.form->setSecondsClock([&now] { return now; });
    ASSERT_TRUE(w.form->startPuzzle(Today, 1));
    w.playCompletion(0, 1);
    // Leaving now would lose the player's pieces: No keeps the puzzle.
    w.click("BtnHebi");
    ASSERT_EQ(w.prompter.questions.size(), 1u);
    EXPECT_EQ(w.prompter.questions[0], QStringLiteral("現在の駒組みが失われますがいいですか？"));
    EXPECT_TRUE(w.form->game().puzzleInPlay());

    now = 1151;
    w.playCompletion();
    EXPECT_TRUE(w.message().startsWith(QStringLiteral("パズル完成！ "))) << w.message().toStdString();
    const Settings s = w.closeAndReadSettings();
    EXPECT_EQ(s.Puzzle, (PuzzleRecords{{"2026-12-15.1", 151}}));
    const QByteArray ini = iniBytes(w);
    EXPECT_TRUE(ini.contains("\r\n[Puzzle]\r\n2026-12-15.1=151\r\n")) << ini.toStdString();

    // The next run reads the record back and the dialog shows it.
    WindowFixture again(ini.constData());
    again.form->setPuzzleToday([] { return Today; });
    QString record;
    withPuzzleDialog(again, [&](QWidget *dialog) {
        record = labelText(dialog, "Record1");
        if (auto *cancel = control<QPushButton>(dialog, "BtnCan"))
            cancel->click();
    });
    EXPECT_EQ(record, QStringLiteral("○ 2分31秒"));
    EXPECT_FALSE(again.form->game().puzzleInPlay());
}

} // namespace
