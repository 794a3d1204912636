// The board kept from one run to the next: what is kept, and the board laid
// out again through the rules of play, so that a kept board the rules would
// refuse is refused.
#include "game/game.h"

#include "core/completion.h"
#include "setup/block_positions.h"

#include <chrono>

namespace mozaran {

namespace {

// Laying out a puzzle over the empty start loses nothing: no question is real.
class StartAsker : public Asker {
public:
    bool ask(Question) override { return true; }
};

std::string pieceName(int p) { return std::string("piece ") + PieceLetters[p]; }

// The kept boards' files are rewritten in a moment; a lock held longer is stuck.
constexpr std::chrono::milliseconds KeptBoardLockWait{2000};

} // namespace

std::optional<KeptBoard> Game::boardToKeep() const
{
    if (state_ == psChooseBlock || state_ == psPlaceX || playerPlacedCount() <= 0)
        return std::nullopt;
    // A complete board is kept until it is saved; a file that cannot be read keeps it too.
    if (placedCount_ >= PalettePieceCount && followSavedForms() && saved_.contains(grid_))
        return std::nullopt;
    KeptBoard kept;
    kept.blockPosition = blockPosition_;
    const std::string code = xCode();
    for (int k = 1; const XPlacementRow *row = xPlacement(blockPosition_, k); ++k)
        if (row->xCode == code)
            kept.xPlacement = k;
    if (kept.xPlacement == 0)
        return std::nullopt;
    kept.name = userName_;
    if (puzzle_)
        kept.puzzle =
            KeptPuzzle{puzzleDateText(puzzle_->puzzle.date), puzzle_->puzzle.level, puzzleSeconds(), puzzle_->solved};
    for (int i = 0; i < placedCount_; ++i) {
        const int p = placedOrder_[i];
        if (pieceLocked(p))
            continue;
        const auto placed = placementOnBoard(grid_, p);
        if (!placed)
            return std::nullopt;
        kept.pieces.push_back({p, placed->orientation, {placed->anchor / GridStride, placed->anchor % GridStride}});
    }
    return kept;
}

bool Game::restoreBoard(const KeptBoard &kept, std::string &why)
{
    if (state_ != psChooseBlock || dragActive_ || placedCount_ != 0) {
        why = "the game has begun";
        return false;
    }
    const Game before = *this;
    why = replayKept(kept);
    if (why.empty())
        return true;
    *this = before;
    return false;
}

std::string Game::replayKept(const KeptBoard &kept)
{
    if (kept.pieces.empty())
        return "no piece on the board";
    const std::string where = "block position " + std::to_string(kept.blockPosition);
    if (kept.puzzle) {
        const auto date = parsePuzzleDate(kept.puzzle->date);
        const auto puzzle =
            date ? makePuzzle(*date, kept.puzzle->level, workDir_.empty() ? std::string("/") : workDir_) : std::nullopt;
        if (!puzzle)
            return "no puzzle of " + kept.puzzle->date + " level " + std::to_string(kept.puzzle->level);
        if (puzzle->blockPosition != kept.blockPosition || puzzle->xPlacement != kept.xPlacement)
            return "the puzzle of " + kept.puzzle->date + " level " + std::to_string(kept.puzzle->level) +
                   " lies elsewhere";
        StartAsker start;
        if (!startPuzzle(*puzzle, start))
            return "the puzzle could not be laid out";
    } else {
        pressBlockStar(kept.blockPosition);
        if (state_ != psPlaceX)
            return "no " + where;
        pressXStar(kept.xPlacement);
        if (state_ != psReady)
            return "no X placement " + std::to_string(kept.xPlacement) + " at " + where;
    }
    for (const KeptPiece &k : kept.pieces) {
        const int p = k.piece;
        if (p < 0 || p >= PalettePieceCount || k.orientation < 0 || k.orientation > OrientationCount[p] ||
            !onBoard(k.anchor))
            return "a piece off the catalogue or the board";
        if (status_[p] != PieceFree)
            return pieceName(p) + (pieceLocked(p) ? " is a fixed piece of the puzzle" : " twice");
        selectedPiece_ = static_cast<std::uint8_t>(p);
        selectedOrientation_ = static_cast<std::uint8_t>(k.orientation);
        if (!tryPlacePiece(cellIndex(k.anchor)))
            return pieceName(p) + " does not fit where it lies";
        change(ViewChange::SlotNot, p);
        selectedPiece_ = selectedOrientation_ = NoSelection;
    }
    const bool complete = placedCount_ >= PalettePieceCount;
    if (puzzle_ && kept.puzzle->solved && !complete &&
        !completionSearch().hasCompletion(grid_, freePalettePieces(status_)))
        return "a puzzle marked solved on a board that has no completion";
    if (puzzle_ && !kept.puzzle->solved && complete)
        return "a complete puzzle not marked solved";

    clearMessage();
    if (puzzle_) {
        if (kept.puzzle->solved) {
            puzzle_->solved = true;
            puzzle_->seconds = kept.puzzle->seconds;
        } else {
            // The player was at it: the clock goes on from where it stood.
            puzzle_->secondsBefore = kept.puzzle->seconds;
            puzzle_->clockRunning = true;
            puzzle_->startedAt = clockNow();
        }
        message_ = {Message::PuzzleStarted, piecesLeft(), {}};
    }
    return {};
}

KeptBoardStart Game::restoreKeptBoard()
{
    KeptBoardStart start;
    if (!keepBoard_ || state_ != psChooseBlock || placedCount_ != 0)
        return start;
    const std::string path = pathInWorkDir(workDir_, KeptBoardFileName);
    const std::string waitingPath = pathInWorkDir(workDir_, WaitingBoardFileName);
    const DirectoryLock lock(path, KeptBoardLockWait);
    removeLeftoverTemporaries(path);
    removeLeftoverTemporaries(waitingPath);
    KeptBoardFile file = readKeptBoardFile(path);
    if (file.state == KeptBoardFile::State::None &&
        readKeptBoardFile(waitingPath).state != KeptBoardFile::State::None) {
        // The newer board went with its game: the waiting one has its turn.
        std::string bytes;
        FileStatus status;
        if (readWholeFile(waitingPath, bytes, status, KeptBoardSizeLimit) && writeFileAtomically(path, bytes))
            removeKeptBoardFile(waitingPath);
        file = readKeptBoardFile(path);
    }
    switch (file.state) {
    case KeptBoardFile::State::None: return start;
    case KeptBoardFile::State::Unreadable: start.leftAlone = file.fault; return start;
    case KeptBoardFile::State::Damaged: break;
    case KeptBoardFile::State::Sound:
        start.restored = restoreBoard(*file.board, file.fault);
        if (start.restored) {
            keptBytes_ = file.bytes;
            return start;
        }
        break;
    }
    // Read and refused: it would only be refused again.
    start.dropped = path + ": the kept board is dropped: " + file.fault;
    removeKeptBoardFile(path);
    return start;
}

FileStatus Game::keepBoardAtClose() const
{
    const std::string path = pathInWorkDir(workDir_, KeptBoardFileName);
    const std::string waitingPath = pathInWorkDir(workDir_, WaitingBoardFileName);
    const auto kept = keepBoard_ ? boardToKeep() : std::nullopt;
    const DirectoryLock lock(path, KeptBoardLockWait);
    const KeptBoardFile file = readKeptBoardFile(path);
    if (file.state == KeptBoardFile::State::Unreadable)
        return kept ? FileStatus::failure(path, "keep a board over a file that cannot be read", 0)
                    : FileStatus::success();
    const bool ours = file.state != KeptBoardFile::State::Sound || file.bytes == keptBytes_;
    if (!ours) {
        // Another copy kept its board since this one started: it is the newer
        // of the two there, and this one's newer still.
        if (!kept)
            return FileStatus::success();
        if (const FileStatus waiting = writeFileAtomically(waitingPath, file.bytes); !waiting)
            return waiting;
        return saveKeptBoardFile(path, *kept);
    }
    const KeptBoardFile waiting = keepBoard_ ? readKeptBoardFile(waitingPath) : KeptBoardFile{};
    if (waiting.state == KeptBoardFile::State::Sound) {
        // The waiting board has its turn at the next start; this one waits in its place.
        if (const FileStatus turn = writeFileAtomically(path, waiting.bytes); !turn)
            return turn;
        return kept ? saveKeptBoardFile(waitingPath, *kept) : removeKeptBoardFile(waitingPath);
    }
    return kept ? saveKeptBoardFile(path, *kept) : removeKeptBoardFile(path);
}

void Game::leaveKeptBoard()
{
    if (keptBytes_.empty())
        return;
    const std::string path = pathInWorkDir(workDir_, KeptBoardFileName);
    const DirectoryLock lock(path, KeptBoardLockWait);
    if (readKeptBoardFile(path).bytes == keptBytes_)
        removeKeptBoardFile(path);
    keptBytes_.clear();
}

} // namespace mozaran
