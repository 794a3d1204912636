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
    // Empties the main window's message line; every scroll does.
    std::function<void()> clearMessage;
    // Whether the player has saved the answer on screen; FoundMark shows it.
    std::function<bool(const StoredBoard &)> isFound;

    // Opens on the first record of the range first..last.
    void open(const QString &caption, int left, int top, int first, int last);
    // Shows record RecordNo; a record that cannot be read leaves everything as it was.
    // PanelNo gives its number and the range label, in English its place in the
    // range ("Solution 1 of 314").
    void ShowRecord();
    void ScrollBar1Change(int position) override;
    // Shows or hides FoundMark for the answer on screen.
    void ShowFound();

    QString NumberText;

    PictureBox *AllImg;
    QLabel *PanelNo;
    QLabel *FoundMark; // "発見済み", above the picture

protected:
    void retranslateRecord() override;
};

} // namespace mozaran
