// A main window on the offscreen platform, in a scratch working directory, with
// its questions answered by the test and its beeps counted, and a driver that
// plays it as a player does: commands through their actions or a real click on
// their buttons, presses as real mouse events on the pictures (found by their
// objectName) at a pixel of the picture, keys as real key events. What a test
// reads is what the window shows: the game's state, the pictures, the message
// line, the windows open, and the settings file it writes at the close.
#pragma once

#include "files/settings.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"
#include "tests/ui/play_moves.h"
#include "ui/Penmain.h"
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace mozaran::testing {

class ScriptedPrompter : public Prompter {
public:
    bool askYesNo(QWidget *, const QString &text, Icon icon = Icon::Information) override
    {
        questions.push_back(text);
        icons.push_back(icon);
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { ++beeps; }
    void reportError(QWidget *, const QString &text) override { errors.push_back(text); }

    std::deque<bool> answers;
    QStringList questions;
    std::vector<Icon> icons;
    QStringList errors;
    int beeps = 0;
};

// Board picture pixels where a player presses: a cell's centre, an orientation tile's centre.
inline QPoint cellPixel(int x, int y) { return {cellCentreX(x), cellCentreY(y)}; }
inline QPoint orientationPixel(int o) { return {orientationCentreX(o), orientationCentreY(o)}; }
inline QPoint slotPixel(int s) { return {paletteSlotCentreX(), paletteSlotCentreY(s)}; }

// The whole widget point inside picture pixel `pixel` as `box` shows it. Rounding
// the pixel's middle would land half a pixel on, in the next pixel at 100%.
inline QPoint widgetPointIn(const PictureBox *box, QPoint pixel)
{
    const QPointF middle = box->widgetPointOf(pixel);
    return {static_cast<int>(std::floor(middle.x())), static_cast<int>(std::floor(middle.y()))};
}

// A settings file of a player who chose オプション → 原作どおり: the window as first made.
inline constexpr char ClassicIni[] = "[Option]\r\nClassic=1\r\n";

struct WindowFixture {
    WindowFixture() : WindowFixture(nullptr) {}
    // A window started on a settings file holding `ini` (profile bytes, CP932), as a player's file would be.
    explicit WindowFixture(const char *ini)
    {
        previous = QDir::currentPath();
        QDir::setCurrent(scratch.path());
        if (ini) {
            QFile file(QString::fromStdString(iniPath()));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        form = std::make_unique<TMainForm>(&prompter);
    }
    ~WindowFixture()
    {
        form.reset();
        QDir::setCurrent(previous);
    }

    // ---- Finding what is on screen ---------------------------------------------------
    template <class T = QWidget> T *find(const char *name) const
    {
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    PictureBox *boardBox() const { return find<PictureBox>("MainImg"); }
    PictureBox *paletteBox() const { return find<PictureBox>("ImgPice"); }
    Rgb pixel(int x, int y) const { return form->boardPicture().pixel(x, y); }
    QString message() const { return form->message(); }

    // ---- Commands ----------------------------------------------------------------------
    void trigger(CommandId c) { form->trigger(c); }
    // A real left click on the button named `name`.
    void click(const char *name)
    {
        auto *button = find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // ---- Presses, as mouse events on the pictures ---------------------------------------
    void mouse(PictureBox *box, QEvent::Type type, QPoint pixel, Qt::MouseButton button)
    {
        const QPoint at = widgetPointIn(box, pixel);
        if (type == QEvent::MouseButtonPress)
            QTest::mousePress(box, button, Qt::NoModifier, at);
        else if (type == QEvent::MouseButtonRelease)
            QTest::mouseRelease(box, button, Qt::NoModifier, at);
        else
            QTest::mouseMove(box, at);
    }
    // A press (and its release, which does nothing there) on the board picture at `pixel`.
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(boardBox(), QEvent::MouseButtonPress, {x, y}, button);
        mouse(boardBox(), QEvent::MouseButtonRelease, {x, y}, button);
    }
    // A press in the middle of board cell (x, y).
    void pressCell(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = cellPixel(x, y);
        press(p.x(), p.y(), button);
    }
    // A press in the middle of orientation o's square on the panel.
    void pressOrientation(int o)
    {
        const QPoint p = orientationPixel(o);
        press(p.x(), p.y());
    }
    // The pointer moved to board picture pixel (x, y), no button held.
    void moveTo(int x, int y) { mouse(boardBox(), QEvent::MouseMove, {x, y}, Qt::NoButton); }
    // A press and release on palette slot s, or on palette row y.
    void clickSlot(int s, Qt::MouseButton button = Qt::LeftButton) { clickPaletteRow(paletteSlotCentreY(s), button); }
    void clickPaletteRow(int y, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(paletteBox(), QEvent::MouseButtonPress, {paletteSlotCentreX(), y}, button);
        mouse(paletteBox(), QEvent::MouseButtonRelease, {paletteSlotCentreX(), y}, button);
    }

    // ---- Keys, to the shown and active window --------------------------------------------
    void showActive()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(form.get(), k, m); }

    // ---- Moves ---------------------------------------------------------------------------
    // Piece, orientation and anchor cell chosen by presses, from psReady.
    void place(const Placement &pl)
    {
        clickSlot(pl.piece);
        pressOrientation(pl.orientation);
        pressCell(pl.anchor / GridStride, pl.anchor % GridStride);
    }
    // Plays completion number `which` of the board, all but its last `leave` pieces.
    void playCompletion(std::size_t which = 0, std::size_t leave = 0)
    {
        const auto all = completions(form->game().board(), which + 1);
        ASSERT_GT(all.size(), which) << "the board has too few completions";
        for (std::size_t i = 0; i + leave < all[which].size(); ++i)
            place(all[which][i]);
    }
    // From psReady with piece p free: choose it (psChooseOrient), mark orientation
    // o (psOrientChosen) and pick it up (psDragging), stopping at `state`.
    void reach(std::uint8_t state, int p = 0, int o = 0)
    {
        if (state == psReady)
            return;
        clickSlot(p);
        if (state == psChooseOrient)
            return;
        pressOrientation(o);
        if (state == psDragging)
            pressOrientation(o);
    }

    // ---- The settings file the window writes at its close --------------------------------
    // Closes the window as its close box does and reads what it wrote.
    Settings closeAndReadSettings()
    {
        form->close();
        return readSettingsFile(iniPathFor(scratch.path().toStdString()));
    }
    std::string iniPath() const { return iniPathFor(scratch.path().toStdString()); }

    QTemporaryDir scratch;
    QString previous;
    ScriptedPrompter prompter;
    std::unique_ptr<TMainForm> form;
};

// The window in Classic, started on a settings file holding `ini` and the Classic key.
struct ClassicWindow : WindowFixture {
    explicit ClassicWindow(const std::string &ini = {}) : WindowFixture((ini + "\r\n" + ClassicIni).c_str()) {}
};

// Chooses a block position and its X placement `code` by pressing their stars; the
// default is position 1 with the X on (2, 2), a placement that allows the flip.
inline void startGame(WindowFixture &w, int position = 1, const std::string &code = "0103")
{
    const BoardCell block = BlockPositionTable[position - 1].cells[0];
    w.pressCell(block.x, block.y);
    ASSERT_EQ(w.form->game().playState(), psPlaceX);
    for (const XPlacementRow &row : xPlacementsOf(position))
        if (row.xCode == code)
            w.pressCell(row.centre.x, row.centre.y);
    ASSERT_EQ(w.form->game().playState(), psReady);
}

} // namespace mozaran::testing
