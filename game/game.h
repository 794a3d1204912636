// The game in progress: the board, the play state, the selection and every rule
// of play, with no window behind it.
//
// Model: the game moves through the play states below on calls that stand for
// the player's presses and commands. Each call applies its guard first; a call
// whose guard fails changes nothing and reports nothing. What a call changed
// that a front end shows is queued as ViewChange values in the order the
// changes happened (the board to redraw, a palette slot's look, the
// orientation panel, a beep, ...); a window replays them, a text front end can
// ignore them. The message line is a value the game keeps (message()). The
// only questions (new game, save, the analysis' two per completion) go to the
// Asker passed to the call, which answers before the game goes on; a window
// shows pending changes before it asks.
#pragma once

#include "core/board.h"
#include "core/completion.h"
#include "files/answer_record.h"
#include "files/kept_board.h"
#include "files/settings.h"
#include "game/collection.h"
#include "game/puzzle.h"
#include "setup/x_placements.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mozaran {

// The play state byte; the numbers are the ones it holds.
enum : std::uint8_t {
    psPlaceX = 0,
    psReady = 1,
    psChooseOrient = 2,
    psOrientChosen = 3,
    psDragging = 4,
    psChooseBlock = 5,
};

// The commands of the buttons and menu items, each behind one guard.
enum class Command {
    ChoiceRect,
    ShowAbout,
    Help,
    RunAnalysis,
    User,
    SaveForm,
    ShowSavedForms,
    ShowAllAnswers,
    NewSet,
    UndoLastPiece,
    Quit,
    MirrBtn,
    Hint,           // one piece of a completion, chosen as the player would
    ShowProgress,   // the progress window
    DeadEndWarning, // the warning's on/off switch
    Puzzle,         // today's puzzle: its dialog and its start
    Redo,           // puts back what Back took, where Back may act and something waits
    RestartPuzzle,  // the puzzle in play back to its start
    KeepBoard,      // the kept board's on/off switch
};

// What the message line says. Quip and Congratulation carry a table row;
// SaveFailed and FormFileTooLarge carry the file's name, HintPiece the piece in its row.
enum class Message : std::uint8_t {
    None,
    ChooseBlock,
    ChooseX,
    CannotPlace,
    EmptyBoard,
    Quip,
    Congratulation,
    NotComplete,
    SameSaved,
    SaveFailed,
    AlreadyComplete,
    TooFewPieces,
    Analysing,
    SameSavedByAnalysis,
    AnalysisFinished,
    NoSavedForms,
    NoAllAnswers,
    NoCompletion,     // the board has no completion (hint, dead-end warning)
    PuzzleStarted,    // row: the pieces left to place
    PuzzleSolved,     // row: the seconds from the first move
    PieceLocked,      // a fixed piece of the puzzle stays where it is
    HintPiece,        // the hint chose palette piece `row`
    PieceTakenOff,    // palette piece `row` taken off the board by its letter key
    FormFileTooLarge, // a completed-form file over FormFileSizeLimit was not read
};

struct MessageLine {
    Message id = Message::None;
    int row = 0;
    std::string fileName;

    friend bool operator==(const MessageLine &a, const MessageLine &b)
    {
        return a.id == b.id && a.row == b.row && a.fileName == b.fileName;
    }
};

enum class Question : std::uint8_t {
    NewSet,         // "現在の駒組みが失われますがいいですか？"
    Quit,           // "もう止めちゃうの？"
    SaveForm,       // "完成形保存しますか？"
    SaveCompletion, // "保存しますか？"
    GoOnAnalysing,  // "解析を続けますか"
    NewSetUnsaved, // "完成形を保存していませんがいいですか？": a complete board not saved, while boards are kept
};

class Asker {
public:
    virtual ~Asker() = default;
    // True for Yes.
    virtual bool ask(Question q) = 0;
};

