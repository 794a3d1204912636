// The all-answers viewer's command.
#include "ui/Penmain.h"

#include "files/all_answer_file.h"
#include "ui/Allshow.h"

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
    if (DatFileName.empty() || !allAnswerFileExists(DatFilePath())) {
        prompter().beep();
        ShowMessage(QStringLiteral("全回答ファイルがありません！"));
        return;
    }
    if (!ShowAll) {
        ShowAll = new TShowAll(this);
        ShowAll->filePath = [this] { return DatFilePath(); };
        ShowAll->rangeLabel = [this] { return QString::fromStdString(RangeLabel); };
        ShowAll->clearMessage = [this] { ClearMessage(); };
        ShowAll->onClosed = [this] { AllViewerOpen = false; };
        ShowAll->onPositionKept = [this](int left, int top) {
            ShowAllLeft = left;
            ShowAllTop = top;
        };
    }
    AllViewerOpen = true;
    ShowAll->open(QString::fromStdString(AllCaption), ShowAllLeft, ShowAllTop, RangeFirst, RangeLast);
}

void TMainForm::CloseAllAnswersViewer()
{
    AllViewerOpen = false;
    if (ShowAll && ShowAll->isVisible())
        ShowAll->close();
}

} // namespace mozaran
