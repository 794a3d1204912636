/*
 * Builds the puzzle dialog as one grid: the date list, a radio button and a record label for each
 * level, the run label, the Start and Cancel buttons and a hidden out-of-range note. setUp stores
 * today and the records and refills the date list. Every change of date then reruns showRecords,
 * which reads each level's best time for the chosen date and the run of solved days. retranslateUi
 * sets all texts and the minimum width; it runs in the constructor and on each language change.
 * The caller reads chosenDate and chosenLevel after the dialog closes.
 */
#include "ui/PuzzleDlg.h"

#include "ui/scaled_window.h"

#include "game/puzzle_progress.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace mozaran {

namespace {

// What a title bar takes besides the title: the window's icon, its buttons and their spacing.
constexpr int TitleBarRoom = 112;

// Marked under the dialog's context so tr() in levelName finds their translations at run time; the
// entry for level n is at index n - 1.
const char *const LevelNames[PuzzleLevelCount] = {QT_TRANSLATE_NOOP("mozaran::TPuzzleDlg", "易"),
                                                  QT_TRANSLATE_NOOP("mozaran::TPuzzleDlg", "中"),
                                                  QT_TRANSLATE_NOOP("mozaran::TPuzzleDlg", "難")};

} // namespace

TPuzzleDlg::TPuzzleDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PuzzleDlg"));
    auto *grid = new QGridLayout(this);
    m_dateCaption = new QLabel(this);
    DateBox = new QComboBox(this);
    DateBox->setObjectName(QStringLiteral("DateBox"));
    grid->addWidget(m_dateCaption, 0, 0);
    grid->addWidget(DateBox, 0, 1, 1, 2);
    m_levelCaption = new QLabel(this);
    grid->addWidget(m_levelCaption, 1, 0);
    // Level l goes on row 1 + l. The run label takes the row after the last level, the buttons the
    // row after that, and the out-of-range note the row below the buttons.
    for (int l = 0; l < PuzzleLevelCount; ++l) {
        LevelBtn[l] = new QRadioButton(this);
        LevelBtn[l]->setObjectName(QStringLiteral("Level%1").arg(l + 1));
        LevelRecord[l] = new QLabel(this);
        LevelRecord[l]->setObjectName(QStringLiteral("Record%1").arg(l + 1));
        grid->addWidget(LevelBtn[l], 1 + l, 1);
        grid->addWidget(LevelRecord[l], 1 + l, 2);
    }
    // Level 1 starts checked, so chosenLevel has a checked button to find.
    LevelBtn[0]->setChecked(true);
    RunLabel = new QLabel(this);
    RunLabel->setObjectName(QStringLiteral("RunLabel"));
    grid->addWidget(RunLabel, 1 + PuzzleLevelCount, 0, 1, 3);
    // Why the list is empty, for a date outside the years that have puzzles.
    m_outOfRange = new QLabel(this);
    m_outOfRange->setObjectName(QStringLiteral("OutOfRange"));
    m_outOfRange->hide();
    grid->addWidget(m_outOfRange, 3 + PuzzleLevelCount, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    BtnStart = new QPushButton(this);
    BtnStart->setObjectName(QStringLiteral("BtnStart"));
    BtnStart->setDefault(true);
    BtnCan = new QPushButton(this);
    BtnCan->setObjectName(QStringLiteral("BtnCan"));
    buttons->addStretch();
    buttons->addWidget(BtnStart);
    buttons->addWidget(BtnCan);
    grid->addLayout(buttons, 2 + PuzzleLevelCount, 0, 1, 3);
    connect(BtnStart, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCan, &QPushButton::clicked, this, &QDialog::reject);
    // setUp blocks this signal while it refills the list, then calls showRecords itself once.
    connect(DateBox, &QComboBox::currentIndexChanged, this, [this] { showRecords(); });
    retranslateUi();
    scaleWindow(this, gameScaleOf(parent));
}

