/*
 * Runs one game as a state machine: the player picks a block position (psChooseBlock), then an X
 * placement (psPlaceX), then picks a piece and an orientation from the palette (psReady,
 * psChooseOrient, psOrientChosen) and drops it on the board by click or drag (psDragging).
 * Handlers never draw; they queue ViewChange entries that takeChanges hands out, and they leave a
 * MessageLine in message_. The pieces placed so far are kept in placedOrder_, which undo reads
 * from the end, and redo_ holds undone placements until any other move clears it. Saved forms are
 * read incrementally into saved_ through savedMark_, and reading starts over whenever the file
 * path changes with the block position. Analysis, hints and progress reuse the same placement and
 * saving steps as the player's own moves.
 */
#include "game/game.h"

#include "core/solver.h"
#include "core/symmetry.h"
#include "files/answer_file.h"
#include "files/file_io.h"
#include "game/hint_search.h"
#include "game/quips.h"
#include "setup/block_positions.h"

#include <algorithm>

namespace mozaran {

namespace {

// runAnalysis refuses a board with fewer pieces than this, so zero, one or two placed pieces give
// TooFewPieces.
constexpr int MinimumPlacedForAnalysis = 3;

// Palette indices run from 0 to PalettePieceCount - 1; NoSelection and non-piece codes fail here,
// and every handler checks with this before it indexes status_.
bool isPalettePiece(int p) { return p >= 0 && p < PalettePieceCount; }

// Empties every cell that holds p's letter, wherever it lies, so the piece goes even after a
// mirror has moved it; the block and other pieces keep their cells.
void clearLetter(BoardGrid &grid, int p)
{
    const auto letter = static_cast<std::uint8_t>(PieceLetters[p]);
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (grid[cellIndex(x, y)] == letter)
                grid[cellIndex(x, y)] = CellEmpty;
}

} // namespace

// Its first cell in index order is the anchor of the one orientation whose cells all hold its letter.
std::optional<PiecePlacement> Game::placementOnBoard(const BoardGrid &grid, int p)
{
    const auto letter = static_cast<std::uint8_t>(PieceLetters[p]);
    // Scanning in index order finds the anchor, the piece's first cell, which is where its
    // orientation offsets are measured from.
    int anchor = 0;
    while (anchor < StoredBoardSize && grid[anchor] != letter)
        ++anchor;
    // The letter is nowhere on the board, so there is nothing to record.
    if (anchor == StoredBoardSize)
        return std::nullopt;
    // Orientations 0 to OrientationCount[p] are tried, the same range that choose and
    // pressOrientation accept; the first one whose cells all hold the letter is the placement that
    // redo will replay.
    for (int o = 0; o <= OrientationCount[p]; ++o) {
        const Offsets &offsets = OrientationTable[p][o];
        if (std::all_of(offsets.begin(), offsets.end(), [&](std::uint8_t d) { return grid[anchor + d] == letter; }))
            return PiecePlacement{p, o, anchor};
    }
    // No orientation matches the cells; undo then pushes nothing onto redo_.
    return std::nullopt;
}

// draw_ feeds drawRow, which picks the quip and congratulation rows.
Game::Game(std::string workDir) : workDir_(std::move(workDir)), draw_(DrawProgramRandom)
{
    SeedProgramRandomFromClock();
    // Nothing reads the piece state before the first block setup resets it; start it sane anyway.
    status_.fill(PieceFree);
    // The first placedCount_ entries are the pieces in the order they were placed, and the rest
    // are NoSelection.
    placedOrder_.fill(NoSelection);
    say(Message::ChooseBlock);
}

std::string Game::xCode() const
{
    // The code is a fixed char array that may end in NUL; the string stops at the first NUL or at
    // the array's end, e.g. "0203".
    const auto end = std::find(x_.xCode.begin(), x_.xCode.end(), '\0');
    return std::string(x_.xCode.begin(), end);
}

void Game::setLanguageNames(const UserNameBytes &defaultName, const UserNameBytes &analysisName)
{
    // A name the user gave is kept across language changes, and only the default name follows the
    // language; the analysis name is always replaced.
    if (!userNameGiven_)
        userName_ = defaultName;
    analysisName_ = analysisName;
}

std::string Game::ansFilePath() const
{
    // Empty when the block position has no table row, as before any block is chosen;
    // savedFormsPath and followSavedForms treat empty as no file.
    const BlockPositionRow *row = blockPositionRow(blockPosition_);
    return row ? pathInWorkDir(workDir_, row->ansFileName) : std::string();
}

std::string Game::datFilePath() const
{
    const BlockPositionRow *row = blockPositionRow(blockPosition_);
    return row ? pathInWorkDir(workDir_, row->datFileName) : std::string();
}

std::vector<ViewChange> Game::takeChanges()
{
    // The swap hands out every queued change and leaves changes_ empty, so each change is
    // delivered once.
    std::vector<ViewChange> out;
    out.swap(changes_);
    return out;
}

int Game::drawRow(int n)
{
    // A draw outside the table (a broken test generator) falls back to the first row.
    const int r = draw_ ? draw_(n) : 0;
    // With n = 5, a draw of 7 or of -1 gives row 0.
    return (r >= 0 && r < n) ? r : 0;
}

// ---- Guards ----------------------------------------------------------------------

bool Game::allowed(Command c) const
{
    // During a drag most commands wait until the piece is dropped or cancelled.
    const bool idle = !dragActive_;
    switch (c) {
    case Command::ChoiceRect: return (state_ == psPlaceX || state_ == psReady) && idle;
    case Command::ShowAbout:
    case Command::User:
    case Command::SaveForm:
    case Command::ShowSavedForms:
    case Command::ShowAllAnswers:
    case Command::UndoLastPiece: return state_ != psPlaceX && idle;
    case Command::Help:
    case Command::Quit: return true;
    // Only psReady is asked for here.
    case Command::RunAnalysis: return state_ == psReady;
    case Command::NewSet: return state_ == psReady && idle;
    case Command::MirrBtn:
        // A flip would move the puzzle's fixed pieces.
        return x_.diagonalFlipAllowed && !puzzle_;
    case Command::Hint: return state_ == psReady && idle;
    // The progress is worth a look while the X is being chosen too.
    case Command::ShowProgress: return idle;
    case Command::DeadEndWarning:
    case Command::KeepBoard: return true;
    case Command::Puzzle: return idle;
    // redo() takes redo_.back() without checking, so this guard is what keeps it off an empty
    // list.
    case Command::Redo: return state_ != psPlaceX && idle && !redo_.empty();
    case Command::RestartPuzzle: return puzzle_ && idle;
    }
    // Reached only for a value outside the listed commands.
    return false;
}

// ---- Block position and X ----------------------------------------------------------

void Game::pressBlockStar(int position)
{
    // Ignored outside the block choice and for a position with no table row; the message is
    // cleared first either way.
    clearMessage();
    if (state_ != psChooseBlock || !blockPositionRow(position))
        return;
    blockPosition_ = position;
    newBlock();
}

void Game::newBlock()
{
    // Pieces are freed and the block is drawn before the palette is reset; the X is then asked for
    // in psPlaceX.
    setBlock();
    resetPalette();
    change(ViewChange::PanelEmpty);
    change(ViewChange::XMarks);
    state_ = psPlaceX;
    say(Message::ChooseX);
}

void Game::setBlock()
{
    initPieceState();
    // When the block grid cannot be set, the piece state is still reset but nothing is redrawn.
    if (!setBlockGrid(grid_, blockPosition_))
        return;
    change(ViewChange::BoardRedraw);
}

void Game::initPieceState()
{
    // Every way out of a puzzle passes here: a new block choice, a cleared board, another puzzle.
    leaveKeptBoard();
    // Drops the puzzle, the redo list and every placement record; board cells are left alone, so
    // callers that need an empty board call setBlock afterwards.
    puzzle_.reset();
    redo_.clear();
    status_.fill(PieceFree);
    placedOrder_.fill(NoSelection);
    placedCount_ = 0;
}

void Game::pressXStar(int k)
{
    // Only positive k reach setX.
    clearMessage();
    if (state_ != psPlaceX || k <= 0)
        return;
    XChoice choice;
    // setX fills a local choice, so a failure leaves x_ and state_ as they were.
    if (!setX(blockPosition_, k, grid_, choice))
        return;
    x_ = choice;
    change(ViewChange::BoardRedraw);
    state_ = psReady;
}

void Game::choiceRect()
{
    if (!allowed(Command::ChoiceRect))
        return;
    // Goes back to the block choice from either state that allows it: pieces are freed, the star
    // board is shown, and any drag is dropped.
    initPieceState();
    change(ViewChange::StarBoard);
    say(Message::ChooseBlock);
    dragActive_ = false;
    state_ = psChooseBlock;
}

void Game::newSet(Asker &asker)
{
    if (!allowed(Command::NewSet))
        return;
    // Leaving a solved puzzle loses nothing; any other board is asked about as ever.
    const bool unsaved =
        keepBoard_ && !puzzle_ && placedCount_ >= PalettePieceCount && followSavedForms() && !saved_.contains(grid_);
    // A puzzle with nothing to lose is left without a question; otherwise a No answer keeps
    // everything.
    if (!(puzzle_ && nothingToLose()) && !asker.ask(unsaved ? Question::NewSetUnsaved : Question::NewSet))
        return;
    initPieceState();
    setBlock();
    change(ViewChange::BoardRedraw);
    change(ViewChange::XMarks);
    resetPalette();
    change(ViewChange::PanelEmpty);
    state_ = psPlaceX;
    say(Message::ChooseX);
    dragActive_ = false;
}

// ---- Palette and orientation choice -----------------------------------------------

void Game::palettePress(int slot)
{
    // The message survives a press made while the X is chosen or during a drag.
    if (state_ == psPlaceX || dragActive_)
        return;
    clearMessage();
    if (state_ == psChooseBlock || !isPalettePiece(slot) || refuseLocked(slot))
        return;
    startPuzzleClock();
    // Cleared so that a later board press uses the pressed cell, not the hint's anchor.
    hintRouted_ = false;
    // In psReady only the slot goes down and the strip waits for the release; in an orientation
    // state the shown piece's slot comes back up and an orientation must be chosen again.
    if (state_ == psReady) {
        change(ViewChange::SlotDown, slot);
        selectedPiece_ = static_cast<std::uint8_t>(slot);
    } else if (state_ == psChooseOrient || state_ == psOrientChosen) {
        if (isPalettePiece(shownPiece_))
            change(ViewChange::SlotUp, shownPiece_);
        change(ViewChange::SlotDown, slot);
        selectedPiece_ = static_cast<std::uint8_t>(slot);
        state_ = psChooseOrient;
    }
}

void Game::paletteRelease()
{
    if (state_ == psPlaceX || dragActive_ || state_ == psChooseBlock)
        return;
    if (!isPalettePiece(selectedPiece_))
        return;
    // A press then a release is one palette click, and the release does the work; clicking a piece
    // on the board puts it back in the palette.
    if (status_[selectedPiece_] == PieceUsed) {
        // A piece on the board goes back to the palette; nothing stays selected.
        removePiece(selectedPiece_);
        change(ViewChange::PanelEmpty);
        shownPiece_ = NoSelection;
        selectedOrientation_ = NoSelection;
        state_ = psReady;
        return;
    }
    // From psReady the release shows the piece's orientations on the panel.
    if (state_ == psReady) {
        vectPice();
        selectedOrientation_ = NoSelection;
        state_ = psChooseOrient;
    } else if (state_ == psChooseOrient || state_ == psOrientChosen) {
        change(ViewChange::PanelEmpty);
        // Releasing on the piece already shown deselects it; releasing on another piece swaps the
        // strip.
        if (shownPiece_ == selectedPiece_) {
            change(ViewChange::SlotUp, shownPiece_);
            shownPiece_ = selectedPiece_ = NoSelection;
            state_ = psReady;
        } else {
            vectPice();
        }
    }
}

// Drives the same press, release and orientation steps a player would take, so hints stay in step
// with the state machine; false for a used piece, an orientation out of range, a drag or a wrong
// state.
bool Game::choose(int p, int o)
{
    if (state_ != psReady && state_ != psChooseOrient && state_ != psOrientChosen)
        return false;
    if (dragActive_ || !isPalettePiece(p) || status_[p] != PieceFree || o < 0 || o > OrientationCount[p])
        return false;
    if (state_ != psReady && shownPiece_ == p && selectedPiece_ == p) {
        // Already on the panel: a palette press would put it back, so only the mark moves.
        if (state_ != psOrientChosen || selectedOrientation_ != o)
            pressOrientation(o);
        return true;
    }
    // From psReady the press selects the piece, the release shows its strip (psChooseOrient), and
    // the orientation press marks o (psOrientChosen).
    palettePress(p);
    paletteRelease();
    pressOrientation(o);
    return true;
}

void Game::pieceKey(int p)
{
    if (!isPalettePiece(p))
        return;
    // Read before the click, so the message below appears only when the click really took the
    // piece off, not for a locked one.
    const bool onBoard = status_[p] == PieceUsed;
    palettePress(p);
    paletteRelease();
    if (onBoard && status_[p] == PieceFree)
        message_ = {Message::PieceTakenOff, p, {}};
}

// Shows the selected piece's orientation strip and records it as the piece on the panel.
void Game::vectPice()
{
    if (!isPalettePiece(selectedPiece_))
        return;
    change(ViewChange::PanelStrip, selectedPiece_);
    shownPiece_ = selectedPiece_;
}

void Game::resetPalette()
{
    status_.fill(PieceFree);
    shownPiece_ = selectedPiece_ = NoSelection;
    change(ViewChange::PaletteReset);
}

void Game::pressOrientation(int o)
{
    clearMessage();
    if (state_ != psChooseOrient && state_ != psOrientChosen)
        return;
    if (!isPalettePiece(selectedPiece_) || o < 0 || o > OrientationCount[selectedPiece_])
        return;
    // The first press marks an orientation; a second press on the same one starts a drag, and a
    // press on another moves the mark by toggling the old one off and the new one on.
    if (state_ == psChooseOrient) {
        hintRouted_ = false;
        selectedOrientation_ = static_cast<std::uint8_t>(o);
        change(ViewChange::HighlightToggle, o);
        state_ = psOrientChosen;
        return;
    }
    if (o == selectedOrientation_) {
        state_ = psDragging;
        change(ViewChange::DragStart);
        dragActive_ = true;
        return;
    }
    hintRouted_ = false;
    if (selectedOrientation_ != NoSelection)
        change(ViewChange::HighlightToggle, selectedOrientation_);
    change(ViewChange::HighlightToggle, o);
    selectedOrientation_ = static_cast<std::uint8_t>(o);
}

// The slot comes back up only for a real piece, since NoSelection falls outside the palette.
void Game::cancelSelection()
{
    if (selectedPiece_ < PalettePieceCount)
        change(ViewChange::SlotUp, selectedPiece_);
    shownPiece_ = selectedPiece_ = selectedOrientation_ = NoSelection;
    state_ = psReady;
    dragActive_ = false;
    hintRouted_ = false;
    change(ViewChange::PanelEmpty);
}

// The right button drops an open selection; during a drag it only erases the sprite and returns to
// psOrientChosen, keeping the piece and orientation.
void Game::rightPress()
{
    clearMessage();
    if (state_ == psChooseOrient || state_ == psOrientChosen) {
        cancelSelection();
    } else if (state_ == psDragging) {
        change(ViewChange::SpriteErase);
        dragActive_ = false;
        state_ = psOrientChosen;
    }
}

// ---- Placing and removing ------------------------------------------------------------

void Game::releaseHeld(int index)
{
    // Only when releaseDrops_ is set does letting go end a drag: on a cell it drops the piece
    // there, and off the board (negative index) it cancels.
    if (!releaseDrops_ || state_ != psDragging)
        return;
    if (index >= 0)
        pressCell(index);
    else
        rightPress();
}

void Game::pressCell(int index)
{
    clearMessage();
    if (index < 0 || index >= StoredBoardSize)
        return;
    // In psReady a press on a placed piece's cell takes that piece off, unless refuseLocked turns
    // it down; block and empty cells fail isPalettePiece.
    switch (state_) {
    case psReady:
        if (placedCount_ == 0)
            return;
        if (const int p = pieceOfCode(grid_[index]); isPalettePiece(p) && !refuseLocked(p)) {
            selectedPiece_ = static_cast<std::uint8_t>(p);
            removePiece(p);
        }
        return;
    case psOrientChosen:
        // hintAnchorFor may swap the pressed cell for the hinted anchor.
        if (tryPlacePiece(hintAnchorFor(index)))
            piecePlaced();
        else
            say(Message::CannotPlace);
        return;
    case psDragging:
        // A failed drop ends the drag and shows the strip again with no orientation marked
        // (psChooseOrient).
        if (tryPlacePiece(hintAnchorFor(index))) {
            piecePlaced();
            return;
        }
        change(ViewChange::SpriteErase);
        say(Message::CannotPlace);
        vectPice();
        selectedOrientation_ = NoSelection;
        state_ = psChooseOrient;
        dragActive_ = false;
        return;
    default: return;
    }
}

// Checks the piece, orientation, anchor and fit, then writes the letter into the anchor cell and
// each offset cell.
bool Game::tryPlacePiece(int anchor)
{
    const int p = selectedPiece_, o = selectedOrientation_;
    if (!isPalettePiece(p) || o > OrientationCount[p] || status_[p] != PieceFree || anchor < 0 ||
        anchor >= StoredBoardSize)
        return false;
    if (!fits(grid_, p, o, anchor))
        return false;

    const auto letter = static_cast<std::uint8_t>(PieceLetters[p]);
    grid_[anchor] = letter;
    for (std::uint8_t d : OrientationTable[p][o])
        grid_[anchor + d] = letter;
    status_[p] = PieceUsed;
    // Appended after the existing entries, so undo takes pieces back in the reverse order of
    // placing.
    placedOrder_[placedCount_] = static_cast<std::uint8_t>(p);
    ++placedCount_;
    // Any new placement empties the redo list; redo() moves it aside beforehand for that reason.
    redo_.clear();

    // Only a sprite on screen needs its background back; without a drag the saved
    // background is from an earlier drag and must not be painted again.
    if (dragActive_)
        change(ViewChange::SpriteErase);
    change(ViewChange::BoardRedraw);
    change(ViewChange::PanelEmpty);
    state_ = psReady;
    dragActive_ = false;
    return true;
}

void Game::piecePlaced()
{
    change(ViewChange::SlotNot, selectedPiece_);
    state_ = psReady;
    status_[selectedPiece_] = PieceUsed;
    shownPiece_ = selectedPiece_ = selectedOrientation_ = NoSelection;
    // The first matching case wins: a solved puzzle, then any complete board, then the dead-end
    // check (only while the warning is on), then a random quip.
    if (placedCount_ >= PalettePieceCount && puzzleSolvedNow())
        message_ = {Message::PuzzleSolved, puzzle_->seconds, {}};
    else if (placedCount_ >= PalettePieceCount)
        message_ = {Message::Congratulation, drawRow(CongratulationCount), {}};
    else if (deadEndWarning_ && !completionSearch().hasCompletion(grid_, freePalettePieces(status_)))
        say(Message::NoCompletion);
    else
        message_ = {Message::Quip, drawRow(QuipCount), {}};
    dragActive_ = false;
}

void Game::removePiece(int p)
{
    if (!isPalettePiece(p) || status_[p] != PieceUsed || pieceLocked(p))
        return;
    // Removing from the middle shifts the later entries down one place, keeping the order; with A,
    // B, C placed, taking off B leaves A, C, NoSelection.
    auto placed = placedOrder_.begin() + placedCount_;
    auto slot = std::find(placedOrder_.begin(), placed, p);
    if (slot != placed) {
        std::copy(slot + 1, placed, slot);
        --placedCount_;
        placedOrder_[placedCount_] = NoSelection;
    }
    status_[p] = PieceFree;
    clearLetter(grid_, p);
    redo_.clear();
    change(ViewChange::BoardRedraw);
    showPieceAvailable(p);
    selectedPiece_ = NoSelection;
    clearMessage();
}

void Game::showPieceAvailable(int p)
{
    change(ViewChange::SlotUp, p);
    status_[p] = PieceFree;
}

void Game::undoLastPiece()
{
    if (!allowed(Command::UndoLastPiece))
        return;
    clearMessage();
    // An empty board gives a beep and EmptyBoard and changes nothing.
    if (placedCount_ == 0) {
        change(ViewChange::Beep);
        say(Message::EmptyBoard);
        return;
    }
    // A locked last piece refuses the whole undo.
    if (refuseLocked(placedOrder_[placedCount_ - 1]))
        return;
    // An open selection is cancelled first, so the panel does not keep showing a piece.
    if (state_ == psChooseOrient || state_ == psOrientChosen)
        cancelSelection();

    --placedCount_;
    const int p = placedOrder_[placedCount_];
    placedOrder_[placedCount_] = NoSelection;
    if (isPalettePiece(p)) {
        // The placement is read before the letters are cleared, because placementOnBoard reads the
        // grid; after undoing C and then B, redo_ holds C, B and redo replays B first.
        if (const auto placed = placementOnBoard(grid_, p))
            redo_.push_back(*placed);
        status_[p] = PieceFree;
        clearLetter(grid_, p);
    }
    change(ViewChange::BoardRedraw);
    if (isPalettePiece(p))
        showPieceAvailable(p);
    selectedPiece_ = NoSelection;
    state_ = psReady;
}

void Game::redo()
{
    if (!allowed(Command::Redo))
        return;
    clearMessage();
    if (state_ == psChooseOrient || state_ == psOrientChosen)
        cancelSelection();
    const PiecePlacement next = redo_.back();
    redo_.pop_back();
    // The placement forgets what waits, as any placement does; these wait on.
    std::vector<PiecePlacement> waiting = std::move(redo_);
    selectedPiece_ = static_cast<std::uint8_t>(next.piece);
    selectedOrientation_ = static_cast<std::uint8_t>(next.orientation);
    startPuzzleClock();
    // tryPlacePiece empties redo_, which is why the remaining placements were moved aside and are
    // restored only on success.
    if (tryPlacePiece(next.anchor)) {
        redo_ = std::move(waiting);
        piecePlaced();
        return;
    }
    // Nothing but a move changes the board while pieces wait, and a move forgets them.
    selectedPiece_ = selectedOrientation_ = NoSelection;
}

void Game::mirror()
{
    if (!allowed(Command::MirrBtn))
        return;
    // The sprite's saved background would bring the unflipped cells back at the next
    // movement, so a sprite on screen is lifted off and put back over the new board.
    const bool lifted = dragActive_;
    if (lifted)
        change(ViewChange::SpriteLift);
    grid_ = applySymmetry(DiagonalMirror, grid_);
    // Undone placements have anchors on the unflipped board, so they are dropped.
    redo_.clear();
    change(ViewChange::BoardRedraw);
    if (lifted)
        change(ViewChange::SpriteRestore);
}

// ---- Saving ------------------------------------------------------------------------

void Game::saveForm(Asker &asker)
{
    if (!allowed(Command::SaveForm))
        return;
    change(ViewChange::Beep);
    if (placedCount_ < PalettePieceCount) {
        change(ViewChange::Beep);
        say(Message::NotComplete);
        return;
    }
    // False means the failure has already been reported; same means the form is on file already.
    bool same = false;
    if (!findSameForm(same))
        return;
    if (same) {
        say(Message::SameSaved);
        return;
    }
    // appendForm runs the duplicate test again while following the file, so a form saved in the
    // meantime is still caught.
    if (asker.ask(Question::SaveForm))
        appendForm(false);
}

// Returns false after reporting a lock, a file too large or a read error; returns true otherwise,
// with same telling whether saved_ holds the board; with no block row, true and not same.
bool Game::findSameForm(bool &same)
{
    same = false;
    if (!blockPositionRow(blockPosition_))
        return true;
    const FileStatus status = followSavedForms();
    if (status.isLockedElsewhere()) {
        // Someone else is busy with the file: the save fails, the game goes on.
        saveFailed();
        return false;
    }
    if (status.isTooLarge()) {
        formFileTooLarge(blockPositionRow(blockPosition_)->ansFileName);
        return false;
    }
    if (!status) {
        readError_ = status.message();
        change(ViewChange::ReadError);
        return false;
    }
    same = saved_.contains(grid_);
    return true;
}

bool Game::appendForm(bool bySolver)
{
    const std::string code = xCode();
    const AnswerRecord record = makeAnswerRecord(bySolver ? analysisName_ : userName_, code, clock_(), grid_);
    if (!blockPositionRow(blockPosition_)) {
        saveFailed();
        return false;
    }
    // Called for its effect: a changed path restarts saved_ and the mark before the append follows
    // the file.
    savedFormsPath();
    // The lambda is the duplicate test that appendFormIfNew applies against saved_ once it has
    // caught up with the file.
    const SameFormResult result =
        appendFormIfNew(savedPath_, record, savedMark_, saved_, [this] { return saved_.contains(grid_); });
    if (result.same) {
        say(bySolver ? Message::SameSavedByAnalysis : Message::SameSaved);
        return false;
    }
    if (result.status) {
        leaveKeptBoard();
        change(ViewChange::FormSaved);
        return true;
    }
    if (result.status.isTooLarge()) {
        formFileTooLarge(blockPositionRow(blockPosition_)->ansFileName);
        return false;
    }
    // The duplicate test could not read the file: reported as its scan's failure.
    if (result.status.action.compare(0, 4, "read") == 0) {
        readError_ = result.status.message();
        change(ViewChange::ReadError);
        return false;
    }
    saveFailed();
    return false;
}

// On a new path, such as another block position, the followed forms and the mark are dropped so
// that the new file is read from its start.
const std::string &Game::savedFormsPath() const
{
    const std::string path = ansFilePath();
    if (path != savedPath_) {
        saved_.restart();
        savedMark_ = {};
        savedPath_ = path;
    }
    return savedPath_;
}

// followFormFile reads into saved_ whatever the file gained since savedMark_; with no file there
// is nothing to read and the result is success.
FileStatus Game::followSavedForms() const
{
    const std::string &path = savedFormsPath();
    if (path.empty())
        return FileStatus::success();
    return followFormFile(path, savedMark_, saved_);
}

void Game::saveFailed()
{
    // A form that did not reach the disk must not look saved.
    const BlockPositionRow *row = blockPositionRow(blockPosition_);
    change(ViewChange::Beep);
    message_ = {Message::SaveFailed, 0, row ? row->ansFileName : std::string()};
}

void Game::formFileTooLarge(const std::string &fileName) { message_ = {Message::FormFileTooLarge, 0, fileName}; }

// ---- Automatic analysis -----------------------------------------------------------

void Game::runAnalysis(Asker &asker)
{
    if (!allowed(Command::RunAnalysis))
        return;
    clearMessage();
    if (placedCount_ >= PalettePieceCount) {
        change(ViewChange::Beep);
        say(Message::AlreadyComplete);
        return;
    }
    if (placedCount_ < MinimumPlacedForAnalysis) {
        change(ViewChange::Beep);
        say(Message::TooFewPieces);
        return;
    }
    say(Message::Analysing);
    // A completion search changes the board, so undone placements no longer fit it.
    redo_.clear();

    // The count is put back after the run.
    const int placedCount = placedCount_;
    // A failed save stays on the message line for the rest of the run, so the
    // answer to the next question cannot hide it.
    bool failedSave = false;
    MessageLine failure;
    // Called for each completion found: it redraws, offers to save, then asks whether to go on.
    AnalysisSearch search(grid_, status_, [&](const BoardGrid &) {
        change(ViewChange::BoardRedraw);
        if (asker.ask(Question::SaveCompletion)) {
            // A form saved already is refused with the analysis' own message; a
            // file that broke off while being read is reported, and nothing appended.
            appendForm(true);
            // Checked right after the append, because the next question's answer clears or
            // replaces the message.
            if (message_.id == Message::SaveFailed || message_.id == Message::FormFileTooLarge) {
                failedSave = true;
                failure = message_;
            }
        }
        if (!asker.ask(Question::GoOnAnalysing))
            return CompletionAnswer::Stop;
        if (failedSave)
            message_ = failure;
        else
            clearMessage();
        return CompletionAnswer::GoOn;
    });
    search.run();

    change(ViewChange::Beep);
    say(Message::AnalysisFinished);
    placedCount_ = placedCount;
    change(ViewChange::BoardRedraw);
}

// ---- Collector's aids --------------------------------------------------------------

const CompletionSearch &Game::completionSearch()
{
    // Its placement tables are the same for every game and cost more to build than most
    // searches do: built once for the process, on the first hint or dead-end check.
    static const CompletionSearch search;
    return search;
}

CollectionProgress Game::progress()
{
    CollectionProgress progress = tracker_.refresh(workDir_ + "/");
    // Only the first position whose file is too large is named.
    for (int i = 0; i < BlockPositionCount; ++i) {
        if (progress.positions[i].formFileTooLarge) {
            formFileTooLarge(BlockPositionTable[i].ansFileName);
            break;
        }
    }
    return progress;
}

const SavedForms &Game::savedForms() const
{
    // A file that cannot be read now leaves what was read of it before.
    followSavedForms();
    return saved_;
}

std::optional<BoardGrid> Game::hintCompletionOfBoard()
{
    const std::string code = xCode();
    const XPlacementRow *row = nullptr;
    // The X placement row whose code matches the current X; if several match, the last one is
    // used.
    for (const XPlacementRow &r : xPlacementsOf(blockPosition_))
        if (r.xCode == code)
            row = &r;
    const unsigned free = freePalettePieces(status_);
    // Without a row there is nothing to compare with, and any completion is taken.
    if (!row)
        return completionSearch().findCompletion(grid_, free);
    // A missing or unreadable catalogue is passed on as nothing.
    const std::optional<std::string> catalogue = readPositionCatalogue(datFilePath(), blockPosition_);
    return hintCompletion(completionSearch(), grid_, free, saved_, *row,
                          catalogue ? std::optional<std::string_view>(*catalogue) : std::nullopt);
}

void Game::hint()
{
    if (!allowed(Command::Hint))
        return;
    clearMessage();
    if (placedCount_ >= PalettePieceCount) {
        change(ViewChange::Beep);
        say(Message::AlreadyComplete);
        return;
    }
    // What is saved, for the hint to prefer another completion. A file too
    // large to read leaves nothing to prefer against, and is said instead of the piece.
    const FileStatus saved = followSavedForms();
    const std::optional<BoardGrid> completion = hintCompletionOfBoard();
    const std::optional<PiecePlacement> piece = completion ? hintPiece(grid_, *completion) : std::nullopt;
    // choose selects the piece and orientation just as the player would; a refusal counts as no
    // completion.
    if (!piece || !choose(piece->piece, piece->orientation)) {
        change(ViewChange::Beep);
        say(Message::NoCompletion);
        return;
    }
    // Only one hint outline is on screen at a time.
    if (hint_)
        change(ViewChange::HintErase);
    hint_ = piece;
    // Routes the next board press for this piece and orientation to the hinted anchor.
    hintRouted_ = true;
    change(ViewChange::HintOutline, hintArg(*piece));
    message_ = {Message::HintPiece, piece->piece, {}};
    // The too-large message replaces HintPiece on the message line.
    if (saved.isTooLarge())
        formFileTooLarge(blockPositionRow(blockPosition_)->ansFileName);
}

int Game::hintAnchorFor(int index) const
{
    if (!hint_ || !hintRouted_ || hint_->piece != selectedPiece_ || hint_->orientation != selectedOrientation_)
        return index;
    if (index == hint_->anchor)
        return index;
    // Any cell of the hinted placement snaps to its anchor; with anchor 10 and an offset of 8, a
    // press on 18 places at 10.
    for (std::uint8_t d : OrientationTable[hint_->piece][hint_->orientation])
        if (index == hint_->anchor + d)
            return hint_->anchor;
    return index;
}

} // namespace mozaran
