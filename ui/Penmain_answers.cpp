// The all-answers viewer's command.
#include "ui/Penmain.h"

#include "core/catalogue.h"
#include "files/all_answer_file.h"
#include "setup/block_positions.h"
#include "ui/Allshow.h"
#include "ui/setup_geometry.h"

namespace mozaran {

void TMainForm::ShowAllAnswers()
{
    if (!CommandAllowed(Command::ShowAllAnswers))
        return;
    ClearMessage();
    if (AllViewerOpen) {
        CloseAllAnswersViewer();
        return;
    }
    const std::string path = m_game->datFilePath();
    if (path.empty() || !allAnswerFileExists(path)) {
        prompter().beep();
        m_game->say(Message::NoAllAnswers);
        showGame();
        return;
    }
    if (!ShowAll) {
        ShowAll = new TShowAll(this);
        ShowAll->filePath = [this] { return m_game->datFilePath(); };
        ShowAll->rangeLabel = [this] { return QString::fromStdString(m_game->xChoice().rangeLabel); };
        ShowAll->clearMessage = [this] { ClearMessage(); };
        ShowAll->isFound = [this](const StoredBoard &b) { return m_game->savedForms().contains(gridFromStored(b)); };
        ShowAll->onClosed = [this] { AllViewerOpen = false; };
        ShowAll->onPositionKept = [this](int left, int top) {
            ShowAllLeft = left;
            ShowAllTop = top;
        };
    }
    AllViewerOpen = true;
    const XChoice &x = m_game->xChoice();
    ShowAll->open(QString::fromStdString(blockPositionScreen(m_game->blockPosition())->allCaption), ShowAllLeft,
                  ShowAllTop, x.rangeFirst, x.rangeLast);
}

void TMainForm::CloseAllAnswersViewer()
{
    AllViewerOpen = false;
    if (ShowAll && ShowAll->isVisible())
        ShowAll->close();
}

} // namespace mozaran
