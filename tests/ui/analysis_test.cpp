// The automatic analysis as the player meets it: a real main window on the
// offscreen platform in a scratch working directory, boards set up by
// presses on the board picture and the palette, every question answered by
// the test, which looks at the board and the message line as each comes.
#include "core/solver.h"
#include "files/answer_file.h"
#include "files/cp932.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"
#include "tests/ui/piece_cells.h"
#include "tests/ui/window_fixture.h"
#include "ui/Penmain.h"
#include "ui/controls.h"
#include "ui/setup_geometry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace mozaran;
using mozaran::testing::cellsOf;
using mozaran::testing::ClassicWindow;
using mozaran::testing::orientationOf;
using mozaran::testing::WindowFixture;

namespace {

const QString SaveQuestion = QStringLiteral("保存しますか？");
const QString GoOnQuestion = QStringLiteral("解析を続けますか");

// The corner block with its X at (1, 5): no diagonal symmetry, so only the
// identical form counts as saved.
constexpr int Position = 2;
constexpr int XNumber = 2;
const char *const AnsFile = "RERODI02.ANS";

// One question as it was asked, with what the window showed at that moment.
struct Asked {
    QString text;
    BoardGrid grid;
    QString message;
};

class AnsweringPrompter : public Prompter {
public:
    // Answers question number n (from 0) of a run; unset answers No.
    std::function<bool(const QString &text, int n)> answer;
    std::function<void(const QString &text)> onAsk;
    std::vector<QString> questions;
    int beeps = 0;
    // File failures the window reports.
    QStringList errors;

    bool askYesNo(QWidget *, const QString &text, Icon = Icon::Information) override
    {
        const int n = int(questions.size());
        questions.push_back(text);
        if (onAsk)
            onAsk(text);
        return answer && answer(text, n);
    }
    void beep() override { ++beeps; }
    void reportError(QWidget *, const QString &text) override { errors.push_back(text); }
};

// Answers "save?" by the completion's number (from 0) and "go on?" always Yes
// unless `stopAfter` is reached.
std::function<bool(const QString &, int)> answerPerCompletion(std::function<bool(int)> save, int stopAfter = -1)
{
    return [save, stopAfter](const QString &text, int n) {
        const int completion = n / 2;
        if (text == SaveQuestion)
            return save(completion);
        return completion != stopAfter;
    };
}

bool isComplete(const BoardGrid &grid)
{
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (grid[cellIndex(x, y)] == CellEmpty)
                return false;
    return true;
}

// Each letter on the board covers five cells in one of its orientations.
bool piecesAreWhole(const BoardGrid &grid)
{
    for (int p = 0; p < PieceCount; ++p) {
        const std::vector<int> cells = cellsOf(grid, p);
        if (cells.size() != 5)
            return false;
        bool shaped = false;
        for (int o = 0; o <= OrientationCount[p] && !shaped; ++o) {
            std::vector<int> want{cells[0]};
            for (int d : OrientationTable[p][o])
                want.push_back(cells[0] + d);
            std::sort(want.begin(), want.end());
            shaped = want == cells;
        }
        if (!shaped)
            return false;
    }
    return true;
}

// Every cell that is set on `part` holds the same code on `whole`.
bool extendsArrangement(const BoardGrid &whole, const BoardGrid &part)
{
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            const std::uint8_t code = part[cellIndex(x, y)];
            if (code != CellEmpty && whole[cellIndex(x, y)] != code)
                return false;
        }
    return true;
}

