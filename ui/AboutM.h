// The version dialog, and the program's own 32 x 32 picture.
#pragma once

#include "ui/screen_fit.h"

#include <QDialog>
#include <QImage>

#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;

namespace mozaran {

// A finished board in the piece colours, drawn cell by cell: the picture of
// the version dialog, fit for a window icon too.
QImage programPicture();

// `AboutBox`. Modal.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    // Puts the texts into the labels and shows the dialog at (left, top),
    // waiting until it closes. Only the OK button stores its place back into
    // (left, top). Returns the dialog's result.
    int showAt(std::int32_t &left, std::int32_t &top);

    void OKButtonClick();

    QFrame *Panel1;
    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *Copyright;
    QLabel *Comments;
    QPushButton *OKButton;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    std::int32_t *m_left = nullptr;
    ScreenPlacement m_placement;
    std::int32_t *m_top = nullptr;
};

} // namespace mozaran
