#include "game/hint_search.h"

#include "core/catalogue.h"
#include "files/all_answer_file.h"
#include "files/all_answers.h"
#include "files/answer_record.h"

#include <algorithm>
#include <unordered_set>

namespace mozaran {

namespace {

// `answer` (stored cells) agrees with every cell of `grid` that is not empty;
// `mirrored` reads the answer's cell (y, x) for (x, y).
bool agrees(const BoardGrid &grid, const std::uint8_t *answer, bool mirrored)
{
    for (int x = 0; x < BoardWidth; ++x) {
        for (int y = 0; y < BoardHeight; ++y) {
            const std::uint8_t cell = grid[cellIndex(x, y)];
            if (cell != CellEmpty && cell != answer[mirrored ? cellIndex(y, x) : cellIndex(x, y)])
                return false;
        }
    }
    return true;
}

// The placement's range holds as many distinct whole boards of this block and
// X (each mirror pair once) as it is long: then it holds every answer, and a
// completion it does not offer unsaved is saved already.
bool rangeIsWhole(const BoardGrid &grid, const XPlacementRow &row, std::string_view catalogueBytes)
{
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(catalogueBytes.data());
    if (row.rangeFirst < 0 || static_cast<std::size_t>(row.rangeLast) >= catalogueBytes.size() / AllAnswerRecordSize)
        return false;
    const bool mirrors = diagonalCode(row.xCode);
    std::unordered_set<FormKey, FormKeyHash> seen;
    for (int k = row.rangeFirst; k <= row.rangeLast; ++k) {
        const std::uint8_t *answer = bytes + static_cast<std::size_t>(k) * AllAnswerRecordSize + AllAnswerBoardOffset;
        FormKey key;
        for (int x = 0; x < BoardWidth; ++x) {
            for (int y = 0; y < BoardHeight; ++y) {
                const std::uint8_t cell = grid[cellIndex(x, y)];
                key[x * BoardHeight + y] = answer[cellIndex(x, y)];
                if ((cell == CellBlock || cell == 'X') && answer[cellIndex(x, y)] != cell)
                    return false;
            }
        }
        if (!isWholeForm(key) || !seen.insert(mirrors ? std::min(key, mirroredKey(key)) : key).second)
            return false;
    }
    return true;
}

} // namespace

std::optional<BoardGrid> unsavedCatalogueCompletion(const BoardGrid &grid, const XPlacementRow &row,
                                                    std::string_view catalogueBytes, const SavedForms &saved)
{
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(catalogueBytes.data());
    const std::size_t records = catalogueBytes.size() / AllAnswerRecordSize;
    const bool mirrors = diagonalCode(row.xCode);
    for (int k = row.rangeFirst; k <= row.rangeLast && static_cast<std::size_t>(k) < records; ++k) {
        const std::uint8_t *answer = bytes + static_cast<std::size_t>(k) * AllAnswerRecordSize + AllAnswerBoardOffset;
        for (bool mirrored : {false, true}) {
            if ((mirrored && !mirrors) || !agrees(grid, answer, mirrored))
                continue;
            BoardGrid completion = grid;
            for (int x = 0; x < BoardWidth; ++x)
                for (int y = 0; y < BoardHeight; ++y)
                    completion[cellIndex(x, y)] = answer[mirrored ? cellIndex(y, x) : cellIndex(x, y)];
            if (!saved.contains(completion) && findBrokenPiece(storedBoard(completion)).empty())
                return completion;
        }
    }
    return std::nullopt;
}

std::optional<BoardGrid> hintCompletion(const CompletionSearch &search, const BoardGrid &grid, unsigned freePieces,
                                        const SavedForms &saved, const XPlacementRow &row,
                                        std::optional<std::string_view> catalogueBytes)
{
    if (catalogueBytes) {
        if (auto completion = unsavedCatalogueCompletion(grid, row, *catalogueBytes, saved))
            return completion;
        // Every completion is saved: the first will do, and the search need not see them all.
        if (rangeIsWhole(grid, row, *catalogueBytes))
            return search.findCompletion(grid, freePieces);
    }
    // No catalogue, or one that is empty, cut or damaged: the search itself prefers.
    return search.findCompletion(grid, freePieces, [&saved](const BoardGrid &g) { return saved.contains(g); });
}

} // namespace mozaran