std::string boardBytes(const BoardGrid &grid) { return std::string(grid.begin(), grid.begin() + StoredBoardSize); }

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(w.scratch.isValid());
        form = w.form.get();
        form->setPrompter(&prompter);
        chooseBlockAndX();
        solution = firstSolution();
    }

    void pressBlockStar()
    {
        const Rect star = blockPositionScreen(Position)->clickRect;
        w.press((star.left + star.right) / 2, (star.top + star.bottom) / 2);
    }

    void chooseBlockAndX()
    {
        pressBlockStar();
        ASSERT_EQ(form->game().playState(), psPlaceX);
        const BoardCell centre = xPlacement(Position, XNumber)->centre;
        w.pressCell(centre.x, centre.y);
        ASSERT_EQ(form->game().playState(), psReady);
    }

    // The first completion of the empty board, found with the search itself:
    // only a source of legal arrangements for the tests below.
    BoardGrid firstSolution()
    {
        BoardGrid grid = form->game().board();
        PieceStatusBytes status = form->game().pieceStatus();
        BoardGrid found{};
        AnalysisSearch(grid, status, [&](const BoardGrid &g) {
            found = g;
            return CompletionAnswer::Stop;
        }).run();
        return found;
    }

    // Places piece p on the cells it covers on `from`, as a player would:
    // palette, orientation, board cell of the anchor.
    void place(int p, const BoardGrid &from)
    {
        const std::vector<int> cells = cellsOf(from, p);
        ASSERT_EQ(cells.size(), 5u) << PieceLetters[p];
        const int orientation = orientationOf(p, cells);
        ASSERT_GE(orientation, 0) << PieceLetters[p];
        w.clickSlot(p);
        ASSERT_EQ(form->game().playState(), psChooseOrient);
        w.pressOrientation(orientation);
        ASSERT_EQ(form->game().playState(), psOrientChosen);
        w.pressCell(cells[0] / GridStride, cells[0] % GridStride);
        ASSERT_EQ(form->game().pieceStatus()[p], PieceUsed) << PieceLetters[p];
        ASSERT_EQ(form->game().playState(), psReady);
    }

    void placeFromSolution(const std::vector<int> &pieces)
    {
        for (int p : pieces)
            place(p, solution);
    }

    // Records every question with the board and message line of that moment,
    // and checks that the picture shows the grid whenever a completion is offered.
    void recordQuestions()
    {
        prompter.onAsk = [this](const QString &text) {
            asked.push_back({text, form->game().board(), w.message()});
            if (text == SaveQuestion)
                expectPictureShows(form->game().board());
        };
    }

    std::vector<BoardGrid> offeredBoards() const
    {
        std::vector<BoardGrid> boards;
        for (const Asked &a : asked)
            if (a.text == SaveQuestion)
                boards.push_back(a.grid);
        return boards;
    }

    void expectPictureShows(const BoardGrid &grid) const
    {
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y) {
                const Rect cell = cellInterior(x, y);
                ASSERT_EQ(form->boardPicture().pixel(cell.left + 11, cell.top + 11), cellColor(grid[cellIndex(x, y)]))
                    << "cell " << x << "," << y;
            }
    }

    std::string ansPath() const { return QDir(w.scratch.path()).filePath(AnsFile).toStdString(); }
    std::size_t savedCount() const { return countFormsInFile(ansPath()).value_or(0); }

    // Everything of the window that a run must leave as it found it.
    struct Snapshot {
        BoardGrid grid;
        std::array<std::uint8_t, PieceCount> status, order;
        int placedCount;
        std::uint8_t playState, selectedPiece, selectedOrientation, shownPiece;
        bool dragActive;
        friend bool operator==(const Snapshot &a, const Snapshot &b)
        {
            return a.grid == b.grid && a.status == b.status && a.order == b.order && a.placedCount == b.placedCount &&
                   a.playState == b.playState && a.selectedPiece == b.selectedPiece &&
                   a.selectedOrientation == b.selectedOrientation && a.shownPiece == b.shownPiece &&
                   a.dragActive == b.dragActive;
        }
    };

    Snapshot snapshot() const
    {
        return {form->game().board(),
                form->game().pieceStatus(),
                form->game().placedOrder(),
                form->game().placedCount(),
                form->game().playState(),
                form->game().selectedPiece(),
                form->game().selectedOrientation(),
                form->game().shownPiece(),
                form->game().dragActive()};
    }

    void expectRunEnded(const Snapshot &before)
    {
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(w.message(), QStringLiteral("解析終了しました。"));
        expectPictureShows(form->game().board());
    }

    // The analysis behind its button, and behind its command (its key).
    void runByButton() { w.click("BtnAuto"); }
    void runByCommand() { w.trigger(Command::RunAnalysis); }

    // Declared before the window, which asks it until the window is gone.
    AnsweringPrompter prompter;
    ClassicWindow w;
    TMainForm *form = nullptr;
    BoardGrid solution{};
    std::vector<Asked> asked;
};

// L, U and W of the solution: an arrangement with seven completions.
const std::vector<int> ThreePieces = {3, 4, 5};

