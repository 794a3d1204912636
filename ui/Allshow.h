// The all-answers viewer: the catalogue answers of the X placement chosen when
// it opened, read from the block position's all-answers file.
#pragma once

#include "ui/PatShow.h"

namespace mozaran {

// `ShowAll`.
class TShowAll : public RecordViewer {
    Q_OBJECT
public:
    explicit TShowAll(QWidget *parent = nullptr);

    // The all-answers file and the range label, both resolved when a record is read.
    std::function<std::string()> filePath;
    std::function<QString()> rangeLabel;
    // Whether the player has saved the answer on screen; FoundMark shows it.
    std::function<bool(const StoredBoard &)> isFound;

    // Opens on the first record of the range first..last.
    void open(const QString &caption, QPoint place, int first, int last);
    // Shows record RecordNo; a record that cannot be read leaves everything as it was.
    void ShowRecord();
    void ScrollBar1Change(int position) override;
    // Shows or hides FoundMark for the answer on screen.
    void ShowFound();

    QString NumberText;

    PictureBox *AllImg;
    QLabel *PanelNo;
    QLabel *FoundMark; // "発見済み", above the picture

signals:
    // A record was opened or scrolled to: the main window's message line empties.
    void recordShown();

protected:
    void retranslateRecord() override;
};

} // namespace mozaran
