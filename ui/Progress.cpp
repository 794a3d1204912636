#include "ui/Progress.h"

#include "setup/block_positions.h"
#include "setup/x_placements.h"
#include "ui/PatShow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace mozaran {

FoundMark foundMark(const PlacementProgress &placement)
{
    if (placement.found <= 0)
        return FoundMark::None;
    return placement.found >= placement.total ? FoundMark::All : FoundMark::Some;
}

QColor foundMarkColor(FoundMark mark)
{
    switch (mark) {
    case FoundMark::None:
        return QColor(96, 96, 96);
    case FoundMark::Some:
        return QColor(255, 160, 0);
    case FoundMark::All:
        return QColor(0, 200, 64);
    }
    return QColor();
}

namespace {

QString countText(int found, int total) { return QStringLiteral("%1 / %2").arg(found).arg(total); }

QLabel *smallLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(windowsFont(WindowsFace::PGothic, 12));
    return label;
}

} // namespace

QImage TProgressForm::boardPicture(const PositionProgress &position)
{
    const int side = BoardWidth * CellPitch + 1;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    const BlockPositionRow *row = blockPositionRow(position.position);
    QPainter painter(&image);
    for (int x = 0; x < BoardWidth; ++x) {
        for (int y = 0; y < BoardHeight; ++y) {
            bool block = false;
            if (row)
                for (const BoardCell &c : row->cells)
                    block = block || c == BoardCell{x, y};
            painter.fillRect(x * CellPitch + 1, y * CellPitch + 1, CellPitch - 1, CellPitch - 1,
                             block ? QColor(192, 192, 192) : QColor(0, 0, 0));
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const XPlacementList list = xPlacementsOf(position.position);
    for (int i = 0; i < list.size() && i < static_cast<int>(position.placements.size()); ++i) {
        painter.setBrush(foundMarkColor(foundMark(position.placements[i])));
        const BoardCell c = list[i].centre;
        painter.drawEllipse(c.x * CellPitch + 3, c.y * CellPitch + 3, CellPitch - 5, CellPitch - 5);
    }
    return image;
}

TProgressForm::TProgressForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setFont(windowsFont(WindowsFace::PGothic, 12));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    for (int i = 0; i < BlockPositionCount; ++i) {
        auto *frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto *column = new QVBoxLayout(frame);
        PositionPanel &panel = panels[i];
        panel.caption = smallLabel(frame);
        column->addWidget(panel.caption);
        panel.board = new QLabel(frame);
        column->addWidget(panel.board);
        auto *rows = new QGridLayout;
        const XPlacementList list = xPlacementsOf(i + 1);
        const int perColumn = (list.size() + 1) / 2;
        for (int k = 0; k < list.size(); ++k) {
            QLabel *label = smallLabel(frame);
            rows->addWidget(label, k % perColumn, k / perColumn);
            panel.placements.push_back(label);
        }
        column->addLayout(rows);
        panel.sum = smallLabel(frame);
        column->addWidget(panel.sum);
        panel.missing = smallLabel(frame);
        panel.missing->hide();
        column->addWidget(panel.missing);
        column->addStretch();
        grid->addWidget(frame, i / 5, i % 5);
    }
    grandTotal = new QLabel(this);
    grandTotal->setFont(windowsFont(WindowsFace::PGothic, 15));
    outer->addWidget(grandTotal);
    retranslate();
}

void TProgressForm::retranslate()
{
    setWindowTitle(tr("達成状況"));
    for (int i = 0; i < BlockPositionCount; ++i) {
        panels[i].caption->setText(tr("ブロック位置 %1").arg(i + 1));
        panels[i].missing->setText(tr("全回答ファイルなし（保存数）"));
    }
    showProgress(m_shown);
}

void TProgressForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TProgressForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (onClosed)
        onClosed(x(), y());
}

void TProgressForm::showProgress(const CollectionProgress &progress)
{
    m_shown = progress;
    for (int i = 0; i < BlockPositionCount; ++i) {
        PositionProgress position = progress.positions[i];
        position.position = i + 1;
        PositionPanel &panel = panels[i];
        panel.board->setPixmap(QPixmap::fromImage(boardPicture(position)));
        const XPlacementList list = xPlacementsOf(i + 1);
        for (int k = 0; k < static_cast<int>(panel.placements.size()); ++k) {
            const bool known = k < static_cast<int>(position.placements.size());
            const PlacementProgress shown = known ? position.placements[k] : PlacementProgress{};
            panel.placements[k]->setText(QStringLiteral("%1  %2").arg(QString::fromStdString(list[k].xCode),
                                                                   countText(shown.found, known ? shown.total : 0)));
        }
        panel.sum->setText(tr("計 %1").arg(countText(position.found, position.total)));
        panel.missing->setVisible(position.catalogueMissing);
    }
    grandTotal->setText(tr("合計 %1").arg(countText(progress.found, progress.total)));
}

} // namespace mozaran
