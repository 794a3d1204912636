// Hostile files in the working directory, met by the real main window: the
// settings file read at start and written at the close, the completed-form
// file scanned and appended by the save and paged by its viewer, the
// all-answers file paged by its viewer. Each session starts the window, takes
// block position 2 with the X on the diagonal ("0203"), lays all eleven
// pieces through the palette, saves, opens both viewers and closes; the
// window must go through it without a crash, say what the game says, and
// leave every file it must not write as it was.
#include "tests/ui/file_bytes.h"
#include "tests/ui/piece_cells.h"
#include "ui/board_geometry.h"
#include "ui/setup_geometry.h"
#include "core/solver.h"
#include "files/all_answer_file.h"
#include "files/answer_file.h"
#include "files/cp932.h"
#include "files/settings.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"
#include "ui/Allshow.h"
#include "ui/PatShow.h"
#include "ui/Penmain.h"

#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace mozaran;
using mozaran::testing::bytesOf;
using mozaran::testing::cellsOf;
using mozaran::testing::orientationOf;
using mozaran::testing::writeBytes;

namespace {

constexpr int Position = 2;
constexpr int XNumber = 3; // "0203": centre on the diagonal, mirror images count
const char *const IniFile = "VIRUDU32.INI";
const char *const AnsFile = "RERODI02.ANS";
const char *const DatFile = "ZUZ88_02.DAT";
const QString SaveQuestion = QStringLiteral("完成形保存しますか？");
const QString NoForms = QStringLiteral("まだ完成形が保存されていない！");
const QString NoCatalogue = QStringLiteral("全回答ファイルがありません！");

class CountingPrompter : public Prompter {
public:
    bool askYesNo(QWidget *, const QString &text, Icon = Icon::Information) override
    {
        questions.push_back(text);
        return yes;
    }
    void beep() override { ++beeps; }

