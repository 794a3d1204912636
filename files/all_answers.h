// Writing, reading and checking whole all-answers files.
//
// The record layout is that of files/all_answer_file.h. A catalogue we write
// numbers record k as k + 1 and leaves the spare byte 0, so the same answers
// always give the same bytes. The check below is what `virudu32-catalogue
// verify` runs: it takes the file's bytes and the layout the game expects
// (block, and per X placement its centre, range and diagonal flag) and names
// the first thing wrong.
#pragma once

#include "core/catalogue.h"
#include "files/all_answer_file.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mozaran {

// A record as we write it: `number` least significant byte first, spare byte 0.
AllAnswerRecord makeAllAnswerRecord(std::uint16_t number, const StoredBoard &board);

// The bytes of a whole file holding `boards` in order, record k numbered k + 1.
// Throws std::length_error beyond 65535 boards, which the number field cannot count.
std::string encodeAllAnswers(const std::vector<StoredBoard> &boards);

// Every whole record of the bytes or the stream, in order; trailing bytes
// that do not make a whole record are left out.
std::vector<AllAnswerRecord> decodeAllAnswers(std::string_view bytes);
std::vector<AllAnswerRecord> readAllAnswers(std::istream &in);

struct CatalogueGroupLayout {
    BoardCell centre;
    int first = 0, last = 0; // records of the group, last included
    bool diagonal = false;   // a board and its diagonal mirror are one answer
};

struct CatalogueLayout {
    BoardCell block;                          // top-left cell of the 2x2 block
    std::vector<CatalogueGroupLayout> groups; // ranges together cover 0 .. n-1
};

// The answers of one position in file order: the groups of
// enumerateAnswers() arranged by the ranges of the layout, whose groups are
// the position's X placements in placement order. Every way in which the
// answers and the layout disagree (a centre that is no class of X
// placements, a class with no placement, a range whose size is not the
// number of answers, a diagonal flag that is not the symmetry of block and
// X, ranges that do not follow one another from 0) is added to
// `disagreements`, naming placement k (1-based) and its centre; records are
// returned only when there is none.
std::optional<std::vector<StoredBoard>> arrangeCatalogue(const std::vector<AnswerGroup> &groups,
                                                         const CatalogueLayout &layout,
                                                         std::vector<std::string> &disagreements);

// The first fault of an all-answers file, or an empty string when it has
// none: the size, then record by record its number, spare byte, board (block,
// sentinels, every piece whole and in its shape, the X of the record's
// range), then repeats, diagonal mirrors of an earlier record, a pair member
// other than the one kept (the smaller stored board) and the order within
// each group (ascending stored boards).
std::string findAllAnswersFault(std::string_view bytes, const CatalogueLayout &layout);

// The piece shapes of a stored board: an empty string when every piece letter
// covers five cells in one of its orientations, otherwise what is wrong.
std::string findBrokenPiece(const StoredBoard &board);

} // namespace mozaran
