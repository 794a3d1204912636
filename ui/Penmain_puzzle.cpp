// Today's puzzle in the window: its dialog, its start and its record.
#include "ui/Penmain.h"

#include "game/puzzle_progress.h"
#include "ui/PuzzleDlg.h"

namespace mozaran {

void TMainForm::ShowPuzzle()
{
    TPuzzleDlg dialog(this);
    dialog.setObjectName(QStringLiteral("PuzzleDlg"));
    dialog.setUp(puzzleToday(), m_settings.Puzzle);
    if (dialog.exec() == QDialog::Accepted)
        startPuzzle(dialog.chosenDate(), dialog.chosenLevel());
}

bool TMainForm::startPuzzle(const PuzzleDate &date, int level)
{
    if (!m_game->allowed(Command::Puzzle))
        return false;
    // The catalogue in the working directory, where the all-answers viewer reads it too, saves the search.
    const auto puzzle = makePuzzle(date, level, m_workDir.empty() ? std::string("/") : m_workDir);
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
        keepPuzzleTime(m_settings.Puzzle, puzzleRecordKey(play->puzzle.date, play->puzzle.level), play->seconds);
}

} // namespace mozaran
