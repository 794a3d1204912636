/*
 * Counts how many of each block position's answers the player has collected, from the saved
 * answer-record files and, when present, the catalogue files. Each board becomes a FormKey of its
 * cell bytes, column by column. For a placement whose row is diagonal, a board and its mirror
 * count as one form. SavedForms holds whole forms for the duplicate test. PositionForms groups one
 * position's saved forms by placement and keeps a version. CatalogueAnswers maps catalogue boards
 * to record indexes, so found counts distinct catalogue answers, or whole forms when no catalogue
 * is read. CollectionTracker::refresh recounts only what changed, while readCollectionProgress and
 * collectionProgress count from scratch.
 */
#include "game/collection.h"

#include "files/all_answer_file.h"
#include "files/file_io.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace mozaran {

namespace {

// The key of stored cells (grid indexes 0..70): each column's eight cells
// lie side by side, before its sentinel.
FormKey keyOfCells(const std::uint8_t *cells)
{
    // Key byte x * BoardHeight + y holds cell (x, y), so the key is read column by column and each
    // column's sentinel is left out.
    FormKey key;
    for (int x = 0; x < BoardWidth; ++x)
        std::memcpy(key.data() + x * BoardHeight, cells + cellIndex(x, 0), BoardHeight);
    return key;
}

// A key's form as the duplicate test sees it under `code`: one key, or the
// smaller of the key and its mirror for a mirror code.
FormKey canonicalKey(const FormKey &key, bool mirrorCode)
{
    if (!mirrorCode)
        return key;
    // Taking the smaller of the two gives a board and its mirror one key, whichever of them was
    // saved.
    return std::min(key, mirroredKey(key));
}

// The placement whose code the record holds, exactly as AnswerRecord::code()
// reads it (four digits, then the zero byte), or nullptr.
const XPlacementRow *placementOfRecord(const std::uint8_t *record)
{
    // Built once as a 100 by 100 grid indexed by the code's two digit pairs (position, number), so
    // a lookup is two array reads; codes with no row stay nullptr.
    static const auto rows = [] {
        std::array<std::array<const XPlacementRow *, 100>, 100> byDigits{};
        for (const XPlacementRow &row : XPlacementTable)
            byDigits[row.position][row.number] = &row;
        return byDigits;
    }();
    const std::uint8_t *code = record + CodeOffset;
    for (int i = 0; i < 4; ++i)
        if (code[i] < '0' || code[i] > '9')
            return nullptr;
    if (code[4] != 0)
        return nullptr;
    // For example, code "0312" reads rows[3][12], the row of position 3, number 12.
    return rows[(code[0] - '0') * 10 + (code[1] - '0')][(code[2] - '0') * 10 + (code[3] - '0')];
}

} // namespace

FormKey formKey(const BoardGrid &grid) { return keyOfCells(grid.data()); }
FormKey formKey(const StoredBoard &board) { return keyOfCells(board.data()); }

FormKey mirroredKey(const FormKey &key)
{
    // Cell (x, y) takes the byte of cell (y, x), which reflects the board across its main
    // diagonal.
    FormKey out;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            out[x * BoardHeight + y] = key[y * BoardHeight + x];
    return out;
}

std::size_t FormKeyHash::operator()(const FormKey &key) const
{
    // Folds the key in eight bytes at a time: xor in each word, multiply by an odd constant, then
    // fold the high half into the low, so every byte affects the result.
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (std::size_t i = 0; i < key.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 32;
    }
    return static_cast<std::size_t>(h);
}

