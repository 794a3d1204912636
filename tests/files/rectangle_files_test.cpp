// The rectangles' catalogues from bytes in memory: a round trip, a solution
// found by number from each of its images, each kind of damage named, and
// the saved-solutions record of a form.
#include "files/rectangle_files.h"

#include "files_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace mozaran {
namespace {

// The name "6x10" is expected to be one that rectangleNamed knows, since its result is used
// without a check.
const BoardShape &shape6x10() { return *rectangleNamed("6x10"); }

const std::vector<Form> &catalogue6x10()
{
    // A function-local static builds the catalogue on the first call only, so every test here
    // reuses the same solutions instead of searching again.
    static const std::vector<Form> forms = distinctSolutions(shape6x10());
    return forms;
}

TEST(RectangleCatalogue, RoundTripAndEveryImageFindsItsNumber)
{
    const BoardShape &shape = shape6x10();
    const std::string bytes = encodeRectangleCatalogue(shape, catalogue6x10());
    // Each record takes 63 bytes: a two-byte number at offset 0, a spare byte at offset 2, and the
    // 60 cells from offset 3, as the damage offsets below use. 2339 records give 147357 bytes.
    ASSERT_EQ(bytes.size(), 2339u * 63);
    EXPECT_EQ(rectangleCatalogueName(shape), "RECT6X10.DAT");
    EXPECT_EQ(rectangleAnswerName(*rectangleNamed("3x20")), "RECT3X20.ANS");
    // Record 1000: number 1001, least significant byte first.
    EXPECT_EQ(static_cast<unsigned char>(bytes[1000 * 63]), 1001 % 256);
    // 1001 is 3 × 256 + 233, so byte 0 of record 1000 is 233 and byte 1 is 3.
    EXPECT_EQ(static_cast<unsigned char>(bytes[1000 * 63 + 1]), 1001 / 256);
    std::string fault;
    const auto forms = decodeRectangleCatalogue(shape, bytes, fault);
    ASSERT_TRUE(forms) << fault;
    EXPECT_EQ(*forms, catalogue6x10());
    // The first, second, a middle and the last record are checked. Numbers start at 1, so record k
    // answers k + 1 for each of its images, and 0 is left to mean no match.
    for (int k : {0, 1, 1234, 2338})
        for (int s = 0; s < RectangleSymmetryCount; ++s)
            EXPECT_EQ(solutionNumber(shape, *forms, formImage(shape, (*forms)[k], s)), k + 1) << k << ' ' << s;
    // Swapping the first and last cells makes a form that matches no record.
    Form notOne = (*forms)[0];
    std::swap(notOne[0], notOne[59]);
    EXPECT_EQ(solutionNumber(shape, *forms, notOne), 0);
    // A form of the wrong length also gives 0 instead of failing.
    EXPECT_EQ(solutionNumber(shape, *forms, "short"), 0);
}

TEST(RectangleCatalogue, EachDamageIsNamed)
{
    const BoardShape &shape = shape6x10();
    const std::string good = encodeRectangleCatalogue(shape, catalogue6x10());
    const auto record = [](int k, int offset) { return static_cast<std::size_t>(k * 63 + offset); };
    const struct {
        const char *what;
        std::function<void(std::string &)> damage;
        const char *fault;
    } cases[] = {
        {"cut short", [](std::string &b) { b.pop_back(); }, "147356 bytes"},
        {"a number", [&](std::string &b) { b[record(5, 0)] = 9; }, "record 5: numbered"},
        {"the spare byte", [&](std::string &b) { b[record(6, 2)] = 1; }, "record 6: spare byte"},
        {"two letters swapped", [&](std::string &b) { std::swap(b[record(7, 3)], b[record(7, 62)]); },
         "record 7: piece"},
        {"an image not the smallest",
         [&](std::string &b) {
             // Decoding expects each record to hold the smallest of its images, and image 3 of
             // record 8 is expected to be a different one.
             const Form turned = formImage(shape, catalogue6x10()[8], 3);
             b.replace(record(8, 3), 60, turned);
         },
         "record 8: not the smallest"},
        {"a record repeated", [&](std::string &b) { b.replace(record(9, 3), 60, catalogue6x10()[10]); },
         "record 10: not after"},
    };
    for (const auto &c : cases) {
        // Each case damages a fresh copy of the good bytes, so a decode meets only one fault.
        // Fault texts count records from 0, as "record 5" for the bytes at record(5, 0) shows.
        std::string bytes = good;
        c.damage(bytes);
        std::string fault;
        // Repeating record 10's letters in record 9 is reported at record 10, so records must
        // stand in strictly increasing order.
        EXPECT_FALSE(decodeRectangleCatalogue(shape, bytes, fault)) << c.what;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
    }
}

TEST(RectangleCatalogue, TheFirstDirectoryWithASoundFileIsRead)
{
    testing::ScratchDir damaged, sound;
    const BoardShape &shape = *rectangleNamed("3x20");
    const std::string bytes = encodeRectangleCatalogue(shape, distinctSolutions(shape));
    // The file in the first directory lacks its first byte, so the size check rejects it.
    std::ofstream(damaged.file("RECT3X20.DAT"), std::ios::binary) << bytes.substr(1);
    std::ofstream(sound.file("RECT3X20.DAT"), std::ios::binary) << bytes;
    // Directories are tried in the order given: a missing one and a damaged file are passed over
    // until a sound file is found.
    const auto forms = readRectangleCatalogue(shape, {"/nonexistent", damaged.path(), sound.path()});
    ASSERT_TRUE(forms);
    // distinctSolutions gives 3x20 only two solutions.
    EXPECT_EQ(forms->size(), 2u);
    EXPECT_FALSE(readRectangleCatalogue(shape, {damaged.path()}));
}

TEST(RectangleCatalogue, SavedRecordHoldsTheNumberAndTheFormAsPlayed)
{
    const BoardShape &shape = shape6x10();
    const Form played = formImage(shape, catalogue6x10()[41], 2);
    // The record keeps the 1-based number, 42 for catalogue index 41, together with the form in
    // the turn it was played.
    const AnswerRecord r = makeRectangleRecord(shape, makeUserName("Player"), 42, {2026, 12, 18, 9, 5}, played);
    // The code is the number in four zero-padded digits, and the time pads its hour and minute to
    // two digits.
    EXPECT_EQ(r.code(), "0042");
    EXPECT_EQ(r.savedAt(), "2026/12/18 09:05");
    EXPECT_EQ(formOfRecord(shape, r), played);
    const StoredBoard stored = r.board();
    // Cells past the 60 used by the board, up to StoredBoardSize, are filled with CellBorder.
    for (int i = 60; i < StoredBoardSize; ++i)
        EXPECT_EQ(stored[static_cast<std::size_t>(i)], CellBorder) << i;
}

} // namespace
} // namespace mozaran