// One change a front end may show, in the order it happened.
struct ViewChange {
    enum Kind : std::uint8_t {
        BoardRedraw,     // the 64 cells from the grid
        StarBoard,       // the block choice's star board over the board
        XMarks,          // a star on each X placement of the block position
        PaletteReset,    // every slot available
        SlotUp,          // slot `arg` available
        SlotDown,        // slot `arg` pressed
        SlotNot,         // slot `arg` used
        PanelEmpty,      // the empty orientation panel
        PanelStrip,      // the orientations of piece `arg`
        HighlightToggle, // orientation `arg`'s square inverted
        DragStart,       // a sprite of the selection starts at the pointer
        SpriteErase,     // the sprite comes off the board picture
        SpriteLift,      // as SpriteErase, to be put back by SpriteRestore
        SpriteRestore,   // the lifted sprite back where it was, over the new board
        Beep,
        ReadError,    // the completed-form file broke off while read (readErrorDetail())
        HintOutline,  // the hinted piece outlined on its five cells (hintOfArg(arg))
        HintErase,    // the outline comes off; the cells are as the grid says
        FormSaved,    // a completed form was appended to the position's file
        PuzzleSolved, // the puzzle in play was solved (puzzleInPlay() has the time)
    };
    Kind kind;
    int arg = 0;

    friend bool operator==(ViewChange a, ViewChange b) { return a.kind == b.kind && a.arg == b.arg; }
};

// A hinted piece packed into a ViewChange's arg, and back.
constexpr int hintArg(const PiecePlacement &p) { return p.anchor + 128 * (p.orientation + 8 * p.piece); }
constexpr PiecePlacement hintOfArg(int arg) { return {arg / 128 / 8, arg / 128 % 8, arg % 128}; }

// The puzzle on the board, from its start until the board is cleared, the
// block position chosen again or another puzzle started.
struct PuzzleInPlay {
    Puzzle puzzle;
    unsigned locked = 0;        // bit p for each fixed palette piece
    bool clockRunning = false;  // from the player's first palette press
    std::int64_t startedAt = 0; // the clock's reading when it last started or went on after a pause
    int secondsBefore = 0;      // counted before that: earlier stretches, a board kept from an earlier run
    bool solved = false;
    int seconds = 0; // from the first move to the completion, pauses left out
};

// What the start made of a board kept from the last run.
struct KeptBoardStart {
    bool restored = false;
    // Why a kept board was dropped (its file named), or "" when none was.
    std::string dropped;
    // Why a kept board could not be read and was left as it is (its file named), or "".
    std::string leftAlone;
};

// Seconds of a steady clock.
using SecondsClock = std::function<std::int64_t()>;

// A uniform draw of r, 0 <= r < n.
using UniformDraw = std::function<int(int n)>;

class Game {
public:
    // The game's files are opened by name in `workDir` (bytes as the system
    // gave them; "" is the file system root, as the working directory "/").
    explicit Game(std::string workDir);

    // ---- State -------------------------------------------------------------------
    std::uint8_t playState() const { return state_; }
    bool dragActive() const { return dragActive_; }
    std::uint8_t selectedPiece() const { return selectedPiece_; }
    std::uint8_t selectedOrientation() const { return selectedOrientation_; }
    std::uint8_t shownPiece() const { return shownPiece_; }
    const PieceStatusBytes &pieceStatus() const { return status_; }
    const std::array<std::uint8_t, PieceCount> &placedOrder() const { return placedOrder_; }
    int placedCount() const { return placedCount_; }
    int blockPosition() const { return blockPosition_; }
    const BoardGrid &board() const { return grid_; }
    // The last X choice: answer range, label, code and the diagonal flag.
    const XChoice &xChoice() const { return x_; }
    bool diagonalFlipAllowed() const { return x_.diagonalFlipAllowed; }
    // The X code as text ("0103"), empty before the first X.
    std::string xCode() const;
    const UserNameBytes &userName() const { return userName_; }
    // The player's own name (from the settings file or the name dialog); no
    // language change replaces it.
    void setUserName(const UserNameBytes &name)
    {
        userName_ = name;
        userNameGiven_ = true;
    }
    // The names of the language shown: the default player name, which stands
    // until setUserName() gives one, and the completer of the analysis' saves.
    void setLanguageNames(const UserNameBytes &defaultName, const UserNameBytes &analysisName);
    const UserNameBytes &analysisName() const { return analysisName_; }
    const std::string &workDir() const { return workDir_; }
    // The completed-form and all-answers files of the block position, or "" before one is chosen.
    std::string ansFilePath() const;
    std::string datFilePath() const;

