// The save command's walk and the settings file, through the main window.
#include "tests/ui/file_bytes.h"
#include "tests/ui/viewer_face.h"
#include "tests/ui/window_fixture.h"

#include "files/answer_file.h"
#include "files/cp932.h"
#include "files/settings.h"
#include "setup/x_placements.h"
#include "ui/PatShow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace mozaran;
using mozaran::testing::bytesOf;
using mozaran::testing::clickClose;
using mozaran::testing::startGame;
using mozaran::testing::WindowFixture;
using mozaran::testing::writeBytes;

namespace {

// The clock always reads 1999-12-31 23:59, which the saved record's timestamp is checked against.
// ansPath is the answer file in the scratch directory.
struct SaveFixture : mozaran::testing::ClassicWindow {
    // A null ini is passed on as empty text.
    explicit SaveFixture(const char *ini = nullptr) : ClassicWindow(ini ? ini : "")
    {
        form->setClock([] { return LocalTime{1999, 12, 31, 23, 59}; });
    }
    QString ansPath() const { return scratch.filePath(QStringLiteral("RERODI01.ANS")); }
};

} // namespace

TEST(SaveForm, TenPiecesBeepTwiceAndSaveNothing)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    w.playCompletion(0, 1);
    ASSERT_EQ(w.form->game().placedCount(), 10);
    w.click("BtnSave");
    // A refused save beeps twice, asks nothing and creates no file.
    EXPECT_EQ(w.prompter.beeps, 2);
    EXPECT_EQ(w.message(), QStringLiteral("まだ完成してまへん！ ﾒﾒ"));
    EXPECT_TRUE(w.prompter.questions.isEmpty());
    EXPECT_FALSE(QFile::exists(w.ansPath()));
}

TEST(SaveForm, BeforeAnyBlockChoiceTheBoardIsIncomplete)
{
    SaveFixture w;
    // The menu item with no game started takes the same refusal path as the button does on an
    // incomplete board.
    w.trigger(Command::SaveForm); // the menu item
    EXPECT_EQ(w.prompter.beeps, 2);
    EXPECT_EQ(w.message(), QStringLiteral("まだ完成してまへん！ ﾒﾒ"));
    EXPECT_TRUE(w.prompter.questions.isEmpty());
}

TEST(SaveForm, TheSameBoardIsSavedOnceAndThenRefused)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    w.playCompletion();
    const QString congratulation = w.message();
    ASSERT_FALSE(congratulation.isEmpty());
    // The queued answer true confirms the one question the save asks.
    w.prompter.answers = {true};
    w.click("BtnSave");
    EXPECT_EQ(w.prompter.questions, QStringList{QStringLiteral("完成形保存しますか？")});
    EXPECT_EQ(w.prompter.icons, std::vector{Prompter::Icon::Question});
    EXPECT_EQ(w.prompter.beeps, 1);
    // No message follows a successful save: the line keeps what it showed.
    EXPECT_EQ(w.message(), congratulation);

    const std::string bytes = bytesOf(w.ansPath());
    // The file holds exactly one record of AnswerRecordSize bytes.
    ASSERT_EQ(bytes.size(), std::size_t(AnswerRecordSize));
    const AnswerRecord record = AnswerRecord::fromBytes(bytes.data());
    // The completer name is stored in cp932 and padded with spaces. Its four full-width characters
    // take 8 bytes and twelve spaces follow, 20 bytes in all.
    EXPECT_EQ(cp932ToUtf8(record.completer()), "ヌガペロ            ");
    EXPECT_EQ(record.code(), "0103");
    EXPECT_EQ(record.savedAt(), "1999/12/31 23:59");
    // Each stored cell is compared with ASSERT so the first mismatch ends the test and reports its
    // index.
    for (int i = 0; i < StoredBoardSize; ++i)
        ASSERT_EQ(record.board()[i], w.form->game().board()[i]) << i;

    // A second save of the same board is refused before asking. The question count stays at 1, the
    // beeps go from 1 to 2, and the file keeps one record.
    w.trigger(Command::SaveForm);
    EXPECT_EQ(w.prompter.questions.size(), 1); // not asked again
    EXPECT_EQ(w.prompter.beeps, 2);
    EXPECT_EQ(w.message(), QStringLiteral("同形が保存済みです"));
    EXPECT_EQ(bytesOf(w.ansPath()).size(), std::size_t(AnswerRecordSize));

    // Another form of the same setup is new.
    w.click("BtnHebi");
    startGame(w, 1, "0103");
    // Completing through another path gives a different form, which is appended, so the file holds
    // two records.
    w.playCompletion(5);
    w.prompter.answers = {true};
    w.click("BtnSave");
    EXPECT_EQ(bytesOf(w.ansPath()).size(), std::size_t(2 * AnswerRecordSize));
}

