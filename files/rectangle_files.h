// The rectangles' files: the catalogue of each rectangle's solutions
// ("RECT6X10.DAT", "RECT5X12.DAT", "RECT4X15.DAT", "RECT3X20.DAT") and the
// player's saved solutions of each ("RECT6X10.ANS" ...).
//
// A catalogue is a bare sequence of records of 3 + rows * columns bytes (63
// on every rectangle), no header:
//   0..1    number: k + 1 for record k, unsigned 16-bit, least significant byte first
//   2       spare: 0
//   3..     the solution's canonical form (core/rectangle.h): its cells row by
//           row, each the letter of its piece
// Records stand in ascending byte order of their forms, one per solution up
// to rotation and mirror, and the file holds exactly the rectangle's count
// of them. A board in any rotation or mirror finds its number so: take the
// smallest of its four images (identity, left-right mirror, top-bottom
// mirror, half turn), compared byte by byte as letters row by row; that is
// the form of exactly one record, found by a binary search.
//
// The catalogues come with the package and are read where it installs them,
// never copied into a player's directory (catalogueDirectories()).
//
// A saved-solutions file keeps the 114-byte record of the block positions'
// files (files/answer_record.h), with two fields read differently: the code
// holds the four digits of the solution's catalogue number ("0042"), and the
// board field holds the form, rows * columns letters row by row, then
// CellBorder up to its 71 bytes. A solution counts as saved when a record's
// form is any of its four images.
#pragma once

#include "core/rectangle.h"
#include "files/answer_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mozaran {

constexpr int RectangleRecordHead = 3;
inline int rectangleRecordSize(const BoardShape &shape) { return RectangleRecordHead + shape.cells(); }
// A sound catalogue's size; a file past it is no catalogue and is never read whole.
inline std::uint64_t rectangleCatalogueSize(const BoardShape &shape)
{
    return static_cast<std::uint64_t>(rectangleRecordSize(shape)) * static_cast<std::uint64_t>(shape.solutions);
}

// "RECT6X10.DAT" and "RECT6X10.ANS".
std::string rectangleCatalogueName(const BoardShape &shape);
std::string rectangleAnswerName(const BoardShape &shape);

// The whole catalogue of `forms` (canonical, ascending), record k numbered k + 1.
// Throws std::length_error beyond 65535 forms.
std::string encodeRectangleCatalogue(const BoardShape &shape, const std::vector<Form> &forms);

// The forms of a catalogue's bytes, or nothing when `fault` says what is
// wrong: the size, then record by record its number, spare byte, letters,
// every piece whole and in one of its shapes, the form canonical and after
// the one before it.
std::optional<std::vector<Form>> decodeRectangleCatalogue(const BoardShape &shape, std::string_view bytes,
                                                          std::string &fault);

// The catalogue number (from 1) of the solution on a full board `form`, in
// any of its images, or 0 when `catalogue` does not hold it.
int solutionNumber(const BoardShape &shape, const std::vector<Form> &catalogue, const Form &form);

// Where the program looks for the rectangles' catalogues, first first: where
// the package installs them beside the program (<dir>/../share/games/mozaran),
// then a build tree's catalogue directory (<dir>/catalogue, <dir>/../catalogue),
// <dir> being the running program's own directory.
std::vector<std::string> catalogueDirectories();

// The catalogue of `shape` from the first of `dirs` that has a sound one,
// or nothing.
std::optional<std::vector<Form>> readRectangleCatalogue(const BoardShape &shape, const std::vector<std::string> &dirs);

// A saved-solutions record of `form`, numbered `number`.
AnswerRecord makeRectangleRecord(const BoardShape &shape, const UserNameBytes &completer, int number,
                                 const LocalTime &at, const Form &form);
// The form a record holds.
Form formOfRecord(const BoardShape &shape, const AnswerRecord &record);

} // namespace mozaran
