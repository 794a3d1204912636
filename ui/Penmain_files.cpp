// Settings, the completed-form file, the saved-forms viewer and the small dialogs.
#include "ui/Penmain.h"

#include "files/answer_file.h"
#include "files/settings.h"
#include "setup/block_positions.h"
#include "ui/AboutM.h"
#include "ui/PatShow.h"
#include "ui/Users.h"
#include "ui/help.h"
#include "ui/setup_geometry.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>
#include <climits>

namespace mozaran {

namespace {

QString localText(const std::string &utf8) { return QString::fromStdString(utf8); }

} // namespace

void TMainForm::ReadSettings()
{
    WorkDir = m_game->workDir();
    IniPath = iniPathFor(WorkDir);
    SettingsAtStart = readSettingsFile(IniPath);
    const Settings &s = SettingsAtStart;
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
    m_game->setUserName(s.UserName);
    Language = languageFromKey(s.Language);
    applyLanguage(Language);
    RetranslateUi();
    ProgressLeft = s.ProgressLeft;
    ProgressTop = s.ProgressTop;
    PuzzleTimes = s.Puzzle;
    m_game->setDeadEndWarning(s.DeadEnd != 0);
    mnuDeadEnd->setChecked(m_game->deadEndWarning());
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
    s.UserName = m_game->userName();
    s.Language = languageKey(Language);
    s.ProgressLeft = ProgressLeft;
    s.ProgressTop = ProgressTop;
    s.DeadEnd = m_game->deadEndWarning() ? 1 : 0;
    s.Puzzle = PuzzleTimes;
    const FileStatus status = saveSettingsFile(IniPath, s, SettingsAtStart);
    if (!status)
        reportFileError(tr("設定ファイルを保存できませんでした。") + QLatin1Char('\n') + localText(status.message()));
}

void TMainForm::SaveForm()
{
    if (!CommandAllowed(Command::SaveForm))
        return;
    m_game->saveForm(*m_asker);
    showGame();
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
    const std::string path = m_game->ansFilePath();
    const std::optional<std::size_t> count = path.empty() ? std::nullopt : countFormsInFile(path);
    // A file too short for one whole record has nothing to page through.
    if (!count || *count == 0) {
        m_game->say(Message::NoSavedForms);
        showGame();
        return;
    }
    if (!ShowPat) {
        ShowPat = new TShowPat(this);
        ShowPat->filePath = [this] { return m_game->ansFilePath(); };
        ShowPat->onClosed = [this] { PatViewerOpen = false; };
        ShowPat->onPositionKept = [this](int left, int top) {
            ShowPatLeft = left;
            ShowPatTop = top;
        };
    }
    PatViewerOpen = true;
    const int records = int(std::min<std::size_t>(*count, INT_MAX));
    ShowPat->open(localText(blockPositionScreen(m_game->blockPosition())->patCaption), ShowPatLeft, ShowPatTop, records);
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
    UserNameBytes name = m_game->userName();
    UserDlg->edit(name, UserDlgLeft, UserDlgTop);
    m_game->setUserName(name);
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