TEST(SaveForm, NoLeavesFileAndMessageAsTheyWere)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    w.playCompletion();
    const QString congratulation = w.message();
    // Answering No writes nothing and leaves the message line alone.
    w.prompter.answers = {false};
    w.click("BtnSave");
    EXPECT_EQ(w.prompter.questions.size(), 1);
    EXPECT_FALSE(QFile::exists(w.ansPath()));
    EXPECT_EQ(w.message(), congratulation);
}

TEST(SaveForm, IgnoredWhileAPieceIsDragged)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    w.playCompletion(0, 1);
    // The first piece whose status is PieceFree is the one dragged.
    int freePiece = 0;
    while (w.form->game().pieceStatus()[freePiece] != PieceFree)
        ++freePiece;
    w.reach(psDragging, freePiece);
    ASSERT_TRUE(w.form->game().dragActive());
    // Ten pieces: a save let through would beep twice and say the board is incomplete.
    const QString said = w.message();
    // The button and the menu item are both ignored while dragging. No beep, no question and no
    // new message follow, and the drag stays active.
    w.click("BtnSave");
    w.trigger(Command::SaveForm);
    EXPECT_EQ(w.prompter.beeps, 0);
    EXPECT_TRUE(w.prompter.questions.isEmpty());
    EXPECT_EQ(w.message(), said);
    EXPECT_TRUE(w.form->game().dragActive());
}

TEST(SaveForm, AFormThatCannotBeWrittenDoesNotLookSaved)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    w.playCompletion();
    w.prompter.answers = {true};
    w.click("BtnSave");
    const std::string saved = bytesOf(w.ansPath());
    ASSERT_EQ(saved.size(), std::size_t(AnswerRecordSize));

    // The working directory goes away under the game: nothing can be created there.
    w.click("BtnHebi");
    startGame(w, 1, "0103");
    w.playCompletion(3);
    const QString moved = w.scratch.path() + QStringLiteral("-moved");
    // Renaming the scratch directory takes away the working directory while the game still uses
    // its path.
    ASSERT_TRUE(QDir().rename(w.scratch.path(), moved));
    w.prompter.answers = {true};
    w.click("BtnSave");
    // The directory is renamed back before the checks so a failing EXPECT does not leave it moved.
    // Whether the rename worked is asserted later.
    const bool restored = QDir().rename(moved, w.scratch.path());
    EXPECT_EQ(w.prompter.questions.size(), 2);
    EXPECT_EQ(w.prompter.beeps, 3); // the commands' beeps and the failure's
    EXPECT_EQ(w.message(), QStringLiteral("RERODI01.ANS に保存できません！"));
    ASSERT_TRUE(restored);
    // The first record survives byte for byte after the failed second save.
    EXPECT_EQ(bytesOf(w.ansPath()), saved);
}

TEST(SaveForm, AReadThatBreaksOffIsReportedAndNothingIsAppended)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    w.playCompletion();
    // A directory under the file's name opens but cannot be read.
    ASSERT_TRUE(QDir(w.scratch.path()).mkdir(QStringLiteral("RERODI01.ANS")));
    w.prompter.answers = {true};
    w.click("BtnSave");
    EXPECT_TRUE(w.prompter.questions.isEmpty());
    ASSERT_EQ(w.prompter.errors.size(), 1);
    EXPECT_TRUE(w.prompter.errors[0].contains(QStringLiteral("RERODI01.ANS")));
    EXPECT_TRUE(QFileInfo(w.ansPath()).isDir());
}