    bool yes = true;
    QStringList questions;
    int beeps = 0;
};

std::string recordBytes(const AnswerRecord &r) { return std::string(r.bytes.begin(), r.bytes.end()); }

// A catalogue of `count` records that all carry `number`, the spare byte 0xEE
// and the board byte `cell` everywhere.
std::string catalogue(int count, std::uint16_t number, std::uint8_t cell)
{
    std::string record;
    record += char(number & 0xFF);
    record += char(number >> 8);
    record += '\xEE';
    record.append(StoredBoardSize, char(cell));
    std::string bytes;
    bytes.reserve(std::size_t(count) * record.size());
    for (int k = 0; k < count; ++k)
        bytes += record;
    return bytes;
}

class HostileSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        previousDir = QDir::currentPath();
        QDir::setCurrent(scratch.path());
        row = xPlacement(Position, XNumber);
        ASSERT_NE(row, nullptr);
    }

    void TearDown() override
    {
        form.reset();
        QDir::setCurrent(previousDir);
    }

    std::string path(const char *name) const { return QDir(scratch.path()).filePath(name).toStdString(); }

    // FormCreate runs here and reads the settings file.
    void start()
    {
        form = std::make_unique<TMainForm>(&prompter);
        form->game().setClock([] { return LocalTime{2001, 2, 3, 9, 5}; });
        form->ReportFileError = [this](const QString &text) { reports << text; };
        form->show();
    }

    void pressBoard(int px, int py) { form->MainImgMouseDown(Qt::LeftButton, Qt::NoModifier, px, py); }
    void pressCell(int x, int y) { pressBoard(BoardOrigin + CellPitch * x + 12, BoardOrigin + CellPitch * y + 12); }
    void pressPalette(int slot)
    {
        form->ImgPiceMouseDown(Qt::LeftButton, Qt::NoModifier, 15, 30 * slot + 15);
        form->ImgPiceMouseUp(Qt::LeftButton, Qt::NoModifier, 15, 30 * slot + 15);
    }
    void pressOrientation(int o) { pressBoard(420 + 40 * (o % 4), 240 + 40 * (o / 4)); }

    void chooseBlockAndX()
    {
        const Rect star = blockPositionScreen(Position)->clickRect;
        pressBoard((star.left + star.right) / 2, (star.top + star.bottom) / 2);
        ASSERT_EQ(form->game().playState(), psPlaceX);
        pressCell(row->centre.x, row->centre.y);
        ASSERT_EQ(form->game().playState(), psReady);
    }

    // Lays the eleven pieces of the first completion of the board, each by
    // palette, orientation and anchor cell.
    void playWholeGame()
    {
        BoardGrid grid = form->game().board();
        PieceStatusBytes status = form->game().pieceStatus();
        AnalysisSearch(grid, status, [&](const BoardGrid &g) {
            solution = g;
            return CompletionAnswer::Stop;
        }).run();
        for (int p = 0; p < PalettePieceCount; ++p) {
            const std::vector<int> cells = cellsOf(solution, p);
            ASSERT_EQ(cells.size(), 5u);
            const int orientation = orientationOf(p, cells);
            ASSERT_GE(orientation, 0);
            pressPalette(p);
            pressOrientation(orientation);
            pressCell(cells[0] / GridStride, cells[0] % GridStride);
            ASSERT_EQ(form->game().pieceStatus()[p], PieceUsed) << PieceLetters[p];
        }
        ASSERT_EQ(form->game().placedCount(), PalettePieceCount);
    }

    // The record a save of the finished game writes.
    std::string ourRecord() const
    {
        return recordBytes(makeAnswerRecord(form->game().userName(), row->xCode, {2001, 2, 3, 9, 5}, form->game().board()));
    }

    void startAndPlay()
    {
        start();
        chooseBlockAndX();
        playWholeGame();
    }

    // Closes the window by its close box: the settings file is written.
    void quit()
    {
        EXPECT_TRUE(form->close());
        EXPECT_FALSE(form->isVisible());
    }

    // The names in the working directory: nothing else may appear there.
    std::set<std::string> entries() const
    {
        std::set<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(scratch.path().toStdString()))
            names.insert(e.path().filename().string());
        return names;
    }

    QTemporaryDir scratch;
    QString previousDir;
    const XPlacementRow *row = nullptr;
    CountingPrompter prompter;
    std::unique_ptr<TMainForm> form;
    BoardGrid solution{};
    QStringList reports;
};

// ---- The settings file -------------------------------------------------------

struct SettingsCase {
    const char *what;
    std::string bytes;
    // What the window must take from it.
    std::int32_t left, top, showAllLeft, showAllTop;
    std::string name; // UTF-8, without the padding
};

std::vector<SettingsCase> settingsCases()
{
    std::mt19937 random(20261215);
    std::string noise(10u << 20, '\0');
    for (char &c : noise)
        c = char(random());
    const std::string megabyte(1u << 20, '7');
    return {
        {"ten megabytes of random bytes", noise, 10, 10, 0, 0, "ヌガペロ"},
        {"ten megabytes of line breaks before the keys", "[Point]\r\n" + std::string(10u << 20, '\n') + "Left=123\r\n",
         123, 10, 0, 0, "ヌガペロ"},
        {"a value one megabyte long",
         "[Point]\r\nLeft=" + megabyte + "\r\nTop=33\r\nShowAllLeft=12\r\n[User]\r\nName=" + utf8ToCp932("ﾒﾒ") + "\r\n",
         10, 33, 12, 0, "ﾒﾒ"},
        {"one line of a megabyte without a break", "[Point]\r\nTop=44\r\n" + std::string(1u << 20, 'x'), 10, 44, 0, 0,
         "ヌガペロ"},
        {"keys and sections repeated",
         "[Point]\r\nLeft=40\r\nLeft=50\r\nShowAllLeft=7\r\nshowallleft=8\r\n[Point]\r\nLeft=60\r\nTop=61\r\n"
         "[User]\r\nName=A\r\nName=B\r\n[User]\r\nName=C\r\n",
         40, 10, 7, 0, "A"},
        {"values of 2^40 and beyond 32 bits",
         "[Point]\r\nLeft=1099511627776\r\nTop=-1099511627776\r\nShowAllLeft=1099511627776\r\n"
         "ShowAllTop=4294967301\r\n",
         10, 10, 0, 0, "ヌガペロ"},
        {"the 32-bit extremes",
         "[Point]\r\nLeft=2147483647\r\nTop=-2147483648\r\nShowAllLeft=-2147483648\r\nShowAllTop=2147483647\r\n",
         2147483647, -2147483647 - 1, -2147483647 - 1, 2147483647, "ヌガペロ"},
    };
}

