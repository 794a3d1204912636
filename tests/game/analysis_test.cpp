// The automatic analysis through an Asker: the questions, what the player sees
// at each, the saves under the analysis' name and the board put back after.
#include "game_fixture.h"

#include "game/texts.h"

#include <filesystem>
#include <set>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

using VC = ViewChange;

// One question with the board, the message line and the changes pending when it came.
struct Asked {
    Question question;
    BoardGrid board;
    MessageLine message;
    std::vector<ViewChange> pending;
};

class GameAnalysis : public GameFixture {
protected:
    // The answer without N, F and I: eight pieces placed, two completions.
    void eightPlaced()
    {
        startAnswer();
        for (const Move &m : AnswerMoves)
            if (m.letter != 'N' && m.letter != 'F' && m.letter != 'I')
                play(m);
        game.takeChanges();
        ASSERT_EQ(game.placedCount(), 8);
    }

    // Runs the analysis answering by `answer`, recording every question.
    std::vector<Asked> run(std::function<bool(const Asked &)> answer)
    {
        std::vector<Asked> asked;
        ScriptedAsker asker;
        asker.answer = [&](Question q) {
            asked.push_back({q, game.board(), game.message(), game.takeChanges()});
            return answer(asked.back());
        };
        game.runAnalysis(asker);
        return asked;
    }

    std::vector<std::string> records()
    {
        const std::string bytes = readBytes(ansFile());
        std::vector<std::string> out;
        for (std::size_t at = 0; at + 114 <= bytes.size(); at += 114)
            out.push_back(bytes.substr(at, 114));
        return out;
    }

    void expectRestored(const BoardGrid &board, const PieceStatusBytes &status,
                        const std::array<std::uint8_t, PieceCount> &order)
    {
        EXPECT_EQ(game.board(), board);
        EXPECT_EQ(game.pieceStatus(), status);
        EXPECT_EQ(game.placedOrder(), order);
        EXPECT_EQ(game.placedCount(), 8);
        EXPECT_EQ(game.playState(), psReady);
        EXPECT_EQ(messageText(game.message()), "解析終了しました。");
        // The closing beep, then the player's arrangement back on screen.
        EXPECT_EQ(game.takeChanges(), changes({{VC::Beep}, {VC::BoardRedraw}}));
    }
};

bool complete(const BoardGrid &g)
{
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (g[cellIndex(x, y)] == CellEmpty)
                return false;
    return true;
}

const std::string ComChan = "\x82\x62\x82\x8F\x82\x8D\x81\x40\x82\xBF\x82\xE1\x82\xF1"; // Ｃｏｍ　ちゃん

std::string storedBoard(const BoardGrid &g) { return std::string(g.begin(), g.begin() + StoredBoardSize); }

} // namespace

TEST_F(GameAnalysis, VisitsEveryCompletionOnceAndPutsTheBoardBack)
{
    eightPlaced();
    const BoardGrid board = game.board();
    const auto status = game.pieceStatus();
    const auto order = game.placedOrder();
    const auto asked = run([](const Asked &a) { return a.question == Question::GoOnAnalysing; });

    ASSERT_EQ(asked.size(), 4u);
    std::set<BoardGrid> completions;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asked[i].question, i % 2 == 0 ? Question::SaveCompletion : Question::GoOnAnalysing);
        EXPECT_TRUE(complete(asked[i].board));
        // Each completion is on screen before its first question.
        EXPECT_EQ(asked[i].pending, i % 2 == 0 ? changes({{VC::BoardRedraw}}) : changes({}));
        for (int cell = 0; cell < StoredBoardSize; ++cell)
            if (board[cell] != CellEmpty) {
                EXPECT_EQ(asked[i].board[cell], board[cell]) << cell;
            }
        completions.insert(asked[i].board);
    }
    EXPECT_EQ(messageText(asked[0].message), "解析中・・・");
    EXPECT_EQ(asked[2].message, MessageLine{}); // emptied by going on
    EXPECT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions.count(answerGrid()), 1u);
    EXPECT_FALSE(std::filesystem::exists(ansFile()));
    expectRestored(board, status, order);
}

TEST_F(GameAnalysis, SavesUnderItsOwnNameStopsOnNoAndLeavesThePlayerSavingUnderHis)
{
    eightPlaced();
    const BoardGrid board = game.board();
    const auto status = game.pieceStatus();
    const auto order = game.placedOrder();
    // Save the completion that is not the answer, then stop.
    BoardGrid saved{};
    auto asked = run([&](const Asked &a) {
        if (a.question == Question::GoOnAnalysing)
            return saved != BoardGrid{} ? false : true;
        if (a.board == answerGrid())
            return false;
        saved = a.board;
        return true;
    });
    ASSERT_NE(saved, BoardGrid{});
    EXPECT_EQ(asked.back().question, Question::GoOnAnalysing);
    EXPECT_EQ(asked.back().board, saved); // stopped at the completion it saved
    std::vector<std::string> file = records();
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0],
              ComChan + std::string(6, ' ') + '\0' + "0103" + '\0' + "2026/12/15 10:07" + '\0' + storedBoard(saved));
    expectRestored(board, status, order);

    // A later run offered the same completion finds it saved and writes nothing.
    asked = run([&](const Asked &a) { return a.question == Question::GoOnAnalysing || a.board == saved; });
    bool reported = false;
    for (const Asked &a : asked)
        if (a.question == Question::GoOnAnalysing && a.board == saved) {
            EXPECT_EQ(messageText(a.message), "同形が保存されてますよ！");
            reported = true;
        }
    EXPECT_TRUE(reported);
    EXPECT_EQ(records().size(), 1u);
    expectRestored(board, status, order);

    // The player's own completion is saved under the player's name.
    for (const Move &m : AnswerMoves)
        if (m.letter == 'N' || m.letter == 'F' || m.letter == 'I')
            play(m);
    ScriptedAsker yes;
    game.saveForm(yes);
    file = records();
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[1].substr(0, 21), std::string("\x83\x6B\x83\x4B\x83\x79\x83\x8D") + std::string(12, ' ') + '\0');
    EXPECT_EQ(file[1].substr(43), storedBoard(answerGrid()));
}

