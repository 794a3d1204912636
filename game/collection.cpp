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

template <class Cells> FormKey keyOfCells(const Cells &cells)
{
    FormKey key;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            key[x * BoardHeight + y] = cells[cellIndex(x, y)];
    return key;
}

// A key's form as the duplicate test sees it under `code`: one key, or the
// smaller of the key and its mirror for a mirror code.
FormKey canonicalKey(const FormKey &key, bool mirrorCode)
{
    if (!mirrorCode)
        return key;
    return std::min(key, mirroredKey(key));
}

} // namespace

FormKey formKey(const BoardGrid &grid) { return keyOfCells(grid); }
FormKey formKey(const StoredBoard &board) { return keyOfCells(board); }

FormKey mirroredKey(const FormKey &key)
{
    FormKey out;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            out[x * BoardHeight + y] = key[y * BoardHeight + x];
    return out;
}

std::size_t FormKeyHash::operator()(const FormKey &key) const
{
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (std::size_t i = 0; i < key.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 32;
    }
    return static_cast<std::size_t>(h);
}

bool isWholeForm(const FormKey &key)
{
    constexpr int Cells = BoardWidth * BoardHeight;
    std::array<std::array<int, 5>, PieceCount> cells{};
    std::array<int, PieceCount> count{};
    int block[4] = {};
    int blockCount = 0;
    for (int i = 0; i < Cells; ++i) {
        if (key[i] == CellBlock) {
            if (blockCount == 4)
                return false;
            block[blockCount++] = i;
            continue;
        }
        const int p = pieceOfCode(key[i]);
        if (p < 0 || count[p] == 5)
            return false;
        // As a grid index, where the orientation table's offsets hold.
        cells[p][count[p]++] = cellIndex(i / BoardHeight, i % BoardHeight);
    }
    if (blockCount != 4 || block[0] % BoardHeight == BoardHeight - 1 || block[1] != block[0] + 1 ||
        block[2] != block[0] + BoardHeight || block[3] != block[0] + BoardHeight + 1)
        return false;
    // Each orientation's offsets in ascending order, as the cells are met.
    static const auto sortedTable = [] {
        std::array<std::array<Offsets, 8>, PieceCount> table = OrientationTable;
        for (auto &piece : table)
            for (Offsets &o : piece)
                std::sort(o.begin(), o.end());
        return table;
    }();
    for (int p = 0; p < PieceCount; ++p) {
        if (count[p] != 5)
            return false;
        bool shaped = false;
        for (int o = 0; o <= OrientationCount[p] && !shaped; ++o) {
            const Offsets &table = sortedTable[p][o];
            shaped = true;
            for (int j = 0; j < 4 && shaped; ++j)
                shaped = cells[p][j + 1] - cells[p][0] == table[j];
        }
        if (!shaped)
            return false;
    }
    return true;
}

SavedForms::SavedForms(std::string_view fileBytes)
{
    const std::size_t n = countWholeRecords(fileBytes);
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
    ++records_;
    const FormKey key = formKey(record.board());
    if (!isWholeForm(key))
        return;
    keys_.insert(key);
    // The duplicate test mirrors the record, not the board it is given.
    if (diagonalCode(record.code()))
        keys_.insert(mirroredKey(key));
}

bool SavedForms::contains(const BoardGrid &board) const { return keys_.count(formKey(board)) != 0; }

namespace {

// The catalogue's boards by key, as indexes into one array: no allocation per board.
class AnswerIndex {
public:
    explicit AnswerIndex(std::size_t capacity)
    {
        std::size_t size = 16;
        while (size < 2 * capacity)
            size *= 2;
        slots_.assign(size, -1);
        keys_.reserve(capacity);
        numbers_.reserve(capacity);
    }

    // The first board of a key keeps it.
    void add(const FormKey &key, int number)
    {
        std::size_t slot = FormKeyHash()(key) & (slots_.size() - 1);
        for (; slots_[slot] >= 0; slot = (slot + 1) & (slots_.size() - 1))
            if (keys_[slots_[slot]] == key)
                return;
        slots_[slot] = static_cast<int>(keys_.size());
        keys_.push_back(key);
        numbers_.push_back(number);
    }

    // The record number of the board, or -1.
    int find(const FormKey &key) const
    {
        for (std::size_t slot = FormKeyHash()(key) & (slots_.size() - 1); slots_[slot] >= 0;
             slot = (slot + 1) & (slots_.size() - 1))
            if (keys_[slots_[slot]] == key)
                return numbers_[slots_[slot]];
        return -1;
    }

private:
    std::vector<int> slots_;
    std::vector<FormKey> keys_;
    std::vector<int> numbers_;
};

// The index in `list` of the placement whose code the record holds, exactly
// as AnswerRecord::code() reads it, or -1.
int placementOfRecord(const std::uint8_t *record, int position, const XPlacementList &list)
{
    const std::uint8_t *code = record + CodeOffset;
    for (int i = 0; i < 4; ++i)
        if (code[i] < '0' || code[i] > '9')
            return -1;
    if (code[4] != 0 || (code[0] - '0') * 10 + (code[1] - '0') != position)
        return -1;
    const int number = (code[2] - '0') * 10 + (code[3] - '0');
    return number >= 1 && number <= list.size() ? number - 1 : -1;
}

} // namespace

PositionForms::PositionForms(int position) : position_(position)
{
    const XPlacementList list = xPlacementsOf(position);
    if (list.empty())
        throw std::out_of_range("positionProgress: no block position " + std::to_string(position));
    forms_.resize(static_cast<std::size_t>(list.size()));
}

