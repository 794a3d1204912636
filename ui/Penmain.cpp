#include "ui/Penmain.h"

#include "setup/block_positions.h"
#include "ui/Progress.h"
#include "ui/controls.h"
#include "ui/setup_geometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <cstdio>

namespace mozaran {

class TMainForm::WindowAsker : public Asker {
public:
    explicit WindowAsker(TMainForm &form) : form_(form) {}
    bool ask(Question q) override { return form_.ask(q); }

private:
    TMainForm &form_;
};

TMainForm::TMainForm(Prompter *prompter, QWidget *parent) : QMainWindow(parent), m_asker(std::make_unique<WindowAsker>(*this))
{
    setPrompter(prompter);
    BuildControls();
    BuildMenu();
    BuildKeys();
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::setPrompter(Prompter *prompter)
{
    if (prompter) {
        m_prompter = prompter;
        return;
    }
    if (!m_ownPrompter)
        m_ownPrompter = std::make_unique<DesktopPrompter>();
    m_prompter = m_ownPrompter.get();
}

void TMainForm::FormCreate()
{
    m_game = std::make_unique<Game>(currentWorkDir());
    ReadSettings();
    // The unfinished board of the last run comes back; one that does not check
    // out is named on standard error and the start goes on as if there were none.
    const KeptBoardStart kept = m_game->restoreKeptBoard();
    if (!kept.dropped.empty())
        std::fprintf(stderr, "virudu32: %s\n", kept.dropped.c_str());
    PatViewerOpen = false;
    AllViewerOpen = false;
    showGame();
}

bool TMainForm::ask(Question q)
{
    // The question is asked over what the game has done so far.
    showGame();
    const auto icon = q == Question::SaveForm ? Prompter::Icon::Question : Prompter::Icon::Information;
    return prompter().askYesNo(this, questionLineText(q), icon);
}

void TMainForm::showGame()
{
    for (const ViewChange &c : m_game->takeChanges())
        replay(c);
    MsgPanel->setText(messageLineText(m_game->message()));
    mnuHint->setEnabled(CommandAllowed(Command::Hint));
    if (m_cursorShown)
        MainImg->update();
    const auto state = m_game->playState();
    const bool mirror = m_game->diagonalFlipAllowed() && state != psChooseBlock && state != psPlaceX;
    if (mirror && !MirrBtn->isVisibleTo(this)) {
        m_mirrDiagonal = true;
        MirrBtn->setText(tr("対角反転"));
        MirrBtn->show();
    } else if (!mirror) {
        MirrBtn->hide();
    }
}

void TMainForm::FormCloseQuery()
{
    QuitHelp();
    // The progress window's close keeps its place for the settings.
    if (ProgressForm && ProgressForm->isVisible())
        ProgressForm->close();
    // A board that cannot be kept is said on standard error; the close goes on.
    if (const FileStatus kept = m_game->keepBoardAtClose(); !kept)
        std::fprintf(stderr, "virudu32: the unfinished board is not kept: %s\n", kept.message().c_str());
    WriteSettings();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    FormCloseQuery();
    event->accept();
}

void TMainForm::changeEvent(QEvent *event)
{
    // Installing the first translations tells of a change too, with nothing to change.
    if (event->type() == QEvent::LanguageChange && englishShown() != m_textsEnglish)
        RetranslateUi();
    QMainWindow::changeEvent(event);
}

void TMainForm::ShowMessage(const QString &text) { MsgPanel->setText(text); }

void TMainForm::ClearMessage()
{
    m_game->clearMessage();
    MsgPanel->clear();
}

QString TMainForm::Message() const { return MsgPanel->text(); }

bool TMainForm::CommandAllowed(Command c) const { return m_game->allowed(c); }

void TMainForm::MainImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (m_cursorShown) {
        m_cursorShown = false;
        MainImg->update();
    }
    m_held = {};
    BoardPress(button, x, y);
    // Held on the marked orientation, the press may become a drag in one motion.
    const auto state = m_game->playState();
    if (button == Qt::LeftButton && (state == psOrientChosen || state == psDragging) && boardCellAt(x, y) < 0 &&
        PanelArea.contains(x, y) && orientationAt(x, y) == m_game->selectedOrientation())
        m_held = {true, false, x, y};
}

void TMainForm::BoardPress(Qt::MouseButton button, int x, int y)
{
    m_pressX = x;
    m_pressY = y;
    Game &g = *m_game;
    const int index = boardCellAt(x, y);
    if (button == Qt::RightButton) {
        g.rightPress();
    } else {
        switch (g.playState()) {
        case psChooseBlock:
            g.pressBlockStar(index >= 0 ? blockPositionAt(x, y) : 0);
            break;
        case psPlaceX:
            g.pressXStar(index >= 0 && XHitRects.position() == g.blockPosition() ? XHitRects.hit(x, y) : 0);
            break;
        case psReady:
        case psDragging:
            g.pressCell(index);
            break;
        case psChooseOrient:
            OrientationPress(x, y);
            break;
        case psOrientChosen:
            if (index >= 0)
                g.pressCell(index);
            else
                OrientationPress(x, y);
            break;
        }
    }
    showGame();
}

void TMainForm::MainImgMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    if (m_held.armed && !m_held.moved && (QGuiApplication::mouseButtons() & Qt::LeftButton) &&
        (QPoint(x, y) - QPoint(m_held.x, m_held.y)).manhattanLength() >= QApplication::startDragDistance()) {
        m_held.moved = true;
        if (m_game->playState() == psOrientChosen) {
            // The drag starts where the pointer is now, as a press on the mark there would.
            m_pressX = x;
            m_pressY = y;
            m_game->pressOrientation(m_game->selectedOrientation());
            showGame();
            return;
        }
    }
    if (m_game->playState() != psDragging)
        return;
    EraseSprite();
    DrawSpriteAt(x, y);
}