TEST_F(HostileSession, SettingsFilesGiveWhatTheyCanAndTheRestDefaults)
{
    writeBytes(path(DatFile), catalogue(row->rangeLast + 1, 1, 'I'));
    for (const SettingsCase &c : settingsCases()) {
        SCOPED_TRACE(c.what);
        writeBytes(path(IniFile), c.bytes);
        reports.clear();
        prompter = CountingPrompter{};
        startAndPlay();
        EXPECT_EQ(form->x(), c.left);
        EXPECT_EQ(form->y(), c.top);
        EXPECT_EQ(form->ShowAllLeft, c.showAllLeft);
        EXPECT_EQ(form->ShowAllTop, c.showAllTop);
        EXPECT_EQ(cp932ToUtf8(userNameText(form->game().userName())), c.name + std::string(20 - utf8ToCp932(c.name).size(), ' '));

        form->BtnSaveClick();
        EXPECT_EQ(prompter.questions, QStringList{SaveQuestion});
        EXPECT_EQ(bytesOf(path(AnsFile)), ourRecord());
        form->BtnLoadClick();
        ASSERT_TRUE(form->PatViewerOpen);
        EXPECT_TRUE(form->ShowPat->PanelNam->text().contains(QString::fromStdString(c.name)));
        form->BtnEturanClick();
        ASSERT_TRUE(form->AllViewerOpen);
        EXPECT_EQ(form->ShowAll->PanelNo->text(), QStringLiteral("閲覧番号: 1 ") + QString::fromStdString(row->rangeLabel));
        EXPECT_EQ(form->ShowAll->pos(), QPoint(c.showAllLeft, c.showAllTop));
        quit();
        EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();

        // What the next run reads is what this one had.
        const Settings next = readSettingsFile(path(IniFile));
        EXPECT_EQ(next.Left, c.left);
        EXPECT_EQ(next.Top, c.top);
        EXPECT_EQ(next.ShowAllLeft, c.showAllLeft);
        EXPECT_EQ(next.ShowAllTop, c.showAllTop);
        EXPECT_EQ(next.UserName, form->game().userName());
        EXPECT_EQ(entries(), (std::set<std::string>{IniFile, AnsFile, DatFile}));

        form.reset();
        std::filesystem::remove(path(IniFile));
        std::filesystem::remove(path(AnsFile));
    }
}

TEST_F(HostileSession, ADirectoryNamedLikeTheSettingsFileGivesDefaultsAndAReportAtTheClose)
{
    std::filesystem::create_directory(path(IniFile));
    writeBytes(path(IniFile) + "/inside", "kept");
    startAndPlay();
    EXPECT_EQ(form->pos(), QPoint(10, 10));
    EXPECT_EQ(form->game().userName(), defaultUserName());
    quit();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QString::fromStdString(path(IniFile)))) << reports[0].toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(path(IniFile)));
    EXPECT_EQ(bytesOf(path(IniFile) + "/inside"), "kept");
    EXPECT_EQ(entries(), std::set<std::string>{IniFile});
}

// ---- The completed-form file -------------------------------------------------

struct FormFileCase {
    const char *what;
    std::string bytes;
    std::size_t recordsBefore;
};