void PositionForms::restart()
{
    for (auto &set : forms_)
        set.clear();
}

void PositionForms::add(const AnswerRecord &record)
{
    const XPlacementList list = xPlacementsOf(position_);
    const int placement = placementOfRecord(record.bytes.data(), position_, list);
    if (placement < 0)
        return;
    const FormKey key = keyOfCells(record.bytes.data() + BoardOffset);
    if (isWholeForm(key))
        forms_[placement].insert(canonicalKey(key, diagonalCode(list[placement].xCode)));
}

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
    const int position = saved.position();
    const XPlacementList list = xPlacementsOf(position);
    PositionProgress progress;
    progress.position = position;
    progress.catalogueMissing = !catalogueBytes;
    std::vector<bool> mirrorCode;
    std::size_t answers = 0;
    for (const XPlacementRow &row : list) {
        progress.placements.push_back({row.xCode, 0, row.rangeLast - row.rangeFirst + 1});
        mirrorCode.push_back(diagonalCode(row.xCode));
        answers += static_cast<std::size_t>(progress.placements.back().total);
    }

    if (catalogueBytes) {
        const auto *catalogue = reinterpret_cast<const std::uint8_t *>(catalogueBytes->data());
        const std::size_t catalogueRecords = catalogueBytes->size() / AllAnswerRecordSize;
        AnswerIndex answerAt(answers);
        std::vector<int> placementOfAnswer;
        for (int i = 0; i < list.size(); ++i) {
            for (int k = list[i].rangeFirst; k <= list[i].rangeLast && static_cast<std::size_t>(k) < catalogueRecords;
                 ++k) {
                answerAt.add(keyOfCells(catalogue + static_cast<std::size_t>(k) * AllAnswerRecordSize + AllAnswerBoardOffset),
                             k);
                if (placementOfAnswer.size() <= static_cast<std::size_t>(k))
                    placementOfAnswer.resize(k + 1, -1);
                placementOfAnswer[k] = i;
            }
        }
        std::vector<bool> found(placementOfAnswer.size(), false);
        for (int placement = 0; placement < list.size(); ++placement) {
            for (const FormKey &key : saved.forms()[placement]) {
                int k = answerAt.find(key);
                if (k < 0 && mirrorCode[placement])
                    k = answerAt.find(mirroredKey(key));
                if (k < 0 || placementOfAnswer[k] != placement || found[k])
                    continue;
                found[k] = true;
                ++progress.placements[placement].found;
            }
        }
    } else {
        for (int i = 0; i < list.size(); ++i)
            progress.placements[i].found = static_cast<int>(saved.forms()[i].size());
    }
    for (const PlacementProgress &p : progress.placements) {
        progress.found += p.found;
        progress.total += p.total;
    }
    return progress;
}

CollectionTracker::CollectionTracker()
{
    for (int i = 0; i < BlockPositionCount; ++i)
        saved_.emplace_back(i + 1);
}

CollectionProgress CollectionTracker::refresh(const std::string &directory)
{
    CollectionProgress progress;
    const std::string prefix = directory.empty() || directory.back() == '/' ? directory : directory + "/";
    std::string catalogue;
    FileStatus status;
    for (int i = 0; i < BlockPositionCount; ++i) {
        const BlockPositionRow &row = BlockPositionTable[i];
        // A file that cannot be read now counts what was read of it before.
        followFormFile(prefix + row.ansFileName, marks_[i], saved_[i]);
        const bool haveCatalogue = readWholeFile(prefix + row.datFileName, catalogue, status);
        progress.positions[i] =
            positionProgress(saved_[i], haveCatalogue ? std::optional<std::string_view>(catalogue) : std::nullopt);
        progress.found += progress.positions[i].found;
        progress.total += progress.positions[i].total;
    }
    return progress;
}

CollectionFiles readCollectionFiles(const std::string &directory)
{
    CollectionFiles files;
    const std::string prefix = directory.empty() || directory.back() == '/' ? directory : directory + "/";
    for (int i = 0; i < BlockPositionCount; ++i) {
        const BlockPositionRow &row = BlockPositionTable[i];
        std::string bytes;
        FileStatus status;
        if (readWholeFile(prefix + row.ansFileName, bytes, status))
            files.savedForms[i] = std::move(bytes);
        bytes.clear();
        if (readWholeFile(prefix + row.datFileName, bytes, status))
            files.catalogues[i] = std::move(bytes);
    }
    return files;
}

CollectionProgress readCollectionProgress(const std::string &directory)
{
    CollectionProgress progress;
    const std::string prefix = directory.empty() || directory.back() == '/' ? directory : directory + "/";
    // One buffer for each kind of file, reused from position to position:
    // fresh memory is slow to touch on some systems, and these are large.
    std::string saved, catalogue;
    FileStatus status;
    for (int i = 0; i < BlockPositionCount; ++i) {
        const BlockPositionRow &row = BlockPositionTable[i];
        if (!readWholeFile(prefix + row.ansFileName, saved, status))
            saved.clear();
        const bool haveCatalogue = readWholeFile(prefix + row.datFileName, catalogue, status);
        progress.positions[i] = positionProgress(
            i + 1, saved, haveCatalogue ? std::optional<std::string_view>(catalogue) : std::nullopt);
        progress.found += progress.positions[i].found;
        progress.total += progress.positions[i].total;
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
        progress.positions[i] =
            positionProgress(i + 1, files.savedForms[i] ? std::string_view(*files.savedForms[i]) : std::string_view(),
                             catalogue);
        progress.found += progress.positions[i].found;
        progress.total += progress.positions[i].total;
    }
    return progress;
}

} // namespace mozaran
