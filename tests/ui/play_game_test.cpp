// A whole game played with the mouse on the real widgets: block position 1, the X
// centred on (2, 2), then the eleven pieces of one complete answer, one of them
// dragged about before it is dropped.
#include "tests/ui/window_fixture.h"

#include "game/quips.h"

#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace mozaran;
using mozaran::testing::cellPixel;
using mozaran::testing::ClassicWindow;
using mozaran::testing::orientationPixel;
using mozaran::testing::Placement;
using mozaran::testing::slotPixel;
using mozaran::testing::WindowFixture;

namespace {

bool inTable(const QString &text, const char *const *rows, int count)
{
    for (int i = 0; i < count; ++i)
        if (text == QString::fromUtf8(rows[i]))
            return true;
    return false;
}

// Clicks and movements sent to the window, which routes them to the widget under
// the pointer, at a pixel of one of the pictures.
class Mouse {
public:
    explicit Mouse(WindowFixture &w) : m_w(w) {}

    void click(PictureBox *box, QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at = windowPoint(box, pixel);
        QTest::mousePress(m_w.form->windowHandle(), button, {}, at);
        QTest::mouseRelease(m_w.form->windowHandle(), button, {}, at);
    }
    // A movement; a button pressed by press() and not yet released is held.
    void move(PictureBox *box, QPoint pixel) { QTest::mouseMove(m_w.form->windowHandle(), windowPoint(box, pixel)); }
    void press(PictureBox *box, QPoint pixel)
    {
        QTest::mousePress(m_w.form->windowHandle(), Qt::LeftButton, {}, windowPoint(box, pixel));
    }
    void release(PictureBox *box, QPoint pixel)
    {
        QTest::mouseRelease(m_w.form->windowHandle(), Qt::LeftButton, {}, windowPoint(box, pixel));
    }

    void paletteSlot(int s) { click(m_w.paletteBox(), slotPixel(s)); }
    void orientation(int o) { click(m_w.boardBox(), orientationPixel(o)); }
    void cell(int index) { click(m_w.boardBox(), cellPixel(index / GridStride, index % GridStride)); }

private:
    QPoint windowPoint(PictureBox *box, QPoint pixel) const
    {
        return box->mapTo(m_w.form.get(), mozaran::testing::widgetPointIn(box, pixel));
    }

    WindowFixture &m_w;
};

} // namespace

