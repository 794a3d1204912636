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

    // Puts the texts into the labels and shows the dialog at `place` (its
    // frame's corner), waiting until it closes. Only the OK button stores its
    // place back into `place`. Returns the dialog's result.
    int showAt(QPoint &place);

protected:
    void changeEvent(QEvent *event) override;

private:
    void OKButtonClick();
    void retranslateUi();

    // Each named as it is called here.
    QFrame *Panel1;
    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *Copyright;
    QLabel *Comments;
    QPushButton *OKButton;

    QPoint *m_place = nullptr;
    ScreenPlacement m_placement;
};

} // namespace mozaran
