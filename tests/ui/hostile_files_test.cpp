// Hostile files in the working directory, met by the real main window: the
// settings file read at start and written at the close, the completed-form
// file scanned and appended by the save and paged by its viewer, the
// all-answers file paged by its viewer. Each session starts the window, takes
// block position 2 with the X on the diagonal ("0203"), lays all eleven
// pieces through the palette, saves, opens both viewers and closes; the
// window must go through it without a crash, say what the game says, and
// leave every file it must not write as it was.
#include "core/solver.h"
#include "files/all_answer_file.h"
#include "files/answer_file.h"
#include "files/cp932.h"
#include "files/kept_board.h"
#include "files/settings.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/piece_cells.h"
#include "tests/ui/window_fixture.h"
#include "ui/Allshow.h"
#include "ui/PatShow.h"
#include "ui/Penmain.h"
#include "ui/board_geometry.h"
#include "ui/setup_geometry.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace mozaran;
using mozaran::testing::bytesOf;
using mozaran::testing::cellPixel;
using mozaran::testing::cellsOf;
using mozaran::testing::orientationOf;
using mozaran::testing::orientationPixel;
using mozaran::testing::slotPixel;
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
    void reportError(QWidget *, const QString &text) override { reports.push_back(text); }

    bool yes = true;
    QStringList questions;
    int beeps = 0;
    // File failures the window reports.
    QStringList reports;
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

    // The window starts here and reads the settings file.
    void start()
    {
        form = std::make_unique<TMainForm>(&prompter);
        form->setClock([] { return LocalTime{2001, 2, 3, 9, 5}; });
        form->show();
    }

    void pressBoard(QPoint pixel) { form->pressBoard(pixel); }
    void pressCell(int x, int y) { pressBoard(cellPixel(x, y)); }
    void pressPalette(int slot)
    {
        form->pressPalette(slotPixel(slot));
        form->releasePalette(slotPixel(slot));
    }
    void pressOrientation(int o) { pressBoard(orientationPixel(o)); }
    // A real click on the window's button `name`.
    void click(const char *name)
    {
        auto *button = form->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void save() { click("BtnSave"); }
    void toggleSavedForms() { click("BtnLoad"); }
    void toggleAllAnswers() { click("BtnEturan"); }
    bool savedFormsOpen() const { return form->isOpen(Viewer::SavedForms); }
    bool allAnswersOpen() const { return form->isOpen(Viewer::AllAnswers); }

    // A viewer the window opened, and a part of it by name.
    template <class T = QWidget> T *viewer(const char *name) const
    {
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    template <class T> T *part(const char *viewerName, const char *name) const
    {
        QWidget *v = viewer(viewerName);
        return v ? v->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    QString text(const char *viewerName, const char *label) const
    {
        const QLabel *l = part<QLabel>(viewerName, label);
        EXPECT_NE(l, nullptr) << viewerName << "." << label;
        return l ? l->text() : QString();
    }
    QScrollBar *scrollBar(const char *viewerName) const { return part<QScrollBar>(viewerName, "ScrollBar1"); }

    void chooseBlockAndX()
    {
        const Rect star = blockPositionScreen(Position)->clickRect;
        pressBoard({(star.left + star.right) / 2, (star.top + star.bottom) / 2});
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
        return recordBytes(
            makeAnswerRecord(form->game().userName(), row->xCode, {2001, 2, 3, 9, 5}, form->game().board()));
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
};

// ---- The settings file -------------------------------------------------------

struct SettingsCase {
    const char *what;
    std::string bytes;
    // What the window must take from it.
    std::int32_t left, top, showAllLeft, showAllTop;
    std::string name; // UTF-8, without the padding
    // The positions leave the main window and the viewer on some screen; else
    // both go onto the primary screen; the file then records where the main
    // window stood, and the viewer's values as they were (only its own button records its place).
    bool onScreen = true;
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
         2147483647, -2147483647 - 1, -2147483647 - 1, 2147483647, "ヌガペロ", false},
    };
}

TEST_F(HostileSession, SettingsFilesGiveWhatTheyCanAndTheRestDefaults)
{
    writeBytes(path(DatFile), catalogue(row->rangeLast + 1, 1, 'I'));
    for (const SettingsCase &c : settingsCases()) {
        SCOPED_TRACE(c.what);
        writeBytes(path(IniFile), c.bytes);
        prompter = CountingPrompter{};
        startAndPlay();
        const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
        if (c.onScreen) {
            EXPECT_EQ(form->pos(), QPoint(c.left, c.top));
        } else {
            EXPECT_TRUE(primary.contains(form->frameGeometry().topLeft()));
        }
        EXPECT_EQ(cp932ToUtf8(userNameText(form->game().userName())),
                  c.name + std::string(20 - utf8ToCp932(c.name).size(), ' '));

        save();
        EXPECT_EQ(prompter.questions, QStringList{SaveQuestion});
        EXPECT_EQ(bytesOf(path(AnsFile)), ourRecord());
        toggleSavedForms();
        ASSERT_TRUE(savedFormsOpen());
        EXPECT_TRUE(text("ShowPat", "PanelNam").contains(QString::fromStdString(c.name)));
        toggleAllAnswers();
        ASSERT_TRUE(allAnswersOpen());
        EXPECT_EQ(text("ShowAll", "PanelNo"), QStringLiteral("閲覧番号: 1 ") + QString::fromStdString(row->rangeLabel));
        // The viewer stands where the file put it; (0, 0) is no place, and it opens beside the window.
        if (c.onScreen && (c.showAllLeft != 0 || c.showAllTop != 0)) {
            EXPECT_EQ(viewer("ShowAll")->pos(), QPoint(c.showAllLeft, c.showAllTop));
        } else {
            EXPECT_TRUE(primary.contains(viewer("ShowAll")->frameGeometry().topLeft()));
        }
        const QPoint mainStood = form->frameGeometry().topLeft();
        quit();
        EXPECT_TRUE(prompter.reports.isEmpty()) << prompter.reports.join('\n').toStdString();

        // What the next run reads is what this one had.
        const Settings next = readSettingsFile(path(IniFile));
        EXPECT_EQ(QPoint(next.Left, next.Top), c.onScreen ? QPoint(c.left, c.top) : mainStood);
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
    ASSERT_EQ(prompter.reports.size(), 1);
    EXPECT_TRUE(prompter.reports[0].contains(QString::fromStdString(path(IniFile))))
        << prompter.reports[0].toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(path(IniFile)));
    EXPECT_EQ(bytesOf(path(IniFile) + "/inside"), "kept");
    // The complete board was never saved: it is kept for the next start.
    EXPECT_EQ(entries(), (std::set<std::string>{IniFile, KeptBoardFileName}));
}

// Sparse files of 64 GiB under the settings' and the kept board's names once
// made every start allocate their size and die. The window starts on the
// defaults, plays and saves; the close says the settings were not written,
// and both files stay as they were.
TEST_F(HostileSession, HugeSparseSettingsAndKeptBoardAreLeftAsTheyAre)
{
    const std::uintmax_t huge = std::uintmax_t(64) << 30;
    for (const char *name : {IniFile, KeptBoardFileName}) {
        writeBytes(path(name), "[Point]\r\nLeft=300\r\n");
        std::filesystem::resize_file(path(name), huge);
    }
    startAndPlay();
    EXPECT_EQ(form->pos(), QPoint(10, 10));
    EXPECT_EQ(form->game().userName(), defaultUserName());
    save();
    EXPECT_EQ(bytesOf(path(AnsFile)), ourRecord());
    quit();
    ASSERT_EQ(prompter.reports.size(), 1);
    EXPECT_TRUE(prompter.reports[0].contains(QString::fromStdString(path(IniFile))))
        << prompter.reports[0].toStdString();
    for (const char *name : {IniFile, KeptBoardFileName})
        EXPECT_EQ(std::filesystem::file_size(path(name)), huge) << name;
    EXPECT_EQ(entries(), (std::set<std::string>{IniFile, KeptBoardFileName, AnsFile}));
}

// The settings file owns the player's name: a kept board holding another
// leaves it as it is, in the window and in the file the close writes.
TEST_F(HostileSession, TheKeptBoardsNameNeverOverridesTheSettings)
{
    writeBytes(path(IniFile), "[User]\r\nName=Renamed\r\n");
    KeptBoard kept;
    kept.blockPosition = 1;
    kept.xPlacement = 3;
    kept.name = makeUserName("probe");
    kept.pieces = {{0, 2, {0, 6}}}; // N in a corner
    writeBytes(path(KeptBoardFileName), writeKeptBoard(kept));
    start();
    ASSERT_EQ(form->game().placedCount(), 1);
    EXPECT_EQ(form->game().userName(), makeUserName("Renamed"));
    quit();
    EXPECT_EQ(readSettingsFile(path(IniFile)).UserName, makeUserName("Renamed"));
    EXPECT_EQ(readKeptBoardFile(path(KeptBoardFileName)).board->name, makeUserName("Renamed"));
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
        prompter = CountingPrompter{};
        startAndPlay();

        // The viewer before the save: only whole records count.
        toggleSavedForms();
        if (c.recordsBefore == 0) {
            EXPECT_FALSE(savedFormsOpen());
            EXPECT_EQ(form->message(), NoForms);
        } else {
            ASSERT_TRUE(savedFormsOpen());
            EXPECT_EQ(scrollBar("ShowPat")->maximum(), int(c.recordsBefore) - 1);
            EXPECT_TRUE(text("ShowPat", "PanelNam").startsWith(QStringLiteral("No.1  完成者 : ")));
            toggleSavedForms();
            EXPECT_FALSE(savedFormsOpen());
        }

        save();
        EXPECT_EQ(prompter.questions, QStringList{SaveQuestion});
        const std::string after = bytesOf(path(AnsFile));
        const std::size_t kept = c.recordsBefore * AnswerRecordSize;
        ASSERT_EQ(after.size(), kept + AnswerRecordSize);
        EXPECT_EQ(after.substr(0, kept), c.bytes.substr(0, kept));
        EXPECT_EQ(after.substr(kept), ourRecord());

        // The viewer after it: our form is the last record.
        toggleSavedForms();
        ASSERT_TRUE(savedFormsOpen());
        scrollBar("ShowPat")->setValue(int(c.recordsBefore));
        EXPECT_EQ(text("ShowPat", "PanelNam"), QStringLiteral("No.") + QString::number(c.recordsBefore + 1) +
                                                   QStringLiteral("  完成者 : ヌガペロ            "));
        EXPECT_EQ(text("ShowPat", "PanelDate"), QStringLiteral("作成日時 : 2001/02/03 09:05"));

        // Saving the same form again is refused.
        form->trigger(Command::SaveForm);
        EXPECT_EQ(form->message(), QStringLiteral("同形が保存済みです"));
        EXPECT_EQ(bytesOf(path(AnsFile)).size(), after.size());
        quit();
        EXPECT_TRUE(prompter.reports.isEmpty()) << prompter.reports.join('\n').toStdString();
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
    save();
    EXPECT_TRUE(prompter.questions.isEmpty());
    ASSERT_EQ(prompter.reports.size(), 1);
    EXPECT_TRUE(prompter.reports[0].contains(QString::fromStdString(path(AnsFile))))
        << prompter.reports[0].toStdString();
    toggleSavedForms();
    EXPECT_FALSE(savedFormsOpen());
    EXPECT_EQ(form->message(), NoForms);
    quit();
    EXPECT_TRUE(std::filesystem::is_directory(path(AnsFile)));
    EXPECT_TRUE(std::filesystem::is_empty(path(AnsFile)));
    // Not saved, the complete board is kept for the next start.
    EXPECT_EQ(entries(), (std::set<std::string>{IniFile, AnsFile, KeptBoardFileName}));
}

// ---- The all-answers file ----------------------------------------------------

TEST_F(HostileSession, CatalogueRecordsOfNumber65535AndNoCellCodesAreShownAsTheyStand)
{
    // Every board byte is outside the cell codes: each square keeps the
    // silver of the opening fill.
    const std::string dat = catalogue(row->rangeLast + 1, 65535, 0x01);
    writeBytes(path(DatFile), dat);
    startAndPlay();
    // Saved first, so that a second save has something to say on the message line.
    save();
    toggleAllAnswers();
    ASSERT_TRUE(allAnswersOpen());
    QScrollBar *scroll = scrollBar("ShowAll");
    const PictureBox *picture = part<PictureBox>("ShowAll", "AllImg");
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(picture, nullptr);
    const QString label = QStringLiteral("閲覧番号: 65535 ") + QString::fromStdString(row->rangeLabel);
    EXPECT_EQ(scroll->minimum(), row->rangeFirst);
    EXPECT_EQ(scroll->maximum(), row->rangeLast);
    EXPECT_EQ(scroll->value(), row->rangeFirst);
    EXPECT_EQ(text("ShowAll", "PanelNo"), label);
    ASSERT_LT(row->rangeFirst, row->rangeLast);
    for (int k : {row->rangeLast, row->rangeFirst}) {
        save();
        ASSERT_EQ(form->message(), QStringLiteral("同形が保存済みです"));
        scroll->setValue(k);
        EXPECT_EQ(text("ShowAll", "PanelNo"), label);
        EXPECT_TRUE(form->message().isEmpty()) << "a record shown empties the message line";
        // The middle of each of the viewer's 23 x 23 squares, which lie on a 25-pixel pitch.
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y)
                ASSERT_EQ(picture->picture().pixel(25 * x + 12, 25 * y + 12), ViewerGridColor);
    }
    toggleSavedForms();
    EXPECT_TRUE(savedFormsOpen());
    quit();
    EXPECT_EQ(bytesOf(path(DatFile)), dat);
    EXPECT_EQ(entries(), (std::set<std::string>{IniFile, AnsFile, DatFile}));
}