namespace {

// The piece of each cell code (PieceCount for the block), -1 for any other byte.
const std::array<std::int8_t, 256> &codeClass()
{
    // Built once; a byte that is neither a piece letter nor CellBlock stays -1, and isWholeForm
    // refuses it.
    static const auto table = [] {
        std::array<std::int8_t, 256> t;
        t.fill(-1);
        for (int p = 0; p < PieceCount; ++p)
            t[static_cast<std::uint8_t>(PieceLetters[p])] = static_cast<std::int8_t>(p);
        t[CellBlock] = PieceCount;
        return t;
    }();
    return table;
}

// An orientation as the key's cells it covers when its anchor (its lowest
// cell) is bit 0, and how far its cells reach from the anchor.
struct KeyShape {
    // Bit dx * BoardHeight + dy is set for each cell at that offset from the anchor, and bit 0 is
    // the anchor.
    std::uint64_t cells = 0;
    int up = 0, down = 0, right = 0; // rows above and below, columns to the right
};

// The orientations of each piece as KeyShapes.
const std::array<std::vector<KeyShape>, PieceCount> &keyShapes()
{
    static const auto shapes = [] {
        std::array<std::vector<KeyShape>, PieceCount> all;
        for (int p = 0; p < PieceCount; ++p) {
            // Orientations 0 through OrientationCount[p], both ends included, each become one
            // shape.
            for (int o = 0; o <= OrientationCount[p]; ++o) {
                KeyShape shape;
                shape.cells = 1;
                for (std::uint8_t d : OrientationTable[p][o]) {
                    const int dx = offsetDx(d), dy = offsetDy(d);
                    shape.cells |= std::uint64_t{1} << (dx * BoardHeight + dy);
                    // The largest reach in each direction is kept so that isPieceOnBoard can keep
                    // the shape inside the board.
                    shape.up = std::max(shape.up, -dy);
                    shape.down = std::max(shape.down, dy);
                    shape.right = std::max(shape.right, dx);
                }
                all[p].push_back(shape);
            }
        }
        return all;
    }();
    return shapes;
}

// True when `cells` (bits of the key) are one orientation of piece p lying
// wholly on the board: the shape's bits alone could wrap from the foot of
// one column to the head of the next.
bool isPieceOnBoard(int p, std::uint64_t cells)
{
    if (cells == 0)
        return false;
    // The anchor is the first cell in key order: the smallest column, then the smallest row index
    // in it.
    const int anchor = __builtin_ctzll(cells);
    const int x = anchor / BoardHeight, y = anchor % BoardHeight;
    for (const KeyShape &shape : keyShapes()[p])
        if (cells >> anchor == shape.cells && y >= shape.up && y + shape.down < BoardHeight &&
            x + shape.right < BoardWidth)
            return true;
    return false;
}

} // namespace

bool isWholeForm(const FormKey &key)
{
    const auto &classOf = codeClass();
    std::array<std::uint64_t, PieceCount + 1> cells{};
    // Each class gathers its cells into one mask, with bit i for key byte i; any byte of no class
    // makes the form not whole.
    for (int i = 0; i < BoardWidth * BoardHeight; ++i) {
        const int c = classOf[key[i]];
        if (c < 0)
            return false;
        cells[c] |= std::uint64_t{1} << i;
    }
    // The block: a 2x2 square, its lowest cell not on the bottom row.
    const std::uint64_t block = cells[PieceCount];
    if (block == 0)
        return false;
    const int corner = __builtin_ctzll(block);
    // The square needs bits corner, corner + 1, corner + BoardHeight and corner + BoardHeight + 1.
    // A corner on the bottom row or in the last column is refused before the mask compare, which
    // would otherwise accept a square wrapped across columns.
    if (corner % BoardHeight == BoardHeight - 1 || corner + BoardHeight + 1 >= BoardWidth * BoardHeight ||
        block != (std::uint64_t{3} | std::uint64_t{3} << BoardHeight) << corner)
        return false;
    // isPieceOnBoard refuses an empty mask, so every piece must be present and lie as exactly one
    // of its orientations.
    for (int p = 0; p < PieceCount; ++p)
        if (!isPieceOnBoard(p, cells[p]))
            return false;
    return true;
}

SavedForms::SavedForms(std::string_view fileBytes)
{
    const std::size_t n = countWholeRecords(fileBytes);
    // Records are added in file order, from the first to the countWholeRecords-th.
    for (std::size_t k = 0; k < n; ++k)
        add(*recordAt(fileBytes, k));
}

void SavedForms::restart()
{
    keys_.clear();
    records_ = 0;
}

