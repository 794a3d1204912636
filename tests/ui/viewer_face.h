// The record viewers as a player sees them: their controls found by the names
// they were designed with, and the board on show read back from the colours of
// its squares.
#pragma once

#include "core/board.h"
#include "ui/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace mozaran::testing {

inline QScrollBar *scrollBarOf(const QWidget *viewer)
{
    return viewer->findChild<QScrollBar *>(QStringLiteral("ScrollBar1"));
}

// The text of the viewer's text line `name` ("PanelNam", "PanelDate", "PanelNo").
inline QString lineOf(const QWidget *viewer, const char *name)
{
    const auto *line = viewer->findChild<QLabel *>(QLatin1String(name));
    EXPECT_NE(line, nullptr) << name;
    return line ? line->text() : QString();
}

// The viewer's board picture ("PatImg" or "AllImg": a viewer has one).
inline const Picture &pictureOf(const QWidget *viewer)
{
    const auto *image = viewer->findChild<PictureBox *>();
    EXPECT_NE(image, nullptr);
    static const Picture none(1, 1, White);
    return image ? image->picture() : none;
}

// A real click on the viewer's "閉る(&C)" button.
inline void clickClose(QWidget *viewer)
{
    auto *button = viewer->findChild<QPushButton *>(QStringLiteral("BtnOk"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Whether `viewer` stands clear of the board picture and the palette of `form` on the screen.
inline bool clearOfBoard(const QWidget *form, const QWidget *viewer)
{
    const QWidget *board = form->findChild<const QWidget *>(QStringLiteral("MainImg"));
    const QWidget *palette = form->findChild<const QWidget *>(QStringLiteral("PanelPice"));
    const QRect play(board->mapToGlobal(QPoint(0, 0)),
                     palette->mapToGlobal(QPoint(palette->width(), palette->height())));
    return !viewer->frameGeometry().intersects(play);
}

// The cell code whose colour a square shows: '*' for silver, '\' for black, a
// piece letter for its colour, '?' for a colour no code has.
inline char codeOfColour(Rgb colour)
{
    if (colour == BlockColor)
        return char(CellBlock);
    if (colour == EmptyColor)
        return char(CellEmpty);
    for (int p = 0; p < PieceCount; ++p)
        if (PieceColor[p] == colour)
            return PieceLetters[p];
    return '?';
}

// The 64 cells of a viewer picture, row by row, as the codes their squares' colours stand for.
inline std::string shownCells(const Picture &picture)
{
    std::string cells;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            cells += codeOfColour(picture.pixel(25 * x + 12, 25 * y + 12));
    return cells;
}

// The 64 cells of a stored board in the same order.
template <class Board> std::string cellsOf(const Board &board)
{
    std::string cells;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            cells += char(board[cellIndex(x, y)]);
    return cells;
}

} // namespace mozaran::testing
