// Questions and the beep go through this interface so tests can answer them and count beeps.
#pragma once

#include <QString>

class QWidget;

namespace mozaran {

class Prompter {
public:
    virtual ~Prompter() = default;
    enum class Icon { Information, Question };
    // A box of the icon's kind with はい and いいえ; true only for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &text, Icon icon = Icon::Information) = 0;
    // The desktop's default alert sound.
    virtual void beep() = 0;
};

class DesktopPrompter : public Prompter {
public:
    bool askYesNo(QWidget *parent, const QString &text, Icon icon = Icon::Information) override;
    void beep() override;
};

} // namespace mozaran
