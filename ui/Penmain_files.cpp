// Settings, the completed-form file, the saved-forms viewer and the small dialogs.
#include "ui/Penmain.h"

#include "files/answer_file.h"
#include "files/settings.h"
#include "ui/AboutM.h"
#include "ui/PatShow.h"
#include "ui/Users.h"
#include "ui/help.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>
#include <climits>

namespace mozaran {

namespace {

void reportFileError(TMainForm *form, const QString &text)
{
    if (form->ReportFileError)
        form->ReportFileError(text);
    else
        QMessageBox::critical(form, QApplication::applicationDisplayName(), text);
}

QString localText(const std::string &utf8) { return QString::fromStdString(utf8); }

// A form that did not reach the disk must not look saved.
void showSaveFailed(TMainForm *form)
{
    form->prompter().beep();
    form->ShowMessage(localText(form->AnsFileName) + QStringLiteral(" に保存できません！"));
}

} // namespace

std::string TMainForm::AnsFilePath() const
{
    return AnsFileName.empty() ? std::string() : pathInWorkDir(WorkDir, AnsFileName);
}

std::string TMainForm::DatFilePath() const
{
    return DatFileName.empty() ? std::string() : pathInWorkDir(WorkDir, DatFileName);
}

void TMainForm::ReadSettings()
{
    WorkDir = currentWorkDir();
    IniPath = iniPathFor(WorkDir);
    const Settings s = readSettingsFile(IniPath);
    RectDlgLeft = s.RectDlgLeft;
    RectDlgTop = s.RectDlgTop;
    ShowAllLeft = s.ShowAllLeft;
    ShowAllTop = s.ShowAllTop;
    ShowPatLeft = s.ShowPatLeft;
    ShowPatTop = s.ShowPatTop;
    UserDlgLeft = s.UserDlgLeft;
    UserDlgTop = s.UserDlgTop;
    AbotDlgLeft = s.AbotDlgLeft;
    AbotDlgTop = s.AbotDlgTop;
    UserName = s.UserName;
    MainPlacement.apply(this, {s.Left, s.Top});
}

void TMainForm::WriteSettings()
{
    Settings s;
    const QPoint kept = MainPlacement.toRecord(this);
    s.Left = kept.x();
    s.Top = kept.y();
    s.RectDlgLeft = RectDlgLeft;
    s.RectDlgTop = RectDlgTop;
    s.ShowAllLeft = ShowAllLeft;
    s.ShowAllTop = ShowAllTop;
    s.ShowPatLeft = ShowPatLeft;
    s.ShowPatTop = ShowPatTop;
    s.UserDlgLeft = UserDlgLeft;
    s.UserDlgTop = UserDlgTop;
    s.AbotDlgLeft = AbotDlgLeft;
    s.AbotDlgTop = AbotDlgTop;
    s.UserName = UserName;
    const FileStatus status = saveSettingsFile(IniPath, s);
    if (!status)
        reportFileError(this, QStringLiteral("設定ファイルを保存できませんでした。\n") + localText(status.message()));
}

void TMainForm::SaveForm()
{
    if (!CommandAllowed(Command::SaveForm))
        return;
    prompter().beep();
    if (PlacedCount < PalettePieceCount) {
        prompter().beep();
        ShowMessage(QStringLiteral("まだ完成してまへん！ ﾒﾒ"));
        return;
    }
    if (!FindSameForm())
        return;
    if (SameFound) {
        ShowMessage(QStringLiteral("同形が保存済みです"));
        SameFound = false;
        return;
    }
    if (prompter().askYesNo(this, QStringLiteral("完成形保存しますか？")))
        AppendForm();
}

bool TMainForm::FindSameForm()
{
    SameFound = false;
    if (AnsFileName.empty())
        return true;
    const SameFormResult result = findSameFormInFile(AnsFilePath(), BoardGrid);
    if (result.status.isLockedElsewhere()) {
        // Someone else is busy with the file: the save fails, the game goes on.
        showSaveFailed(this);
        return false;
    }
    if (!result.status) {
        reportFileError(this, QStringLiteral("完成形ファイルを読めませんでした。\n") + localText(result.status.message()));
        return false;
    }
    SameFound = result.same;
    return true;
}

bool TMainForm::AppendForm()
{
    const std::string_view code(XCode.data(), std::find(XCode.begin(), XCode.end(), '\0') - XCode.begin());
    const AnswerRecord record = makeAnswerRecord(completerFor(UserName, SavedBySolver), code, SaveClock(), BoardGrid);
    if (!AnsFileName.empty() && appendFormToFile(AnsFilePath(), record))
        return true;
    showSaveFailed(this);
    return false;
}

void TMainForm::ShowSavedForms()
{
    if (!CommandAllowed(Command::ShowSavedForms))
        return;
    ClearMessage();
    if (PatViewerOpen) {
        CloseSavedFormsViewer();
        return;
    }
    const std::optional<std::size_t> count =
        AnsFileName.empty() ? std::nullopt : countFormsInFile(AnsFilePath());
    // A file too short for one whole record has nothing to page through.
    if (!count || *count == 0) {
        ShowMessage(QStringLiteral("まだ完成形が保存されていない！"));
        return;
    }
    if (!ShowPat) {
        ShowPat = new TShowPat(this);
        ShowPat->filePath = [this] { return AnsFilePath(); };
        ShowPat->onClosed = [this] { PatViewerOpen = false; };
        ShowPat->onPositionKept = [this](int left, int top) {
            ShowPatLeft = left;
            ShowPatTop = top;
        };
    }
    PatViewerOpen = true;
    const int records = int(std::min<std::size_t>(*count, INT_MAX));
    ShowPat->open(localText(PatCaption), ShowPatLeft, ShowPatTop, records);
}

void TMainForm::CloseSavedFormsViewer()
{
    PatViewerOpen = false;
    if (ShowPat && ShowPat->isVisible())
        ShowPat->close();
}

void TMainForm::User()
{
    if (!CommandAllowed(Command::User))
        return;
    ClearMessage();
    if (!UserDlg)
        UserDlg = new TUserDlg(this);
    UserDlg->edit(UserName, UserDlgLeft, UserDlgTop);
}

void TMainForm::ShowAbout()
{
    if (!CommandAllowed(Command::ShowAbout))
        return;
    ClearMessage();
    if (!AboutBox)
        AboutBox = new TAboutBox(this);
    AboutBox->showAt(AbotDlgLeft, AbotDlgTop);
}

void TMainForm::ShowHelp() { showHelpTopic(QStringLiteral("CONTENTS")); }

void TMainForm::QuitHelp() { quitHelp(); }

} // namespace mozaran
