// The save command's walk and the settings file, through the main window.
#include "tests/ui/file_bytes.h"
#include "tests/ui/window_fixture.h"

#include "files/answer_file.h"
#include "files/cp932.h"
#include "files/settings.h"
#include "setup/x_placements.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace mozaran;
using mozaran::testing::WindowFixture;
using mozaran::testing::startGame;
using mozaran::testing::bytesOf;
using mozaran::testing::writeBytes;

namespace {

// Covers every free cell with piece letters and counts eleven pieces placed.
// The letters differ with `seed`, so two seeds give two different forms.
void completeBoard(WindowFixture &w, int seed = 0)
{
    int n = seed;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (w.form->BoardGrid[cellIndex(x, y)] == CellEmpty)
                w.form->BoardGrid[cellIndex(x, y)] = PieceLetters[n++ % PalettePieceCount];
    w.form->PlacedCount = PalettePieceCount;
}

struct SaveFixture : WindowFixture {
    SaveFixture()
    {
        form->SaveClock = [] { return LocalTime{1999, 12, 31, 23, 59}; };
        form->ReportFileError = [this](const QString &text) { reports << text; };
    }
    QString ansPath() const { return scratch.filePath(QStringLiteral("RERODI01.ANS")); }
    QStringList reports;
};

} // namespace

TEST(SaveForm, TenPiecesBeepTwiceAndSaveNothing)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    completeBoard(w);
    w.form->PlacedCount = 10;
    w.form->BtnSaveClick();
    EXPECT_EQ(w.prompter.beeps, 2);
    EXPECT_EQ(w.form->Message(), QStringLiteral("まだ完成してまへん！ ﾒﾒ"));
    EXPECT_TRUE(w.prompter.questions.isEmpty());
    EXPECT_FALSE(QFile::exists(w.ansPath()));
}

TEST(SaveForm, BeforeAnyBlockChoiceTheBoardIsIncomplete)
{
    SaveFixture w;
    w.form->mnuSaveClick();
    EXPECT_EQ(w.prompter.beeps, 2);
    EXPECT_EQ(w.form->Message(), QStringLiteral("まだ完成してまへん！ ﾒﾒ"));
    EXPECT_TRUE(w.form->FindSameForm());
    EXPECT_FALSE(w.form->SameFound);
}

TEST(SaveForm, TheSameBoardIsSavedOnceAndThenRefused)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    completeBoard(w);
    w.form->ShowMessage(QStringLiteral("直前の一言"));
    w.prompter.answers = {true};
    w.form->BtnSaveClick();
    EXPECT_EQ(w.prompter.questions, QStringList{QStringLiteral("完成形保存しますか？")});
    EXPECT_EQ(w.prompter.beeps, 1);
    // No message follows a successful save: the line keeps what it showed.
    EXPECT_EQ(w.form->Message(), QStringLiteral("直前の一言"));

    const std::string bytes = bytesOf(w.ansPath());
    ASSERT_EQ(bytes.size(), std::size_t(AnswerRecordSize));
    const AnswerRecord record = AnswerRecord::fromBytes(bytes.data());
    EXPECT_EQ(cp932ToUtf8(record.completer()), "ヌガペロ            ");
    EXPECT_EQ(record.code(), "0103");
    EXPECT_EQ(record.savedAt(), "1999/12/31 23:59");
    for (int i = 0; i < StoredBoardSize; ++i)
        ASSERT_EQ(record.board()[i], w.form->BoardGrid[i]) << i;

    w.form->BtnSaveClick();
    EXPECT_EQ(w.prompter.questions.size(), 1); // not asked again
    EXPECT_EQ(w.prompter.beeps, 2);
    EXPECT_EQ(w.form->Message(), QStringLiteral("同形が保存済みです"));
    EXPECT_FALSE(w.form->SameFound);
    EXPECT_EQ(bytesOf(w.ansPath()).size(), std::size_t(AnswerRecordSize));

    // Another form of the same setup is new.
    w.form->ChoiceRect();
    startGame(w, 1, "0103");
    completeBoard(w, 5);
    w.prompter.answers = {true};
    w.form->BtnSaveClick();
    EXPECT_EQ(bytesOf(w.ansPath()).size(), std::size_t(2 * AnswerRecordSize));
}