void TMainForm::ImgPiceMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int y)
{
    const int slot = y / 30;
    m_game->palettePress(y < 0 || slot >= PalettePieceCount ? -1 : slot);
    showGame();
}

void TMainForm::ImgPiceMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    m_game->paletteRelease();
    showGame();
}

void TMainForm::CancelSelection()
{
    const auto state = m_game->playState();
    if (state == psChooseOrient || state == psOrientChosen)
        m_game->rightPress();
    showGame();
}

void TMainForm::CloseViewers()
{
    if (PatViewerOpen)
        CloseSavedFormsViewer();
    if (AllViewerOpen)
        CloseAllAnswersViewer();
}

void TMainForm::NewSet()
{
    if (!CommandAllowed(Command::NewSet))
        return;
    m_game->newSet(*m_asker);
    if (m_game->playState() == psPlaceX)
        CloseViewers();
    showGame();
}

void TMainForm::QuitWithConfirmation()
{
    if (ask(Question::Quit))
        close();
}

// ---- Click handlers: guard first, then the operation ----------------------------

void TMainForm::BtnHebiClick()
{
    if (CommandAllowed(Command::ChoiceRect))
        ChoiceRect();
}

void TMainForm::BtnAbortClick()
{
    if (!CommandAllowed(Command::ShowAbout))
        return;
    ClearMessage();
    ShowAbout();
}

void TMainForm::BtnHelpClick() { ShowHelp(); }

void TMainForm::BtnAutoClick()
{
    if (!CommandAllowed(Command::RunAnalysis))
        return;
    ClearMessage();
    RunAnalysis();
}

void TMainForm::BtnUtyClick()
{
    if (!CommandAllowed(Command::User))
        return;
    ClearMessage();
    User();
}

void TMainForm::BtnSaveClick()
{
    if (CommandAllowed(Command::SaveForm))
        SaveForm();
}

void TMainForm::BtnLoadClick()
{
    if (!CommandAllowed(Command::ShowSavedForms))
        return;
    ClearMessage();
    ShowSavedForms();
}

void TMainForm::BtnNewClick() { NewSet(); }

void TMainForm::BtnBackClick()
{
    if (CommandAllowed(Command::UndoLastPiece))
        UndoLastPiece();
}

void TMainForm::BtnQuitClick() { QuitWithConfirmation(); }

void TMainForm::BtnEturanClick()
{
    if (!CommandAllowed(Command::ShowAllAnswers))
        return;
    ClearMessage();
    ShowAllAnswers();
}

void TMainForm::mnuSaveClick() { BtnSaveClick(); }
void TMainForm::mnuQuitClick() { QuitWithConfirmation(); }
void TMainForm::mnuEturanClick() { BtnLoadClick(); }
void TMainForm::mnuNewClick() { NewSet(); }
void TMainForm::mnuRectClick() { BtnHebiClick(); }
void TMainForm::mnuUserClick() { BtnUtyClick(); }
void TMainForm::mnuMokujiClick() { ShowHelp(); }
void TMainForm::mnuAbortClick() { BtnAbortClick(); }
void TMainForm::mnuProgressClick() { ShowProgress(); }
void TMainForm::mnuPuzzleClick() { ShowPuzzle(); }
void TMainForm::mnuHintClick() { Hint(); }
void TMainForm::mnuDeadEndClick() { ToggleDeadEndWarning(); }

void TMainForm::mnuLanguageClick(LanguageChoice choice)
{
    Language = choice;
    applyLanguage(choice);
}

} // namespace mozaran
