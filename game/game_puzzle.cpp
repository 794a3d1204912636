// The rules of today's puzzle within the game: the fixed pieces stay where
// they are, the clock runs from the first move, and the completion is timed.
#include "game/game.h"

#include "setup/block_positions.h"

#include <chrono>

namespace mozaran {

namespace {

std::int64_t steadySeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Longer than any sitting; keeps the minutes of the message line in a few digits.
constexpr int LongestTime = 99 * 3600 + 59 * 60 + 59;

} // namespace

int Game::playerPlacedCount() const
{
    return placedCount_ - (puzzle_ ? __builtin_popcount(puzzle_->locked) : 0);
}

bool Game::refuseLocked(int p)
{
    if (!pieceLocked(p))
        return false;
    change(ViewChange::Beep);
    say(Message::PieceLocked);
    return true;
}

void Game::startPuzzleClock()
{
    if (!puzzle_ || puzzle_->clockRunning)
        return;
    puzzle_->clockRunning = true;
    puzzle_->startedAt = seconds_ ? seconds_() : steadySeconds();
}

bool Game::puzzleSolvedNow()
{
    if (!puzzle_ || puzzle_->solved)
        return false;
    startPuzzleClock();
    const std::int64_t now = seconds_ ? seconds_() : steadySeconds();
    const std::int64_t taken = now - puzzle_->startedAt;
    puzzle_->solved = true;
    puzzle_->seconds = static_cast<int>(taken < 0 ? 0 : taken > LongestTime ? LongestTime : taken);
    change(ViewChange::PuzzleSolved);
    return true;
}

void Game::choiceRect(Asker &asker)
{
    if (!allowed(Command::ChoiceRect))
        return;
    if (puzzle_ && playerPlacedCount() > 0 && !asker.ask(Question::NewSet))
        return;
    choiceRect();
}

bool Game::startPuzzle(const Puzzle &puzzle, Asker &asker)
{
    if (!allowed(Command::Puzzle) || !blockPositionRow(puzzle.blockPosition))
        return false;
    if (playerPlacedCount() > 0 && !asker.ask(Question::NewSet))
        return false;
    XChoice choice;
    BoardGrid withX;
    if (!setBlockGrid(withX, puzzle.blockPosition) || !setX(puzzle.blockPosition, puzzle.xPlacement, withX, choice))
        return false;
    if (state_ == psChooseOrient || state_ == psOrientChosen)
        cancelSelection();

    blockPosition_ = puzzle.blockPosition;
    setBlock();
    resetPalette();
    change(ViewChange::PanelEmpty);
    x_ = choice;
    x_.diagonalFlipAllowed = false;
    grid_ = puzzle.board;
    PuzzleInPlay play;
    play.puzzle = puzzle;
    for (int p = 0; p < PalettePieceCount; ++p) {
        if (puzzle.freePieces >> p & 1)
            continue;
        play.locked |= 1u << p;
        status_[p] = PieceUsed;
        placedOrder_[placedCount_++] = static_cast<std::uint8_t>(p);
        change(ViewChange::SlotNot, p);
    }
    change(ViewChange::BoardRedraw);
    puzzle_ = play;
    state_ = psReady;
    dragActive_ = false;
    message_ = {Message::PuzzleStarted, PalettePieceCount - placedCount_, {}};
    return true;
}

} // namespace mozaran
