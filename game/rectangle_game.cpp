/*
 * Plays the twelve five-cell pieces on a rectangle board held as a Form, row by row.
 * placementCells turns a placement into form indexes, and placementOf turns cells back into a
 * placement. lay and lift keep board_, the used_ bits and the placed_ history in step for the
 * moves. completionsOf and hint search only the empty cells and copy the rest back from the board.
 * A puzzle locks its fixed pieces and times the player from the first placement to the solving
 * one.
 */
#include "game/rectangle_game.h"

#include "game/quips.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace mozaran {

namespace {

// Whole seconds of the steady clock; only the difference between a puzzle's start and finish is
// used.
std::int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::vector<Form> catalogueFor(const BoardShape &shape, std::vector<Form> given)
{
    return given.empty() ? installedCatalogue(shape) : given;
}

} // namespace

// One slot per rectangle, filled under the mutex on the first call for that shape, from the file
// or else by distinctSolutions. A filled slot is never refilled, so the returned reference stays
// valid; a slot left empty is tried again on the next call.
const std::vector<Form> &installedCatalogue(const BoardShape &shape)
{
    static std::mutex lock;
    static std::array<std::vector<Form>, RectangleCount> held;
    const std::lock_guard<std::mutex> guard(lock);
    std::vector<Form> &forms = held[rectangleIndex(shape)];
    if (forms.empty()) {
        auto read = readRectangleCatalogue(shape, catalogueDirectories());
        forms = read ? std::move(*read) : distinctSolutions(shape);
    }
    return forms;
}

std::optional<std::array<int, 5>> placementCells(const BoardShape &shape, const RectanglePlacement &p)
{
    if (p.piece < 0 || p.piece >= PieceCount || p.orientation < 0 || p.orientation > OrientationCount[p.piece])
        return std::nullopt;
    const Offsets &offsets = OrientationTable[p.piece][p.orientation];
    std::array<int, 5> cells{};
    for (int k = 0; k < 5; ++k) {
        // Cell 0 is the anchor; the others are the table offsets read as column and row steps.
        // Each cell is checked against the edges on its own, so a piece crossing the right edge is
        // refused rather than wrapped onto the next row.
        const int d = k == 0 ? 0 : offsets[static_cast<std::size_t>(k - 1)];
        const int column = p.column + offsetDx(d), row = p.row + offsetDy(d);
        if (column < 0 || column >= shape.columns || row < 0 || row >= shape.rows)
            return std::nullopt;
        cells[static_cast<std::size_t>(k)] = formIndex(shape, column, row);
    }
    return cells;
}

std::optional<RectanglePlacement> placementOf(const BoardShape &shape, int piece, const std::vector<int> &cells)
{
    if (piece < 0 || piece >= PieceCount || cells.size() != 5)
        return std::nullopt;
    // The anchor: the first cell in column order.
    const int anchor = *std::min_element(cells.begin(), cells.end(), [&](int a, int b) {
        return std::make_pair(a % shape.columns, a / shape.columns) <
               std::make_pair(b % shape.columns, b / shape.columns);
    });
    // Example on 10 columns: cells 3, 12, 13, 14 and 23 lie in columns 3, 2, 3, 4 and 3, so the
    // anchor is 12 (column 2, row 1). Sorting both lists makes the input order of the cells not
    // matter.
    std::vector<int> wanted = cells;
    std::sort(wanted.begin(), wanted.end());
    for (int o = 0; o <= OrientationCount[piece]; ++o) {
        const RectanglePlacement p{piece, o, anchor % shape.columns, anchor / shape.columns};
        if (const auto got = placementCells(shape, p)) {
            std::vector<int> have(got->begin(), got->end());
            std::sort(have.begin(), have.end());
            if (have == wanted)
                return p;
        }
    }
    return std::nullopt;
}

std::vector<Form> completionsOf(const BoardShape &shape, const Form &board, unsigned freePieces, std::size_t limit)
{
    // Pieces already on the board leave the free set; codes that are not pieces give a negative
    // number and are passed over.
    unsigned pieces = freePieces & AllPieces;
    for (char c : board)
        if (const int p = pieceOfCode(static_cast<std::uint8_t>(c)); p >= 0)
            pieces &= ~(1u << p);
    std::vector<Form> found;
    // Only empty cells are searched; the tiling's FormEmpty cells are filled from the board so
    // each result is a whole board. Returning true stops the search, so limit 1 tells whether any
    // completion exists and limit 0 lists them all.
    rectangleBoard(shape).enumerateUntil(emptyCells(shape, board), pieces, [&](const Tiling &t) {
        Form form = formOfTiling(shape, t);
        for (std::size_t i = 0; i < form.size(); ++i)
            if (form[i] == FormEmpty)
                form[i] = board[i];
        found.push_back(std::move(form));
        return limit != 0 && found.size() >= limit;
    });
    return found;
}

