// A game on one of the rectangles: all twelve pieces, the X among them, on an
// empty board with no block and no X to choose first.
//
// Model: the board is a Form (core/rectangle.h), row by row. A piece lies in
// one of its orientations of the orientation table (core/board.h) with the
// orientation's anchor, its first cell in column order, on (column, row); the
// table's offsets read as column and row steps, so the pieces turn on every
// board as they do on the 8x8. Each call sets the message line as a
// MessageLine value, the same messages as the 8x8's, and changes nothing when
// it is refused. Saved solutions go to the rectangle's own file
// (files/rectangle_files.h) in the game's directory; the catalogue is read
// where the package installs it, or enumerated when it cannot be.
#pragma once

#include "core/rectangle.h"
#include "files/answer_file.h"
#include "files/rectangle_files.h"
#include "files/settings.h"
#include "game/game.h"
#include "game/rectangle_puzzle.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mozaran {

struct RectanglePlacement {
    int piece = 0;
    int orientation = 0; // 0-based, in the orientation panel's order
    int column = 0, row = 0;
    friend bool operator==(const RectanglePlacement &a, const RectanglePlacement &b)
    {
        return a.piece == b.piece && a.orientation == b.orientation && a.column == b.column && a.row == b.row;
    }
};

// The cells of a placement as form indexes, or nothing when it leaves the board.
std::optional<std::array<int, 5>> placementCells(const BoardShape &shape, const RectanglePlacement &p);

// The placement of `piece` that covers exactly `cells` (form indexes), or nothing.
std::optional<RectanglePlacement> placementOf(const BoardShape &shape, int piece, const std::vector<int> &cells);

// The completions of `board` by the pieces of `freePieces` that are not on
// it, up to `limit` (0: all), as full forms: the analysis of a partial board.
std::vector<Form> completionsOf(const BoardShape &shape, const Form &board, unsigned freePieces, std::size_t limit = 0);

struct RectangleProgress {
    int found = 0; // distinct solutions saved
    int total = 0; // the rectangle's solutions
};

// The rectangle's solutions as the program holds them: read once from where
// the package installs the catalogue (catalogueDirectories()), or enumerated
// when no sound file is there; the same list either way. Safe from several threads.
const std::vector<Form> &installedCatalogue(const BoardShape &shape);

class RectangleGame {
public:
    // `catalogue`: the rectangle's solutions; empty for installedCatalogue(shape).
    RectangleGame(const BoardShape &shape, std::string workDir, std::vector<Form> catalogue = {});

    const BoardShape &shape() const { return *shape_; }
    const Form &board() const { return board_; }
    const MessageLine &message() const { return message_; }
    const std::vector<Form> &catalogue() const { return catalogue_; }
    int placedCount() const { return static_cast<int>(placed_.size()); }
    bool complete() const { return placedCount() == PieceCount; }
    bool pieceOnBoard(int p) const { return (used_ >> p) & 1u; }
    const std::optional<RectanglePuzzle> &puzzle() const { return puzzle_; }

    void setUserName(const UserNameBytes &name) { userName_ = name; }
    void setDeadEndWarning(bool on) { deadEndWarning_ = on; }
    bool deadEndWarning() const { return deadEndWarning_; }
    // Where quips are drawn from and the clock of the puzzle; tests fix them.
    void setDraw(UniformDraw draw) { draw_ = std::move(draw); }
    void setSecondsClock(SecondsClock clock) { seconds_ = std::move(clock); }
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Each returns false, setting the message line, when refused.
    bool place(const RectanglePlacement &p);
    bool remove(int piece);
    bool undo();
    bool redo();
    bool save();
    // A piece of a completion whose solution is not yet saved, or of any
    // completion when all are; nothing (NoCompletion) when there is none.
    std::optional<RectanglePlacement> hint();
    RectangleProgress progress();
    // Clears the board and lays the puzzle's fixed pieces; they stay put.
    void startPuzzle(const RectanglePuzzle &puzzle);
    // A fresh empty board, leaving any puzzle.
    void clear();
    // The analysis: the completions of the board, up to `limit` (0: all).
    std::vector<Form> completions(std::size_t limit = 0) const
    {
        return completionsOf(*shape_, board_, freePieces(), limit);
    }

    // The message of a file that could not be read or written, when there was one.
    const std::string &fileError() const { return fileError_; }

private:
    class SavedSolutions : public FormFollower {
    public:
        explicit SavedSolutions(const BoardShape &shape) : shape_(&shape) {}
        void restart() override { forms_.clear(); }
        void add(const AnswerRecord &record) override;
        bool contains(const Form &form) const { return forms_.count(canonicalForm(*shape_, form)) != 0; }
        const std::set<Form> &forms() const { return forms_; }

    private:
        const BoardShape *shape_;
        std::set<Form> forms_; // canonical
    };

    void say(Message id, int row = 0) { message_ = {id, row, {}}; }
    int drawRow(int n);
    unsigned freePieces() const { return AllPieces & ~used_; }
    void lay(const RectanglePlacement &p);
    void lift(int piece);
    bool locked(int piece) const { return puzzle_ && !((puzzle_->freePieces >> piece) & 1u); }
    // Brings the saved solutions up to the file; false (message set) when it cannot be read.
    bool followSaved();
    std::string answerPath() const;

    const BoardShape *shape_;
    std::string workDir_;
    std::vector<Form> catalogue_;
    Form board_;
    unsigned used_ = 0;
    std::vector<RectanglePlacement> placed_; // in the order placed
    std::vector<RectanglePlacement> redo_;
    MessageLine message_;
    bool deadEndWarning_ = false;
    UserNameBytes userName_ = defaultUserName();
    UniformDraw draw_;
    SecondsClock seconds_;
    Clock clock_ = localTimeNow;
    std::optional<RectanglePuzzle> puzzle_;
    bool clockRunning_ = false;
    std::int64_t startedAt_ = 0;
    bool puzzleSolved_ = false;
    SavedSolutions saved_;
    FormFileMark savedMark_;
    std::string fileError_;
};

} // namespace mozaran
