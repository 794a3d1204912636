// The puzzle dialog: picks the date (today or one of the 29 days before) and
// the level of today's puzzle, and shows for each level of that date whether
// it was solved and the best time, and the run of days solved.
#pragma once

#include "files/puzzle_records.h"
#include "game/puzzle.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace mozaran {

// Modal. "始める" accepts; "中止" and Esc reject.
class TPuzzleDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int DaysOffered = 30;

    explicit TPuzzleDlg(QWidget *parent = nullptr);

    // Offers `today` and the days before it, today chosen, and the records of the player.
    void setUp(const PuzzleDate &today, const PuzzleRecords &records);
    PuzzleDate chosenDate() const;
    int chosenLevel() const;

    // "2分31秒".
    static QString timeText(int seconds);
    // "易", "中" or "難" for level 1, 2 or 3.
    static QString levelName(int level);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void showRecords();

    // Named as they are called here; the levels "Level1".."Level3" and their records "Record1".."Record3".
    QComboBox *DateBox;
    std::array<QRadioButton *, PuzzleLevelCount> LevelBtn{};
    std::array<QLabel *, PuzzleLevelCount> LevelRecord{};
    QLabel *RunLabel;
    QPushButton *BtnStart;
    QPushButton *BtnCan;
    QLabel *m_dateCaption;
    QLabel *m_levelCaption;
    QLabel *m_outOfRange;
    PuzzleDate m_today;
    PuzzleRecords m_records;
};

} // namespace mozaran