void RectangleGame::SavedSolutions::add(const AnswerRecord &record)
{
    forms_.insert(canonicalForm(*shape_, formOfRecord(*shape_, record)));
}

RectangleGame::RectangleGame(const BoardShape &shape, std::string workDir, std::vector<Form> catalogue)
    : shape_(&shape), workDir_(std::move(workDir)), catalogue_(catalogueFor(shape, std::move(catalogue))),
      board_(static_cast<std::size_t>(shape.cells()), FormEmpty), draw_(DrawProgramRandom), saved_(shape)
{
}

int RectangleGame::drawRow(int n)
{
    // No draw function gives 0, and a result outside 0..n-1 becomes 0, so the row indexes the
    // table it was drawn for.
    const int r = draw_ ? draw_(n) : 0;
    return r >= 0 && r < n ? r : 0;
}

void RectangleGame::lay(const RectanglePlacement &p)
{
    // The cells are used unchecked: place passes only placements it has checked, and startPuzzle
    // passes only what placementOf found.
    const auto cells = placementCells(*shape_, p);
    for (int i : *cells)
        board_[static_cast<std::size_t>(i)] = PieceLetters[p.piece];
    used_ |= 1u << p.piece;
    placed_.push_back(p);
}

void RectangleGame::lift(int piece)
{
    std::replace(board_.begin(), board_.end(), PieceLetters[piece], FormEmpty);
    used_ &= ~(1u << piece);
    placed_.erase(std::remove_if(placed_.begin(), placed_.end(),
                                 [piece](const RectanglePlacement &p) { return p.piece == piece; }),
                  placed_.end());
}

bool RectangleGame::place(const RectanglePlacement &p)
{
    const auto cells = placementCells(*shape_, p);
    const bool fits = cells && !pieceOnBoard(p.piece) && std::all_of(cells->begin(), cells->end(), [&](int i) {
                          return board_[static_cast<std::size_t>(i)] == FormEmpty;
                      });
    if (!fits) {
        say(Message::CannotPlace);
        return false;
    }
    // The puzzle clock starts with the first accepted placement, and not again once the puzzle is
    // solved.
    if (puzzle_ && !clockRunning_ && !puzzleSolved_) {
        clockRunning_ = true;
        startedAt_ = seconds_ ? seconds_() : steadyNow();
    }
    lay(p);
    redo_.clear();
    // Order: solving the puzzle, then any full board, then the optional dead-end search with limit
    // 1, then a quip. The solve time goes in as the row: started at 100 and finished at 175 gives
    // 75.
    if (complete() && puzzle_ && !puzzleSolved_) {
        puzzleSolved_ = true;
        clockRunning_ = false;
        say(Message::PuzzleSolved, static_cast<int>((seconds_ ? seconds_() : steadyNow()) - startedAt_));
    } else if (complete()) {
        say(Message::Congratulation, drawRow(CongratulationCount));
    } else if (deadEndWarning_ && completionsOf(*shape_, board_, freePieces(), 1).empty()) {
        say(Message::NoCompletion);
    } else {
        say(Message::Quip, drawRow(QuipCount));
    }
    return true;
}

bool RectangleGame::remove(int piece)
{
    if (piece < 0 || piece >= PieceCount || !pieceOnBoard(piece)) {
        message_ = {};
        return false;
    }
    if (locked(piece)) {
        say(Message::PieceLocked);
        return false;
    }
    lift(piece);
    redo_.clear();
    message_ = {};
    return true;
}

bool RectangleGame::undo()
{
    // startPuzzle puts the fixed pieces into placed_ first, so undo stops at the first locked
    // piece beneath the player's own pieces.
    if (placed_.empty() || locked(placed_.back().piece)) {
        say(placed_.empty() ? Message::EmptyBoard : Message::PieceLocked);
        return false;
    }
    const RectanglePlacement last = placed_.back();
    lift(last.piece);
    redo_.push_back(last);
    message_ = {};
    return true;
}

bool RectangleGame::redo()
{
    if (redo_.empty()) {
        message_ = {};
        return false;
    }
    // The stack is moved out because place clears redo_; the rest is put back afterwards.
    std::vector<RectanglePlacement> waiting = std::move(redo_);
    const RectanglePlacement next = waiting.back();
    waiting.pop_back();
    const bool placed = place(next);
    redo_ = std::move(waiting);
    return placed;
}