TEST(PlayGame, ElevenPiecesByMouseEndWithACongratulation)
{
    ClassicWindow w;
    TMainForm &f = *w.form;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    Mouse mouse(w);

    mouse.cell(cellIndex(3, 3));
    ASSERT_EQ(f.game().blockPosition(), 1);
    ASSERT_EQ(f.game().playState(), psPlaceX);
    mouse.cell(cellIndex(2, 2));
    ASSERT_EQ(f.game().playState(), psReady);
    ASSERT_EQ(f.game().board()[cellIndex(2, 2)], 'X');

    // One complete answer for this board, checked before it is played.
    const auto found = mozaran::testing::completions(f.game().board(), 1);
    ASSERT_EQ(found.size(), 1u);
    const std::vector<Placement> &answer = found.front();
    ASSERT_EQ(answer.size(), 11u);
    BoardGrid solved = f.game().board();
    for (const Placement &pl : answer) {
        solved[pl.anchor] = static_cast<std::uint8_t>(PieceLetters[pl.piece]);
        for (int d : OrientationTable[pl.piece][pl.orientation])
            solved[pl.anchor + d] = static_cast<std::uint8_t>(PieceLetters[pl.piece]);
    }
    for (int i = 0; i < StoredBoardSize; ++i)
        ASSERT_TRUE(i % GridStride == 8 || solved[i] != CellEmpty) << i;

    const size_t dragged = 4;
    for (size_t i = 0; i < answer.size(); ++i) {
        const Placement &pl = answer[i];
        SCOPED_TRACE(::testing::Message() << "piece " << PieceLetters[pl.piece] << " orientation " << pl.orientation);
        mouse.paletteSlot(pl.piece);
        ASSERT_EQ(f.game().playState(), psChooseOrient);
        mouse.orientation(pl.orientation);
        ASSERT_EQ(f.game().playState(), psOrientChosen);
        if (i == dragged) {
            mouse.orientation(pl.orientation);
            ASSERT_EQ(f.game().playState(), psDragging);
            const QImage before = f.boardPicture().image();
            for (QPoint p : {QPoint(500, 100), QPoint(300, 40), QPoint(20, 310), QPoint(150, 150)})
                mouse.move(w.boardBox(), p);
            ASSERT_FALSE(f.boardPicture().image() == before) << "the sprite did not follow the mouse";
            mouse.click(w.boardBox(), {500, 100}); // outside the board: nothing
            ASSERT_EQ(f.game().playState(), psDragging);
        }
        mouse.cell(pl.anchor);
        ASSERT_EQ(f.game().playState(), psReady);
        ASSERT_EQ(f.game().placedCount(), i + 1);
        if (i + 1 < answer.size()) {
            EXPECT_TRUE(inTable(w.message(), QuipTable.data(), QuipCount)) << w.message().toStdString();
        }
    }
    EXPECT_TRUE(inTable(w.message(), CongratulationTable.data(), CongratulationCount)) << w.message().toStdString();
    EXPECT_EQ(f.game().board(), solved);

    // Every cell shows its piece's colour; the drag left nothing behind.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const Rect r = cellInterior(x, y);
            const Rgb want = cellColor(f.game().board()[cellIndex(x, y)]);
            for (auto [px, py] : {std::pair{r.left, r.top}, std::pair{r.right - 1, r.bottom - 1}})
                EXPECT_EQ(w.pixel(px, py), want) << x << "," << y;
        }
    // The grid lines between cells are still the background's.
    EXPECT_EQ(w.pixel(cellClickArea(4, 2).left, cellCentreY(2)), (Rgb{192, 192, 192}));

    // Taking a piece of the complete board off and putting it back congratulates again.
    const Placement &last = answer.front();
    mouse.cell(last.anchor);
    EXPECT_EQ(f.game().placedCount(), 10);
    EXPECT_TRUE(w.message().isEmpty());
    mouse.paletteSlot(last.piece);
    mouse.orientation(last.orientation);
    mouse.cell(last.anchor);
    EXPECT_EQ(f.game().placedCount(), 11);
    EXPECT_TRUE(inTable(w.message(), CongratulationTable.data(), CongratulationCount));
}

// With an orientation marked, a press held on the panel and moved drags the
// piece in one motion only when the press lands on an orientation: the mark
// itself or another one, which it marks first. A press on a tile the piece has
// no orientation for, or just beside the panel, marks nothing and drags nothing.
TEST(PlayGame, AHeldPressDragsOnlyFromAnOrientationOfThePanel)
{
    constexpr int PieceI = 10; // two orientations: tiles 2 to 7 of the panel stay empty
    ASSERT_EQ(OrientationCount[PieceI], 1);
    const struct {
        const char *what;
        QPoint at;
        std::uint8_t state; // after the movement with the button held
        int marked;
        std::uint8_t released; // after the release off the board
    } cases[] = {
        // A press on the mark drags as a click there does: the release leaves it dragging.
        {"the marked orientation", orientationPixel(0), psDragging, 0, psDragging},
        {"the other orientation", orientationPixel(1), psDragging, 1, psOrientChosen},
        {"an empty tile beside them", orientationPixel(2), psOrientChosen, 0, psOrientChosen},
        {"an empty tile of the lower row", orientationPixel(5), psOrientChosen, 0, psOrientChosen},
        {"left of the panel, level with the mark",
         {OrientLeft - 15, OrientTop + 20},
         psOrientChosen,
         0,
         psOrientChosen},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture w;
        TMainForm &f = *w.form;
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        Mouse mouse(w);
        mouse.cell(cellIndex(3, 3));
        mouse.cell(cellIndex(2, 2));
        mouse.paletteSlot(PieceI);
        mouse.orientation(0);
        ASSERT_EQ(f.game().playState(), psOrientChosen);

        mouse.press(w.boardBox(), c.at);
        mouse.move(w.boardBox(), c.at + QPoint(0, -60));
        mouse.move(w.boardBox(), {150, 150});
        EXPECT_EQ(f.game().playState(), c.state);
        EXPECT_EQ(f.game().selectedOrientation(), c.marked);
        mouse.release(w.boardBox(), {500, 100});
        EXPECT_EQ(f.game().playState(), c.released);
    }
}
