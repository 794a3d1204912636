// The collector's aids: the progress window, the hint and the dead-end warning.
#include "ui/Penmain.h"

#include "core/catalogue.h"
#include "ui/Allshow.h"
#include "ui/Progress.h"

#include <QAction>

namespace mozaran {

void TMainForm::ShowProgress()
{
    if (!CommandAllowed(Command::ShowProgress))
        return;
    ClearMessage();
    if (ProgressForm && ProgressForm->isVisible()) {
        ProgressForm->close();
        return;
    }
    if (!ProgressForm) {
        ProgressForm = new TProgressForm(this);
        ProgressForm->setObjectName(QStringLiteral("Progress"));
        ProgressForm->onClosed = [this](int left, int top) {
            ProgressLeft = left;
            ProgressTop = top;
        };
    }
    ProgressForm->showProgress(m_game->progress());
    ProgressForm->move(ProgressLeft, ProgressTop);
    ProgressForm->show();
}

void TMainForm::Hint()
{
    if (!CommandAllowed(Command::Hint))
        return;
    m_game->hint();
    showGame();
}

void TMainForm::ToggleDeadEndWarning()
{
    if (!CommandAllowed(Command::DeadEndWarning))
        return;
    m_game->setDeadEndWarning(!m_game->deadEndWarning());
    mnuDeadEnd->setChecked(m_game->deadEndWarning());
}

void TMainForm::FollowSavedForms()
{
    if (ProgressForm && ProgressForm->isVisible())
        ProgressForm->showProgress(m_game->progress());
    if (AllViewerOpen && ShowAll)
        ShowAll->ShowFound();
}

} // namespace mozaran
