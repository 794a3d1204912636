// The collector's aids: the progress window, the hint and the dead-end warning.
#include "ui/Penmain.h"

#include "core/catalogue.h"
#include "ui/Allshow.h"
#include "ui/Progress.h"

#include <QAction>

namespace mozaran {

void TMainForm::ShowProgress()
{
    if (ProgressForm && ProgressForm->isVisible()) {
        ProgressForm->close();
        return;
    }
    if (!ProgressForm) {
        ProgressForm = new TProgressForm(this);
        ProgressForm->setObjectName(QStringLiteral("Progress"));
        connect(ProgressForm, &TProgressForm::closed, this, [this](QPoint place) {
            m_settings.ProgressLeft = place.x();
            m_settings.ProgressTop = place.y();
        });
    }
    ProgressForm->showProgress(m_game->progress());
    // (0, 0) is the place of a settings file that has none for this window.
    ScreenPlacement placement;
    if (m_settings.ProgressLeft == 0 && m_settings.ProgressTop == 0)
        placement.applyBeside(ProgressForm, this, ProgressForm->preferredSize(), ProgressForm->usefulSize(),
                              boardOnScreen());
    else
        placement.applySized(ProgressForm, {m_settings.ProgressLeft, m_settings.ProgressTop},
                             ProgressForm->preferredSize());
    ProgressForm->show();
    // A completed-form file too large to read is said on the message line.
    showGame();
}

void TMainForm::FollowSavedForms()
{
    // The save went through: said beside the message line, which the save leaves as it was.
    if (traits().saveNote)
        showNote(tr("保存しました"));
    if (ProgressForm && ProgressForm->isVisible())
        ProgressForm->showProgress(m_game->progress());
    if (AllViewerOpen && ShowAll)
        ShowAll->ShowFound();
}

} // namespace mozaran
