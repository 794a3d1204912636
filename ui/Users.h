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

namespace mozaran {

// `UserDlg`. Modal; neither button is the dialog's default or cancel button,
// yet Enter confirms and Escape cancels. The edit box takes no more than the
// 20 bytes a record holds.
class TUserDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUserDlg(QWidget *parent = nullptr);

    // Shows the dialog at (left, top) with `name` in the edit box and waits. A
    // confirmed non-empty entry becomes `name` (cut to 20 bytes by the name
    // rule) and the dialog's place becomes (left, top); anything else changes
    // nothing. Returns the dialog's result.
    int edit(UserNameBytes &name, std::int32_t &left, std::int32_t &top);

    // "決定(&O)": closes with OK and records when the edit box holds text. A
    // name with a character the records' code page cannot hold is refused
    // with a short message naming the first such character instead, and the
    // dialog stays open.
    void BtnOkClick();

    // Shows the refusal; null shows a message box.
    std::function<void(const QString &)> showRefusal;

    // "Your name:" above EditUser, shown in English only.
    QLabel *LabelUser;
    QLineEdit *EditUser;
    QPushButton *BtnOk;
    QPushButton *BtnCan;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    UserNameBytes *m_name = nullptr;
    std::int32_t *m_left = nullptr;
    ScreenPlacement m_placement;
    std::int32_t *m_top = nullptr;
};

} // namespace mozaran
