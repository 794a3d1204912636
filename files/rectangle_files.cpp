/*
 * Builds and checks the rectangles' catalogue files and the saved-solution records that point into
 * them. readRectangleCatalogue tries each directory in turn and keeps the first file whose bytes
 * pass decodeRectangleCatalogue. solutionNumber then finds a board in that ascending list by a
 * binary search on its canonical form. makeRectangleRecord and formOfRecord store a form in the
 * answer record's board field and take it back out.
 */
#include "files/rectangle_files.h"

#include "files/file_io.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace mozaran {

namespace {

// Raises each lowercase x, so a name "6x10" gives "RECT6X10".
std::string upperName(const BoardShape &shape)
{
    std::string name = shape.name;
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c == 'x' ? 'X' : c; });
    return "RECT" + name;
}

std::string recordFault(int k, const std::string &what) { return "record " + std::to_string(k) + ": " + what; }

// What is wrong with the pieces of a full form, or "".
std::string brokenPiece(const BoardShape &shape, const TilingEnumerator &board, const Form &form)
{
    // Gathers the cells holding each piece's letter into a bit set, which must equal one of that
    // piece's placements; a split piece, a stray cell or an unknown shape fails.
    for (int p = 0; p < PieceCount; ++p) {
        CellSet cells = 0;
        for (int i = 0; i < shape.cells(); ++i)
            if (form[static_cast<std::size_t>(i)] == PieceLetters[p])
                cells |= CellSet{1} << enumeratorBit(shape, i);
        const auto &places = board.placementsOf(p);
        if (std::find(places.begin(), places.end(), cells) == places.end())
            return std::string("piece ") + PieceLetters[p] + " is not whole";
    }
    return {};
}

std::string programDirectory()
{
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink adds no terminator and truncates silently, so a result that fills the buffer is
    // treated as possibly cut off.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

std::string rectangleCatalogueName(const BoardShape &shape) { return upperName(shape) + ".DAT"; }
std::string rectangleAnswerName(const BoardShape &shape) { return upperName(shape) + ".ANS"; }

std::string encodeRectangleCatalogue(const BoardShape &shape, const std::vector<Form> &forms)
{
    // Record numbers take two bytes, so 65535 is the last that fits.
    if (forms.size() > 65535)
        throw std::length_error("a catalogue numbers at most 65535 records");
    std::string bytes;
    bytes.reserve(forms.size() * static_cast<std::size_t>(rectangleRecordSize(shape)));
    for (std::size_t k = 0; k < forms.size(); ++k) {
        const std::size_t number = k + 1;
        // Low byte first: record 299 gets number 300, written 0x2C then 0x01, then the zero spare
        // byte.
        bytes += static_cast<char>(number & 0xFF);
        bytes += static_cast<char>(number >> 8);
        bytes += '\0';
        bytes += forms[k];
    }
    return bytes;
}

std::optional<std::vector<Form>> decodeRectangleCatalogue(const BoardShape &shape, std::string_view bytes,
                                                          std::string &fault)
{
    const auto size = static_cast<std::size_t>(rectangleRecordSize(shape));
    const auto expected = static_cast<std::size_t>(shape.solutions);
    // The size is checked first, so every substr below takes a full record.
    if (bytes.size() != size * expected) {
        fault = std::to_string(bytes.size()) + " bytes, not " + std::to_string(expected) + " records of " +
                std::to_string(size);
        return std::nullopt;
    }
    const TilingEnumerator board = rectangleEnumerator(shape);
    std::vector<Form> forms;
    forms.reserve(expected);
    for (std::size_t k = 0; k < expected; ++k) {
        const std::string_view record = bytes.substr(k * size, size);
        const int kk = static_cast<int>(k);
        const unsigned number =
            static_cast<unsigned char>(record[0]) | static_cast<unsigned>(static_cast<unsigned char>(record[1])) << 8;
        // fault must come in empty, because the later checks run only while it stays empty and any
        // text ends decoding; the first problem of the first bad record is what gets reported.
        if (number != k + 1)
            fault = recordFault(kk, "numbered " + std::to_string(number));
        else if (record[2] != '\0')
            fault = recordFault(kk, "spare byte not 0");
        Form form(record.substr(RectangleRecordHead));
        if (fault.empty())
            fault = brokenPiece(shape, board, form).empty() ? "" : recordFault(kk, brokenPiece(shape, board, form));
        if (fault.empty() && canonicalForm(shape, form) != form)
            fault = recordFault(kk, "not the smallest of its images");
        // Strictly ascending forms also exclude duplicates, which the binary search in
        // solutionNumber relies on.
        if (fault.empty() && !forms.empty() && !(forms.back() < form))
            fault = recordFault(kk, "not after the record before it");
        if (!fault.empty())
            return std::nullopt;
        forms.push_back(std::move(form));
    }
    return forms;
}

int solutionNumber(const BoardShape &shape, const std::vector<Form> &catalogue, const Form &form)
{
    if (form.size() != static_cast<std::size_t>(shape.cells()))
        return 0;
    const Form canonical = canonicalForm(shape, form);
    // The record found is this solution only when it equals the canonical form, and its index plus
    // one is its number; 0 means not found.
    const auto at = std::lower_bound(catalogue.begin(), catalogue.end(), canonical);
    return at != catalogue.end() && *at == canonical ? static_cast<int>(at - catalogue.begin()) + 1 : 0;
}

std::vector<std::string> catalogueDirectories()
{
    const std::string dir = programDirectory();
    if (dir.empty())
        return {};
    return {dir + "/../share/games/mozaran", dir + "/catalogue", dir + "/../catalogue"};
}

std::optional<std::vector<Form>> readRectangleCatalogue(const BoardShape &shape, const std::vector<std::string> &dirs)
{
    for (const std::string &dir : dirs) {
        std::string bytes, fault;
        FileStatus status;
        // The size cap stops an oversized file from being read whole. A missing or unsound file
        // just moves on to the next directory, and its fault text is discarded.
        if (!readWholeFile(dir + "/" + rectangleCatalogueName(shape), bytes, status, rectangleCatalogueSize(shape)))
            continue;
        if (auto forms = decodeRectangleCatalogue(shape, bytes, fault))
            return forms;
    }
    return std::nullopt;
}

AnswerRecord makeRectangleRecord(const BoardShape &shape, const UserNameBytes &completer, int number,
                                 const LocalTime &at, const Form &form)
{
    BoardGrid grid;
    // Cells past the form keep the CellBorder filler.
    grid.fill(CellBorder);
    const std::size_t cells =
        std::min({form.size(), static_cast<std::size_t>(shape.cells()), static_cast<std::size_t>(StoredBoardSize)});
    std::copy_n(form.begin(), cells, grid.begin());
    char code[8];
    // The clamp keeps the code to four digits: 42 gives "0042", and 12345 gives "9999".
    std::snprintf(code, sizeof code, "%04d", std::clamp(number, 0, 9999));
    return makeAnswerRecord(completer, code, at, grid);
}

Form formOfRecord(const BoardShape &shape, const AnswerRecord &record)
{
    // Takes rows * columns letters from BoardOffset, leaving out the filler after them.
    return Form(reinterpret_cast<const char *>(record.bytes.data()) + BoardOffset,
                static_cast<std::size_t>(shape.cells()));
}

} // namespace mozaran
