// The command table and the operations it runs. A command is added by one row
// here and its operation.
#include "ui/Penmain.h"

#include "ui/Allshow.h"
#include "ui/face.h"

#include "ui/controls.h"
#include "ui/help.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>

namespace mozaran {

namespace {

// Parses the text as portable key text, so the table can spell keys like "Ctrl+B" the same way on
// every platform.
QKeySequence keys(const char *text) { return QKeySequence(QString::fromLatin1(text), QKeySequence::PortableText); }

} // namespace

// Gives the translated menu text of a row; callers check that row.menuText is set, since some rows
// have none.
QString TMainForm::menuText(const CommandRow &row) const
{
    QString text = tr(row.menuText);
    // The contents item carries "F1" in its text; where menus print keys, the key says it.
    if (traits().commandKeys)
        text.remove(QRegularExpression(QStringLiteral("\\s+F1$")));
    return text;
}

// Joins the native spellings of a command's keys into a suffix for a tooltip. With no keys the
// suffix is empty; with Ctrl+Shift+Z and Ctrl+Y it is " (Ctrl+Shift+Z, Ctrl+Y)" on platforms that
// spell keys that way.
QString keysText(const std::vector<QKeySequence> &keys)
{
    QStringList shown;
    for (const QKeySequence &k : keys)
        shown << k.toString(QKeySequence::NativeText);
    return shown.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(shown.join(QStringLiteral(", ")));
}

// The table is a function-level static, built on the first call and kept until exit, so references
// to its rows stay valid for connections made in setupActions. Every loop here and in applyFace
// walks it in this order. A row with a null button has no tool button; a null menu text leaves the
// action's text unset.
const std::vector<CommandRow> &TMainForm::commandTable()
{
    using C = Command;
    using V = ViewCommand;
    using F = TMainForm;
    // id, name, menu text, button, hint, keys, empties the message line, operation
    // clang-format off
    static const std::vector<CommandRow> rows = {
        {C::ChoiceRect, "ChoiceRect", QT_TR_NOOP("ブロック配置場所選択(&R)..."), "BtnHebi",
         QT_TR_NOOP("ブロック配置場所選択"), {keys("Ctrl+B")}, false, &F::ChoiceRect},
        {C::ShowAbout, "ShowAbout", QT_TR_NOOP("バージョン情報(&A)..."), "BtnAbort", QT_TR_NOOP("バージョン情報"),
         {keys("Shift+F1")}, true, &F::ShowAbout},
        {C::Help, "Help", QT_TR_NOOP("目次(&C)...             F1"), "BtnHelp", QT_TR_NOOP("ヘルプ"),
         {QKeySequence(QKeySequence::HelpContents)}, false, &F::ShowHelp},
        {C::RunAnalysis, "RunAnalysis", QT_TR_NOOP("自動解析(&A)"), "BtnAuto", QT_TR_NOOP("自動解析"), {keys("Ctrl+A")},
         true, &F::RunAnalysis},
        {C::User, "User", QT_TR_NOOP("ユーザー名変更(&N)..."), "BtnUty", QT_TR_NOOP("作成者名変更"), {keys("Ctrl+U")},
         true, &F::User},
        {C::SaveForm, "SaveForm", QT_TR_NOOP("完成形保存(&S)..."), "BtnSave", QT_TR_NOOP("完成形保存"),
         {QKeySequence(QKeySequence::Save)}, false, &F::SaveForm},
        {C::ShowSavedForms, "ShowSavedForms", QT_TR_NOOP("完成形閲覧(&L)..."), "BtnLoad", QT_TR_NOOP("完成形閲覧"),
         {keys("Ctrl+L")}, true, &F::ShowSavedForms},
        {C::ShowAllAnswers, "ShowAllAnswers", nullptr, "BtnEturan", QT_TR_NOOP("全回答閲覧"), {keys("Ctrl+Shift+L")},
         true, &F::ShowAllAnswers},
        {C::NewSet, "NewSet", QT_TR_NOOP("盤のクリア(&C)..."), "BtnNew", QT_TR_NOOP("初期表示"), {keys("Ctrl+N")},
         false, &F::NewSet},
        {C::UndoLastPiece, "UndoLastPiece", QT_TR_NOOP("元に戻す(&U)"), "BtnBack", QT_TR_NOOP("前に置いた駒削除"),
         {QKeySequence(QKeySequence::Undo), QKeySequence(Qt::Key_Backspace)}, false,
         &F::UndoLastPiece},
        {C::Redo, "Redo", QT_TR_NOOP("やり直し(&R)"), nullptr, nullptr, {keys("Ctrl+Shift+Z"), keys("Ctrl+Y")}, false,
         &F::Redo},
        {C::Quit, "Quit", QT_TR_NOOP("終了(&X)"), "BtnQuit", QT_TR_NOOP("アプリ終了"), {keys("Ctrl+Q")}, false, &F::QuitWithConfirmation},
        {C::MirrBtn, "MirrBtnClick", nullptr, "MirrBtn", QT_TR_NOOP("対角反転"), {keys("D")}, false,
         &F::MirrBtnClick},
        {C::ShowProgress, "ShowProgress", QT_TR_NOOP("達成状況(&P)..."), nullptr, nullptr, {keys("Ctrl+P")},
         true, &F::ShowProgress},
        {C::Puzzle, "ShowPuzzle", QT_TR_NOOP("今日のパズル(&T)..."), nullptr, nullptr, {keys("Ctrl+T")},
         false, &F::ShowPuzzle},
        {C::RestartPuzzle, "RestartPuzzle", QT_TR_NOOP("パズルをやり直す(&R)"), nullptr, nullptr, {keys("Ctrl+R")},
         false, &F::RestartPuzzle},
        {C::Hint, "Hint", QT_TR_NOOP("ヒント(&H)"), nullptr, nullptr, {keys("H")}, false, &F::Hint},
        {C::DeadEndWarning, "DeadEndWarning", QT_TR_NOOP("行き詰まり警告(&W)"), nullptr, nullptr,
         {keys("Ctrl+Shift+D")}, false, &F::ToggleDeadEndWarning},
        {C::KeepBoard, "KeepBoard", QT_TR_NOOP("途中の盤を残す(&K)"), nullptr, nullptr, {keys("Ctrl+Shift+K")},
         false, &F::ToggleKeepBoard},
        {V::SizeUp, "SizeUp", QT_TR_NOOP("大きく(&I)"), nullptr, nullptr, {keys("Ctrl+="), keys("Ctrl++")},
         false, &F::sizeUp},
        {V::SizeDown, "SizeDown", QT_TR_NOOP("小さく(&D)"), nullptr, nullptr, {keys("Ctrl+-")}, false,
         &F::sizeDown},
        {V::SizeReset, "SizeReset", QT_TR_NOOP("元の大きさ(&O)"), nullptr, nullptr, {keys("Ctrl+0")}, false, &F::sizeReset},
        {V::Classic, "Classic", QT_TR_NOOP("原作どおり"), nullptr, nullptr, {}, false, &F::ToggleClassic},
        {V::Letters, "Letters", QT_TR_NOOP("駒に文字(&L)"), nullptr, nullptr, {keys("Ctrl+Shift+E")}, false,
         &F::ToggleLetters},
    };
    // clang-format on
    return rows;
}

// Looks up the action made for an id by setupActions, so it may only be used after setupActions
// has run.
QAction *TMainForm::action(CommandId c) const { return m_actions.at(c); }

// Going through the action means runCommand's checks apply here just as they do for keys, menus
// and buttons.
void TMainForm::trigger(CommandId c) { action(c)->trigger(); }

// Makes one action per table row and routes both its keys and its button's clicks through
// runCommand. A button name that matches no child trips the assertion in debug builds. Four
// commands are made checkable after the loop because they are toggles.
void TMainForm::setupActions()
{
    for (const CommandRow &row : commandTable()) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(row.name));
        // The keys act only while the main window is active.
        a->setShortcutContext(Qt::WindowShortcut);
        // A key that triggers it tells that the keyboard is in use (see updateActions).
        a->installEventFilter(this);
        addAction(a);
        // Capturing the row by reference holds because the table is a static that outlives the
        // window.
        connect(a, &QAction::triggered, this, [this, &row] { runCommand(row); });
        m_actions[row.id] = a;
        if (!row.button)
            continue;
        auto *button = findChild<QAbstractButton *>(QString::fromLatin1(row.button));
        Q_ASSERT(button);
        connect(button, &QAbstractButton::clicked, a, &QAction::trigger);
    }
    action(Command::DeadEndWarning)->setCheckable(true);
    action(Command::KeepBoard)->setCheckable(true);
    action(ViewCommand::Classic)->setCheckable(true);
    action(ViewCommand::Letters)->setCheckable(true);
}

