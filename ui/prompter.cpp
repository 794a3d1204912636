#include "ui/prompter.h"

#include "ui/language.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace mozaran {

bool DesktopPrompter::askYesNo(QWidget *parent, const QString &text, Icon icon)
{
    const QString title = programTitle();
    const auto buttons = QMessageBox::Yes | QMessageBox::No;
    const auto answer = icon == Icon::Question
                            ? QMessageBox::question(parent, title, text, buttons, QMessageBox::Yes)
                            : QMessageBox::information(parent, title, text, buttons, QMessageBox::Yes);
    return answer == QMessageBox::Yes;
}

void DesktopPrompter::beep() { QApplication::beep(); }

void DesktopPrompter::reportError(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, programTitle(), text);
}

void SessionEndPrompter::reportError(QWidget *, const QString &text)
{
    std::fprintf(stderr, "virudu32: %s\n", text.toLocal8Bit().constData());
}

} // namespace mozaran