void SavedForms::add(const AnswerRecord &record)
{
    // records_ counts every record given, duplicates and boards that are not whole included.
    ++records_;
    const FormKey key = keyOfCells(record.bytes.data() + BoardOffset);
    // The duplicate test mirrors the record, not the board it is given.
    const XPlacementRow *row = placementOfRecord(record.bytes.data());
    const bool mirror = row && row->diagonal;
    // Both lookups come first, so a record whose key (and mirror, if any) is held already returns
    // without the costlier isWholeForm.
    const bool newKey = !keys_.find(key);
    FormKey mirrorKey{};
    if (mirror)
        mirrorKey = mirroredKey(key);
    const bool newMirror = mirror && !keys_.find(mirrorKey);
    // A key held is a whole board already: copies need no second look at their shape.
    if ((!newKey && !newMirror) || !isWholeForm(key))
        return;
    // Storing the mirror as well lets contains find a board saved under a diagonal code by its own
    // key, without knowing the code.
    keys_.insert(key, 1);
    if (mirror)
        keys_.insert(mirrorKey, 1);
}

bool SavedForms::contains(const BoardGrid &board) const { return keys_.find(formKey(board)) != nullptr; }

PositionForms::PositionForms(int position) : position_(position)
{
    const XPlacementList list = xPlacementsOf(position);
    // A position with no placements cannot be tracked, so construction fails with out_of_range.
    if (list.empty())
        throw std::out_of_range("positionProgress: no block position " + std::to_string(position));
    forms_.resize(static_cast<std::size_t>(list.size()));
}

void PositionForms::restart()
{
    for (auto &table : forms_)
        table.clear();
    // Clearing changes the forms, so the version moves and a cached count made against the old
    // version is redone.
    ++version_;
}

void PositionForms::add(const AnswerRecord &record)
{
    const XPlacementRow *row = placementOfRecord(record.bytes.data());
    // Records whose code is not four digits of a known placement, or whose placement belongs to
    // another position, are ignored.
    if (!row || row->position != position_)
        return;
    const FormKey key = canonicalKey(keyOfCells(record.bytes.data() + BoardOffset), row->diagonal);
    // Placement numbers start at 1, so number n goes to table n - 1. The version moves only when
    // insert returns true, and refresh treats that as a reason to recount.
    if (forms_[static_cast<std::size_t>(row->number - 1)].insert(key, 0))
        ++version_;
}

int PositionForms::wholeForms(int i) const
{
    // A value of 0 marks a key not yet checked. The first count stores 1 for whole and -1 for not,
    // so later counts skip isWholeForm. It writes into the tables from a const method.
    FormKeyTable<std::int8_t> &table = forms_[static_cast<std::size_t>(i)];
    int whole = 0;
    for (std::size_t k = 0; k < table.size(); ++k) {
        std::int8_t &known = table.values()[k];
        if (known == 0)
            known = isWholeForm(table.keys()[k]) ? 1 : -1;
        whole += known > 0;
    }
    return whole;
}

CatalogueAnswers::CatalogueAnswers(int position, std::string_view catalogueBytes) : list_(xPlacementsOf(position))
{
    const auto *catalogue = reinterpret_cast<const std::uint8_t *>(catalogueBytes.data());
    // The division drops a trailing partial record, and each placement's range is clipped to the
    // records present, so a short catalogue gives fewer known answers.
    const std::size_t records = catalogueBytes.size() / AllAnswerRecordSize;
    placementOf_.assign(records, -1);
    answerAt_.reserve(records);
    for (int i = 0; i < list_.size(); ++i) {
        for (int k = list_[i].rangeFirst; k <= list_[i].rangeLast && static_cast<std::size_t>(k) < records; ++k) {
            answerAt_.insert(
                keyOfCells(catalogue + static_cast<std::size_t>(k) * AllAnswerRecordSize + AllAnswerBoardOffset), k);
            // placementOf_ maps each record index to its placement's index in list_, or -1 for a
            // record that no range covers.
            placementOf_[static_cast<std::size_t>(k)] = i;
        }
    }
}

int CatalogueAnswers::answerOf(const FormKey &key, int i) const
{
    const int *k = answerAt_.find(key);
    // Saved forms of a diagonal placement are stored as the smaller of the key and its mirror, so
    // the catalogue may hold either one; the mirror is tried when the key is absent.
    if (!k && list_[i].diagonal)
        k = answerAt_.find(mirroredKey(key));
    // A board found in another placement's range does not count for placement i.
    return k && placementOf_[static_cast<std::size_t>(*k)] == i ? *k : -1;
}