    // ---- Message line ------------------------------------------------------------
    const MessageLine &message() const { return message_; }
    void clearMessage() { message_ = {}; }
    void say(Message id) { message_ = {id, 0, {}}; }

    // ---- Reports -----------------------------------------------------------------
    // The changes since the last call, oldest first.
    std::vector<ViewChange> takeChanges();
    // Why the last ReadError happened (names the file).
    const std::string &readErrorDetail() const { return readError_; }

    // Quip and congratulation rows are drawn from `draw`; the default is the
    // program's generator, seeded from the clock.
    void setDraw(UniformDraw draw) { draw_ = std::move(draw); }
    // The time stamp of a saved form.
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // ---- Guards ------------------------------------------------------------------
    bool allowed(Command c) const;

    // ---- Presses on the board picture --------------------------------------------
    // A left press in psChooseBlock: on the star of `position` (1..10), or beside
    // every star (0).
    void pressBlockStar(int position);
    // A left press in psPlaceX on the star of placement k, or beside every star (0).
    void pressXStar(int k);
    // A left press on board cell `index` in psReady (removal), psOrientChosen
    // (placement) or psDragging (drop).
    void pressCell(int index);
    // A left press on orientation o of the panel, in psChooseOrient or psOrientChosen.
    void pressOrientation(int o);
    // The right button: cancels a choice, or puts a dragged piece back to its choice.
    void rightPress();
    // While on (the default), a drag that a held press started in one motion
    // ends at that press's release. Off, a release does nothing: the drag, if
    // one started, waits for the next press.
    void setReleaseDrops(bool on) { releaseDrops_ = on; }
    bool releaseDrops() const { return releaseDrops_; }
    // The release of a held press that started the drag in one motion: drops
    // on board cell `index`, or with -1 (off the board) puts the piece back to
    // its choice. Only while the option is on and a drag is in progress.
    void releaseHeld(int index);

    // ---- Palette -----------------------------------------------------------------
    // Press on slot s (0..10) and the release after it.
    void palettePress(int slot);
    void paletteRelease();
    // Selects piece p in orientation o as a palette press, release and
    // orientation press would, ending in psOrientChosen. Only where a palette
    // press is allowed, and for a free piece and an orientation it has.
    bool choose(int p, int o);
    // The letter key of palette piece p (0..10): a press and release on its
    // slot. When that took the piece off the board the message line names it
    // (PieceTakenOff), so a player who did not see the board change is told;
    // the mouse's removal leaves the line empty as ever.
    void pieceKey(int p);

    // ---- Commands (each applies its own guard) -----------------------------------
    void choiceRect();
    // As choiceRect(), but leaving a puzzle on which the player has placed
    // pieces asks Question::NewSet first, unless it is solved or complete.
    void choiceRect(Asker &asker);
    // Asks Question::NewSet first; over a puzzle solved or complete, nothing.
    // While boards are kept, a complete board not saved asks
    // Question::NewSetUnsaved instead, so that the player knows it goes unsaved.
    void newSet(Asker &asker);
    void undoLastPiece();
    // Puts back the piece the last Back took, as the player would place it:
    // a selection in hand is cancelled first, as Back cancels it, and the
    // message line then says what a placement says (a quip, the
    // congratulation, the dead-end warning, the puzzle's time). The pieces
    // Back took wait in order until the next move that changes the board or
    // the game's setup (a placement, a removal, a flip, a new game, a block
    // choice, a puzzle started or restarted, the analysis); choosing a piece
    // or an orientation keeps them. The fixed pieces of a puzzle are in neither.
    void redo();
    // The pieces waiting for redo(), the next one last.
    const std::vector<PiecePlacement> &redoPieces() const { return redo_; }
    void mirror();
    void saveForm(Asker &asker);
    void runAnalysis(Asker &asker);
    // In psReady: chooses one piece of a completion of the board, preferring a
    // completion not yet saved, as if the player had picked it (psOrientChosen),
    // and outlines its cells until the board next changes. A board without a
    // completion gets a beep and NoCompletion. A press on any of the outlined
    // cells places the hinted piece while the hint's choice stands; once the
    // selection is cancelled or made again by hand, a press places where it
    // lands, as without a hint, though the outline stays until the board changes.
    void hint();
    // The piece outlined by the last hint, until the board changes.
    const std::optional<PiecePlacement> &hintShown() const { return hint_; }
    // The anchor a press on cell `index` places at: the hint's, for a cell of the
    // outlined piece while the hint's own choice of piece and orientation stands;
    // else `index`.
    int hintAnchorFor(int index) const;

