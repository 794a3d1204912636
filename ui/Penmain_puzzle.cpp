// Today's puzzle in the window: its dialog, its start and its record.
#include "ui/Penmain.h"

#include "game/puzzle_progress.h"
#include "ui/PuzzleDlg.h"

#include <QDate>

namespace mozaran {

PuzzleDate TMainForm::puzzleToday() const
{
    if (PuzzleToday)
        return PuzzleToday();
    const QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

void TMainForm::ShowPuzzle()
{
    if (!CommandAllowed(Command::Puzzle))
        return;
    TPuzzleDlg dialog(this);
    dialog.setUp(puzzleToday(), PuzzleTimes);
    if (dialog.exec() == QDialog::Accepted)
        StartPuzzle(dialog.chosenDate(), dialog.chosenLevel());
}

bool TMainForm::StartPuzzle(const PuzzleDate &date, int level)
{
    if (!CommandAllowed(Command::Puzzle))
        return false;
    // The catalogue in the working directory, where the all-answers viewer reads it too, saves the search.
    const auto puzzle = makePuzzle(date, level, WorkDir.empty() ? std::string("/") : WorkDir);
    if (!puzzle || !m_game->startPuzzle(*puzzle, *m_asker)) {
        showGame();
        return false;
    }
    CloseViewers();
    showGame();
    return true;
}

void TMainForm::PuzzleSolved()
{
    const auto &play = m_game->puzzleInPlay();
    if (play && play->solved)
        keepPuzzleTime(PuzzleTimes, puzzleRecordKey(play->puzzle.date, play->puzzle.level), play->seconds);
}

} // namespace mozaran