namespace {

PositionProgress emptyProgress(int position, const XPlacementList &list, bool catalogueMissing)
{
    PositionProgress progress;
    progress.position = position;
    progress.catalogueMissing = catalogueMissing;
    for (const XPlacementRow &row : list)
        progress.placements.push_back({row.xCode, 0, row.rangeLast - row.rangeFirst + 1});
    return progress;
}

PositionProgress &summed(PositionProgress &progress)
{
    // Adds onto found and total as they stand, so it is called once on a fresh progress.
    for (const PlacementProgress &p : progress.placements) {
        progress.found += p.found;
        progress.total += p.total;
    }
    return progress;
}

} // namespace

PositionProgress positionProgress(int position, std::string_view savedFormBytes,
                                  std::optional<std::string_view> catalogueBytes)
{
    PositionForms saved(position);
    for (std::size_t k = 0, n = countWholeRecords(savedFormBytes); k < n; ++k)
        saved.add(*recordAt(savedFormBytes, k));
    return positionProgress(saved, catalogueBytes);
}

PositionProgress positionProgress(const PositionForms &saved, std::optional<std::string_view> catalogueBytes)
{
    if (!catalogueBytes)
        return positionProgress(saved, nullptr);
    const CatalogueAnswers answers(saved.position(), *catalogueBytes);
    return positionProgress(saved, &answers);
}

PositionProgress positionProgress(const PositionForms &saved, const CatalogueAnswers *answers)
{
    const XPlacementList list = xPlacementsOf(saved.position());
    PositionProgress progress = emptyProgress(saved.position(), list, !answers);
    if (answers) {
        // found marks the catalogue records already counted, so two saved forms that match one
        // answer count once.
        std::vector<bool> found(answers->records(), false);
        for (int i = 0; i < list.size(); ++i) {
            for (const FormKey &key : saved.forms(i)) {
                const int answer = answers->answerOf(key, i);
                if (answer >= 0 && !found[static_cast<std::size_t>(answer)]) {
                    found[static_cast<std::size_t>(answer)] = true;
                    ++progress.placements[static_cast<std::size_t>(i)].found;
                }
            }
        }
    } else {
        // Without a catalogue, nothing tells which forms are answers, so the count is of saved
        // forms whose board is whole.
        for (int i = 0; i < list.size(); ++i)
            progress.placements[static_cast<std::size_t>(i)].found = saved.wholeForms(i);
    }
    return summed(progress);
}

namespace {

std::string directoryPrefix(const std::string &directory)
{
    // "" stays "" so that names stay bare in the current directory; "dir" gives "dir/" and "dir/"
    // is kept.
    return directory.empty() || directory.back() == '/' ? directory : directory + "/";
}

void addUp(CollectionProgress &progress, int i, PositionProgress position)
{
    progress.found += position.found;
    progress.total += position.total;
    progress.positions[i] = std::move(position);
}

} // namespace

std::optional<std::string> readPositionCatalogue(const std::string &path, int position)
{
    const BlockPositionRow *row = blockPositionRow(position);
    std::string bytes;
    // Asks for the position's answerCount records; a position with no table row, or a failed read,
    // gives no catalogue.
    if (!row || !readAllAnswerRecords(path, static_cast<std::size_t>(row->answerCount), bytes))
        return std::nullopt;
    return bytes;
}

CollectionTracker::CollectionTracker()
{
    // Block positions are numbered from 1, and position i + 1 sits at index i.
    for (int i = 0; i < BlockPositionCount; ++i)
        positions_.emplace_back(i + 1);
}

