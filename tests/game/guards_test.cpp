// The guard of every command in every play state, each state reached by play.
#include "game/game.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mozaran;

namespace {

const std::uint8_t States[] = {psChooseBlock, psPlaceX, psReady, psChooseOrient, psOrientChosen, psDragging};

// Plays from a new game into States[i], the X on placement `k` of position 1.
void enter(Game &g, int i, int k)
{
    const std::function<void()> steps[] = {
        [] {},
        [&] { g.pressBlockStar(1); },
        [&] { g.pressXStar(k); },
        [&] {
            g.palettePress(0);
            g.paletteRelease();
        },
        [&] { g.pressOrientation(0); },
        [&] { g.pressOrientation(0); },
    };
    for (int step = 0; step <= i; ++step)
        steps[step]();
    ASSERT_EQ(g.playState(), States[i]);
    ASSERT_EQ(g.dragActive(), States[i] == psDragging);
}

} // namespace

TEST(CommandGuards, EveryCommandInEveryState)
{
    const Command commands[] = {Command::ChoiceRect,     Command::ShowAbout,      Command::Help,
                                Command::RunAnalysis,    Command::User,           Command::SaveForm,
                                Command::ShowSavedForms, Command::ShowAllAnswers, Command::NewSet,
                                Command::UndoLastPiece,  Command::Quit};
    // Columns: psChooseBlock, psPlaceX, psReady, psChooseOrient, psOrientChosen, psDragging.
    const char *const allowed[] = {
        ".11...", // ChoiceRect
        "1.111.", // ShowAbout
        "111111", // Help
        "..1...", // RunAnalysis
        "1.111.", // User
        "1.111.", // SaveForm
        "1.111.", // ShowSavedForms
        "1.111.", // ShowAllAnswers
        "..1...", // NewSet
        "1.111.", // UndoLastPiece
        "111111", // Quit
    };
    for (int s = 0; s < 6; ++s) {
        Game g("");
        enter(g, s, 1);
        for (int c = 0; c < 11; ++c)
            EXPECT_EQ(g.allowed(commands[c]), allowed[c][s] == '1') << "command " << c << " state " << s;
    }
}

TEST(CommandGuards, TheFlipFollowsTheDiagonalFlagAlone)
{
    for (int s = 0; s < 6; ++s) {
        Game plain(""), diagonal("");
        enter(plain, s, 1);    // (1, 2): not symmetric
        enter(diagonal, s, 3); // (2, 2): symmetric about the diagonal
        EXPECT_FALSE(plain.allowed(Command::MirrBtn)) << s;
        EXPECT_EQ(diagonal.allowed(Command::MirrBtn), s >= 2) << s;
    }
    // The flag outlives the game it came from: a new block choice keeps it until the next X.
    Game g("");
    enter(g, 2, 3);
    g.choiceRect();
    ASSERT_EQ(g.playState(), psChooseBlock);
    EXPECT_TRUE(g.allowed(Command::MirrBtn));
    g.pressBlockStar(1);
    g.pressXStar(1);
    EXPECT_FALSE(g.allowed(Command::MirrBtn));
}
