// A main window on the offscreen platform, in a scratch working directory, with
// its questions answered by the test and its beeps counted.
#pragma once

#include "tests/ui/play_moves.h"
#include "ui/Penmain.h"
#include "ui/controls.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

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

    std::deque<bool> answers;
    QStringList questions;
    std::vector<Icon> icons;
    int beeps = 0;
};

struct WindowFixture {
    WindowFixture()
    {
        previous = QDir::currentPath();
        QDir::setCurrent(scratch.path());
        form = std::make_unique<TMainForm>(&prompter);
    }
    ~WindowFixture()
    {
        form.reset();
        QDir::setCurrent(previous);
    }

    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        form->MainImgMouseDown(button, Qt::NoModifier, x, y);
    }
    // A press in the middle of board cell (x, y).
    void pressCell(int x, int y) { press(42 + 25 * x, 42 + 25 * y); }

    Rgb pixel(int x, int y) const { return form->MainImg->picture().pixel(x, y); }

    // A press and release on palette slot s.
    void clickSlot(int s)
    {
        form->ImgPiceMouseDown(Qt::LeftButton, Qt::NoModifier, 15, 30 * s + 15);
        form->ImgPiceMouseUp(Qt::LeftButton, Qt::NoModifier, 15, 30 * s + 15);
    }
    // A press in the middle of orientation o's square on the panel.
    void pressOrientation(int o) { press(420 + 40 * (o % 4), 240 + 40 * (o / 4)); }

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

    QTemporaryDir scratch;
    QString previous;
    ScriptedPrompter prompter;
    std::unique_ptr<TMainForm> form;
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
