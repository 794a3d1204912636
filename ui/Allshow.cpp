#include "ui/Allshow.h"

#include "files/all_answer_file.h"
#include "ui/language.h"
#include "ui/scaled_window.h"

#include <QLabel>
#include <QScrollBar>

namespace mozaran {

namespace {

const RecordViewerLayout AllLayout{276, 325, {35, 25}, {15, 282, 158, 28}, {174, 280, 82, 30}, 5};

} // namespace

TShowAll::TShowAll(QWidget *parent) : RecordViewer(AllLayout, parent)
{
    boardImage()->setObjectName(QStringLiteral("AllImg"));
    PanelNo = addTextLine({20, 241, 250, 25}, "PanelNo");
    // The strip above the picture is free, so the mark covers no other control.
    FoundMark = new QLabel(tr("発見済み"), this);
    FoundMark->setObjectName(QStringLiteral("FoundMark"));
    FoundMark->setGeometry(35, 3, 200, 20);
    FoundMark->setAlignment(Qt::AlignCenter);
    FoundMark->setFont(windowsFont(WindowsFace::Mincho, 15));
    FoundMark->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-weight: bold;"));
    FoundMark->hide();
    // At its size from the start, so that its place beside the owner is found for that size.
    scaleWindow(this, gameScaleOf(parent));
}

void TShowAll::setRangeLabelSource(std::function<QString()> label) { m_rangeLabel = std::move(label); }
void TShowAll::setFoundTest(std::function<bool(const StoredBoard &)> found) { m_isFound = std::move(found); }

void TShowAll::ShowFound() { FoundMark->setVisible(m_isFound && m_isFound(viewBoard())); }

void TShowAll::open(const QString &caption, QPoint place, int first, int last)
{
    openOn(caption, place, first, last);
    emit recordShown();
    ShowRecord();
}

void TShowAll::recordChosen() { emit recordShown(); }

void TShowAll::ShowRecord()
{
    const std::optional<std::string> path = filePath();
    if (!path)
        return;
    const std::optional<AllAnswerRecord> record = readAllAnswerFromFile(*path, recordNo());
    if (!record)
        return;
    NumberText = QString::number(record->number());
    if (englishShown()) {
        // Counted within the X placement's range: catalogue numbers mean nothing to a player.
        PanelNo->setText(tr("%2 件中 %1 件目").arg(recordNo() - rangeFirst() + 1).arg(rangeLast() - rangeFirst() + 1));
    } else {
        PanelNo->setText(QStringLiteral("閲覧番号: ") + NumberText + QLatin1Char(' ') +
                         (m_rangeLabel ? m_rangeLabel() : QString()));
    }
    DrawForm(record->board());
    ShowFound();
}

void TShowAll::retranslateRecord()
{
    FoundMark->setText(tr("発見済み"));
    ShowRecord();
}

} // namespace mozaran
