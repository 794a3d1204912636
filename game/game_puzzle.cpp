// The rules of today's puzzle within the game: the fixed pieces stay where
// they are, the clock runs from the first move, pauses with the window, and
// the completion is timed.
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

// Longer than any sitting, it keeps the message line's minutes in a few
// digits, and a kept board's clock never exceeds what its reader accepts.
int boundedSeconds(std::int64_t s) { return static_cast<int>(s < 0 ? 0 : s > KeptClockLimit ? KeptClockLimit : s); }

} // namespace

int Game::playerPlacedCount() const { return placedCount_ - (puzzle_ ? __builtin_popcount(puzzle_->locked) : 0); }

bool Game::nothingToLose() const
{
    return playerPlacedCount() == 0 || placedCount_ >= PalettePieceCount || (puzzle_ && puzzle_->solved);
}

bool Game::refuseLocked(int p)
{
    if (!pieceLocked(p))
        return false;
    change(ViewChange::Beep);
    say(Message::PieceLocked);
    return true;
}

std::int64_t Game::clockNow() const { return seconds_ ? seconds_() : steadySeconds(); }

void Game::startPuzzleClock()
{
    if (!puzzle_ || puzzle_->clockRunning || puzzle_->solved)
        return;
    puzzle_->clockRunning = true;
    puzzle_->startedAt = clockNow();
}

int Game::puzzleSeconds() const
{
    if (!puzzle_)
        return 0;
    if (puzzle_->solved)
        return puzzle_->seconds;
    std::int64_t total = puzzle_->secondsBefore;
    if (puzzle_->clockRunning && !clockPaused_)
        total += clockNow() - puzzle_->startedAt;
    return boundedSeconds(total);
}

void Game::setClockPaused(bool paused)
{
    if (paused == clockPaused_)
        return;
    if (puzzle_ && puzzle_->clockRunning && !puzzle_->solved) {
        // The stretch so far is banked at the pause; the next one starts when the clock goes on.
        if (paused)
            puzzle_->secondsBefore = puzzleSeconds();
        else
            puzzle_->startedAt = clockNow();
    }
    clockPaused_ = paused;
}

bool Game::puzzleSolvedNow()
{
    if (!puzzle_ || puzzle_->solved)
        return false;
    startPuzzleClock();
    puzzle_->seconds = puzzleSeconds();
    puzzle_->solved = true;
    change(ViewChange::PuzzleSolved);
    return true;
}

void Game::choiceRect(Asker &asker)
{
    if (!allowed(Command::ChoiceRect))
        return;
    if (puzzle_ && !nothingToLose() && !asker.ask(Question::NewSet))
        return;
    choiceRect();
}

bool Game::startPuzzle(const Puzzle &puzzle, Asker &asker)
{
    if (!allowed(Command::Puzzle) || !blockPositionRow(puzzle.blockPosition))
        return false;
    if (!nothingToLose() && !asker.ask(Question::NewSet))
        return false;
    XChoice choice;
    BoardGrid withX;
    if (!setBlockGrid(withX, puzzle.blockPosition) || !setX(puzzle.blockPosition, puzzle.xPlacement, withX, choice))
        return false;
    setUpPuzzle(puzzle, choice);
    return true;
}

void Game::setUpPuzzle(const Puzzle &puzzle, const XChoice &choice)
{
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
    message_ = {Message::PuzzleStarted, piecesLeft(), {}};
}

void Game::restartPuzzle()
{
    if (!allowed(Command::RestartPuzzle))
        return;
    // Copies: the set-up forgets the puzzle in play before it lays this one out.
    const Puzzle puzzle = puzzle_->puzzle;
    const XChoice choice = x_;
    setUpPuzzle(puzzle, choice);
}

void Game::restartPuzzle(Asker &asker)
{
    if (!allowed(Command::RestartPuzzle))
        return;
    if (!nothingToLose() && !asker.ask(Question::NewSet))
        return;
    restartPuzzle();
}

} // namespace mozaran
