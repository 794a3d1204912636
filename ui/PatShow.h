// The saved-forms viewer, and the frame both record viewers are built on.
//
// A record viewer is a small modeless window that pages through the records of
// one file with a scroll bar and paints the board of the record shown into a
// 200 x 200 picture. The window reads its file afresh at every scroll and
// keeps nothing open in between; the owner hands it the file's name and is
// told when the window closes, and by which way.
#pragma once

#include "core/board.h"
#include "files/answer_record.h"
#include "ui/controls.h"
#include "ui/picture.h"
#include "ui/screen_fit.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QScrollBar;
class QShortcut;

namespace mozaran {

// The faces the windows were designed with ("ＭＳ 明朝", "ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック"),
// which do not exist here: each maps onto its IPA counterpart.
enum class WindowsFace { Mincho, PMincho, PGothic };
QFont windowsFont(WindowsFace face, int pixelSize);

// Record text (CP932) for the screen.
QString cp932Text(std::string_view cp932);

constexpr int ViewerPictureSize = 200;
// The opening fill, left visible between the squares as grid lines.
constexpr Rgb ViewerGridColor{192, 192, 192};

// Paints the 64 cells of a stored board as 23 x 23 squares at (25x + 1, 25y + 1).
// `brush` is the colour of the previous fill; a byte that names no cell code
// (a damaged record) is painted with it, and it is updated after every square.
void drawStoredBoard(Picture &picture, const StoredBoard &board, Rgb &brush);

// A viewer's title in the language shown: the table's caption ("完成形閲覧 KAZMO_02"),
// translated whole ("Saved solutions – block 2").
QString viewerCaption(const QString &caption);

// Placement of a viewer's controls, in client coordinates.
struct RecordViewerLayout {
    int clientWidth, clientHeight;
    QPoint imagePos;
    QRect scrollBar;
    QRect okButton;
    int largeChange;
};

// The common frame: picture, scroll bar, the "閉る(&C)" button and the close box.
// Its controls carry their designed names as objectNames.
class RecordViewer : public QWidget {
    Q_OBJECT
public:
    // The file to read, asked for afresh at every record shown.
    void setFileSource(std::function<std::string()> path);
    // Left/Right and PageUp/PageDown page one record back or on, Home/End go to the
    // first or the last, whichever control has the focus; without them only the
    // scroll bar's own keys work, while it has the focus. On by default.
    void setPagingKeys(bool on);
    // Each piece's letter on it and dark lines between pieces, over the picture.
    void setLetters(bool on);

signals:
    // Any close (button, close box, system menu, the owner).
    void closed();
    // Only BtnOk tells this, with the window's place (its frame's corner), before closing.
    void placeKept(QPoint place);

protected:
    RecordViewer(const RecordViewerLayout &layout, QWidget *parent);

    // Title, place, a silver picture, range and position, shown without modality.
    // The scroll bar does not report these changes; the caller shows the first record.
    void openOn(const QString &caption, QPoint place, int first, int last);
    // A left-aligned white text line in the record font, named `name`.
    QLabel *addTextLine(const QRect &geometry, const char *name);
    PictureBox *boardImage() const { return m_image; }

    // The file named by the source now; nothing without a source.
    std::optional<std::string> filePath() const;
    std::int32_t recordNo() const { return RecordNo; }
    // The range the scroll bar pages through.
    int rangeFirst() const;
    int rangeLast() const;
    const StoredBoard &viewBoard() const { return ViewBoard; }
    // Reads record RecordNo and shows it; a record that cannot be read leaves everything as it was.
    virtual void ShowRecord() = 0;
    // Between a scroll's new RecordNo and its ShowRecord.
    virtual void recordChosen() {}
    // Makes `board` ViewBoard and paints it onto the picture.
    void DrawForm(const StoredBoard &board);

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Puts the record's texts in again, in the language now shown.
    virtual void retranslateRecord() = 0;

private:
    // The scroll bar's position became RecordNo.
    void ScrollBar1Change(int position);
    // Keeps the position, then closes.
    void BtnOkClick();

    std::function<std::string()> m_filePath;
    std::int32_t RecordNo = 0;
    StoredBoard ViewBoard{};
    ScreenPlacement m_placement;
    PictureBox *m_image;
    QScrollBar *ScrollBar1;
    QPushButton *BtnOk;
    // The title as the block position's table gives it, untranslated.
    QString m_caption;
    Rgb m_brush = White;
    std::vector<QShortcut *> m_pagingKeys;
};

// `ShowPat`: the completed forms of the current block position.
class TShowPat : public RecordViewer {
    Q_OBJECT
public:
    explicit TShowPat(QWidget *parent = nullptr);

    // Opens on record 0 of a file of recordCount (at least one) records.
    void open(const QString &caption, QPoint place, int recordCount);

protected:
    void ShowRecord() override;
    void retranslateRecord() override;

private:
    QLabel *PanelNam;
    QLabel *PanelDate;
};

} // namespace mozaran
