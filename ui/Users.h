// The user-name dialog: changes the name written into every form the player saves.
#pragma once

#include "files/settings.h"
#include "ui/screen_fit.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QValidator;

namespace mozaran {

// `UserDlg`. Modal; neither button is the dialog's default or cancel button,
// yet Enter confirms and Escape cancels. The edit box shows the name without
// the blanks that pad it to 20 bytes.
class TUserDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUserDlg(QWidget *parent = nullptr);

    // Shows the dialog at `place` (its frame's corner) with `name` in the edit box and waits. A
    // confirmed non-empty entry becomes `name` (cut to 20 bytes by the name
    // rule) and the dialog's place becomes `place`; anything else changes
    // nothing. Returns the dialog's result.
    int edit(UserNameBytes &name, QPoint &place);
    // Whether the last edit() ended in a name confirmed, the player's own from then on.
    bool nameConfirmed() const { return m_confirmed; }

    // While on (the default), the edit box takes no more than the 20 bytes a
    // record holds; off, it takes any length and OK keeps the first 20 bytes.
    void setInputLimit(bool on);

    // Who shows the refusal of a name the records cannot hold; unset, a message box does.
    void setRefusalShower(std::function<void(const QString &)> show);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // "決定(&O)": closes with OK and records when the edit box holds text. A
    // name with a character the records' code page cannot hold is refused
    // with a short message naming the first such character instead, and the
    // dialog stays open.
    void BtnOkClick();
    void retranslateUi();

    // Named as the controls they are: "LabelUser", "EditUser", "BtnOk", "BtnCan".
    // LabelUser ("Your name:" above EditUser) shows in English only.
    QLabel *LabelUser;
    QLineEdit *EditUser;
    QPushButton *BtnOk;
    QPushButton *BtnCan;
    QValidator *m_limit;
    std::function<void(const QString &)> m_showRefusal;

    UserNameBytes *m_name = nullptr;
    QPoint *m_place = nullptr;
    bool m_confirmed = false;
    ScreenPlacement m_placement;
};

} // namespace mozaran
