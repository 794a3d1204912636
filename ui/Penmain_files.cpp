// Settings, the completed-form file, the saved-forms viewer and the small dialogs.
#include "ui/Penmain.h"

#include <QDir>

#include <cstring>

namespace mozaran {

void TMainForm::ReadSettings()
{
    WorkDir = QDir::currentPath();
    IniPath = WorkDir + QStringLiteral("/VIRUDU32.INI");
    // "ヌガペロ" in CP932, padded with blanks to 20 bytes.
    static const char defaultName[] = "\x83\x6B\x83\x4B\x83\x79\x83\x8D";
    UserName.fill(' ');
    std::memcpy(UserName.data(), defaultName, sizeof defaultName - 1);
    UserName[20] = '\0';
    move(10, 10);
}

void TMainForm::WriteSettings() {}
void TMainForm::SaveForm() {}
void TMainForm::ShowSavedForms() {}
void TMainForm::CloseSavedFormsViewer() {}
void TMainForm::User() {}
void TMainForm::ShowAbout() {}
void TMainForm::ShowHelp() {}
void TMainForm::QuitHelp() {}

} // namespace mozaran