CollectionProgress CollectionTracker::refresh(const std::string &directory)
{
    const std::string prefix = directoryPrefix(directory);
    // A new directory means other files, so every position's state is rebuilt and nothing read
    // from the old directory is counted.
    if (prefix != directory_) {
        positions_.clear();
        for (int i = 0; i < BlockPositionCount; ++i)
            positions_.emplace_back(i + 1);
        directory_ = prefix;
    }
    CollectionProgress progress;
    for (int i = 0; i < BlockPositionCount; ++i) {
        const BlockPositionRow &row = BlockPositionTable[i];
        Position &at = positions_[static_cast<std::size_t>(i)];
        // A file that cannot be read now counts what was read of it before.
        const FileStatus status = followFormFile(prefix + row.ansFileName, at.mark, at.saved);
        const std::string catalogue = prefix + row.datFileName;
        const std::optional<FileStamp> stamp = fileStampOfPath(catalogue);
        // No catalogue then and none now is no change: nothing was read.
        const bool catalogueChanged = !unchangedSince(at.catalogueStamp, stamp);
        if (catalogueChanged) {
            // A catalogue that vanished or fails to read leaves answers empty, and the position is
            // then counted by whole forms with catalogueMissing set.
            const std::optional<std::string> bytes = stamp ? readPositionCatalogue(catalogue, i + 1) : std::nullopt;
            at.answers.reset();
            if (bytes)
                at.answers.emplace(i + 1, *bytes);
            at.catalogueStamp = stamp;
        }
        // Counting is the costly step, so it reruns only when the catalogue changed, no count
        // exists yet, or the saved forms' version moved since the last count.
        if (catalogueChanged || !at.counted || at.countedVersion != at.saved.version()) {
            at.counted = positionProgress(at.saved, at.answers ? &*at.answers : nullptr);
            at.countedVersion = at.saved.version();
        }
        PositionProgress position = *at.counted;
        // The too-large flag comes from this refresh's read of the form file, not from the cached
        // count.
        position.formFileTooLarge = status.isTooLarge();
        addUp(progress, i, std::move(position));
    }
    return progress;
}

CollectionFiles readCollectionFiles(const std::string &directory)
{
    CollectionFiles files;
    const std::string prefix = directoryPrefix(directory);
    for (int i = 0; i < BlockPositionCount; ++i) {
        const BlockPositionRow &row = BlockPositionTable[i];
        const std::string saved = prefix + row.ansFileName;
        const std::optional<FileStamp> stamp = fileStampOfPath(saved);
        std::string bytes;
        FileStatus status;
        // The size is checked from the stamp first, so an oversized file is refused without being
        // read; a missing or failed file leaves its entry empty.
        if (stamp && stamp->size <= FormFileSizeLimit && readWholeFile(saved, bytes, status, FormFileSizeLimit))
            files.savedForms[i] = std::move(bytes);
        files.catalogues[i] = readPositionCatalogue(prefix + row.datFileName, i + 1);
    }
    return files;
}

CollectionProgress readCollectionProgress(const std::string &directory)
{
    CollectionProgress progress;
    const std::string prefix = directoryPrefix(directory);
    std::string saved;
    FileStatus status;
    for (int i = 0; i < BlockPositionCount; ++i) {
        const BlockPositionRow &row = BlockPositionTable[i];
        const std::string path = prefix + row.ansFileName;
        const std::optional<FileStamp> stamp = fileStampOfPath(path);
        const bool tooLarge = stamp && stamp->size > FormFileSizeLimit;
        // An oversized or unreadable file counts as no saved forms; the buffer is cleared because
        // it is reused from the previous position.
        if (tooLarge || !readWholeFile(path, saved, status, FormFileSizeLimit))
            saved.clear();
        const std::optional<std::string> catalogue = readPositionCatalogue(prefix + row.datFileName, i + 1);
        PositionProgress position =
            positionProgress(i + 1, saved, catalogue ? std::optional<std::string_view>(*catalogue) : std::nullopt);
        position.formFileTooLarge = tooLarge;
        addUp(progress, i, std::move(position));
    }
    return progress;
}

CollectionProgress collectionProgress(const CollectionFiles &files)
{
    CollectionProgress progress;
    for (int i = 0; i < BlockPositionCount; ++i) {
        std::optional<std::string_view> catalogue;
        if (files.catalogues[i])
            catalogue = *files.catalogues[i];
        addUp(progress, i,
              positionProgress(i + 1, files.savedForms[i] ? std::string_view(*files.savedForms[i]) : std::string_view(),
                               catalogue));
    }
    return progress;
}

} // namespace mozaran
