/*
 * Asks the desktop's questions and shows its reports as modal message boxes titled with the
 * program title and fitted by fitQuestionBox to the game window's scale; the session-end variant
 * prints its reports to standard error instead.
 */
#include "ui/prompter.h"

#include "ui/language.h"
#include "ui/scaled_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

#include <cstdio>

namespace mozaran {

void fitQuestionBox(QMessageBox &box, QWidget *parent)
{
    const WindowScale scale = gameScaleOf(parent);
    scaleWindow(&box, scale);
    if (!box.iconPixmap().isNull())
        box.setIconPixmap(scaledPixmap(box.iconPixmap().toImage(), scale));
    // The title bar is the desktop's and keeps its size; the box is never narrower than its
    // title, with room for the bar's icon and buttons.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + TitleBarButtonsWidth;
    // The spacer sits alone in a new row spanning every column and holds the box at least as wide
    // as the title plus TitleBarButtonsWidth; a box whose layout is not a grid gets no such
    // minimum.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

bool DesktopPrompter::askYesNo(QWidget *parent, const QString &text, Icon icon)
{
    QMessageBox box(icon == Icon::Question ? QMessageBox::Question : QMessageBox::Information, programTitle(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Yes is the default, so Enter answers Yes; any other way of closing the box returns false.
    box.setDefaultButton(QMessageBox::Yes);
    fitQuestionBox(box, parent);
    return box.exec() == QMessageBox::Yes;
}

void DesktopPrompter::beep() { QApplication::beep(); }

void DesktopPrompter::reportError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, programTitle(), text, QMessageBox::Ok, parent);
    fitQuestionBox(box, parent);
    box.exec();
}

void SessionEndPrompter::reportError(QWidget *, const QString &text)
{
    std::fprintf(stderr, "virudu32: %s\n", text.toLocal8Bit().constData());
}

} // namespace mozaran