    // While on, a placement that leaves no completion says NoCompletion instead of a quip.
    void setDeadEndWarning(bool on) { deadEndWarning_ = on; }
    bool deadEndWarning() const { return deadEndWarning_; }

    // ---- Today's puzzle -------------------------------------------------------------
    // Sets up `puzzle`: its block, X and fixed pieces, the fixed pieces
    // locked and shown used in the palette, psReady. Pieces the player has
    // placed on the board are lost, so then it asks Question::NewSet first,
    // unless the board is complete or its puzzle solved already.
    // False when refused (a drag, or No).
    bool startPuzzle(const Puzzle &puzzle, Asker &asker);
    const std::optional<PuzzleInPlay> &puzzleInPlay() const { return puzzle_; }
    // The puzzle in play back to its start: its fixed pieces alone on the
    // board, its clock at zero and stopped until the next first move, and
    // unsolved, so that solving it again is timed again. Only with a puzzle in
    // play and no drag; a selection in hand is cancelled.
    void restartPuzzle();
    // As restartPuzzle(), but asks Question::NewSet first when pieces the
    // player placed would be lost from a puzzle not yet solved.
    void restartPuzzle(Asker &asker);
    // The puzzle clock stands still while paused (the window minimised, say):
    // the time shown and the solve time leave the pause out.
    void setClockPaused(bool paused);
    // The seconds the puzzle in play has taken so far (a kept board's seconds
    // included): 0 before its first move, the solve time once solved, 0 with
    // no puzzle in play.
    int puzzleSeconds() const;
    // True for a fixed piece of the puzzle in play.
    bool pieceLocked(int p) const { return puzzle_ && p >= 0 && p < PalettePieceCount && (puzzle_->locked >> p & 1); }
    // The palette pieces on the board that the player placed.
    int playerPlacedCount() const;
    // The palette pieces still to place: those not on the board, 0..11.
    int piecesLeft() const { return PalettePieceCount - placedCount_; }
    // The puzzle clock; the default is the steady clock.
    void setSecondsClock(SecondsClock clock) { seconds_ = std::move(clock); }

    // ---- The board kept between runs (game_kept.cpp) -------------------------------
    // While on (the default), an unfinished board, or a complete one not saved,
    // is kept at the close and comes back at the next start.
    void setKeepBoard(bool on) { keepBoard_ = on; }
    bool keepBoard() const { return keepBoard_; }
    // The board to keep: the block, the X, the player's pieces in the order
    // placed (a puzzle's fixed pieces left out), the player's name and a
    // puzzle's date, level and clock. Nothing while no piece of the player's
    // lies on the board, or when it is complete and saved in its file.
    std::optional<KeptBoard> boardToKeep() const;
    // Lays out `kept` on a game at its start (psChooseBlock, nothing placed)
    // by playing it again: the block and X star presses, or the puzzle of its
    // date and level, which must lie on its block and X; then each piece, in
    // order, placed by the placement rule. A puzzle's clock goes on from its
    // seconds; the player's name stays the settings'. The game ends in psReady
    // with the message line empty, or for a puzzle saying the pieces left.
    // False, with `why` and the game as it was, when any step is refused, or
    // the puzzle's mark cannot be true of the board (solved on a board that
    // has no completion, open on a complete one).
    bool restoreBoard(const KeptBoard &kept, std::string &why);
    // At the start, while the option is on: the board kept in the working
    // directory (KeptBoardFileName, or the waiting one when that is gone)
    // comes back. Its file stays until a close replaces it or the board is
    // saved or cleared; a file that does not check out is dropped, one that
    // cannot be read is left alone. Leftover temporary files of the kept
    // boards are cleared away. Nothing happens once the game has begun.
    KeptBoardStart restoreKeptBoard();
    // At the close: keeps boardToKeep() as the newest board, whole or not at
    // all (see files/kept_board.h for the two slots); with nothing to keep,
    // or the option off, the board this run took up goes. A file of another
    // copy's board is never lost, one that cannot be read never replaced.
    FileStatus keepBoardAtClose() const;

