// The automatic analysis behind BtnAuto. The game runs it and asks its two
// questions per completion through the window, which shows each completion first.
#include "ui/Penmain.h"

namespace mozaran {

void TMainForm::RunAnalysis()
{
    if (!CommandAllowed(Command::RunAnalysis))
        return;
    m_game->runAnalysis(*m_asker);
    showGame();
}

} // namespace mozaran
