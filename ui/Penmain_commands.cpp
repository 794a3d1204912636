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

namespace mozaran {

namespace {

QKeySequence keys(const char *text) { return QKeySequence(QString::fromLatin1(text), QKeySequence::PortableText); }

} // namespace

QString keysText(const std::vector<QKeySequence> &keys)
{
    QStringList shown;
    for (const QKeySequence &k : keys)
        shown << k.toString(QKeySequence::NativeText);
    return shown.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(shown.join(QStringLiteral(", ")));
}

const std::vector<CommandRow> &TMainForm::commandTable()
{
    using W = WindowCommand;
    using F = TMainForm;
    // id, name, menu text, button, hint, keys, guard, empties the message line, operation
    // clang-format off
    static const std::vector<CommandRow> rows = {
        {W::ChoiceRect, "ChoiceRect", QT_TR_NOOP("ブロック配置場所選択(&R)..."), "BtnHebi",
         QT_TR_NOOP("ブロック配置場所選択"), {keys("Ctrl+B")}, Command::ChoiceRect, false, &F::ChoiceRect},
        {W::ShowAbout, "ShowAbout", QT_TR_NOOP("バージョン情報(&A)..."), "BtnAbort", QT_TR_NOOP("バージョン情報"),
         {keys("Shift+F1")}, Command::ShowAbout, true, &F::ShowAbout},
        {W::Help, "Help", QT_TR_NOOP("目次(&C)...             F1"), "BtnHelp", QT_TR_NOOP("ヘルプ"),
         {QKeySequence(QKeySequence::HelpContents)}, std::nullopt, false, &F::ShowHelp},
        {W::RunAnalysis, "RunAnalysis", nullptr, "BtnAuto", QT_TR_NOOP("自動解析"), {keys("Ctrl+A")},
         Command::RunAnalysis, true, &F::RunAnalysis},
        {W::User, "User", QT_TR_NOOP("ユーザー名変更(&N)..."), "BtnUty", QT_TR_NOOP("作成者名変更"), {keys("Ctrl+U")},
         Command::User, true, &F::User},
        {W::SaveForm, "SaveForm", QT_TR_NOOP("完成形保存(&S)..."), "BtnSave", QT_TR_NOOP("完成形保存"),
         {QKeySequence(QKeySequence::Save)}, Command::SaveForm, false, &F::SaveForm},
        {W::ShowSavedForms, "ShowSavedForms", QT_TR_NOOP("完成形閲覧(&L)..."), "BtnLoad", QT_TR_NOOP("完成形閲覧"),
         {keys("Ctrl+L")}, Command::ShowSavedForms, true, &F::ShowSavedForms},
        {W::ShowAllAnswers, "ShowAllAnswers", nullptr, "BtnEturan", QT_TR_NOOP("全回答閲覧"), {keys("Ctrl+Shift+L")},
         Command::ShowAllAnswers, true, &F::ShowAllAnswers},
        {W::NewSet, "NewSet", QT_TR_NOOP("盤のクリア(&C)..."), "BtnNew", QT_TR_NOOP("初期表示"), {keys("Ctrl+N")},
         Command::NewSet, false, &F::NewSet},
        {W::UndoLastPiece, "UndoLastPiece", nullptr, "BtnBack", QT_TR_NOOP("前に置いた駒削除"),
         {QKeySequence(Qt::Key_Backspace), QKeySequence(QKeySequence::Undo)}, Command::UndoLastPiece, false,
         &F::UndoLastPiece},
        {W::Redo, "Redo", nullptr, nullptr, nullptr, {keys("Ctrl+Shift+Z"), keys("Ctrl+Y")}, Command::Redo, false,
         &F::Redo},
        {W::Quit, "Quit", QT_TR_NOOP("終了(&X)"), "BtnQuit", QT_TR_NOOP("アプリ終了"), {keys("Ctrl+Q")}, std::nullopt,
         false, &F::QuitWithConfirmation},
        {W::MirrBtn, "MirrBtnClick", nullptr, "MirrBtn", QT_TR_NOOP("対角反転"), {keys("D")}, Command::MirrBtn, false,
         &F::MirrBtnClick},
        {W::ShowProgress, "ShowProgress", QT_TR_NOOP("達成状況(&P)..."), nullptr, nullptr, {keys("Ctrl+P")},
         Command::ShowProgress, true, &F::ShowProgress},
        {W::Puzzle, "ShowPuzzle", QT_TR_NOOP("今日のパズル(&T)..."), nullptr, nullptr, {keys("Ctrl+T")},
         Command::Puzzle, false, &F::ShowPuzzle},
        {W::RestartPuzzle, "RestartPuzzle", QT_TR_NOOP("パズルをやり直す(&R)"), nullptr, nullptr, {keys("Ctrl+R")},
         Command::RestartPuzzle, false, &F::RestartPuzzle},
        {W::Hint, "Hint", QT_TR_NOOP("ヒント(&H)"), nullptr, nullptr, {keys("H")}, Command::Hint, false, &F::Hint},
        {W::DeadEndWarning, "DeadEndWarning", QT_TR_NOOP("行き詰まり警告(&W)"), nullptr, nullptr,
         {keys("Ctrl+Shift+D")}, Command::DeadEndWarning, false, &F::ToggleDeadEndWarning},
        {W::KeepBoard, "KeepBoard", QT_TR_NOOP("途中の盤を残す(&K)"), nullptr, nullptr, {keys("Ctrl+Shift+K")},
         std::nullopt, false, &F::ToggleKeepBoard},
        {W::SizeUp, "SizeUp", QT_TR_NOOP("大きく(&I)"), nullptr, nullptr, {keys("Ctrl+="), keys("Ctrl++")},
         std::nullopt, false, &F::sizeUp},
        {W::SizeDown, "SizeDown", QT_TR_NOOP("小さく(&D)"), nullptr, nullptr, {keys("Ctrl+-")}, std::nullopt, false,
         &F::sizeDown},
        {W::SizeReset, "SizeReset", QT_TR_NOOP("元の大きさ(&O)"), nullptr, nullptr, {keys("Ctrl+0")}, std::nullopt,
         false, &F::sizeReset},
        {W::Letters, "Letters", QT_TR_NOOP("駒に文字(&L)"), nullptr, nullptr, {keys("Ctrl+Shift+E")}, std::nullopt,
         false, &F::ToggleLetters},
    };
    // clang-format on
    return rows;
}

QAction *TMainForm::action(WindowCommand c) const { return m_actions.at(static_cast<std::size_t>(c)); }

void TMainForm::trigger(WindowCommand c) { action(c)->trigger(); }

void TMainForm::setupActions()
{
    for (const CommandRow &row : commandTable()) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(row.name));
        // The menus print no key: an empty first sequence stands in front of the keys.
        QList<QKeySequence> shortcuts{QKeySequence()};
        for (const QKeySequence &k : row.keys)
            shortcuts << k;
        a->setShortcuts(shortcuts);
        a->setShortcutContext(Qt::WindowShortcut);
        // A key that triggers it tells that the keyboard is in use (see updateActions).
        a->installEventFilter(this);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, &row] { runCommand(row); });
        m_actions.at(static_cast<std::size_t>(row.id)) = a;
        if (!row.button)
            continue;
        auto *button = findChild<QAbstractButton *>(QString::fromLatin1(row.button));
        Q_ASSERT(button);
        connect(button, &QAbstractButton::clicked, a, &QAction::trigger);
    }
    action(WindowCommand::DeadEndWarning)->setCheckable(true);
    action(WindowCommand::KeepBoard)->setCheckable(true);
    action(WindowCommand::Letters)->setCheckable(true);
}

