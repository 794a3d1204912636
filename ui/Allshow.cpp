#include "ui/Allshow.h"

#include <QLabel>

#include <algorithm>
#include <fstream>

namespace mozaran {

namespace {

const RecordViewerLayout AllLayout{276, 325, {35, 25}, {15, 282, 158, 28}, {174, 280, 82, 30}, 5};

constexpr std::size_t AllRecordSize = 74;

bool readFixedRecord(const std::string &path, std::int64_t index, std::size_t size, char *out)
{
    if (index < 0)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.seekg(index * std::int64_t(size)))
        return false;
    return bool(in.read(out, std::streamsize(size)));
}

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
    char record[AllRecordSize];
    if (!readFixedRecord(filePath(), RecordNo, sizeof record, record))
        return;
    const unsigned number = std::uint8_t(record[0]) | std::uint8_t(record[1]) << 8;
    NumberText = QString::number(number);
    std::copy(record + 3, record + AllRecordSize, ViewBoard.begin());
    PanelNo->setText(QStringLiteral("閲覧番号: ") + NumberText + QLatin1Char(' ') +
                     (rangeLabel ? rangeLabel() : QString()));
    DrawForm();
}

} // namespace mozaran