void TMainForm::runCommand(const CommandRow &row)
{
    // Only game commands are asked about; view commands (sizes, Classic, letters) always run. A
    // refused command returns before the message line is touched.
    if (const Command *c = std::get_if<Command>(&row.id); c && !m_game->allowed(*c))
        return;
    // The message line is emptied before the operation runs, so any message the operation sets
    // remains.
    if (row.clearsMessage)
        ClearMessage();
    (this->*row.operation)();
}

// Pushes the current face's traits into the game, the shortcuts, the board keys, the desktop-only
// menu items and the size. It then retranslates and refreshes the enabled and checked states, so
// the menus match the new face.
void TMainForm::applyFace()
{
    const FaceTraits &face = traits();
    // The board is kept only if the face allows it and the setting is on; ToggleKeepBoard uses the
    // same rule.
    m_game->setKeepBoard(face.keptBoard && m_settings.KeepBoard != 0);
    m_game->setReleaseDrops(face.releaseDrops);
    for (const CommandRow &row : commandTable())
        action(row.id)->setShortcuts(face.commandKeys ? QList<QKeySequence>(row.keys.begin(), row.keys.end())
                                                      : QList<QKeySequence>());
    for (QShortcut *key : m_boardKeys)
        key->setEnabled(face.boardKeys);
    for (QAction *item : m_addedItems)
        item->setVisible(face.addedItems);
    // Without board keys the cursor is hidden and the keys-in-use latch is reset, so tooltips go
    // back to the bare hint when retranslateActions runs below.
    if (!face.boardKeys) {
        m_cursorShown = false;
        m_keysInUse = false;
    }
    applySize(m_sizeChosen);
    retranslateActions();
    RetranslateAccessibleNames();
    updateActions();
    showLetters();
    MainImg->update();
    ImgPice->update();
}