void TMainForm::runCommand(const CommandRow &row)
{
    if (row.guard && !m_game->allowed(*row.guard))
        return;
    if (row.clearsMessage)
        ClearMessage();
    (this->*row.operation)();
}

void TMainForm::updateActions()
{
    action(WindowCommand::Hint)->setEnabled(m_game->allowed(Command::Hint));
    action(WindowCommand::DeadEndWarning)->setChecked(m_game->deadEndWarning());
    action(WindowCommand::KeepBoard)->setChecked(m_game->keepBoard());
    action(WindowCommand::Letters)->setVisible(faceTraits(faceOf(m_settings)).pieceLetters);
    action(WindowCommand::Letters)->setChecked(lettersShown());
    // Only a puzzle can be restarted: the item is there while one is on the board.
    action(WindowCommand::RestartPuzzle)->setEnabled(m_game->allowed(Command::RestartPuzzle));
    const int at = m_scale.percent();
    const auto larger = std::upper_bound(WindowSizes.begin(), WindowSizes.end(), at);
    action(WindowCommand::SizeUp)->setEnabled(larger != WindowSizes.end() && fitsScreen(*larger, 1.0));
    action(WindowCommand::SizeDown)->setEnabled(at != WindowSizes.front());
    action(WindowCommand::SizeReset)->setEnabled(at != WindowSizes.front());
    // A size that does not fit the screen is never used, so never offered.
    for (QAction *a : m_sizes ? m_sizes->actions() : QList<QAction *>()) {
        const int p = a->data().toInt();
        a->setEnabled(p == WindowSizes.front() || fitsScreen(p, 1.0));
    }
}

void TMainForm::retranslateActions()
{
    for (const CommandRow &row : commandTable()) {
        QAction *a = action(row.id);
        if (row.menuText)
            a->setText(tr(row.menuText));
        if (!row.button)
            continue;
        // The hint alone, as designed, for a player of the mouse; with the keys once a key has been used.
        auto *button = findChild<QAbstractButton *>(QString::fromLatin1(row.button));
        const QString hint = row.id == WindowCommand::MirrBtn && !m_keysInUse ? QString() : tr(row.hint);
        const QString tip = m_keysInUse ? hint + keysText(row.keys) : hint;
        button->setToolTip(tip);
        if (row.id != WindowCommand::MirrBtn)
            button->setAccessibleName(tr(row.hint));
    }
}

bool TMainForm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Shortcut && qobject_cast<QAction *>(watched))
        keysUsed();
    return QMainWindow::eventFilter(watched, e);
}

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
    m_game->choiceRect(*m_asker);
    // Leaving a puzzle may have been declined.
    if (m_game->playState() == psChooseBlock)
        CloseViewers();
    showGame();
}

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
    m_game->setKeepBoard(!m_game->keepBoard());
    updateActions();
}

void TMainForm::QuitWithConfirmation()
{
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
        m_cursor = {hint->anchor / GridStride, hint->anchor % GridStride};
        m_cursorShown = true;
    }
    showGame();
}

void TMainForm::ToggleLetters()
{
    m_settings.Letters = m_settings.Letters ? 0 : 1;
    showLetters();
    updateActions();
}

bool TMainForm::lettersShown() const { return m_settings.Letters != 0 && faceTraits(faceOf(m_settings)).pieceLetters; }

void TMainForm::showLetters()
{
    MainImg->update();
    ImgPice->update();
    for (RecordViewer *viewer : {static_cast<RecordViewer *>(ShowPat), static_cast<RecordViewer *>(ShowAll)})
        if (viewer)
            viewer->setLetters(lettersShown());
}

void TMainForm::ToggleDeadEndWarning()
{
    m_game->setDeadEndWarning(!m_game->deadEndWarning());
    updateActions();
}

} // namespace mozaran