    // The found answers of every block position, from the files in the
    // working directory; a refresh reads only the files that changed since
    // the last. A completed-form file too large to read is said on the message line.
    CollectionProgress progress();
    // The forms saved for the current block position (none before one is
    // chosen), brought up to date with its file, read again only when it changed.
    const SavedForms &savedForms() const;

private:
    void change(ViewChange::Kind k, int arg = 0)
    {
        // A repaint of the board takes any hint outline with it.
        if (k == ViewChange::BoardRedraw || k == ViewChange::StarBoard)
            hint_.reset();
        changes_.push_back({k, arg});
    }
    static const CompletionSearch &completionSearch();
    std::optional<BoardGrid> hintCompletionOfBoard();
    // Where palette piece p lies on the board now, if it does.
    static std::optional<PiecePlacement> placementOnBoard(const BoardGrid &grid, int p);
    void newBlock();
    void setBlock();
    void initPieceState();
    void resetPalette();
    void vectPice();
    void cancelSelection();
    bool tryPlacePiece(int anchor);
    void piecePlaced();
    void removePiece(int p);
    void showPieceAvailable(int p);
    int drawRow(int n);
    // The duplicate scan; false after a ReadError or a file too large (nothing may be appended).
    bool findSameForm(bool &same);
    // The duplicate test again and the append, as one step under the file's
    // lock; a form saved meanwhile elsewhere is refused as the test refuses it.
    bool appendForm(bool bySolver);
    void saveFailed();
    void formFileTooLarge(const std::string &path);
    // The current position's file; what was read of another is forgotten.
    const std::string &savedFormsPath() const;
    // Brings saved_ up to the current position's file, reading it only when it changed.
    FileStatus followSavedForms() const;

    std::string workDir_;
    std::uint8_t state_ = psChooseBlock;
    bool dragActive_ = false;
    std::uint8_t selectedPiece_ = NoSelection;
    std::uint8_t selectedOrientation_ = NoSelection;
    std::uint8_t shownPiece_ = NoSelection;
    PieceStatusBytes status_{};
    std::array<std::uint8_t, PieceCount> placedOrder_{};
    int placedCount_ = 0;
    int blockPosition_ = 0;
    BoardGrid grid_ = InitialBoardImage;
    XChoice x_;
    UserNameBytes userName_ = defaultUserName();
    bool userNameGiven_ = false;
    UserNameBytes analysisName_ = solverCompleterName();
    MessageLine message_;
    std::vector<ViewChange> changes_;
    std::string readError_;
    UniformDraw draw_;
    Clock clock_ = localTimeNow;
    std::optional<PiecePlacement> hint_;
    // The hint chose the selection and nobody has chosen since: presses on the outline take its anchor.
    bool hintRouted_ = false;
    bool deadEndWarning_ = false;
    bool keepBoard_ = true;
    bool releaseDrops_ = true;
    // BANMEN.SAV as this run took it up, while its board is in play; "" after.
    std::string keptBytes_;
    // The board taken up is gone (saved or cleared): so goes its file, unless
    // another copy has put a board of its own there since.
    void leaveKeptBoard();
    std::optional<PuzzleInPlay> puzzle_;
    SecondsClock seconds_;
    std::vector<PiecePlacement> redo_;

    // Puzzle rules, in game_puzzle.cpp.
    bool refuseLocked(int p);
    void startPuzzleClock();
    bool puzzleSolvedNow();
    std::int64_t clockNow() const;
    // Leaving the board loses nothing worth a question: no piece of the
    // player's, a complete board, or a puzzle already solved.
    bool nothingToLose() const;
    // The block, X and fixed pieces of `puzzle` on a fresh board, psReady.
    void setUpPuzzle(const Puzzle &puzzle, const XChoice &choice);
    bool clockPaused_ = false;
    // The kept board laid out step by step, in game_kept.cpp; why a step was refused, or "".
    std::string replayKept(const KeptBoard &kept);
    // What was read of the files, so that a hint or a save reads a file only when it changed.
    mutable SavedForms saved_;
    mutable FormFileMark savedMark_;
    mutable std::string savedPath_;
    mutable CollectionTracker tracker_;
};

} // namespace mozaran
