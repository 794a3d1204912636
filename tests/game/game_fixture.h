// A game in a scratch directory with a fixed clock and a recorded quip draw,
// and one known answer of block position 1 to play on it.
#pragma once

#include "core/board.h"
#include "game/game.h"
#include "tests/files/files_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace mozaran {

// Readable failures for the game's values.
inline void PrintTo(const ViewChange &c, std::ostream *os)
{
    *os << "{kind " << int(c.kind) << ", arg " << c.arg << "}";
}
inline void PrintTo(const MessageLine &m, std::ostream *os)
{
    *os << "{message " << int(m.id) << ", row " << m.row << ", file '" << m.fileName << "'}";
}

} // namespace mozaran

namespace mozaran::testing {

// Block position 1, X placement 3 (code "0103", X centred at (2, 2)), rows 0..7.
inline const std::array<const char *, 8> AnswerRows = {
    "IUUUPTTT", "IUXUPPTY", "IXXXPPTY", "IFX**WYY", "IFF**WWY", "FFNNVZWW", "NNNLVZZZ", "LLLLVVVZ",
};

// The same answer as moves: piece letter, orientation, anchor column, anchor row.
struct Move {
    char letter;
    int orientation, column, row;
};
inline const std::array<Move, 11> AnswerMoves = {{
    {'N', 2, 0, 6},
    {'Y', 4, 6, 3},
    {'V', 2, 4, 5},
    {'L', 2, 0, 7},
    {'U', 0, 1, 0},
    {'W', 2, 5, 3},
    {'F', 6, 0, 5},
    {'Z', 3, 5, 5},
    {'T', 0, 5, 0},
    {'P', 2, 4, 0},
    {'I', 1, 0, 0},
}};

inline int pieceOf(char letter) { return int(std::strchr(PieceLetters, letter) - PieceLetters); }

// The answer's grid built from its rows, sentinels included.
inline BoardGrid answerGrid()
{
    BoardGrid g = InitialBoardImage;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            g[cellIndex(x, y)] = static_cast<std::uint8_t>(AnswerRows[y][x] == '*' ? CellBlock : AnswerRows[y][x]);
    return g;
}

// Answers every question by `answer` (Yes when unset) and keeps them in order.
class ScriptedAsker : public Asker {
public:
    std::function<bool(Question)> answer;
    std::vector<Question> asked;

    bool ask(Question q) override
    {
        asked.push_back(q);
        return answer ? answer(q) : true;
    }
};

inline const LocalTime FixedMinute{2026, 12, 15, 10, 7};

// One game in progress. Tests of one game derive from it; tables make one per row.
struct Play {
    Play()
    {
        game.setDraw([this](int n) {
            draws.push_back(n);
            return n - 1; // the last row of either table
        });
        game.setClock([] { return FixedMinute; });
    }

    // Block position 1 with the X on placement 3; the changes so far are dropped.
    void startAnswer()
    {
        game.pressBlockStar(1);
        game.pressXStar(3);
        game.takeChanges();
    }

    // Plays a move as the player would: palette, orientation, board press.
    void play(const Move &m)
    {
        ASSERT_TRUE(game.choose(pieceOf(m.letter), m.orientation)) << m.letter;
        game.pressCell(cellIndex(m.column, m.row));
        ASSERT_EQ(game.pieceStatus()[pieceOf(m.letter)], PieceUsed) << m.letter;
    }

    // The first n moves of the answer, on a fresh start.
    void playAnswer(int n)
    {
        startAnswer();
        for (int i = 0; i < n; ++i)
            play(AnswerMoves[i]);
        game.takeChanges();
    }

    std::string ansFile() const { return dir.file("RERODI01.ANS"); }

    ScratchDir dir;
    Game game{dir.path()};
    std::vector<int> draws;
};

class GameFixture : public ::testing::Test, protected Play {};

inline std::vector<ViewChange> changes(std::initializer_list<ViewChange> list) { return list; }

} // namespace mozaran::testing
