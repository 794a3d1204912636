// The progress window: how much of each block position's catalogue the
// player has found, as a small board per position with a mark on the centre
// of each X placement, the "found / total" of each placement, each
// position's sum and the grand total.
#pragma once

#include "game/collection.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QLabel;

namespace mozaran {

// How much of one X placement is found, as its mark shows it.
enum class FoundMark { None, Some, All };
FoundMark foundMark(const PlacementProgress &placement);

// The colour of a mark on the board picture.
QColor foundMarkColor(FoundMark mark);

// `Progress`. Modeless; shows the table it is given and reads no file.
class TProgressForm : public QWidget {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget *parent = nullptr);

    // Replaces everything shown with `progress`.
    void showProgress(const CollectionProgress &progress);

    // The board picture of a position 1..10: block in silver, empty cells
    // black, a mark on each X placement's centre.
    static QImage boardPicture(const PositionProgress &position);

    static constexpr int CellPitch = 12;

    // Every close, with the window's left and top edge, so its place can be kept.
    std::function<void(int left, int top)> onClosed;

    struct PositionPanel {
        QLabel *caption;
        QLabel *board;
        std::vector<QLabel *> placements; // one per X placement, in order
        QLabel *sum;
        QLabel *missing; // shown only without a catalogue
    };
    std::array<PositionPanel, BlockPositionCount> panels{};
    QLabel *grandTotal;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    CollectionProgress m_shown;
};

} // namespace mozaran