TEST_F(HostileSession, ADirectoryNamedLikeTheCatalogueIsNoCatalogue)
{
    std::filesystem::create_directory(path(DatFile));
    startAndPlay();
    const int beeps = prompter.beeps;
    toggleAllAnswers();
    EXPECT_FALSE(allAnswersOpen());
    EXPECT_EQ(prompter.beeps, beeps + 1);
    EXPECT_EQ(form->message(), NoCatalogue);
    quit();
    EXPECT_TRUE(std::filesystem::is_directory(path(DatFile)));
    EXPECT_TRUE(prompter.reports.isEmpty());
}

// ---- Names that are not regular files -----------------------------------------

// Ends the test program with a message when a step waits for ever, so that a
// hang fails the test instead of stopping the suite.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds)
    {
        std::signal(SIGALRM, [](int) {
            const char text[] = "hang: a step of the game did not return\n";
            [[maybe_unused]] auto n = ::write(2, text, sizeof text - 1);
            ::_exit(3);
        });
        ::alarm(seconds);
    }
    ~HangGuard()
    {
        ::alarm(0);
        std::signal(SIGALRM, SIG_DFL);
    }
};

struct NotAFile {
    const char *kind;
    std::function<bool(const std::string &)> make;
};

const NotAFile NotAFiles[] = {
    {"link to /dev/zero", [](const std::string &p) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
    {"pipe", [](const std::string &p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
    {"directory", [](const std::string &p) { return std::filesystem::create_directory(p); }},
};

// Each file the game reads, replaced in turn by something that is not a file:
// a whole game with a save and both viewers neither hangs nor writes there,
// and each reader meets it as a file it cannot read.
TEST_F(HostileSession, NamesThatAreNotRegularFilesAreNeverReadNorWritten)
{
    for (const NotAFile &n : NotAFiles) {
        for (const char *name : {IniFile, AnsFile, DatFile}) {
            SCOPED_TRACE(std::string(n.kind) + " as " + name);
            const bool ini = name == IniFile, ans = name == AnsFile, dat = name == DatFile;
            ASSERT_TRUE(n.make(path(name)));
            if (!dat)
                writeBytes(path(DatFile), catalogue(row->rangeLast + 1, 1, 'I'));
            prompter = CountingPrompter{};
            {
                HangGuard guard(60);
                startAndPlay();
                EXPECT_EQ(form->pos(), QPoint(10, 10));
                EXPECT_EQ(form->game().userName(), defaultUserName());

                save();
                if (ans) {
                    // The failed read of the duplicate test: reported, no question, nothing appended.
                    EXPECT_TRUE(prompter.questions.isEmpty());
                    ASSERT_EQ(prompter.reports.size(), 1);
                    EXPECT_TRUE(prompter.reports[0].contains(QStringLiteral("RERODI02.ANS")))
                        << prompter.reports[0].toStdString();
                    prompter.reports.clear();
                } else {
                    EXPECT_EQ(prompter.questions, QStringList{SaveQuestion});
                    EXPECT_EQ(bytesOf(path(AnsFile)), ourRecord());
                }
                toggleSavedForms();
                EXPECT_EQ(savedFormsOpen(), !ans);
                if (ans) {
                    EXPECT_EQ(form->message(), NoForms);
                }

                const int beeps = prompter.beeps;
                toggleAllAnswers();
                EXPECT_EQ(allAnswersOpen(), !dat);
                if (dat) {
                    EXPECT_EQ(form->message(), NoCatalogue);
                    EXPECT_EQ(prompter.beeps, beeps + 1);
                }
                quit();
            }
            // The settings: defaults at start, and at the close the failed write is reported.
            if (ini) {
                ASSERT_EQ(prompter.reports.size(), 1);
                EXPECT_TRUE(prompter.reports[0].contains(QStringLiteral("VIRUDU32.INI")))
                    << prompter.reports[0].toStdString();
            } else {
                EXPECT_TRUE(prompter.reports.isEmpty()) << prompter.reports.join('\n').toStdString();
            }
            struct stat st;
            ASSERT_EQ(::lstat(path(name).c_str(), &st), 0);
            EXPECT_EQ(S_ISLNK(st.st_mode), std::string(n.kind) == "link to /dev/zero");
            if (S_ISDIR(st.st_mode)) {
                EXPECT_TRUE(std::filesystem::is_empty(path(name)));
            }
            std::set<std::string> expected{name, DatFile};
            if (!ini)
                expected.insert(IniFile);
            // A complete board that could not be saved is kept for the next start.
            expected.insert(ans ? KeptBoardFileName : AnsFile);
            EXPECT_EQ(entries(), expected);

            form.reset();
            for (const char *f : {IniFile, AnsFile, DatFile, KeptBoardFileName})
                std::filesystem::remove(path(f));
        }
    }
}

// ---- A working directory whose name is not UTF-8 ------------------------------

// The directory's name is kept as the system's bytes: a Shift_JIS or a
// Latin-1 name once turned into other bytes on the way back, so the settings
// fell back to their defaults, no save landed and both viewers found nothing.
TEST_F(HostileSession, AWorkingDirectoryWhoseNameIsNotUtf8KeepsSettingsSavesAndViewers)
{
    const struct {
        const char *what;
        std::string name;
    } names[] = {{"Shift_JIS", "\x83\x82\x83U\x83\x89\x83\x93"}, {"Latin-1", "caf\xE9"}};
    for (const auto &n : names) {
        SCOPED_TRACE(n.what);
        const std::string dir = scratch.path().toStdString() + "/" + n.name;
        ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        const std::string ini = dir + "/" + IniFile, ans = dir + "/" + AnsFile, dat = dir + "/" + DatFile;
        writeBytes(ini, "[Point]\r\nLeft=33\r\nTop=44\r\nShowPatLeft=21\r\n[User]\r\nName=ABC\r\n");
        writeBytes(dat, catalogue(row->rangeLast + 1, 7, 'I'));
        prompter = CountingPrompter{};

        // The settings are read from that directory, the save lands in it and both viewers read it.
        startAndPlay();
        EXPECT_EQ(form->pos(), QPoint(33, 44));
        EXPECT_EQ(userNameText(form->game().userName()), "ABC                 ");
        save();
        EXPECT_EQ(prompter.questions, QStringList{SaveQuestion});
        EXPECT_EQ(bytesOf(ans), ourRecord());
        toggleSavedForms();
        ASSERT_TRUE(savedFormsOpen());
        EXPECT_EQ(text("ShowPat", "PanelNam"), QStringLiteral("No.1  完成者 : ABC                 "));
        EXPECT_EQ(viewer("ShowPat")->x(), 21);
        toggleAllAnswers();
        ASSERT_TRUE(allAnswersOpen());
        EXPECT_EQ(text("ShowAll", "PanelNo"), QStringLiteral("閲覧番号: 7 ") + QString::fromStdString(row->rangeLabel));
        form->move(55, 66);
        quit();
        EXPECT_TRUE(prompter.reports.isEmpty()) << prompter.reports.join('\n').toStdString();
        const Settings next = readSettingsFile(ini);
        EXPECT_EQ(next.Left, 55);
        EXPECT_EQ(next.Top, 66);
        EXPECT_EQ(next.ShowPatLeft, 21);
        EXPECT_EQ(userNameText(next.UserName), "ABC                 ");
        form.reset();
        ASSERT_EQ(::chdir(scratch.path().toStdString().c_str()), 0);
        // Qt's own removal of the scratch directory cannot name it.
        std::filesystem::remove_all(dir);
    }
}

// ---- A lock held by another program ------------------------------------------

// Another copy of the game (here a second open file description) holds the
// completed-form file's lock: the save gives up after a bounded wait, says it
// failed, and the file stays as it was.
TEST_F(HostileSession, ALockHeldElsewhereFailsTheSaveAfterABoundedWait)
{
    struct Case {
        const char *what;
        int held;
        bool asked; // a shared lock lets the duplicate test read
    };
    BoardGrid other = InitialBoardImage;
    for (int i = 0; i < StoredBoardSize; ++i)
        if (other[i] == CellEmpty)
            other[i] = 'I';
    const std::string before = recordBytes(makeAnswerRecord(defaultUserName(), "0203", {1999, 1, 1, 0, 0}, other));
    for (const Case c : {Case{"exclusive", LOCK_EX, false}, Case{"shared", LOCK_SH, true}}) {
        SCOPED_TRACE(c.what);
        writeBytes(path(AnsFile), before);
        const int holder = ::open(path(AnsFile).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, c.held | LOCK_NB), 0);
        prompter = CountingPrompter{};
        startAndPlay();
        {
            HangGuard guard(20);
            save();
        }
        EXPECT_EQ(prompter.questions.isEmpty(), !c.asked);
        EXPECT_EQ(form->message(), QStringLiteral("RERODI02.ANS に保存できません！"));
        EXPECT_EQ(prompter.beeps, 2); // the command's and the failure's
        EXPECT_TRUE(prompter.reports.isEmpty()) << prompter.reports.join('\n').toStdString();
        EXPECT_EQ(bytesOf(path(AnsFile)), before);

        // Once the other program lets go, the same save goes through.
        ::close(holder);
        save();
        EXPECT_EQ(bytesOf(path(AnsFile)), before + ourRecord());
        quit();
        form.reset();
        std::filesystem::remove(path(IniFile));
    }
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
    save();
    EXPECT_EQ(prompter.questions, QStringList{SaveQuestion});
    EXPECT_EQ(form->message(), QStringLiteral("RERODI02.ANS に保存できません！"));
    // The catalogue exists, so its viewer opens, silver and without text.
    toggleAllAnswers();
    ASSERT_TRUE(allAnswersOpen());
    EXPECT_TRUE(text("ShowAll", "PanelNo").isEmpty());
    EXPECT_EQ(part<PictureBox>("ShowAll", "AllImg")->picture().pixel(12, 12), ViewerGridColor);
    quit();
    ASSERT_EQ(prompter.reports.size(), 1);
    EXPECT_TRUE(prompter.reports[0].contains(QString::fromStdString(path(IniFile))))
        << prompter.reports[0].toStdString();

    for (const char *name : {IniFile, AnsFile, DatFile})
        ASSERT_EQ(::chmod(path(name).c_str(), 0644), 0);
    EXPECT_EQ(bytesOf(path(IniFile)), ini);
    EXPECT_EQ(bytesOf(path(AnsFile)), ans);
}

} // namespace