TEST(SaveForm, NoLeavesFileAndMessageAsTheyWere)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    completeBoard(w);
    w.form->ShowMessage(QStringLiteral("直前の一言"));
    w.prompter.answers = {false};
    w.form->BtnSaveClick();
    EXPECT_EQ(w.prompter.questions.size(), 1);
    EXPECT_FALSE(QFile::exists(w.ansPath()));
    EXPECT_EQ(w.form->Message(), QStringLiteral("直前の一言"));
}

TEST(SaveForm, IgnoredWhileTheXIsChosenOrAPieceIsDragged)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    completeBoard(w);
    w.form->ShowMessage(QStringLiteral("そのまま"));
    w.form->PlayState = psPlaceX;
    w.form->SaveForm();
    w.form->PlayState = psDragging;
    w.form->DragActive = true;
    w.form->SaveForm();
    EXPECT_EQ(w.prompter.beeps, 0);
    EXPECT_TRUE(w.prompter.questions.isEmpty());
    EXPECT_EQ(w.form->Message(), QStringLiteral("そのまま"));
}

TEST(SaveForm, AFormThatCannotBeWrittenDoesNotLookSaved)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    completeBoard(w);
    // The working directory's path runs through a regular file: nothing can be created there.
    const QString plainFile = w.scratch.filePath(QStringLiteral("plain"));
    writeBytes(plainFile, "x");
    w.form->WorkDir = plainFile.toStdString();
    w.prompter.answers = {true};
    w.form->BtnSaveClick();
    EXPECT_EQ(w.prompter.questions.size(), 1);
    EXPECT_EQ(w.prompter.beeps, 2); // the command's beep and the failure's
    EXPECT_EQ(w.form->Message(), QStringLiteral("RERODI01.ANS に保存できません！"));
    EXPECT_EQ(bytesOf(plainFile), "x");
}

TEST(SaveForm, AFailedWriteKeepsTheRecordsAlreadySaved)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    completeBoard(w);
    w.prompter.answers = {true};
    w.form->BtnSaveClick();
    const std::string saved = bytesOf(w.ansPath());
    ASSERT_EQ(saved.size(), std::size_t(AnswerRecordSize));

    // The analysis saves the next form into a file it cannot reach.
    completeBoard(w, 3);
    w.form->WorkDir = w.scratch.filePath(QStringLiteral("missing/dir")).toStdString();
    w.form->SavedBySolver = true;
    ASSERT_TRUE(w.form->FindSameForm());
    EXPECT_FALSE(w.form->SameFound);
    EXPECT_FALSE(w.form->AppendForm());
    EXPECT_EQ(w.form->Message(), QStringLiteral("RERODI01.ANS に保存できません！"));
    EXPECT_EQ(bytesOf(w.ansPath()), saved);
}

TEST(SaveForm, TheAnalysisSavesUnderItsOwnName)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    completeBoard(w);
    w.form->SavedBySolver = true;
    ASSERT_TRUE(w.form->FindSameForm());
    ASSERT_TRUE(w.form->AppendForm());
    const std::string bytes = bytesOf(w.ansPath());
    ASSERT_EQ(bytes.size(), std::size_t(AnswerRecordSize));
    EXPECT_EQ(cp932ToUtf8(AnswerRecord::fromBytes(bytes.data()).completer()), "Ｃｏｍ　ちゃん      ");
    ASSERT_TRUE(w.form->FindSameForm());
    EXPECT_TRUE(w.form->SameFound);
}

