// The progress window: how much of each block position's catalogue the
// player has found, as a small board per position with a mark on the centre
// of each X placement, the "found / total" of each placement, each
// position's sum and the grand total.
#pragma once

#include "game/collection.h"
#include "ui/window_scale.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace mozaran {

// How much of one X placement is found, as its mark shows it.
enum class FoundMark { None, Some, All };
FoundMark foundMark(const PlacementProgress &placement);

// The colour of a mark on the board picture.
QColor foundMarkColor(FoundMark mark);

// `Progress`. Modeless; shows the table it is given and reads no file. The
// ten positions stand in a grid of up to five columns that follows the
// window's width, and scroll inside the window when it is smaller than they
// are; the grand total and "閉じる" stay below them. Escape closes it too.
class TProgressForm : public QWidget {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget *parent = nullptr);

    // Replaces everything shown with `progress`, at the size of the window that owns this one.
    void showProgress(const CollectionProgress &progress);
    // Shows text, controls and pictures at `scale`.
    void setScale(const WindowScale &scale);

    // The board picture of a position 1..10: block in silver, empty cells
    // black, a mark on each X placement's centre.
    static QImage boardPicture(const PositionProgress &position);

    static constexpr int CellPitch = 12;
    static constexpr int MostColumns = 5;

    // The window's size with the positions in MostColumns columns, all in view.
    QSize preferredSize();
    // The least size that still shows one whole column of positions.
    QSize usefulSize();
    // How many columns of positions the grid has now.
    int columnCount() const { return m_columns; }

signals:
    // Every close, with the place to keep (the frame's top-left corner).
    void closed(QPoint place);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The labels of position n (1..10) are named "Caption<n>", "Board<n>", "Sum<n>" and "Missing<n>";
    // those of its X placements "Placement" and the X code ("Placement0103").
    struct PositionPanel {
        QLabel *caption;
        QLabel *board;
        std::vector<QLabel *> placements; // one per X placement, in order
        QLabel *sum;
        QLabel *missing; // shown only without a catalogue
    };

    void retranslate();
    // Lays the positions out in `columns` columns.
    void arrange(int columns);
    // The columns that fit the scroll area's width now.
    int fittingColumns() const;
    int panelWidth() const;
    // The window's size around scrolled content of `content`.
    QSize aroundContent(QSize content) const;

    std::array<PositionPanel, BlockPositionCount> panels{};
    QLabel *grandTotal;      // "GrandTotal"
    QScrollArea *scrollArea; // "ScrollArea"
    QPushButton *BtnClose;   // "BtnClose": "閉じる"

    CollectionProgress m_shown;
    std::array<QFrame *, BlockPositionCount> m_frames{};
    QWidget *m_content;
    QGridLayout *m_grid;
    int m_columns = 0;
    WindowScale m_scale;
};

} // namespace mozaran