// Under another language the analysis saves under its name there, and the
// player without a name of their own under that language's default; a name
// given stays when the language changes again.
TEST_F(GameAnalysis, SavesGoUnderTheNamesOfTheLanguageShown)
{
    setLanguageNames(game, [](const char *context, const char *text) -> std::string {
        EXPECT_STREQ(context, NameContext);
        return std::string(text) == analysisNameSource() ? "Robo-Pal" : "Player";
    });
    eightPlaced();
    run([&](const Asked &a) { return a.question == Question::GoOnAnalysing || a.board != answerGrid(); });
    for (const Move &m : AnswerMoves)
        if (m.letter == 'N' || m.letter == 'F' || m.letter == 'I')
            play(m);
    ScriptedAsker yes;
    game.saveForm(yes);
    const std::vector<std::string> file = records();
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0].substr(0, 21), "Robo-Pal" + std::string(12, ' ') + '\0');
    EXPECT_EQ(file[1].substr(0, 21), "Player" + std::string(14, ' ') + '\0');

    const UserNameBytes given = makeUserName("Bob");
    game.setUserName(given);
    setLanguageNames(game, {});
    EXPECT_EQ(game.userName(), given);
    EXPECT_EQ(game.analysisName(), solverCompleterName());
}

// A translated name goes into records only when a record can hold it whole;
// otherwise the Japanese name does.
TEST(RecordNames, ATranslationTheRecordCannotHoldGivesTheJapaneseName)
{
    const std::string comChan = ComChan + std::string(6, ' ');
    const struct {
        const char *translation;
        std::string stored;
    } cases[] = {
        {"Robo-Pal", "Robo-Pal" + std::string(12, ' ')},
        {"Twenty bytes exactly", "Twenty bytes exactly"},
        {"Ｃｏｍ", "\x82\x62\x82\x8F\x82\x8D" + std::string(14, ' ')},
        {"Twenty-one bytes long", comChan},
        {"Zoë", comChan},
        {"", comChan},
    };
    for (const auto &c : cases)
        EXPECT_EQ(userNameText(recordName(c.translation, analysisNameSource())), c.stored) << c.translation;
}

TEST_F(GameAnalysis, AFailedSaveStaysOnTheMessageLineUntilTheRunEnds)
{
    eightPlaced();
    const BoardGrid board = game.board();
    const auto status = game.pieceStatus();
    const auto order = game.placedOrder();
    std::filesystem::create_symlink(dir.file("missing/RERODI01.ANS"), ansFile());
    const auto asked = run([](const Asked &) { return true; });

    ASSERT_EQ(asked.size(), 4u);
    const std::string failed = "RERODI01.ANS に保存できません！";
    EXPECT_EQ(messageText(asked[1].message), failed);
    EXPECT_EQ(asked[1].pending, changes({{VC::Beep}}));
    EXPECT_EQ(messageText(asked[2].message), failed); // going on did not hide it
    EXPECT_EQ(messageText(asked[3].message), failed);
    EXPECT_FALSE(std::filesystem::exists(ansFile()));
    expectRestored(board, status, order);
}

TEST_F(GameAnalysis, RefusedBelowThreePiecesAndOnACompleteBoard)
{
    struct Case {
        int pieces;
        const char *message; // "" when the analysis searches
    };
    const Case cases[] = {
        {2, "駒を３個以上置いて下さい！"},
        {3, ""},
        {11, "完成しとりますがな ﾒﾒ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pieces);
        Play t;
        t.playAnswer(c.pieces);
        const BoardGrid board = t.game.board();
        ScriptedAsker no;
        no.answer = [](Question) { return false; };
        t.game.runAnalysis(no);
        EXPECT_EQ(t.game.board(), board);
        EXPECT_EQ(t.game.placedCount(), c.pieces);
        if (*c.message) {
            EXPECT_TRUE(no.asked.empty());
            EXPECT_EQ(t.game.takeChanges(), changes({{VC::Beep}}));
            EXPECT_EQ(messageText(t.game.message()), c.message);
        } else {
            // The answer with N, Y and V placed has completions: the first is offered, then the run stops.
            EXPECT_EQ(no.asked, (std::vector<Question>{Question::SaveCompletion, Question::GoOnAnalysing}));
            EXPECT_EQ(messageText(t.game.message()), "解析終了しました。");
        }
    }
}