// Sets each action's enabled and checked state from the game and the settings, and mirrors each
// action's enabled state onto its button. Call it after any change the game or the settings could
// refuse or toggle.
void TMainForm::updateActions()
{
    // Greyed where the game would refuse it; in Classic a refused command does nothing, silently, as ever.
    const bool grey = traits().greyRefused;
    for (const CommandRow &row : commandTable()) {
        if (const Command *c = std::get_if<Command>(&row.id))
            action(row.id)->setEnabled(!grey || m_game->allowed(*c));
        if (row.button)
            findChild<QAbstractButton *>(QString::fromLatin1(row.button))->setEnabled(action(row.id)->isEnabled());
    }
    // Hint and restart are in no menu of Classic.
    action(Command::Hint)->setEnabled(m_game->allowed(Command::Hint));
    action(Command::DeadEndWarning)->setChecked(m_game->deadEndWarning());
    action(Command::KeepBoard)->setChecked(m_settings.KeepBoard != 0);
    action(ViewCommand::Classic)->setChecked(m_face == Face::Classic);
    action(ViewCommand::Letters)->setChecked(lettersShown());
    // Only a puzzle can be restarted: the item is there while one is on the board.
    action(Command::RestartPuzzle)->setEnabled(m_game->allowed(Command::RestartPuzzle));
    const int at = m_scale.percent();
    // Needs WindowSizes sorted ascending. With sizes of, say, 100, 125 and 150 and the window at
    // 125, this finds 150, and the item is enabled only if 150 fits the screen.
    const auto larger = std::upper_bound(WindowSizes.begin(), WindowSizes.end(), at);
    action(ViewCommand::SizeUp)->setEnabled(larger != WindowSizes.end() && fitsScreen(*larger, 1.0));
    // The first size is the designed size, so at that size there is nothing smaller or to reset
    // to.
    action(ViewCommand::SizeDown)->setEnabled(at != WindowSizes.front());
    action(ViewCommand::SizeReset)->setEnabled(at != WindowSizes.front());
    // A size that does not fit the screen is never used, so never offered.
    for (QAction *a : m_sizes ? m_sizes->actions() : QList<QAction *>()) {
        const int p = a->data().toInt();
        // The designed size stays offered even on a screen it does not fit.
        a->setEnabled(p == WindowSizes.front() || fitsScreen(p, 1.0));
    }
}

// Resets menu texts, tooltips and accessible names in the current language. It runs again after
// the first key use, so tooltips gain their keys.
void TMainForm::retranslateActions()
{
    for (const CommandRow &row : commandTable()) {
        QAction *a = action(row.id);
        if (row.menuText)
            a->setText(menuText(row));
        if (!row.button)
            continue;
        // The hint alone, as designed, for a player of the mouse; with the keys once a key has been used.
        auto *button = findChild<QAbstractButton *>(QString::fromLatin1(row.button));
        const bool keys = m_keysInUse && traits().keyTooltips;
        // The mirror button has no tooltip for a mouse player. Once keys are in use, other buttons
        // show something like "ブロック配置場所選択 (Ctrl+B)".
        const QString hint = row.id == CommandId(Command::MirrBtn) && !keys ? QString() : tr(row.hint);
        const QString tip = keys ? hint + keysText(row.keys) : hint;
        button->setToolTip(tip);
        // The mirror button's accessible name is left to its own caption, which RetranslateUi
        // sets.
        if (row.id != CommandId(Command::MirrBtn))
            button->setAccessibleName(tr(row.hint));
    }
}

