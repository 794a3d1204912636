#include "ui/prompter.h"

#include <QApplication>
#include <QMessageBox>

namespace mozaran {

bool DesktopPrompter::askYesNo(QWidget *parent, const QString &text)
{
    const QString title = QApplication::applicationDisplayName();
    return QMessageBox::information(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void DesktopPrompter::beep() { QApplication::beep(); }

} // namespace mozaran