TEST_F(HostileSession, DamagedCompletedFormFilesKeepTheirWholeRecordsAndTakeTheSave)
{
    BoardGrid other = InitialBoardImage;
    for (int i = 0; i < StoredBoardSize; ++i)
        if (other[i] == CellEmpty)
            other[i] = 'I';
    const std::string foreign = recordBytes(makeAnswerRecord(defaultUserName(), "0203", {1999, 1, 1, 0, 0}, other));
    const std::vector<FormFileCase> cases = {
        {"every byte 0xFF", std::string(3 * AnswerRecordSize, '\xFF'), 3},
        {"a truncated last record", foreign + foreign.substr(0, 60), 1},
        {"no byte at all", std::string(), 0},
        {"113 bytes", foreign.substr(0, AnswerRecordSize - 1), 0},
    };
    for (const FormFileCase &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path(AnsFile), c.bytes);
        reports.clear();
        prompter = CountingPrompter{};
        startAndPlay();

        // The viewer before the save: only whole records count.
        form->BtnLoadClick();
        if (c.recordsBefore == 0) {
            EXPECT_FALSE(form->PatViewerOpen);
            EXPECT_EQ(form->Message(), NoForms);
        } else {
            ASSERT_TRUE(form->PatViewerOpen);
            EXPECT_EQ(form->ShowPat->ScrollBar1->maximum(), int(c.recordsBefore) - 1);
            EXPECT_TRUE(form->ShowPat->PanelNam->text().startsWith(QStringLiteral("No.1  完成者 : ")));
            form->BtnLoadClick();
            EXPECT_FALSE(form->PatViewerOpen);
        }

        form->BtnSaveClick();
        EXPECT_EQ(prompter.questions, QStringList{SaveQuestion});
        const std::string after = bytesOf(path(AnsFile));
        const std::size_t kept = c.recordsBefore * AnswerRecordSize;
        ASSERT_EQ(after.size(), kept + AnswerRecordSize);
        EXPECT_EQ(after.substr(0, kept), c.bytes.substr(0, kept));
        EXPECT_EQ(after.substr(kept), ourRecord());

        // The viewer after it: our form is the last record.
        form->BtnLoadClick();
        ASSERT_TRUE(form->PatViewerOpen);
        form->ShowPat->ScrollBar1->setValue(int(c.recordsBefore));
        EXPECT_EQ(form->ShowPat->PanelNam->text(),
                  QStringLiteral("No.") + QString::number(c.recordsBefore + 1) +
                      QStringLiteral("  完成者 : ヌガペロ            "));
        EXPECT_EQ(form->ShowPat->PanelDate->text(), QStringLiteral("作成日時 : 2001/02/03 09:05"));

        // Saving the same form again is refused.
        form->BtnSaveClick();
        EXPECT_EQ(form->Message(), QStringLiteral("同形が保存済みです"));
        EXPECT_EQ(bytesOf(path(AnsFile)).size(), after.size());
        quit();
        EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
        EXPECT_EQ(entries(), (std::set<std::string>{IniFile, AnsFile}));

        form.reset();
        std::filesystem::remove(path(IniFile));
        std::filesystem::remove(path(AnsFile));
    }
}

TEST_F(HostileSession, ADirectoryNamedLikeTheCompletedFormFileIsReportedAndNothingIsSaved)
{
    std::filesystem::create_directory(path(AnsFile));
    startAndPlay();
    form->BtnSaveClick();
    EXPECT_TRUE(prompter.questions.isEmpty());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QString::fromStdString(path(AnsFile)))) << reports[0].toStdString();
    form->BtnLoadClick();
    EXPECT_FALSE(form->PatViewerOpen);
    EXPECT_EQ(form->Message(), NoForms);
    quit();
    EXPECT_TRUE(std::filesystem::is_directory(path(AnsFile)));
    EXPECT_TRUE(std::filesystem::is_empty(path(AnsFile)));
    EXPECT_EQ(entries(), (std::set<std::string>{IniFile, AnsFile}));
}

// ---- The all-answers file ----------------------------------------------------