TEST(SaveForm, AReadThatBreaksOffIsReportedAndNothingIsAppended)
{
    SaveFixture w;
    startGame(w, 1, "0103");
    completeBoard(w);
    // A directory under the file's name opens but cannot be read.
    ASSERT_TRUE(QDir(w.scratch.path()).mkdir(QStringLiteral("RERODI01.ANS")));
    w.prompter.answers = {true};
    w.form->BtnSaveClick();
    EXPECT_TRUE(w.prompter.questions.isEmpty());
    ASSERT_EQ(w.reports.size(), 1);
    EXPECT_TRUE(w.reports[0].contains(QStringLiteral("RERODI01.ANS")));
    EXPECT_FALSE(w.form->FindSameForm());
}

TEST(Settings, FirstRunUsesTheDefaultsAndTheCloseWritesEveryKey)
{
    SaveFixture w;
    EXPECT_EQ(w.form->pos(), QPoint(10, 10));
    EXPECT_EQ(w.form->WorkDir, QDir::currentPath().toStdString());
    EXPECT_EQ(w.form->IniPath, w.scratch.filePath(QStringLiteral("VIRUDU32.INI")).toStdString());
    EXPECT_EQ(userNameText(w.form->UserName), userNameText(defaultUserName()));
    EXPECT_EQ(w.form->UserDlgLeft, 155);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(w.form->IniPath)));

    w.form->ShowPatLeft = 321;
    w.form->UserName = makeUserName("ABC");
    EXPECT_TRUE(w.form->close());
    EXPECT_TRUE(w.reports.isEmpty());
    const std::string text = bytesOf(w.form->IniPath);
    for (const PointKey &key : PointKeys)
        EXPECT_NE(text.find(std::string(key.key) + "="), std::string::npos) << key.key;
    EXPECT_NE(text.find("Name=ABC                 "), std::string::npos);

    // The next run starts from what was written.
    w.form = std::make_unique<TMainForm>(&w.prompter);
    EXPECT_EQ(w.form->ShowPatLeft, 321);
    EXPECT_EQ(userNameText(w.form->UserName), "ABC                 ");
}

TEST(Settings, ValuesNobodyChangedAreWrittenBack)
{
    const std::string before = "[Point]\r\nLeft=abc\r\nTop=40\r\nRectDlgLeft=300\r\n[User]\r\nName=\r\n";
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("VIRUDU32.INI")), before);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        mozaran::testing::ScriptedPrompter prompter;
        TMainForm form(&prompter);
        EXPECT_EQ(form.pos(), QPoint(10, 40));
        EXPECT_EQ(form.RectDlgLeft, 300);
        EXPECT_EQ(userNameText(form.UserName), std::string(20, ' '));
        form.close();
    }
    QDir::setCurrent(previous);
    const Settings after = readSettingsFile(dir.filePath(QStringLiteral("VIRUDU32.INI")).toStdString());
    EXPECT_EQ(after.RectDlgLeft, 300);
    EXPECT_EQ(after.Left, 10);
    EXPECT_EQ(userNameText(after.UserName), std::string(20, ' '));
}

TEST(Settings, AFailedWriteIsReportedAndTheWindowStillCloses)
{
    SaveFixture w;
    writeBytes(w.form->IniPath, "[Point]\r\nLeft=77\r\n");
    const QString plainFile = w.scratch.filePath(QStringLiteral("plain"));
    writeBytes(plainFile, "x");
    const QString unwritable = plainFile + QStringLiteral("/VIRUDU32.INI");
    w.form->IniPath = unwritable.toStdString();
    w.form->show();
    EXPECT_TRUE(w.form->close());
    EXPECT_FALSE(w.form->isVisible());
    ASSERT_EQ(w.reports.size(), 1);
    EXPECT_TRUE(w.reports[0].contains(unwritable));
    EXPECT_EQ(bytesOf(w.scratch.filePath(QStringLiteral("VIRUDU32.INI"))), "[Point]\r\nLeft=77\r\n");
}