// Each action has this window as its event filter; a Shortcut event reaching an action means its
// key fired. The event is always passed on, so the action still triggers.
bool TMainForm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Shortcut && qobject_cast<QAction *>(watched))
        keysUsed();
    return QMainWindow::eventFilter(watched, e);
}

// A one-way latch; only applyFace clears it, when board keys are turned off. Only the first key
// does the retranslation and repaint.
void TMainForm::keysUsed()
{
    if (m_keysInUse)
        return;
    m_keysInUse = true;
    retranslateActions();
    MainImg->update();
}

// ---- The operations ------------------------------------------------------------------

void TMainForm::ChoiceRect()
{
    // The asker lets the game put questions to the player during the operation.
    m_game->choiceRect(*m_asker);
    // Leaving a puzzle may have been declined.
    if (m_game->playState() == psChooseBlock)
        CloseViewers();
    showGame();
}

// The help window is placed by the board's rectangle on screen.
void TMainForm::ShowHelp() { showHelpTopic(QStringLiteral("CONTENTS"), this, boardOnScreen()); }

void TMainForm::RunAnalysis()
{
    m_game->runAnalysis(*m_asker);
    showGame();
}

void TMainForm::SaveForm()
{
    m_game->saveForm(*m_asker);
    showGame();
}

void TMainForm::NewSet()
{
    m_game->newSet(*m_asker);
    // Viewers close only when the clear went through and play is back to placing; if the player
    // declined, they stay open.
    if (m_game->playState() == psPlaceX)
        CloseViewers();
    showGame();
}

void TMainForm::UndoLastPiece()
{
    m_game->undoLastPiece();
    showGame();
}

void TMainForm::Redo()
{
    m_game->redo();
    showGame();
}

void TMainForm::RestartPuzzle()
{
    m_game->restartPuzzle(*m_asker);
    showGame();
}

void TMainForm::ToggleKeepBoard()
{
    // Any non-zero value counts as on, so a stored 5 toggles to 0, not 4.
    m_settings.KeepBoard = m_settings.KeepBoard != 0 ? 0 : 1;
    m_game->setKeepBoard(traits().keptBoard && m_settings.KeepBoard != 0);
    updateActions();
}

// Flips between the two faces; chooseFace reapplies everything for the new face.
void TMainForm::ToggleClassic() { chooseFace(m_face == Face::Classic ? Face::Desktop : Face::Classic); }

void TMainForm::QuitWithConfirmation()
{
    // close() sends a close event, so the window's own close handling still runs.
    if (ask(Question::Quit))
        close();
}

void TMainForm::MirrBtnClick()
{
    m_game->mirror();
    showGame();
}

void TMainForm::Hint()
{
    m_game->hint();
    // The cursor waits on the hinted piece, so that Enter takes the hint.
    if (const auto &hint = m_game->hintShown()) {
        // The anchor is one index: x is anchor / GridStride and y is the remainder. For example,
        // with a stride of 10, anchor 23 puts the cursor at x 2, y 3.
        m_cursor = {hint->anchor / GridStride, hint->anchor % GridStride};
        m_cursorShown = true;
    }
    showGame();
}

void TMainForm::ToggleLetters()
{
    // Any non-zero value counts as on and is turned to 0.
    m_settings.Letters = m_settings.Letters ? 0 : 1;
    showLetters();
    updateActions();
}

// Letters need both the setting and a face that supports piece letters.
bool TMainForm::lettersShown() const { return m_settings.Letters != 0 && traits().pieceLetters; }

void TMainForm::showLetters()
{
    MainImg->update();
    ImgPice->update();
    // Only viewers already created get the new state; each new viewer is told lettersShown() when
    // it opens.
    for (RecordViewer *viewer : {static_cast<RecordViewer *>(ShowPat), static_cast<RecordViewer *>(ShowAll)})
        if (viewer)
            viewer->setLetters(lettersShown());
}

void TMainForm::ToggleDeadEndWarning()
{
    // The menu check is refreshed from the game afterwards, not set directly.
    m_game->setDeadEndWarning(!m_game->deadEndWarning());
    updateActions();
}

} // namespace mozaran
