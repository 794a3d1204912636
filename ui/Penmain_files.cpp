// Settings, the completed-form file, the saved-forms viewer and the small dialogs.
#include "ui/Penmain.h"

#include "ui/face.h"

#include "files/answer_file.h"
#include "files/settings.h"
#include "setup/block_positions.h"
#include "ui/AboutM.h"
#include "ui/Allshow.h"
#include "ui/PatShow.h"
#include "ui/Progress.h"
#include "ui/Users.h"
#include "ui/help.h"
#include "ui/setup_geometry.h"

#include <cstdio>

#include <QAction>
#include <QActionGroup>
#include <QApplication>

#include <algorithm>
#include <climits>

namespace mozaran {

namespace {

QString localText(const std::string &utf8) { return QString::fromStdString(utf8); }

// A place the settings keep as two keys, and back.
QPoint placeOf(std::int32_t left, std::int32_t top) { return {left, top}; }
void keepPlace(QPoint place, std::int32_t &left, std::int32_t &top)
{
    left = place.x();
    top = place.y();
}

} // namespace

void TMainForm::ReadSettings()
{
    m_workDir = m_game->workDir();
    m_iniPath = iniPathFor(m_workDir);
    FileStatus read;
    m_settingsRead = readSettingsFile(m_iniPath, read);
    // Far too large to be ours: the defaults stand, and the file is left as it is.
    if (read.isTooLarge())
        std::fprintf(stderr, "virudu32: %s; the settings are not read, and the file is left as it is\n",
                     read.message().c_str());
    m_settings = m_settingsRead;
    // Without a name in the file the language's default stands (RetranslateUi).
    if (m_settings.NameRead)
        m_game->setUserName(m_settings.UserName);
    m_language = languageFromKey(m_settings.Language);
    for (QAction *a : m_languages->actions())
        a->setChecked(a->data().toInt() == static_cast<int>(m_language));
    applyLanguage(m_language);
    RetranslateUi();
    m_face = faceOf(m_settings);
    m_game->setDeadEndWarning(m_settings.DeadEnd != 0);
    m_sizeChosen =
        std::find(WindowSizes.begin(), WindowSizes.end(), m_settings.Size) != WindowSizes.end() ? m_settings.Size : 0;
    applyFace();
    m_placement.apply(this, placeOf(m_settings.Left, m_settings.Top));
}

void TMainForm::WriteSettings()
{
    Settings &s = m_settings;
    keepPlace(m_placement.toRecord(this), s.Left, s.Top);
    s.UserName = m_game->userName();
    s.Language = languageKey(m_language);
    s.DeadEnd = m_game->deadEndWarning() ? 1 : 0;
    s.Size = m_sizeChosen;
    keepFace(m_face, s);
    const FileStatus status = saveSettingsFile(m_iniPath, s, m_settingsRead);
    // Another copy, alive, still holds the file: a write now could be undone by its own.
    if (status.isLockedElsewhere()) {
        std::fprintf(stderr,
                     "virudu32: %s: another copy of the game holds the settings; this close's changes are kept in "
                     "%s%s for the next close\n",
                     m_iniPath.c_str(), m_iniPath.c_str(), UnsavedSettingsSuffix);
        return;
    }
    if (!status)
        reportFileError(tr("設定ファイルを保存できませんでした。") + QLatin1Char('\n') + localText(status.message()));
}

void TMainForm::chooseFace(Face face)
{
    m_face = face;
    applyFace();
    // Started in Classic, the game has not begun yet: the kept board is the desktop face's start.
    RestoreKeptBoard();
    showGame();
}

void TMainForm::ShowSavedForms()
{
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
        ShowPat->setObjectName(QStringLiteral("ShowPat"));
        ShowPat->setFileSource([this] { return m_game->ansFilePath(); });
        connect(ShowPat, &RecordViewer::closed, this, [this] { PatViewerOpen = false; });
        connect(ShowPat, &RecordViewer::placeKept, this,
                [this](QPoint place) { keepPlace(place, m_settings.ShowPatLeft, m_settings.ShowPatTop); });
    }
    PatViewerOpen = true;
    ShowPat->setLetters(lettersShown());
    ShowPat->setPagingKeys(faceTraits(faceOf(m_settings)).viewerKeys);
    const int records = int(std::min<std::size_t>(*count, INT_MAX));
    ShowPat->open(localText(blockPositionScreen(m_game->blockPosition())->patCaption),
                  viewerPlace(ShowPat, m_settings.ShowPatLeft, m_settings.ShowPatTop), records);
}

QPoint TMainForm::viewerPlace(QWidget *viewer, std::int32_t left, std::int32_t top) const
{
    // (0, 0) is the place of a settings file that has none for the viewer.
    if (traits().viewersBeside && left == 0 && top == 0)
        return besidePlace(viewer, this, boardOnScreen(), {ShowPat, ShowAll, ProgressForm});
    return placeOf(left, top);
}

QRect TMainForm::boardOnScreen() const
{
    // The board picture and the palette beside it: what play needs in view.
    return QRect(MainImg->mapToGlobal(QPoint(0, 0)),
                 PanelPice->mapToGlobal(QPoint(PanelPice->width(), PanelPice->height())));
}

void TMainForm::CloseSavedFormsViewer()
{
    PatViewerOpen = false;
    if (ShowPat && ShowPat->isVisible())
        ShowPat->close();
}

void TMainForm::CloseViewers()
{
    if (PatViewerOpen)
        CloseSavedFormsViewer();
    if (AllViewerOpen)
        CloseAllAnswersViewer();
}

void TMainForm::User()
{
    if (!UserDlg) {
        UserDlg = new TUserDlg(this);
        UserDlg->setObjectName(QStringLiteral("UserDlg"));
    }
    UserDlg->setInputLimit(traits().nameInputLimit);
    UserNameBytes name = m_game->userName();
    QPoint place = placeOf(m_settings.UserDlgLeft, m_settings.UserDlgTop);
    UserDlg->edit(name, place);
    keepPlace(place, m_settings.UserDlgLeft, m_settings.UserDlgTop);
    if (UserDlg->nameConfirmed())
        m_game->setUserName(name);
}

void TMainForm::ShowAbout()
{
    if (!AboutBox) {
        AboutBox = new TAboutBox(this);
        AboutBox->setObjectName(QStringLiteral("AboutBox"));
    }
    QPoint place = placeOf(m_settings.AbotDlgLeft, m_settings.AbotDlgTop);
    AboutBox->showAt(place);
    keepPlace(place, m_settings.AbotDlgLeft, m_settings.AbotDlgTop);
}

} // namespace mozaran
