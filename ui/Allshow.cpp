#include "ui/Allshow.h"

#include "files/all_answer_file.h"

#include <QLabel>

namespace mozaran {

namespace {

const RecordViewerLayout AllLayout{276, 325, {35, 25}, {15, 282, 158, 28}, {174, 280, 82, 30}, 5};

} // namespace

TShowAll::TShowAll(QWidget *parent) : RecordViewer(AllLayout, parent)
{
    AllImg = boardImage();
    PanelNo = addTextLine({20, 241, 250, 25});
}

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
    PanelNo->setText(tr("閲覧番号: ") + NumberText + QLatin1Char(' ') +
                     (rangeLabel ? rangeLabel() : QString()));
    DrawForm();
}

void TShowAll::retranslateRecord() { ShowRecord(); }

} // namespace mozaran
