// The all-answers viewer's command.
#include "ui/Penmain.h"

#include "ui/face.h"

#include "core/catalogue.h"
#include "files/all_answer_file.h"
#include "setup/block_positions.h"
#include "ui/Allshow.h"
#include "ui/setup_geometry.h"

namespace mozaran {

void TMainForm::ShowAllAnswers()
{
    // A second use of the command closes the viewer.
    if (AllViewerOpen) {
        CloseAllAnswersViewer();
        return;
    }
    const std::string path = m_game->datFilePath();
    // Without a file name or an answer file, it beeps and says so, and no viewer is made.
    if (path.empty() || !allAnswerFileExists(path)) {
        m_prompter->beep();
        m_game->say(Message::NoAllAnswers);
        showGame();
        return;
    }
    // The viewer is made once. Its file, range label and found test ask the game at each use, so
    // they follow the present block position. A record counts as found only when the face shows
    // puzzle marks.
    if (!ShowAll) {
        ShowAll = new TShowAll(this);
        ShowAll->setObjectName(QStringLiteral("ShowAll"));
        ShowAll->setFileSource([this] { return m_game->datFilePath(); });
        ShowAll->setRangeLabelSource([this] { return QString::fromStdString(m_game->xChoice().rangeLabel); });
        ShowAll->setFoundTest([this](const StoredBoard &b) {
            return traits().puzzleMarks && m_game->savedForms().contains(gridFromStored(b));
        });
        connect(ShowAll, &TShowAll::recordShown, this, &TMainForm::ClearMessage);
        connect(ShowAll, &RecordViewer::closed, this, [this] { AllViewerOpen = false; });
        connect(ShowAll, &RecordViewer::placeKept, this, [this](QPoint place) {
            m_settings.ShowAllLeft = place.x();
            m_settings.ShowAllTop = place.y();
        });
    }
    // The viewer's closed signal sets this back to false.
    AllViewerOpen = true;
    ShowAll->setLetters(lettersShown());
    ShowAll->setPagingKeys(faceTraits(faceOf(m_settings)).viewerKeys);
    const XChoice &x = m_game->xChoice();
    ShowAll->open(QString::fromStdString(blockPositionScreen(m_game->blockPosition())->allCaption),
                  viewerPlace(ShowAll, m_settings.ShowAllLeft, m_settings.ShowAllTop), x.rangeFirst, x.rangeLast);
}

void TMainForm::CloseAllAnswersViewer()
{
    // The flag is cleared first; close() then emits closed, which clears it again.
    AllViewerOpen = false;
    if (ShowAll && ShowAll->isVisible())
        ShowAll->close();
}

} // namespace mozaran
