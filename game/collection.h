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
// codes instead, whole boards only. A board's shape (isWholeForm) is looked
// at only where it decides something, and once per distinct board.
#pragma once

#include "core/board.h"
#include "files/answer_file.h"
#include "files/answer_record.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// FormKeys, each with a value, in flat arrays (open addressing, at most half
// full): no allocation per key, and a lookup is a probe or two.
template <class Value> class FormKeyTable {
public:
    // The value of `key`, or nullptr.
    const Value *find(const FormKey &key) const
    {
        const std::uint32_t at = slots_.empty() ? 0 : slots_[slotOf(key)];
        return at ? &values_[at - 1] : nullptr;
    }
    // Adds `key` with `value` unless it is held; true when added.
    bool insert(const FormKey &key, Value value)
    {
        if (2 * (keys_.size() + 1) > slots_.size())
            grow();
        std::uint32_t &at = slots_[slotOf(key)];
        if (at)
            return false;
        keys_.push_back(key);
        values_.push_back(value);
        at = static_cast<std::uint32_t>(keys_.size());
        return true;
    }
    // Room for `n` keys without growing.
    void reserve(std::size_t n)
    {
        if (2 * n > slots_.size()) {
            std::size_t size = 16;
            while (size < 2 * n)
                size *= 2;
            rehash(size);
        }
        keys_.reserve(n);
        values_.reserve(n);
    }
    void clear()
    {
        slots_.clear();
        keys_.clear();
        values_.clear();
    }
    std::size_t size() const { return keys_.size(); }
    // In the order they were added.
    const std::vector<FormKey> &keys() const { return keys_; }
    const std::vector<Value> &values() const { return values_; }
    std::vector<Value> &values() { return values_; }

private:
    // The slot that holds `key`, or the empty one where it would go.
    std::size_t slotOf(const FormKey &key) const
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = FormKeyHash()(key) & mask;
        while (slots_[slot] && keys_[slots_[slot] - 1] != key)
            slot = (slot + 1) & mask;
        return slot;
    }
    void grow() { rehash(std::max<std::size_t>(16, 2 * slots_.size())); }
    void rehash(std::size_t size)
    {
        slots_.assign(size, 0);
        for (std::size_t i = 0; i < keys_.size(); ++i)
            slots_[slotOf(keys_[i])] = static_cast<std::uint32_t>(i + 1);
    }

    std::vector<std::uint32_t> slots_; // 1 + index into keys_, 0 for none
    std::vector<FormKey> keys_;
    std::vector<Value> values_;
};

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
    FormKeyTable<std::uint8_t> keys_;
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
    // The completed-form file is over FormFileSizeLimit and was not read:
    // nothing of it counts.
    bool formFileTooLarge = false;
    std::vector<PlacementProgress> placements; // in placement order
    int found = 0;
    int total = 0;
};

struct CollectionProgress {
    std::array<PositionProgress, BlockPositionCount> positions;
    int found = 0;
    int total = 0; // 16146 with the tables as they are
};

// The distinct boards of one position's completed-form file under each of
// its X placements' codes, as the progress counts them: each form once (the
// smaller of it and its mirror under a mirror code).
class PositionForms : public FormFollower {
public:
    // Throws std::out_of_range for a position other than 1..10.
    explicit PositionForms(int position);

    void add(const AnswerRecord &record) override;
    void restart() override;

    int position() const { return position_; }
    // The boards saved under placement i (list order), whole or not.
    const std::vector<FormKey> &forms(int i) const { return forms_[static_cast<std::size_t>(i)].keys(); }
    // How many of them are whole boards (isWholeForm), each looked at once.
    int wholeForms(int i) const;
    // Moves on whenever the forms change, so that a count made from them can be kept.
    std::uint64_t version() const { return version_; }

private:
    int position_;
    // Per placement: each board, with whether it is whole (1) or not (-1)
    // once wholeForms() has looked (0 before).
    mutable std::vector<FormKeyTable<std::int8_t>> forms_;
    std::uint64_t version_ = 0;
};

// The answers in the ranges of one position's catalogue, by board: where a
// saved form is looked up.
class CatalogueAnswers {
public:
    // `position` 1..10; records past the catalogue's end are no answers.
    CatalogueAnswers(int position, std::string_view catalogueBytes);
    // The record of the answer in placement i's range (list order) that the
    // canonical key `key` is, plain or, for a diagonal placement, mirrored; -1 for none.
    int answerOf(const FormKey &key, int i) const;
    std::size_t records() const { return placementOf_.size(); }

private:
    XPlacementList list_;
    FormKeyTable<int> answerAt_;
    std::vector<int> placementOf_; // list index of each record's placement, -1 outside the ranges
};

// The progress of one position 1..10 from the bytes of its completed-form
// file (empty when there is none) and of its all-answers file (nothing when
// it is missing), or from its saved forms and catalogue answers (none when
// missing). Throws std::out_of_range for another position.
PositionProgress positionProgress(int position, std::string_view savedFormBytes,
                                  std::optional<std::string_view> catalogueBytes);
PositionProgress positionProgress(const PositionForms &saved, std::optional<std::string_view> catalogueBytes);
PositionProgress positionProgress(const PositionForms &saved, const CatalogueAnswers *answers);

// Follows the ten completed-form files and catalogues of a directory between
// refreshes: a position whose two files are as they were (by their stamps)
// keeps its count without a read, and one whose completed-form file changed
// reads that file again, and its catalogue only when that changed too.
class CollectionTracker {
public:
    CollectionTracker();
    CollectionProgress refresh(const std::string &directory);

private:
    struct Position {
        explicit Position(int position) : saved(position) {}
        PositionForms saved;
        FormFileMark mark;
        // The catalogue's answers as last read, when there was one, and its stamp.
        std::optional<CatalogueAnswers> answers;
        std::optional<FileStamp> catalogueStamp;
        // The count of `saved` at `countedVersion` with that catalogue.
        std::optional<PositionProgress> counted;
        std::uint64_t countedVersion = 0;
    };
    std::string directory_;
    std::vector<Position> positions_;
};

// The catalogue of position 1..10 at `path`: its records up to the end of the
// position's ranges, never more; nothing when it cannot be read.
std::optional<std::string> readPositionCatalogue(const std::string &path, int position);

// The files of the ten positions, position 1 first, by the names of the block
// position table; a file that could not be read, or a completed-form file
// over FormFileSizeLimit, is nothing. Catalogues as readPositionCatalogue reads them.
struct CollectionFiles {
    std::array<std::optional<std::string>, BlockPositionCount> savedForms;
    std::array<std::optional<std::string>, BlockPositionCount> catalogues;
};

CollectionFiles readCollectionFiles(const std::string &directory);
CollectionProgress collectionProgress(const CollectionFiles &files);

// The same as collectionProgress(readCollectionFiles(directory)), but a
// completed-form file over FormFileSizeLimit is told by formFileTooLarge;
// holds one position's files at a time.
CollectionProgress readCollectionProgress(const std::string &directory);

} // namespace mozaran
