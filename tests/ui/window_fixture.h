// A main window on the offscreen platform, in a scratch working directory, with
// its questions answered by the test and its beeps counted.
#pragma once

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

namespace mozaran::testing {

class ScriptedPrompter : public Prompter {
public:
    bool askYesNo(QWidget *, const QString &text) override
    {
        questions.push_back(text);
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { ++beeps; }

    std::deque<bool> answers;
    QStringList questions;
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
    ASSERT_EQ(w.form->PlayState, psPlaceX);
    for (const XPlacementRow &row : xPlacementsOf(position))
        if (row.xCode == code)
            w.pressCell(row.centre.x, row.centre.y);
    ASSERT_EQ(w.form->PlayState, psReady);
}

} // namespace mozaran::testing