TEST_F(AnalysisTest, RefusesTooFewPiecesAndCompleteBoard)
{
    struct Case {
        std::vector<int> pieces;
        const char *message;
    };
    const Case cases[] = {
        {{}, "駒を３個以上置いて下さい！"},
        {{4, 9}, "駒を３個以上置いて下さい！"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "完成しとりますがな ﾒﾒ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        placeFromSolution(c.pieces);
        const Snapshot before = snapshot();
        const int beeps = prompter.beeps;
        runByButton();
        EXPECT_EQ(prompter.beeps, beeps + 1);
        EXPECT_TRUE(prompter.questions.empty());
        EXPECT_EQ(w.message(), QString::fromUtf8(c.message));
        EXPECT_TRUE(snapshot() == before);
        while (form->game().placedCount() > 0)
            w.trigger(Command::UndoLastPiece);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ansPath())));
}

TEST_F(AnalysisTest, TenPiecesOfferTheOneCompletion)
{
    placeFromSolution({0, 1, 2, 3, 4, 5, 6, 8, 9, 10}); // all but the T
    const Snapshot before = snapshot();
    recordQuestions();
    prompter.answer = answerPerCompletion([](int) { return false; });
    runByCommand();

    ASSERT_EQ(offeredBoards().size(), 1u);
    EXPECT_EQ(offeredBoards()[0], solution);
    EXPECT_EQ(asked[0].message, QStringLiteral("解析中・・・"));
    EXPECT_EQ(prompter.beeps, 1);
    expectRunEnded(before);
}

TEST_F(AnalysisTest, ArrangementWithoutCompletionAsksNothing)
{
    // The I along the bottom row and an L up the right edge shut in the corner cell (7, 7).
    BoardGrid shape = form->game().board();
    const auto put = [&](int p, std::vector<BoardCell> cells) {
        for (BoardCell c : cells)
            shape[cellIndex(c.x, c.y)] = static_cast<std::uint8_t>(PieceLetters[p]);
    };
    put(10, {{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}});
    put(3, {{7, 3}, {7, 4}, {7, 5}, {7, 6}, {6, 6}});
    put(9, {{5, 0}, {6, 0}, {5, 1}, {6, 1}, {5, 2}});
    for (int p : {10, 3, 9})
        place(p, shape);
    const Snapshot before = snapshot();

    runByButton();
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(prompter.beeps, 1);
    expectRunEnded(before);
}

TEST_F(AnalysisTest, NoAndGoOnVisitsEveryCompletionOnceAndWritesNothing)
{
    placeFromSolution(ThreePieces);
    const Snapshot before = snapshot();

    // The window must offer exactly what the search finds on a copy of the
    // arrangement, in the same order.
    std::vector<std::string> expected;
    {
        BoardGrid grid = form->game().board();
        PieceStatusBytes status = form->game().pieceStatus();
        AnalysisSearch(grid, status, [&](const BoardGrid &g) {
            expected.push_back(boardBytes(g));
            return CompletionAnswer::GoOn;
        }).run();
    }
    ASSERT_EQ(expected.size(), 7u);

    recordQuestions();
    prompter.answer = answerPerCompletion([](int) { return false; });
    runByCommand();

    const std::vector<BoardGrid> offered = offeredBoards();
    ASSERT_EQ(asked.size(), 2 * offered.size());
    std::set<std::string> distinct;
    std::vector<std::string> inOrder;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asked[2 * i].text, SaveQuestion);
        EXPECT_EQ(asked[2 * i + 1].text, GoOnQuestion);
        EXPECT_TRUE(isComplete(offered[i]));
        EXPECT_TRUE(piecesAreWhole(offered[i]));
        EXPECT_TRUE(extendsArrangement(offered[i], before.grid));
        // The first completion is offered under "解析中・・・"; each Yes to go on empties the line.
        EXPECT_EQ(asked[2 * i].message, i == 0 ? QStringLiteral("解析中・・・") : QString());
        distinct.insert(boardBytes(offered[i]));
        inOrder.push_back(boardBytes(offered[i]));
    }
    EXPECT_EQ(distinct.size(), offered.size());
    EXPECT_EQ(inOrder, expected);
    EXPECT_EQ(distinct.count(boardBytes(solution)), 1u);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ansPath())));
    expectRunEnded(before);
}

