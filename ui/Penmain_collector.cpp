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
        ProgressForm->onClosed = [this](QPoint place) {
            ProgressLeft = place.x();
            ProgressTop = place.y();
        };
    }
    ProgressForm->showProgress(m_game->progress());
    // (0, 0) is the place of a settings file that has none for this window.
    ScreenPlacement placement;
    if (ProgressLeft == 0 && ProgressTop == 0)
        placement.applyBeside(ProgressForm, this, ProgressForm->preferredSize(), ProgressForm->usefulSize());
    else
        placement.applySized(ProgressForm, {ProgressLeft, ProgressTop}, ProgressForm->preferredSize());
    ProgressForm->show();
    // A completed-form file too large to read is said on the message line.
    showGame();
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
