// The collector's view of the saved forms: which catalogue answers the player
// has found, and whether a board is among the forms already saved.
//
// Model: two boards are the same form when their 64 cells are equal (the
// sentinels are never compared), or, for a record under one of the mirror
// codes, when one equals the other mirrored in the main diagonal: the
// comparison of the duplicate test (isSameForm). A board is held as a FormKey,
// its 64 cells in index order, and sets of keys are hashed, so every lookup is
// one probe instead of a scan of the file. A saved record counts as a found
// answer of X placement P only when its code is P's code and its board is one
// of the catalogue's records in P's range, plain or (mirror codes only)
// mirrored; a damaged or hand-made record, or one filed under another code,
// counts nothing, and two records of one answer count it once. Without a
// catalogue a position counts the distinct forms saved under each of its
// codes instead.
#pragma once

#include "core/board.h"
#include "files/answer_file.h"
#include "files/answer_record.h"
#include "setup/block_positions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace mozaran {

// The 64 board cells, cell (x, y) at 8x + y.
using FormKey = std::array<std::uint8_t, BoardWidth * BoardHeight>;

FormKey formKey(const BoardGrid &grid);
FormKey formKey(const StoredBoard &board);
// The board mirrored in the main diagonal: cell (x, y) takes the cell (y, x).
FormKey mirroredKey(const FormKey &key);

struct FormKeyHash {
    std::size_t operator()(const FormKey &key) const;
};

// True when `key` is a whole board: the block on a 2x2 square and each of
// the twelve pieces on five cells in one of its shapes. Damaged or hand-made
// records are not, and count for nothing in the collection.
bool isWholeForm(const FormKey &key);

// The saved forms of one position's completed-form file, for the duplicate
// comparison without reading the file again. Only whole boards are kept, so
// its size follows the distinct forms saved, not the file's.
class SavedForms : public FormFollower {
public:
    SavedForms() = default;
    // Every whole record of the file's bytes; stray bytes at the end are none.
    explicit SavedForms(std::string_view fileBytes);

    void add(const AnswerRecord &record) override;
    void restart() override;

    // True when some record holds the form on `board`, a whole board, exactly
    // as isSameForm would find it scanning the file.
    bool contains(const BoardGrid &board) const;

    // Records handed in, whole boards or not.
    std::size_t recordCount() const { return records_; }
    // Keys held: each whole board, and its mirror under a mirror code.
    std::size_t keyCount() const { return keys_.size(); }

private:
    // Each record's cells, and for a record under a mirror code its mirror too.
    std::unordered_set<FormKey, FormKeyHash> keys_;
    std::size_t records_ = 0;
};

struct PlacementProgress {
    std::string code; // "0203"
    int found = 0;
    int total = 0; // answers in the placement's range
};

struct PositionProgress {
    int position = 0; // 1..10
    // No catalogue could be read: found then counts distinct saved forms per code.
    bool catalogueMissing = false;
    std::vector<PlacementProgress> placements; // in placement order
    int found = 0;
    int total = 0;
};

struct CollectionProgress {
    std::array<PositionProgress, BlockPositionCount> positions;
    int found = 0;
    int total = 0; // 16146 with the tables as they are
};

// The distinct whole boards of one position's completed-form file under
// each of its X placements' codes, as the progress counts them.
class PositionForms : public FormFollower {
public:
    // Throws std::out_of_range for a position other than 1..10.
    explicit PositionForms(int position);

    void add(const AnswerRecord &record) override;
    void restart() override;

    int position() const { return position_; }
    // Per placement in list order: each form once (the smaller of it and its
    // mirror under a mirror code).
    const std::vector<std::unordered_set<FormKey, FormKeyHash>> &forms() const { return forms_; }

private:
    int position_;
    std::vector<std::unordered_set<FormKey, FormKeyHash>> forms_;
};

// The progress of one position 1..10 from the bytes of its completed-form
// file (empty when there is none) and of its all-answers file (nothing when
// it is missing). Throws std::out_of_range for another position.
PositionProgress positionProgress(int position, std::string_view savedFormBytes,
                                  std::optional<std::string_view> catalogueBytes);
PositionProgress positionProgress(const PositionForms &saved, std::optional<std::string_view> catalogueBytes);

// Follows the ten completed-form files of a directory between refreshes,
// reading only what was appended since the last one.
class CollectionTracker {
public:
    CollectionTracker();
    CollectionProgress refresh(const std::string &directory);

private:
    std::vector<PositionForms> saved_;
    std::array<FormFileMark, BlockPositionCount> marks_;
};

// The files of the ten positions, position 1 first, by the names of the block
// position table; a file that could not be read is nothing.
struct CollectionFiles {
    std::array<std::optional<std::string>, BlockPositionCount> savedForms;
    std::array<std::optional<std::string>, BlockPositionCount> catalogues;
};

CollectionFiles readCollectionFiles(const std::string &directory);
CollectionProgress collectionProgress(const CollectionFiles &files);

// The same as collectionProgress(readCollectionFiles(directory)), holding
// only one position's files at a time.
CollectionProgress readCollectionProgress(const std::string &directory);

} // namespace mozaran