TEST_F(AnalysisTest, StopAtFirstCompletionRestoresEverything)
{
    placeFromSolution({6, 2, 9, 0}); // out of palette order, so PlacedOrder is not sorted
    const Snapshot before = snapshot();
    recordQuestions();
    prompter.answer = answerPerCompletion([](int) { return false; }, 0);
    runByButton();

    ASSERT_EQ(prompter.questions.size(), 2u);
    EXPECT_EQ(asked[1].text, GoOnQuestion);
    EXPECT_TRUE(isComplete(asked[1].grid));
    EXPECT_EQ(prompter.beeps, 1);
    expectRunEnded(before);
    EXPECT_EQ(form->game().placedOrder()[0], 6);
    EXPECT_EQ(form->game().placedOrder()[3], 0);

    // The board is the player's again: taking the last piece back works as before the run.
    w.click("BtnBack");
    EXPECT_EQ(form->game().placedCount(), 3);
    EXPECT_EQ(form->game().pieceStatus()[0], PieceFree);
    EXPECT_TRUE(cellsOf(form->game().board(), 0).empty());
}

TEST_F(AnalysisTest, SavedCompletionIsRefusedInALaterRun)
{
    placeFromSolution(ThreePieces);
    const Snapshot before = snapshot();
    recordQuestions();

    // First run: save the second completion only, then stop.
    prompter.answer = answerPerCompletion([](int c) { return c == 1; }, 1);
    runByCommand();
    ASSERT_EQ(prompter.questions.size(), 4u);
    const BoardGrid saved = asked[2].grid;
    ASSERT_EQ(savedCount(), 1u);
    const AnswerRecord record = *readFormFromFile(ansPath(), 0);
    EXPECT_EQ(record.completer(), utf8ToCp932("Ｃｏｍ　ちゃん") + std::string(6, ' '));
    EXPECT_EQ(record.code(), "0202");
    const StoredBoard stored = record.board();
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), saved.begin()));
    expectRunEnded(before);

    // Second run: Yes to every save. The one already in the file is refused with
    // its message before the next question; every other completion is appended.
    asked.clear();
    prompter.questions.clear();
    prompter.answer = answerPerCompletion([](int) { return true; });
    runByButton();
    const std::vector<BoardGrid> offered = offeredBoards();
    ASSERT_GE(offered.size(), 2u);
    int refused = 0;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const bool isSaved = offered[i] == saved;
        refused += isSaved;
        const QString untouched = i == 0 ? QStringLiteral("解析中・・・") : QString();
        EXPECT_EQ(asked[2 * i + 1].message, isSaved ? QStringLiteral("同形が保存されてますよ！") : untouched) << i;
    }
    EXPECT_EQ(refused, 1);
    ASSERT_EQ(savedCount(), offered.size());
    std::set<std::string> boards;
    for (std::size_t k = 0; k < offered.size(); ++k) {
        const AnswerRecord r = *readFormFromFile(ansPath(), k);
        const StoredBoard b = r.board();
        boards.insert(std::string(b.begin(), b.end()));
        EXPECT_EQ(r.completer(), record.completer()) << k;
    }
    EXPECT_EQ(boards.size(), offered.size());
    expectRunEnded(before);
}

TEST_F(AnalysisTest, HandSaveAfterARunCarriesThePlayersName)
{
    placeFromSolution(ThreePieces);
    recordQuestions();
    // Save the first completion that is not the player's own solution, and stop there.
    int savedAt = -1;
    prompter.answer = [&](const QString &text, int n) {
        if (text == SaveQuestion && savedAt < 0 && asked.back().grid != solution) {
            savedAt = n / 2;
            return true;
        }
        return text == GoOnQuestion && savedAt < 0;
    };
    runByCommand();
    ASSERT_GE(savedAt, 0);
    ASSERT_EQ(savedCount(), 1u);

    placeFromSolution({0, 1, 2, 6, 7, 8, 9, 10});
    ASSERT_EQ(form->game().board(), solution);
    prompter.answer = [](const QString &, int) { return true; };
    w.click("BtnSave");
    ASSERT_EQ(savedCount(), 2u);
    const AnswerRecord mine = *readFormFromFile(ansPath(), 1);
    EXPECT_EQ(mine.completer(), std::string(form->game().userName().data(), 20));
    EXPECT_EQ(mine.completer(), utf8ToCp932("ヌガペロ") + std::string(12, ' '));
    const StoredBoard stored = mine.board();
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), solution.begin()));
}

