// Position 1's catalogue and completed-form records made in the test, for the
// tests of the collection and of the hint.
#pragma once

#include "core/catalogue.h"
#include "files/all_answers.h"
#include "files/answer_record.h"
#include "setup/x_placements.h"

#include <string>
#include <vector>

namespace mozaran::testing {

// Position 1's catalogue, in file order: 0101 is records 26..44, 0102 45..64
// and the diagonal 0103 0..25.
inline const std::vector<StoredBoard> &positionOneAnswers()
{
    static const std::vector<StoredBoard> answers = [] {
        const TilingEnumerator board(BoardWidth, BoardHeight);
        CatalogueLayout layout;
        layout.block = {3, 3};
        for (const XPlacementRow &row : xPlacementsOf(1))
            layout.groups.push_back({{row.centre.x, row.centre.y}, row.rangeFirst, row.rangeLast, row.diagonal});
        std::vector<std::string> disagreements;
        auto records = arrangeCatalogue(enumerateAnswers(board, layout.block), layout, disagreements);
        return records ? *records : std::vector<StoredBoard>{};
    }();
    return answers;
}

inline StoredBoard mirrored(const StoredBoard &b) { return storedBoard(applySymmetry(4, gridFromStored(b))); }

// The bytes of one completed-form record of `board` under `code`.
inline std::string recordBytes(const std::string &code, const StoredBoard &board)
{
    const AnswerRecord r = makeAnswerRecord(UserNameBytes{}, code, LocalTime{2001, 2, 3, 9, 5}, gridFromStored(board));
    return std::string(r.bytes.begin(), r.bytes.end());
}

} // namespace mozaran::testing
