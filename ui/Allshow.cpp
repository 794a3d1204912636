#include "ui/Allshow.h"

#include "files/all_answer_file.h"
#include "ui/language.h"

#include <QLabel>
#include <QScrollBar>

namespace mozaran {

namespace {

const RecordViewerLayout AllLayout{276, 325, {35, 25}, {15, 282, 158, 28}, {174, 280, 82, 30}, 5};

} // namespace

TShowAll::TShowAll(QWidget *parent) : RecordViewer(AllLayout, parent)
{
    AllImg = boardImage();
    PanelNo = addTextLine({20, 241, 250, 25});
    // The strip above the picture is free, so the mark covers no other control.
    FoundMark = new QLabel(tr("発見済み"), this);
    FoundMark->setObjectName(QStringLiteral("FoundMark"));
    FoundMark->setGeometry(35, 3, 200, 20);
    FoundMark->setAlignment(Qt::AlignCenter);
    FoundMark->setFont(windowsFont(WindowsFace::Mincho, 15));
    FoundMark->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-weight: bold;"));
    FoundMark->hide();
}

void TShowAll::ShowFound() { FoundMark->setVisible(isFound && isFound(ViewBoard)); }

void TShowAll::open(const QString &caption, int left, int top, int first, int last)
{
    openOn(caption, left, top, first, last);
    if (clearMessage)
        clearMessage();
    ShowRecord();
}

void TShowAll::ScrollBar1Change(int position)
{
    RecordNo = position;
    if (clearMessage)
        clearMessage();
    ShowRecord();
}

void TShowAll::ShowRecord()
{
    if (!filePath)
        return;
    const std::optional<AllAnswerRecord> record = readAllAnswerFromFile(filePath(), RecordNo);
    if (!record)
        return;
    NumberText = QString::number(record->number());
    ViewBoard = record->board();
    if (englishShown()) {
        // Counted within the X placement's range: catalogue numbers mean nothing to a player.
        const int first = ScrollBar1->minimum();
        PanelNo->setText(tr("%2 件中 %1 件目").arg(RecordNo - first + 1).arg(ScrollBar1->maximum() - first + 1));
    } else {
        PanelNo->setText(QStringLiteral("閲覧番号: ") + NumberText + QLatin1Char(' ') +
                         (rangeLabel ? rangeLabel() : QString()));
    }
    DrawForm();
    ShowFound();
}

void TShowAll::retranslateRecord()
{
    FoundMark->setText(tr("発見済み"));
    ShowRecord();
}

} // namespace mozaran