TEST_F(AnalysisTest, AReadThatBreaksOffSavesNothingAndTheRunGoesOn)
{
    placeFromSolution(ThreePieces);
    const Snapshot before = snapshot();
    // A directory under the file's name opens but cannot be read.
    ASSERT_TRUE(QDir(w.scratch.path()).mkdir(QString::fromUtf8(AnsFile)));
    prompter.answer = answerPerCompletion([](int c) { return c < 2; });
    runByButton();

    EXPECT_EQ(prompter.questions.size(), 2 * 7u);
    EXPECT_EQ(prompter.errors.size(), 2);
    EXPECT_EQ(prompter.beeps, 1); // the run's own; no append was tried and failed
    EXPECT_FALSE(QFileInfo(QString::fromStdString(ansPath())).isFile());
    expectRunEnded(before);
}

TEST_F(AnalysisTest, RealQuestionBoxesBehindTheButton)
{
    placeFromSolution({0, 1, 2, 3, 4, 5, 6, 8, 9, 10});
    const Snapshot before = snapshot();
    form->setPrompter(nullptr);
    form->show();

    // Answers each box as it comes up, noting its text and whether the board
    // picture showed the grid of that moment.
    QStringList texts;
    std::vector<bool> pictureShowedGrid;
    QTimer answerer;
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        texts << box->text();
        bool same = true;
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y) {
                const Rect cell = cellInterior(x, y);
                same = same && form->boardPicture().pixel(cell.left + 1, cell.top + 1) ==
                                   cellColor(form->game().board()[cellIndex(x, y)]);
            }
        pictureShowedGrid.push_back(same && isComplete(form->game().board()));
        box->button(QMessageBox::No)->click();
    });
    answerer.start();
    w.click("BtnAuto");
    answerer.stop();
    form->setPrompter(&prompter);

    EXPECT_EQ(texts, (QStringList{SaveQuestion, GoOnQuestion}));
    EXPECT_EQ(pictureShowedGrid, (std::vector<bool>{true, true}));
    expectRunEnded(before);
}

TEST_F(AnalysisTest, BtnAutoIsIgnoredOutsideReady)
{
    placeFromSolution(ThreePieces);
    // The X's own cell, where no piece fits: a press there is refused and says so.
    const BoardCell taken = xPlacement(Position, XNumber)->centre;
    struct Case {
        const char *name;
        std::function<void()> enter;
        std::uint8_t state;
        const char *message; // what the line says when the command comes
    };
    const Case cases[] = {
        {"piece selected, after a refused drop",
         [&] {
             w.clickSlot(0);
             w.pressOrientation(0);
             w.pressOrientation(0);
             w.pressCell(taken.x, taken.y);
         },
         psChooseOrient, "置けませんよ！"},
        {"orientation chosen, after a refused placement",
         [&] {
             w.clickSlot(0);
             w.pressOrientation(0);
             w.pressCell(taken.x, taken.y);
         },
         psOrientChosen, "置けませんよ！"},
        {"dragging",
         [&] {
             w.clickSlot(0);
             w.pressOrientation(0);
             w.pressOrientation(0);
         },
         psDragging, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        ASSERT_EQ(form->game().playState(), c.state);
        ASSERT_EQ(w.message(), QString::fromUtf8(c.message));
        const Snapshot before = snapshot();
        runByButton();
        runByCommand();
        EXPECT_TRUE(snapshot() == before);
        EXPECT_TRUE(prompter.questions.empty());
        EXPECT_EQ(prompter.beeps, 0);
        EXPECT_EQ(w.message(), QString::fromUtf8(c.message)) << "the refused command leaves the line";
        w.press(0, 0, Qt::RightButton);
        w.press(0, 0, Qt::RightButton);
        ASSERT_EQ(form->game().playState(), psReady);
    }

    // Before a block position is chosen, and before the X is placed.
    w.click("BtnHebi");
    ASSERT_EQ(form->game().playState(), psChooseBlock);
    runByButton();
    EXPECT_EQ(w.message(), QStringLiteral("ブロックを置く位置を＊から選択"));
    pressBlockStar();
    ASSERT_EQ(form->game().playState(), psPlaceX);
    runByCommand();
    EXPECT_EQ(w.message(), QStringLiteral("駒Ｘを置く位置を＊から選択"));
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(prompter.beeps, 0);
}

} // namespace