std::string RectangleGame::answerPath() const
{
    return (workDir_.empty() || workDir_.back() != '/' ? workDir_ + "/" : workDir_) + rectangleAnswerName(*shape_);
}

bool RectangleGame::followSaved()
{
    // savedMark_ and saved_ go to followFormFile together, so the set follows the file across
    // calls. Only failures other than a too-large file keep the error text.
    const FileStatus status = followFormFile(answerPath(), savedMark_, saved_);
    if (status.isTooLarge()) {
        message_ = {Message::FormFileTooLarge, 0, rectangleAnswerName(*shape_)};
        return false;
    }
    if (!status) {
        fileError_ = status.message();
        message_ = {Message::SaveFailed, 0, rectangleAnswerName(*shape_)};
        return false;
    }
    return true;
}

bool RectangleGame::save()
{
    if (!complete()) {
        say(Message::NotComplete);
        return false;
    }
    // appendFormIfNew gets a check against the canonical saved set, so a board with the same
    // canonical form as a saved one is refused as SameSaved.
    const int number = solutionNumber(*shape_, catalogue_, board_);
    const AnswerRecord record = makeRectangleRecord(*shape_, userName_, number, clock_(), board_);
    const SameFormResult result =
        appendFormIfNew(answerPath(), record, savedMark_, saved_, [this] { return saved_.contains(board_); });
    if (result.same) {
        say(Message::SameSaved);
        return false;
    }
    if (!result.status) {
        fileError_ = result.status.message();
        message_ = {result.status.isTooLarge() ? Message::FormFileTooLarge : Message::SaveFailed, 0,
                    rectangleAnswerName(*shape_)};
        return false;
    }
    return true;
}

std::optional<RectanglePlacement> RectangleGame::hint()
{
    if (complete()) {
        say(Message::AlreadyComplete);
        return std::nullopt;
    }
    followSaved(); // an unreadable file counts nothing as saved
    // The search stops at the first completion not saved; the first of all
    // stands in when every one is.
    std::optional<Form> target, any;
    unsigned pieces = freePieces();
    rectangleBoard(*shape_).enumerateUntil(emptyCells(*shape_, board_), pieces, [&](const Tiling &t) {
        Form form = formOfTiling(*shape_, t);
        for (std::size_t i = 0; i < form.size(); ++i)
            if (form[i] == FormEmpty)
                form[i] = board_[i];
        if (!saved_.contains(form)) {
            target = std::move(form);
            return true;
        }
        if (!any)
            any = std::move(form);
        return false;
    });
    if (!target)
        target = std::move(any);
    if (!target) {
        say(Message::NoCompletion);
        return std::nullopt;
    }
    // The piece on the first empty cell, row by row.
    const auto first = static_cast<std::size_t>(std::find(board_.begin(), board_.end(), FormEmpty) - board_.begin());
    // The board is not complete, so an empty cell exists. The target's letter on that cell names
    // the piece, and the cells with that letter give its placement.
    const int piece = pieceOfCode(static_cast<std::uint8_t>((*target)[first]));
    std::vector<int> cells;
    for (std::size_t i = 0; i < target->size(); ++i)
        if ((*target)[i] == PieceLetters[piece])
            cells.push_back(static_cast<int>(i));
    say(Message::HintPiece, piece);
    return placementOf(*shape_, piece, cells);
}

RectangleProgress RectangleGame::progress()
{
    followSaved();
    RectangleProgress p;
    p.total = static_cast<int>(catalogue_.size());
    for (const Form &form : saved_.forms())
        p.found += std::binary_search(catalogue_.begin(), catalogue_.end(), form);
    return p;
}

void RectangleGame::clear()
{
    board_.assign(static_cast<std::size_t>(shape_->cells()), FormEmpty);
    used_ = 0;
    placed_.clear();
    redo_.clear();
    puzzle_.reset();
    clockRunning_ = puzzleSolved_ = false;
    message_ = {};
}

void RectangleGame::startPuzzle(const RectanglePuzzle &puzzle)
{
    // clear resets puzzle_, so the puzzle is stored after it. A fixed piece whose cells
    // placementOf cannot match stays off the board.
    clear();
    puzzle_ = puzzle;
    for (int p = 0; p < PieceCount; ++p) {
        if ((puzzle.freePieces >> p) & 1u)
            continue;
        std::vector<int> cells;
        for (std::size_t i = 0; i < puzzle.board.size(); ++i)
            if (puzzle.board[i] == PieceLetters[p])
                cells.push_back(static_cast<int>(i));
        if (const auto placement = placementOf(*shape_, p, cells))
            lay(*placement);
    }
    say(Message::PuzzleStarted, __builtin_popcount(puzzle.freePieces));
}

} // namespace mozaran
