// The hint's completion, taken from the catalogue where it can be.
//
// Every completion of a board whose X lies on one of the listed placements is
// one of that placement's catalogue answers, plain or, on a diagonal
// placement, mirrored in the diagonal. So with the catalogue at hand a
// completion not yet saved is found by one pass over the placement's range,
// instead of by a search through every completion, which costs most exactly
// when the player has saved them all.
#pragma once

#include "core/completion.h"
#include "game/collection.h"
#include "setup/x_placements.h"

#include <optional>
#include <string_view>

namespace mozaran {

// The first answer in the range of `row` in the catalogue's bytes (each
// plain, then mirrored under a mirror code) that agrees with every non-empty
// cell of `grid`, is a whole board of twelve pieces in their shapes, and is
// not among `saved`. Nothing when there is none.
std::optional<BoardGrid> unsavedCatalogueCompletion(const BoardGrid &grid, const XPlacementRow &row,
                                                    std::string_view catalogueBytes, const SavedForms &saved);

// A completion of `grid`, a board of placement `row`, for the hint,
// preferring one not among `saved`: the catalogue's when it has one; else,
// when the catalogue's range holds every answer of the placement, the
// search's first, since every completion is then saved; otherwise (no
// catalogue, or an empty, cut, foreign or damaged one) the search's own
// preferring search. Nothing when the board has no completion.
std::optional<BoardGrid> hintCompletion(const CompletionSearch &search, const BoardGrid &grid, unsigned freePieces,
                                        const SavedForms &saved, const XPlacementRow &row,
                                        std::optional<std::string_view> catalogueBytes);

} // namespace mozaran
