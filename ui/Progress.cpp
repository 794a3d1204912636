/*
 * Shows how much of the collection has been found: for each block position a framed panel holds a
 * small board picture (blocked cells grey, each X placement a dot coloured by its found share), a
 * count per placement, a sum and a note for a missing catalogue, and a grand total sits below. The
 * panels sit in a grid whose column count follows the scroll viewport's width through the event
 * filter. arrange places the panels and pads every shown column to the widest panel. showProgress
 * keeps the data and refreshes every text, but when the parent's scale has changed it goes through
 * setScale first, which rescales and calls it again.
 */
#include "ui/Progress.h"

#include "setup/block_positions.h"
#include "setup/x_placements.h"
#include "ui/PatShow.h"
#include "ui/scaled_window.h"
#include "ui/screen_fit.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace mozaran {

// None when nothing is found (a negative count too), All once found reaches or passes total, Some
// in between; 3 of 5 is Some, and 0 of 0 is None because the first test wins.
FoundMark foundMark(const PlacementProgress &placement)
{
    if (placement.found <= 0)
        return FoundMark::None;
    return placement.found >= placement.total ? FoundMark::All : FoundMark::Some;
}

QColor foundMarkColor(FoundMark mark)
{
    switch (mark) {
    case FoundMark::None: return QColor(96, 96, 96);
    case FoundMark::Some: return QColor(255, 160, 0);
    case FoundMark::All: return QColor(0, 200, 64);
    }
    // Reached only by a value outside the three enumerators, giving an invalid QColor.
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

// The side is BoardWidth cells of CellPitch plus one pixel, so the grey fill stays as a one-pixel
// grid between cells and along the far edges; blocked cells stay grey, the others turn black.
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
            // A position with no row draws every cell black.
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
    // Dots are drawn only for indices that both the placement list and the reported progress
    // cover; any extras on either side are skipped.
    for (int i = 0; i < list.size() && i < static_cast<int>(position.placements.size()); ++i) {
        painter.setBrush(foundMarkColor(foundMark(position.placements[i])));
        const BoardCell c = list[i].centre;
        painter.drawEllipse(c.x * CellPitch + 3, c.y * CellPitch + 3, CellPitch - 5, CellPitch - 5);
    }
    return image;
}

