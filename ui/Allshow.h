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

    // The range label, asked for afresh at every record shown.
    void setRangeLabelSource(std::function<QString()> label);
    // Whether the player has saved an answer; FoundMark shows it.
    void setFoundTest(std::function<bool(const StoredBoard &)> found);

    // Opens on the first record of the range first..last.
    void open(const QString &caption, QPoint place, int first, int last);
    // Shows or hides FoundMark for the answer on screen, as the saves stand now.
    // PanelNo gives the record's number and the range label; in English its
    // place in the range ("Solution 1 of 314").
    void ShowFound();

signals:
    // A record was opened or scrolled to: the main window's message line empties.
    void recordShown();

protected:
    void ShowRecord() override;
    void recordChosen() override;
    void retranslateRecord() override;

private:
    std::function<QString()> m_rangeLabel;
    std::function<bool(const StoredBoard &)> m_isFound;
    QString NumberText;
    QLabel *PanelNo;
    QLabel *FoundMark; // "発見済み", above the picture
};

} // namespace mozaran
