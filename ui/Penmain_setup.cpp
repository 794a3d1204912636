// Choosing the block position and placing the X: the stars and their click areas.
#include "ui/Penmain.h"

namespace mozaran {

void TMainForm::ChoiceRect()
{
    if (!CommandAllowed(Command::ChoiceRect))
        return;
    m_game->choiceRect(*m_asker);
    // Leaving a puzzle may have been declined.
    if (m_game->playState() == psChooseBlock)
        CloseViewers();
    showGame();
}

void TMainForm::DrawXMarks()
{
    const int position = m_game->blockPosition();
    for (const XPlacementRow &row : xPlacementsOf(position))
        CopyStarMark(row.centre.x, row.centre.y);
    // Entries above this position's count keep what an earlier setup left; nothing reads them.
    XHitRects.assign(position);
}

} // namespace mozaran