void TPuzzleDlg::setUp(const PuzzleDate &today, const PuzzleRecords &records)
{
    m_today = today;
    m_records = records;
    // Clearing and adding items would otherwise emit currentIndexChanged for each step.
    const QSignalBlocker quiet(DateBox);
    DateBox->clear();
    if (isPuzzleDate(today)) {
        const int first = puzzleDayNumber(today);
        // Each item's data is its day number, newest first, so index 0 is today. The list stops at
        // DaysOffered items or at day 0: today as day 5 gives six items, 5 down to 0.
        for (int back = 0; back < DaysOffered && first - back >= 0; ++back) {
            const PuzzleDate d = puzzleDateOfDay(first - back);
            DateBox->addItem(QString::fromStdString(puzzleDateText(d)), first - back);
        }
    }
    DateBox->setCurrentIndex(0);
    // With no dates (today outside the puzzle years), Start is disabled and the note says why.
    BtnStart->setEnabled(DateBox->count() > 0);
    m_outOfRange->setVisible(DateBox->count() == 0);
    showRecords();
}

PuzzleDate TPuzzleDlg::chosenDate() const
{
    // An empty list yields a default date instead of reading the data of a missing item.
    return DateBox->count() ? puzzleDateOfDay(DateBox->currentData().toInt()) : PuzzleDate{};
}

int TPuzzleDlg::chosenLevel() const
{
    for (int l = 0; l < PuzzleLevelCount; ++l)
        if (LevelBtn[l]->isChecked())
            return l + 1;
    // Reached only when no button is checked.
    return 1;
}

QString TPuzzleDlg::timeText(int seconds)
{
    // A time written m:ss takes its seconds in two digits.
    const QString form = tr("%1分%2秒");
    // A field width of 0 adds no padding. So with "%1:%2", 125 seconds gives "2:05", while
    // "%1分%2秒" gives "2分5秒".
    return form.arg(seconds / 60).arg(seconds % 60, form.contains(QLatin1String(":%2")) ? 2 : 0, 10, QLatin1Char('0'));
}

// Out-of-range levels take the nearest name: 0 gives "易" and 7 gives "難".
QString TPuzzleDlg::levelName(int level) { return tr(LevelNames[std::clamp(level, 1, PuzzleLevelCount) - 1]); }

void TPuzzleDlg::showRecords()
{
    const PuzzleDate date = chosenDate();
    for (int l = 0; l < PuzzleLevelCount; ++l) {
        const auto best = puzzleBestTime(m_records, date, l + 1);
        // A level with no best time for that date shows a dash.
        LevelRecord[l]->setText(best ? tr("○ %1").arg(timeText(*best)) : tr("－"));
    }
    // The run is counted from m_today, not from the chosen date, so it stays the same while the
    // date changes.
    RunLabel->setText(tr("連続 %1日").arg(puzzleSolvedRun(m_records, m_today)));
}

void TPuzzleDlg::retranslateUi()
{
    setWindowTitle(tr("今日のパズル"));
    m_outOfRange->setText(tr("パズルは%1年から%2年までの日付にあります").arg(PuzzleFirstYear).arg(PuzzleLastYear));
    // A window manager cuts a title its bar cannot hold, and the controls alone leave the English
    // one too little room: the dialog is at least as wide as its title in a bold face, with the
    // bar's icon and buttons beside it.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    // The bold application font stands for the title bar's font. A title 200 pixels wide gives a
    // minimum width of 312.
    setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + TitleBarRoom);
    m_dateCaption->setText(tr("日付"));
    m_levelCaption->setText(tr("レベル"));
    for (int l = 0; l < PuzzleLevelCount; ++l)
        LevelBtn[l]->setText(levelName(l + 1));
    BtnStart->setText(tr("始める"));
    BtnCan->setText(tr("中止"));
    // The record and run texts come from tr(), so they are rebuilt in the new language too.
    showRecords();
}

void TPuzzleDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

} // namespace mozaran
