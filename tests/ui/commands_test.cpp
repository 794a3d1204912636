// The command table: one action per command, found by its name, triggered by
// its button and its keys; no key stands for two things; the tooltips name the
// keys once the keyboard is in use, and only then.
#include "tests/ui/window_fixture.h"

#include "ui/key_map.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

using namespace mozaran;
using mozaran::testing::WindowFixture;

namespace {

// Every row once, as the window's own enumeration names them.
const CommandId AllCommands[] = {
    Command::ChoiceRect,   Command::ShowAbout,      Command::Help,           Command::RunAnalysis,
    Command::User,         Command::SaveForm,       Command::ShowSavedForms, Command::ShowAllAnswers,
    Command::NewSet,       Command::UndoLastPiece,  Command::Redo,           Command::Quit,
    Command::MirrBtn,      Command::ShowProgress,   Command::Puzzle,         Command::RestartPuzzle,
    Command::Hint,         Command::DeadEndWarning, Command::KeepBoard,      ViewCommand::SizeUp,
    ViewCommand::SizeDown, ViewCommand::SizeReset,  ViewCommand::Letters,
};

} // namespace

TEST(CommandTable, EveryCommandHasItsOwnActionAndKeysNoOtherCommandOrBoardKeyUses)
{
    WindowFixture w;
    std::map<QString, QString> owner; // key -> the action or board key that has it
    auto claim = [&](const QKeySequence &k, const QString &who) {
        if (k.isEmpty())
            return;
        const auto [it, fresh] = owner.emplace(k.toString(), who);
        EXPECT_TRUE(fresh) << k.toString().toStdString() << " is both " << it->second.toStdString() << " and "
                           << who.toStdString();
    };
    for (CommandId c : AllCommands) {
        QAction *a = w.form->action(c);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->objectName().isEmpty());
        EXPECT_EQ(w.form->findChild<QAction *>(a->objectName()), a) << a->objectName().toStdString();
        EXPECT_FALSE(a->shortcuts().isEmpty()) << a->objectName().toStdString() << " has no key";
        for (const QKeySequence &k : a->shortcuts())
            claim(k, a->objectName());
    }
    for (const KeyBinding &b : boardKeyBindings())
        claim(b.keys, QStringLiteral("board key %1").arg(static_cast<int>(b.action)));
}

TEST(CommandTable, EachButtonTriggersItsCommandsAction)
{
    mozaran::testing::ClassicWindow w;
    const std::pair<const char *, Command> buttons[] = {
        {"BtnHebi", Command::ChoiceRect},       {"BtnAbort", Command::ShowAbout}, {"BtnHelp", Command::Help},
        {"BtnAuto", Command::RunAnalysis},      {"BtnUty", Command::User},        {"BtnSave", Command::SaveForm},
        {"BtnLoad", Command::ShowSavedForms},   {"BtnNew", Command::NewSet},      {"BtnBack", Command::UndoLastPiece},
        {"BtnEturan", Command::ShowAllAnswers}, {"BtnQuit", Command::Quit},       {"MirrBtn", Command::MirrBtn},
    };
    // In psPlaceX every guard but help's, quit's, the block choice's and the flip's refuses, so
    // no button here opens anything; help and quit are answered No or left closed below.
    startGame(w);
    w.trigger(Command::ChoiceRect);
    ASSERT_EQ(w.form->game().playState(), psChooseBlock);
    for (const auto &[name, command] : buttons) {
        QSignalSpy spy(w.form->action(command), &QAction::triggered);
        auto *button = w.find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name;
        if (command == Command::Help || command == Command::ShowAbout || command == Command::User)
            continue; // they open windows; their buttons are clicked in their own tests
        button->click();
        EXPECT_EQ(spy.count(), 1) << name;
    }
}

TEST(CommandTable, TooltipsNameTheKeysOnlyOnceTheKeyboardIsInUse)
{
    WindowFixture w;
    const auto *save = w.find<QAbstractButton>("BtnSave");
    EXPECT_EQ(save->toolTip(), QStringLiteral("完成形保存")) << "a player of the mouse sees the designed hint";
    EXPECT_TRUE(w.find<QAbstractButton>("MirrBtn")->toolTip().isEmpty());
    w.showActive();
    w.key(Qt::Key_Right);
    EXPECT_EQ(
        save->toolTip(),
        QStringLiteral("完成形保存 (%1)").arg(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)));
    EXPECT_TRUE(w.find<QAbstractButton>("BtnBack")->toolTip().contains(
        QKeySequence(Qt::Key_Backspace).toString(QKeySequence::NativeText)))
        << w.find<QAbstractButton>("BtnBack")->toolTip().toStdString();
    EXPECT_TRUE(w.find<QAbstractButton>("MirrBtn")->toolTip().endsWith(QStringLiteral("(D)")));
}

TEST(CommandTable, RedoPutsBackWhatBackTookUntilTheNextMove)
{
    WindowFixture w;
    startGame(w);
    w.playCompletion(0, 8);
    const BoardGrid three = w.form->game().board();
    w.click("BtnBack");
    w.trigger(Command::UndoLastPiece);
    EXPECT_EQ(w.form->game().placedCount(), 1);
    w.showActive();
    w.key(Qt::Key_Y, Qt::ControlModifier);
    w.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.form->game().board(), three);
    // Nothing left to put back: the key does nothing.
    w.key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.form->game().board(), three);
    // A move forgets what waits.
    w.click("BtnBack");
    w.playCompletion(0, 8);
    const BoardGrid after = w.form->game().board();
    w.key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.form->game().board(), after);
}
