/*
 * Builds the main window around a Game and turns its start, its close, the game's questions and
 * the pointer's presses into calls on that game. Each press on the board picture or the palette
 * becomes one game call followed by showGame(), which drains and replays the game's view changes,
 * then refreshes the message line, the actions, the puzzle clock and MirrBtn. Questions the game
 * asks come back through WindowAsker to ask(), which brings the screen up to date first. The start
 * reads the settings and restores the kept board before its first showGame(); the close keeps the
 * board before it writes the settings.
 */
#include "ui/Penmain.h"

#include "setup/block_positions.h"
#include "ui/Allshow.h"
#include "ui/PatShow.h"
#include "ui/Progress.h"
#include "ui/controls.h"
#include "ui/help.h"
#include "ui/setup_geometry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include <cstdio>

namespace mozaran {

// Lets the game ask its questions through the window's ask() while seeing only the Asker
// interface; the form owns it through m_asker, and it refers back to the form.
class TMainForm::WindowAsker : public Asker {
public:
    explicit WindowAsker(TMainForm &form) : form_(form) {}
    bool ask(Question q) override { return form_.ask(q); }

private:
    TMainForm &form_;
};

// FormCreate runs last and is what creates m_game, so setQuipDraw, setClock and setSecondsClock,
// which dereference m_game, only work once construction is done.
TMainForm::TMainForm(Prompter *prompter, QWidget *parent)
    : QMainWindow(parent), m_asker(std::make_unique<WindowAsker>(*this))
{
    setPrompter(prompter);
    BuildControls();
    setupActions();
    BuildMenu();
    BuildKeys();
    FormCreate();
}

TMainForm::~TMainForm() = default;

// A null prompter falls back to a DesktopPrompter that is made once and kept in m_ownPrompter. A
// later null reuses it, and a later non-null prompter leaves it alive but unused.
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

void TMainForm::setPuzzleToday(std::function<PuzzleDate()> today) { m_puzzleToday = std::move(today); }
void TMainForm::setQuipDraw(UniformDraw draw) { m_game->setDraw(std::move(draw)); }
void TMainForm::setClock(Clock clock) { m_game->setClock(std::move(clock)); }
void TMainForm::setSecondsClock(SecondsClock clock) { m_game->setSecondsClock(std::move(clock)); }

// The settings are read before the kept board comes back. The final showGame() replays whatever
// changes the game queued during the start.
void TMainForm::FormCreate()
{
    m_game = std::make_unique<Game>(currentWorkDir());
    ReadSettings();
    RestoreKeptBoard();
    PatViewerOpen = false;
    AllViewerOpen = false;
    showGame();
}

void TMainForm::RestoreKeptBoard()
{
    // The unfinished board of the last run comes back; one that does not check
    // out is named on standard error and the start goes on as if there were none.
    const KeptBoardStart kept = m_game->restoreKeptBoard();
    if (!kept.dropped.empty())
        std::fprintf(stderr, "virudu32: %s\n", kept.dropped.c_str());
    if (!kept.leftAlone.empty())
        std::fprintf(stderr, "virudu32: the kept board is left as it is: %s\n", kept.leftAlone.c_str());
}

bool TMainForm::ask(Question q)
{
    // The question is asked over what the game has done so far.
    showGame();
    // Only the save-form question carries the question icon; every other question is shown as
    // information.
    const auto icon = q == Question::SaveForm ? Prompter::Icon::Question : Prompter::Icon::Information;
    return m_prompter->askYesNo(this, questionLineText(q), icon);
}

void TMainForm::showGame()
{
    // takeChanges() hands over the pending changes, so each one is replayed once.
    for (const ViewChange &c : m_game->takeChanges())
        replay(c);
    MsgPanel->setText(messageLineText(m_game->message()));
    updateActions();
    followPuzzleClock();
    const auto state = m_game->playState();
    // MirrBtn is offered only while the game allows the diagonal flip and the player is neither
    // choosing a block position nor placing X.
    const bool mirror = m_game->diagonalFlipAllowed() && state != psChooseBlock && state != psPlaceX;
    // The caption is set only as the button goes from hidden to shown, so text given to it
    // elsewhere while it stays visible is not overwritten here.
    if (mirror && !MirrBtn->isVisibleTo(this)) {
        m_mirrDiagonal = true;
        MirrBtn->setText(tr("対角反転"));
        MirrBtn->show();
    } else if (!mirror) {
        MirrBtn->hide();
    }
}

// The progress window is closed before WriteSettings so that the place it keeps on closing is
// among the settings written. The board is kept only when the face keeps boards.
void TMainForm::FormCloseQuery()
{
    quitHelp();
    // The progress window's close keeps its place for the settings.
    if (ProgressForm && ProgressForm->isVisible())
        ProgressForm->close();
    // A board that cannot be kept is said on standard error; the close goes on.
    // Classic keeps none and leaves the file of the other face alone.
    if (const FileStatus kept = traits().keptBoard ? m_game->keepBoardAtClose() : FileStatus{}; !kept)
        std::fprintf(stderr, "virudu32: the unfinished board is not kept: %s\n", kept.message().c_str());
    WriteSettings();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // FormCloseQuery cannot refuse, so every close is accepted.
    FormCloseQuery();
    event->accept();
}

void TMainForm::changeEvent(QEvent *event)
{
    // Installing the first translations tells of a change too, with nothing to change.
    if (event->type() == QEvent::LanguageChange && englishShown() != m_textsEnglish)
        RetranslateUi();
    // The clock is followed only when the minimised state really flips, which m_minimised records.
    if (event->type() == QEvent::WindowStateChange && isMinimized() != m_minimised) {
        m_minimised = isMinimized();
        followPuzzleClock();
    }
    QMainWindow::changeEvent(event);
}

void TMainForm::reportFileError(const QString &text) { m_prompter->reportError(this, text); }

void TMainForm::ClearMessage()
{
    m_game->clearMessage();
    MsgPanel->clear();
}

// Returns what the panel shows, not the game's message; ClearMessage empties both.
QString TMainForm::message() const { return MsgPanel->text(); }

const Picture &TMainForm::boardPicture() const { return MainImg->picture(); }

const Picture &TMainForm::palettePicture() const { return ImgPice->picture(); }

// The two viewer flags are cleared by the viewers' closed signals, while the progress window is
// asked for its visibility directly.
bool TMainForm::isOpen(Viewer v) const
{
    switch (v) {
    case Viewer::SavedForms: return PatViewerOpen;
    case Viewer::AllAnswers: return AllViewerOpen;
    case Viewer::Progress: return ProgressForm && ProgressForm->isVisible();
    }
    // Reached only by a value outside the enum.
    return false;
}

PuzzleDate TMainForm::puzzleToday() const
{
    if (m_puzzleToday)
        return m_puzzleToday();
    const QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

// ---- Presses ---------------------------------------------------------------------------

void TMainForm::pressBoard(QPoint pixel, Qt::MouseButton button)
{
    // The public presses carry no modifiers; the handlers ignore them anyway.
    MainImgMouseDown(button, Qt::NoModifier, pixel.x(), pixel.y());
}

void TMainForm::releaseBoard(QPoint pixel, Qt::MouseButton button)
{
    MainImgMouseUp(button, Qt::NoModifier, pixel.x(), pixel.y());
}

void TMainForm::moveOverBoard(QPoint pixel) { MainImgMouseMove(Qt::NoModifier, pixel.x(), pixel.y()); }

void TMainForm::pressPalette(QPoint pixel, Qt::MouseButton button)
{
    ImgPiceMouseDown(button, Qt::NoModifier, pixel.x(), pixel.y());
}

void TMainForm::releasePalette(QPoint pixel, Qt::MouseButton button)
{
    ImgPiceMouseUp(button, Qt::NoModifier, pixel.x(), pixel.y());
}

void TMainForm::MainImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (m_cursorShown) {
        m_cursorShown = false;
        MainImg->update();
    }
    m_held = {};
    // The test below runs after BoardPress, so it sees the state the press left: a hold is armed
    // only when the game is still in psOrientChosen with the pressed orientation selected. m_held
    // is reset before it, so an old hold never survives a new press.
    BoardPress(button, x, y);
    // A press that marks an orientation, held, may become a drag in one motion
    // that drops at the release. A press on the orientation already marked starts
    // the drag as designed instead (the game is then dragging): its release does
    // nothing, the next press drops.
    if (button == Qt::LeftButton && m_game->releaseDrops() && m_game->playState() == psOrientChosen &&
        boardCellAt(x, y) < 0 && PanelArea.contains(x, y) && orientationAt(x, y) == m_game->selectedOrientation())
        m_held = {true, false, x, y};
}

void TMainForm::BoardPress(Qt::MouseButton button, int x, int y)
{
    // The press point is kept for the painting code and is taken before the game acts.
    m_pressX = x;
    m_pressY = y;
    Game &g = *m_game;
    const int index = boardCellAt(x, y);
    if (button == Qt::RightButton) {
        g.rightPress();
    } else {
        switch (g.playState()) {
        // A press off the board cells gives 0, which the game receives as no star.
        case psChooseBlock: g.pressBlockStar(index >= 0 ? blockPositionAt(x, y) : 0); break;
        case psPlaceX:
            // X hits count only when the hit rects were last drawn for the present block position;
            // otherwise 0 is passed.
            g.pressXStar(index >= 0 && XHitRects.position() == g.blockPosition() ? XHitRects.hit(x, y) : 0);
            break;
        case psReady:
        case psDragging: g.pressCell(index); break;
        case psChooseOrient: OrientationPress(x, y); break;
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

void TMainForm::OrientationPress(int x, int y)
{
    m_game->pressOrientation(PanelArea.contains(x, y) ? orientationAt(x, y) : -1);
}

void TMainForm::MainImgMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    // A hold becomes a drag once the left button is still down and the pointer has moved the drag
    // distance in Manhattan length. With a distance of 10, a move from (100, 50) to (106, 54)
    // measures 6 + 4 = 10 and starts it.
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
    // The sprite follows the pointer only while dragging; erasing it first leaves no trail.
    if (m_game->playState() != psDragging)
        return;
    EraseSprite();
    DrawSpriteAt(x, y);
}

void TMainForm::MainImgMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    // The hold is copied and cleared before anything else, so every release ends it. Only a left
    // release of an armed hold that has moved, with the game dragging, drops the piece.
    const HeldPress held = m_held;
    m_held = {};
    if (button != Qt::LeftButton || !held.armed || !held.moved || m_game->playState() != psDragging)
        return;
    m_pressX = x;
    m_pressY = y;
    m_game->releaseHeld(boardCellAt(x, y));
    showGame();
}

void TMainForm::ImgPiceMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int y)
{
    // Only y picks the slot, since the palette is one column.
    m_game->palettePress(paletteSlotAt(y));
    showGame();
}

void TMainForm::ImgPiceMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    m_game->paletteRelease();
    showGame();
}

} // namespace mozaran