// Builds one sunken frame per block position holding caption, board picture, placement table, sum
// and the hidden note, then sets the texts and lays everything out at MostColumns before any
// sizing.
TProgressForm::TProgressForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setFont(windowsFont(WindowsFace::PGothic, 12));
    auto *outer = new QVBoxLayout(this);
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("ScrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The bar's room is kept, so that its coming and going never reflows the grid.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_content = new QWidget(scrollArea);
    m_grid = new QGridLayout(m_content);
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollArea->setWidget(m_content);
    scrollArea->viewport()->installEventFilter(this);
    outer->addWidget(scrollArea, 1);
    for (int i = 0; i < BlockPositionCount; ++i) {
        auto *frame = new QFrame(m_content);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_frames[i] = frame;
        auto *column = new QVBoxLayout(frame);
        PositionPanel &panel = panels[i];
        const QString n = QString::number(i + 1);
        panel.caption = smallLabel(frame);
        panel.caption->setObjectName(QStringLiteral("Caption") + n);
        column->addWidget(panel.caption);
        panel.board = new QLabel(frame);
        panel.board->setObjectName(QStringLiteral("Board") + n);
        column->addWidget(panel.board);
        auto *rows = new QGridLayout;
        const XPlacementList list = xPlacementsOf(i + 1);
        // Placements fill two columns from the top; with 5 placements perColumn is 3, so k = 0..2
        // go in column 0 and k = 3, 4 in column 1.
        const int perColumn = (list.size() + 1) / 2;
        for (int k = 0; k < list.size(); ++k) {
            QLabel *label = smallLabel(frame);
            label->setObjectName(QStringLiteral("Placement") + QString::fromStdString(list[k].xCode));
            rows->addWidget(label, k % perColumn, k / perColumn);
            panel.placements.push_back(label);
        }
        column->addLayout(rows);
        panel.sum = smallLabel(frame);
        panel.sum->setObjectName(QStringLiteral("Sum") + n);
        column->addWidget(panel.sum);
        panel.missing = smallLabel(frame);
        panel.missing->setObjectName(QStringLiteral("Missing") + n);
        panel.missing->hide();
        column->addWidget(panel.missing);
        column->addStretch();
    }
    auto *bottom = new QHBoxLayout;
    grandTotal = new QLabel(this);
    grandTotal->setObjectName(QStringLiteral("GrandTotal"));
    grandTotal->setFont(windowsFont(WindowsFace::PGothic, 15));
    bottom->addWidget(grandTotal, 1);
    BtnClose = new QPushButton(this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setFont(windowsFont(WindowsFace::Mincho, 15));
    BtnClose->setFixedSize(82, 30);
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(BtnClose);
    outer->addLayout(bottom);
    retranslate();
    arrange(MostColumns);
    // Laid out before the first show too, so each label has its width from the start.
    m_content->adjustSize();
    m_grid->setGeometry(m_content->rect());
    setMinimumSize(usefulSize().width(), 160);
}

int TProgressForm::panelWidth() const
{
    // The note of a missing catalogue counts while hidden, so that no column narrows or widens with it.
    int width = 0;
    for (int i = 0; i < BlockPositionCount; ++i) {
        const QFrame *frame = m_frames[i];
        const QMargins m = frame->layout()->contentsMargins();
        // The note's width gets the frame layout's side margins and both frame borders, the same
        // as the frame's own hint would add if the note were shown.
        const int note = panels[i].missing->sizeHint().width() + m.left() + m.right() + 2 * frame->frameWidth();
        width = std::max({width, frame->sizeHint().width(), note});
    }
    return width;
}

void TProgressForm::arrange(int columns)
{
    // Widgets are moved only when the count changes, but the minimum widths are set on every call
    // because new texts can change the panel width.
    columns = std::clamp(columns, 1, MostColumns);
    if (columns != m_columns) {
        m_columns = columns;
        for (QWidget *frame : m_frames)
            m_grid->removeWidget(frame);
        for (int i = 0; i < BlockPositionCount; ++i)
            m_grid->addWidget(m_frames[i], i / columns, i % columns);
    }
    // Every column as wide as the widest position, whatever it holds.
    const int width = panelWidth();
    // Columns past the count lose their minimum width, so they take no room.
    for (int c = 0; c < MostColumns; ++c)
        m_grid->setColumnMinimumWidth(c, c < columns ? width : 0);
}

int TProgressForm::fittingColumns() const
{
    const QMargins m = m_grid->contentsMargins();
    const int room = scrollArea->viewport()->width() - m.left() - m.right();
    const int spacing = std::max(m_grid->horizontalSpacing(), 0);
    // n panels need n widths plus n-1 spacings, so adding one spacing to the room and dividing by
    // width plus spacing gives n; room 700, width 220 and spacing 6 give 706 / 226 = 3. At least
    // one column is kept even when none fits.
    return std::max(1, (room + spacing) / (panelWidth() + spacing));
}

// Adds the window's extras to a content size: the scroll area's frame on both sides, the width of
// the vertical bar, which is always on, the outer margins, and below the content the spacing plus
// the taller of the total label and the close button.
QSize TProgressForm::aroundContent(QSize content) const
{
    const QMargins m = layout()->contentsMargins();
    const int chrome = scrollArea->frameWidth() * 2;
    const int spacing = std::max(layout()->spacing(), 0);
    const int bottom = std::max(grandTotal->sizeHint().height(), BtnClose->height());
    return {content.width() + chrome + scrollArea->verticalScrollBar()->sizeHint().width() + m.left() + m.right(),
            content.height() + chrome + spacing + bottom + m.top() + m.bottom()};
}

// One column wide and one panel high, the smallest size that still shows a whole panel.
QSize TProgressForm::usefulSize()
{
    ensurePolished();
    const QMargins grid = m_grid->contentsMargins();
    return aroundContent(
        {panelWidth() + grid.left() + grid.right(), m_frames[0]->sizeHint().height() + grid.top() + grid.bottom()});
}

// Measures the content at MostColumns and then puts the current count back, so the grid that is
// shown stays as it was.
QSize TProgressForm::preferredSize()
{
    ensurePolished();
    const int columns = m_columns;
    arrange(MostColumns);
    const QSize content = m_content->sizeHint();
    arrange(columns);
    return aroundContent(content);
}

bool TProgressForm::eventFilter(QObject *watched, QEvent *event)
{
    // The columns follow the viewport, which learns its width after the window does.
    if (watched == scrollArea->viewport() && event->type() == QEvent::Resize)
        arrange(fittingColumns());
    return QWidget::eventFilter(watched, event);
}

void TProgressForm::keyPressEvent(QKeyEvent *event)
{
    // Escape without modifiers, or the platform's Close shortcut, closes the window; every other
    // key goes on to QWidget.
    if ((event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) ||
        QKeySequence(event->keyCombination()) == QKeySequence(QKeySequence::Close)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TProgressForm::retranslate()
{
    setWindowTitle(tr("達成状況"));
    BtnClose->setText(tr("閉じる"));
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
    emit closed(ScreenPlacement().toRecord(this));
}

void TProgressForm::setScale(const WindowScale &scale)
{
    m_scale = scale;
    scaleWindow(this, scale);
    m_content->adjustSize();
    setMinimumSize(usefulSize().width(), scale.units(160));
    showProgress(m_shown);
}

void TProgressForm::showProgress(const CollectionProgress &progress)
{
    // A changed percent or pixel ratio stores the data and rescales first; setScale calls
    // showProgress again, which then finds both scales equal and goes on.
    if (const WindowScale scale = gameScaleOf(parentWidget());
        scale.percent() != m_scale.percent() || scale.devicePixelRatio() != m_scale.devicePixelRatio()) {
        m_shown = progress;
        setScale(scale);
        return;
    }
    m_shown = progress;
    for (int i = 0; i < BlockPositionCount; ++i) {
        // A copy, so its position can be set to i + 1 for boardPicture without touching the stored
        // progress.
        PositionProgress position = progress.positions[i];
        position.position = i + 1;
        PositionPanel &panel = panels[i];
        panel.board->setPixmap(scaledPixmap(boardPicture(position), m_scale));
        const XPlacementList list = xPlacementsOf(i + 1);
        for (int k = 0; k < static_cast<int>(panel.placements.size()); ++k) {
            // Labels past the reported placements show a default entry with a total of 0.
            const bool known = k < static_cast<int>(position.placements.size());
            const PlacementProgress shown = known ? position.placements[k] : PlacementProgress{};
            panel.placements[k]->setText(QStringLiteral("%1  %2").arg(QString::fromStdString(list[k].xCode),
                                                                      countText(shown.found, known ? shown.total : 0)));
        }
        panel.sum->setText(tr("計 %1").arg(countText(position.found, position.total)));
        panel.missing->setVisible(position.catalogueMissing);
        // New texts reach the panel's own layout only; its inner table must measure them too,
        // as the window is sized by them before it shows.
        for (QLayout *inner : m_frames[i]->layout()->findChildren<QLayout *>())
            inner->invalidate();
        m_frames[i]->updateGeometry();
    }
    grandTotal->setText(tr("合計 %1").arg(countText(progress.found, progress.total)));
    // Skipped while m_columns is not positive; while the window is hidden the current count is
    // kept rather than measured from the viewport.
    if (m_columns > 0)
        arrange(isVisible() ? fittingColumns() : m_columns);
}

} // namespace mozaran
