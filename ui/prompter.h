// Questions, the beep and the report of a file failure go through this
// interface, so tests can answer them and count them, and the end of a
// session can send the reports to standard error where nobody reads a box.
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace mozaran {

// The width a title bar takes besides its text: the window's icon and its buttons.
constexpr int TitleBarButtonsWidth = 120;

// Makes `box` follow the size of `parent`'s game window and at least as wide as its title.
void fitQuestionBox(QMessageBox &box, QWidget *parent);

class Prompter {
public:
    virtual ~Prompter() = default;
    enum class Icon { Information, Question };
    // A box of the icon's kind with はい and いいえ; true only for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &text, Icon icon = Icon::Information) = 0;
    // The desktop's default alert sound.
    virtual void beep() = 0;
    // A file failure that must not pass unnoticed (the settings at the close, a
    // broken read of the completed-form file).
    virtual void reportError(QWidget *parent, const QString &text) = 0;
};

class DesktopPrompter : public Prompter {
public:
    bool askYesNo(QWidget *parent, const QString &text, Icon icon = Icon::Information) override;
    void beep() override;
    void reportError(QWidget *parent, const QString &text) override;
};

// For the end of a session: no box, every question answered No, reports on standard error.
class SessionEndPrompter : public Prompter {
public:
    bool askYesNo(QWidget *, const QString &, Icon = Icon::Information) override { return false; }
    void beep() override {}
    void reportError(QWidget *parent, const QString &text) override;
};

} // namespace mozaran