TEST(Settings, FirstRunUsesTheDefaultsAndTheCloseWritesEveryKey)
{
    SaveFixture w;
    // The settings file is read from the process's current directory.
    const QString ini = QDir::current().filePath(QStringLiteral("VIRUDU32.INI"));
    // With no settings, the window starts at (10, 10) and uses the default user name.
    EXPECT_EQ(w.form->pos(), QPoint(10, 10));
    EXPECT_EQ(userNameText(w.form->game().userName()), userNameText(defaultUserName()));
    // Nothing but the face's key before the first close.
    EXPECT_EQ(bytesOf(ini).find("[Point]"), std::string::npos);
    EXPECT_EQ(bytesOf(ini).find("[User]"), std::string::npos);

    // The player keeps the saved-forms viewer at another place and takes another name.
    startGame(w, 1, "0103");
    w.playCompletion();
    w.prompter.answers = {true};
    w.click("BtnSave");
    w.click("BtnLoad");
    auto *viewer = w.find<TShowPat>("ShowPat");
    ASSERT_TRUE(viewer && viewer->isVisible());
    viewer->move(321, 45);
    clickClose(viewer);
    QPoint dialogAt;
    // A zero-delay timer runs once the name dialog's modal loop is running, because clicking
    // BtnUty blocks until that dialog closes. The timer records the dialog's position, replaces
    // the name and presses Return.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialogAt = dialog->pos();
        auto *edit = dialog->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("ABC"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    w.click("BtnUty");
    EXPECT_EQ(dialogAt, QPoint(155, 140)) << "the name dialog's default place";
    // A typed name is padded with spaces to 20 characters, so "ABC" gets 17 spaces.
    ASSERT_EQ(userNameText(w.form->game().userName()), "ABC                 ");

    EXPECT_TRUE(w.form->close());
    EXPECT_TRUE(w.prompter.errors.isEmpty());
    // The settings file lands in the working directory.
    const std::string text = bytesOf(ini);
    // Every point key is written, including those never changed.
    for (const PointKey &key : PointKeys)
        EXPECT_NE(text.find(std::string(key.key) + "="), std::string::npos) << key.key;
    EXPECT_NE(text.find("Name=ABC                 "), std::string::npos);
    const Settings written = readSettingsFile(ini.toStdString());
    EXPECT_EQ(QPoint(written.UserDlgLeft, written.UserDlgTop), QPoint(155, 140));
    EXPECT_EQ(QPoint(written.ShowPatLeft, written.ShowPatTop), QPoint(321, 45));

    // The next run starts from what was written.
    w.form = std::make_unique<TMainForm>(&w.prompter);
    EXPECT_EQ(userNameText(w.form->game().userName()), "ABC                 ");
    startGame(w, 1, "0103");
    w.click("BtnLoad");
    viewer = w.find<TShowPat>("ShowPat");
    ASSERT_TRUE(viewer && viewer->isVisible());
    EXPECT_EQ(viewer->pos(), QPoint(321, 45));
}

TEST(Settings, ValuesNobodyChangedAreWrittenBack)
{
    // Left=abc cannot be read, so the default 10 stays. Top=40 and RectDlgLeft=300 are taken as
    // given, and an empty Name becomes 20 spaces.
    SaveFixture w("[Point]\r\nLeft=abc\r\nTop=40\r\nRectDlgLeft=300\r\n[User]\r\nName=\r\n");
    EXPECT_EQ(w.form->pos(), QPoint(10, 40));
    EXPECT_EQ(userNameText(w.form->game().userName()), std::string(20, ' '));
    const Settings after = w.closeAndReadSettings();
    EXPECT_EQ(after.RectDlgLeft, 300);
    EXPECT_EQ(after.Left, 10);
    EXPECT_EQ(after.Top, 40);
    EXPECT_EQ(userNameText(after.UserName), std::string(20, ' '));
}

TEST(Settings, AFailedWriteIsReportedAndTheWindowStillCloses)
{
    const std::string before = "[Point]\r\nLeft=77\r\n";
    // Ways the settings file cannot be written: it is a directory; the working
    // directory is gone. Either way what was there stays as it was.
    for (const bool dirGone : {false, true}) {
        SaveFixture w(before.c_str());
        const QString ini = QString::fromStdString(w.iniPath());
        const std::string written = bytesOf(ini);
        const QString moved = w.scratch.path() + QStringLiteral("-moved");
        if (!dirGone) {
            // The file is replaced by a directory that holds a child, so the settings cannot be
            // written there as a file.
            ASSERT_TRUE(QFile::remove(ini));
            ASSERT_TRUE(QDir(w.scratch.path()).mkpath(QStringLiteral("VIRUDU32.INI/inside")));
        } else {
            ASSERT_TRUE(QDir().rename(w.scratch.path(), moved));
        }
        w.form->show();
        EXPECT_TRUE(w.form->close());
        // The rename back happens only in the case that moved the directory.
        const bool restored = !dirGone || QDir().rename(moved, w.scratch.path());
        EXPECT_FALSE(w.form->isVisible());
        // Each way, exactly one error is reported, and it names the settings path.
        ASSERT_EQ(w.prompter.errors.size(), 1) << dirGone;
        EXPECT_TRUE(w.prompter.errors[0].contains(ini)) << w.prompter.errors[0].toStdString();
        ASSERT_TRUE(restored);
        if (dirGone)
            EXPECT_EQ(bytesOf(ini), written);
        else
            EXPECT_TRUE(QFileInfo::exists(ini + QStringLiteral("/inside")));
    }
}
