// The unfinished board kept from one run to the next: what is kept, and the
// board laid out again through the rules of play, so that a kept board the
// rules would refuse is refused.
#include "game/game.h"

#include "setup/block_positions.h"

namespace mozaran {

namespace {

// Laying out a puzzle over the empty start loses nothing: no question is real.
class StartAsker : public Asker {
public:
    bool ask(Question) override { return true; }
};

std::string pieceName(int p) { return std::string("piece ") + PieceLetters[p]; }

} // namespace

std::optional<KeptBoard> Game::boardToKeep() const
{
    if (state_ == psChooseBlock || state_ == psPlaceX || playerPlacedCount() <= 0 || placedCount_ >= PalettePieceCount)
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
    if (placedCount_ >= PalettePieceCount)
        return "a complete board";

    userName_ = kept.name;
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
    std::string why;
    const auto kept = readKeptBoardFile(path, why);
    if (!kept && why.empty())
        return start;
    start.restored = kept && restoreBoard(*kept, why);
    if (!start.restored)
        start.dropped = path + ": the kept board is dropped: " + why;
    // Restored, it lives in the game now; dropped, it would only be dropped again.
    removeKeptBoardFile(path);
    return start;
}

FileStatus Game::keepBoardAtClose() const
{
    const std::string path = pathInWorkDir(workDir_, KeptBoardFileName);
    const auto kept = keepBoard_ ? boardToKeep() : std::nullopt;
    return kept ? saveKeptBoardFile(path, *kept) : removeKeptBoardFile(path);
}

} // namespace mozaran