TEST_F(HostileSession, CatalogueRecordsOfNumber65535AndNoCellCodesAreShownAsTheyStand)
{
    // Every board byte is outside the cell codes: each square keeps the
    // silver of the opening fill.
    const std::string dat = catalogue(row->rangeLast + 1, 65535, 0x01);
    writeBytes(path(DatFile), dat);
    startAndPlay();
    form->BtnEturanClick();
    ASSERT_TRUE(form->AllViewerOpen);
    TShowAll *viewer = form->ShowAll;
    const QString label = QStringLiteral("閲覧番号: 65535 ") + QString::fromStdString(row->rangeLabel);
    EXPECT_EQ(viewer->RecordNo, row->rangeFirst);
    EXPECT_EQ(viewer->PanelNo->text(), label);
    ASSERT_LT(row->rangeFirst, row->rangeLast);
    for (int k : {row->rangeLast, row->rangeFirst}) {
        form->ShowMessage(QStringLiteral("直前の一言"));
        viewer->ScrollBar1->setValue(k);
        EXPECT_EQ(viewer->RecordNo, k);
        EXPECT_EQ(viewer->PanelNo->text(), label);
        EXPECT_TRUE(form->Message().isEmpty());
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y)
                ASSERT_EQ(viewer->AllImg->picture().pixel(25 * x + 12, 25 * y + 12), ViewerGridColor);
    }
    form->BtnSaveClick();
    form->BtnLoadClick();
    EXPECT_TRUE(form->PatViewerOpen);
    quit();
    EXPECT_EQ(bytesOf(path(DatFile)), dat);
    EXPECT_EQ(entries(), (std::set<std::string>{IniFile, AnsFile, DatFile}));
}

TEST_F(HostileSession, ADirectoryNamedLikeTheCatalogueIsNoCatalogue)
{
    std::filesystem::create_directory(path(DatFile));
    startAndPlay();
    const int beeps = prompter.beeps;
    form->BtnEturanClick();
    EXPECT_FALSE(form->AllViewerOpen);
    EXPECT_EQ(prompter.beeps, beeps + 1);
    EXPECT_EQ(form->Message(), NoCatalogue);
    quit();
    EXPECT_TRUE(std::filesystem::is_directory(path(DatFile)));
    EXPECT_TRUE(reports.isEmpty());
}

// ---- Files without read permission -------------------------------------------

TEST_F(HostileSession, FilesWithoutReadPermissionAreNeitherReadNorReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files of mode 000";
    const std::string ini = "[Point]\r\nLeft=300\r\n";
    const std::string ans = std::string(AnswerRecordSize, 'Q');
    writeBytes(path(IniFile), ini);
    writeBytes(path(AnsFile), ans);
    writeBytes(path(DatFile), catalogue(row->rangeLast + 1, 1, 'I'));
    for (const char *name : {IniFile, AnsFile, DatFile})
        ASSERT_EQ(::chmod(path(name).c_str(), 0), 0);

    startAndPlay();
    EXPECT_EQ(form->pos(), QPoint(10, 10));
    // A completed-form file that cannot be opened holds no form; the append
    // cannot open it either, and says so.
    form->BtnSaveClick();
    EXPECT_EQ(prompter.questions, QStringList{SaveQuestion});
    EXPECT_EQ(form->Message(), QStringLiteral("RERODI02.ANS に保存できません！"));
    // The catalogue exists, so its viewer opens, silver and without text.
    form->BtnEturanClick();
    ASSERT_TRUE(form->AllViewerOpen);
    EXPECT_TRUE(form->ShowAll->PanelNo->text().isEmpty());
    EXPECT_EQ(form->ShowAll->AllImg->picture().pixel(12, 12), ViewerGridColor);
    quit();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QString::fromStdString(path(IniFile)))) << reports[0].toStdString();

    for (const char *name : {IniFile, AnsFile, DatFile})
        ASSERT_EQ(::chmod(path(name).c_str(), 0644), 0);
    EXPECT_EQ(bytesOf(path(IniFile)), ini);
    EXPECT_EQ(bytesOf(path(AnsFile)), ans);
}

} // namespace
