#include "game/collection.h"

#include "files/all_answer_file.h"
#include "files/file_io.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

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

SavedForms::SavedForms(std::string_view fileBytes)
{
    const std::size_t n = countWholeRecords(fileBytes);
    keys_.reserve(2 * n);
    for (std::size_t k = 0; k < n; ++k)
        add(*recordAt(fileBytes, k));
}

void SavedForms::add(const AnswerRecord &record)
{
    const FormKey key = formKey(record.board());
    keys_.insert(key);
    // The duplicate test mirrors the record, not the board it is given.
    if (isMirrorCode(record.code()))
        keys_.insert(mirroredKey(key));
    ++records_;
}

bool SavedForms::contains(const BoardGrid &board) const { return keys_.count(formKey(board)) != 0; }

PositionProgress positionProgress(int position, std::string_view savedFormBytes,
                                  std::optional<std::string_view> catalogueBytes)
{
    const XPlacementList list = xPlacementsOf(position);
    if (list.empty())
        throw std::out_of_range("positionProgress: no block position " + std::to_string(position));
    PositionProgress progress;
    progress.position = position;
    progress.catalogueMissing = !catalogueBytes;
    std::unordered_map<std::string_view, int> placementOfCode;
    for (int i = 0; i < list.size(); ++i) {
        const XPlacementRow &row = list[i];
        progress.placements.push_back({row.xCode, 0, row.rangeLast - row.rangeFirst + 1});
        placementOfCode.emplace(row.xCode, i);
    }

    const std::size_t records = countWholeRecords(savedFormBytes);
    if (catalogueBytes) {
        // Each catalogue board in the ranges, to its record number.
        std::unordered_map<FormKey, int, FormKeyHash> answerAt;
        std::size_t answers = 0;
        for (const PlacementProgress &p : progress.placements)
            answers += static_cast<std::size_t>(p.total);
        answerAt.reserve(answers);
        std::vector<int> placementOfAnswer;
        for (int i = 0; i < list.size(); ++i) {
            for (int k = list[i].rangeFirst; k <= list[i].rangeLast; ++k) {
                const auto answer = allAnswerAt(*catalogueBytes, static_cast<std::size_t>(k));
                if (!answer)
                    break;
                answerAt.emplace(formKey(answer->board()), k);
                if (placementOfAnswer.size() <= static_cast<std::size_t>(k))
                    placementOfAnswer.resize(k + 1, -1);
                placementOfAnswer[k] = i;
            }
        }
        std::vector<bool> found(placementOfAnswer.size(), false);
        for (std::size_t r = 0; r < records; ++r) {
            const AnswerRecord record = *recordAt(savedFormBytes, r);
            const std::string code = record.code();
            const auto placement = placementOfCode.find(code);
            if (placement == placementOfCode.end())
                continue;
            const FormKey key = formKey(record.board());
            auto hit = answerAt.find(key);
            if (hit == answerAt.end() && isMirrorCode(code))
                hit = answerAt.find(mirroredKey(key));
            if (hit == answerAt.end() || placementOfAnswer[hit->second] != placement->second || found[hit->second])
                continue;
            found[hit->second] = true;
            ++progress.placements[placement->second].found;
        }
    } else {
        std::vector<std::unordered_set<FormKey, FormKeyHash>> distinct(list.size());
        for (std::size_t r = 0; r < records; ++r) {
            const AnswerRecord record = *recordAt(savedFormBytes, r);
            const std::string code = record.code();
            const auto placement = placementOfCode.find(code);
            if (placement == placementOfCode.end())
                continue;
            distinct[placement->second].insert(canonicalKey(formKey(record.board()), isMirrorCode(code)));
        }
        for (int i = 0; i < list.size(); ++i)
            progress.placements[i].found = static_cast<int>(distinct[i].size());
    }
    for (const PlacementProgress &p : progress.placements) {
        progress.found += p.found;
        progress.total += p.total;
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
