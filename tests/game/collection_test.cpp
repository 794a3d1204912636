#include "core/catalogue.h"
#include "files/all_answers.h"
#include "files/answer_record.h"
#include "game/collection.h"
#include "pentomino_shapes.h"
#include "position_one.h"
#include "setup/block_positions.h"
#include "setup/x_placements.h"
#include "tests/files/files_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

// One saved-forms file with every kind of record the count must tell apart.
std::string savedFile()
{
    const auto &a = positionOneAnswers();
    StoredBoard damaged = a[50];
    std::swap(damaged[cellIndex(0, 0)], damaged[cellIndex(7, 7)]);
    return recordBytes("0101", a[30])             // an answer of 0101
           + recordBytes("0103", mirrored(a[3]))  // a diagonal answer, mirrored
           + recordBytes("0103", a[3])            // the same answer plain: once
           + recordBytes("0101", a[30])           // a duplicate
           + recordBytes("0102", damaged)         // two cells swapped
           + recordBytes("0102", a[27])           // a board of 0101 under 0102's code
           + recordBytes("0101", mirrored(a[31])) // a mirror under a code without mirrors
           + recordBytes("0102", a[45])           // an answer of 0102
           + recordBytes("0103", mirrored(a[10])) // a diagonal answer, only mirrored
           + std::string(50, 'x');                // stray bytes, no record
}

// Whole by the test's own reading of a board: the block on a 2x2 square and
// each piece's five cells, shifted to the first of them, one of its drawn
// shapes turned or mirrored. Cells are (column, row), so nothing can run from
// the foot of one column to the head of the next.
bool wholeByDrawings(const FormKey &key)
{
    static const auto shapes = orientations();
    std::map<std::uint8_t, Shape> cells;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            cells[key[x * BoardHeight + y]].push_back({x, y});
    if (cells.size() != PieceCount + 1)
        return false;
    for (auto &[code, shape] : cells) {
        const auto first = shape[0];
        for (auto &cell : shape)
            cell = {cell.first - first.first, cell.second - first.second};
        if (code == CellBlock) {
            if (shape != Shape{{0, 0}, {1, 0}, {0, 1}, {1, 1}})
                return false;
            continue;
        }
        const char *letter = std::strchr(PieceLetters, code);
        if (code == 0 || !letter)
            return false;
        const auto &mine = shapes[static_cast<std::size_t>(letter - PieceLetters)];
        if (std::find(mine.begin(), mine.end(), shape) == mine.end())
            return false;
    }
    return true;
}

std::vector<int> foundPerPlacement(const PositionProgress &p)
{
    std::vector<int> found;
    for (const PlacementProgress &pl : p.placements)
        found.push_back(pl.found);
    return found;
}

} // namespace

TEST(Collection, CountsEachValidAnswerOnceUnderItsOwnCode)
{
    ASSERT_EQ(positionOneAnswers().size(), 65u);
    const std::string catalogue = encodeAllAnswers(positionOneAnswers());
    const PositionProgress p = positionProgress(1, savedFile(), std::string_view(catalogue));
    EXPECT_FALSE(p.catalogueMissing);
    ASSERT_EQ(p.placements.size(), 3u);
    EXPECT_EQ(p.placements[0].code, "0101");
    EXPECT_EQ(p.placements[2].code, "0103");
    EXPECT_EQ(foundPerPlacement(p), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(p.placements[0].total, 19);
    EXPECT_EQ(p.placements[1].total, 20);
    EXPECT_EQ(p.placements[2].total, 26);
    EXPECT_EQ(p.found, 4);
    EXPECT_EQ(p.total, 65);
}

TEST(Collection, WithoutCatalogueCountsDistinctFormsPerCode)
{
    const PositionProgress p = positionProgress(1, savedFile(), std::nullopt);
    EXPECT_TRUE(p.catalogueMissing);
    // 0101: the answer and the mirror filed under it; 0102: foreign and
    // valid (the damaged board is no whole board and counts nothing); 0103:
    // one form saved both ways, and another.
    EXPECT_EQ(foundPerPlacement(p), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(p.found, 6);
    EXPECT_EQ(p.total, 65);
}

TEST(Collection, EverySavedAnswerCountsAndTheGrandTotalIsTheWholeCatalogue)
{
    const auto &a = positionOneAnswers();
    std::string everything;
    for (const XPlacementRow &row : xPlacementsOf(1))
        for (int k = row.rangeFirst; k <= row.rangeLast; ++k)
            everything += recordBytes(row.xCode, k % 2 && row.diagonal ? mirrored(a[k]) : a[k]);
    CollectionFiles files;
    files.savedForms[0] = everything;
    files.catalogues[0] = encodeAllAnswers(a);
    files.savedForms[1] = savedFile(); // position 2 with position 1's forms: codes of another position
    const CollectionProgress progress = collectionProgress(files);
    EXPECT_EQ(foundPerPlacement(progress.positions[0]), (std::vector<int>{19, 20, 26}));
    EXPECT_EQ(progress.positions[1].found, 0);
    EXPECT_TRUE(progress.positions[1].catalogueMissing);
    for (int i = 0; i < BlockPositionCount; ++i) {
        EXPECT_EQ(progress.positions[i].position, i + 1);
        EXPECT_EQ(progress.positions[i].total, BlockPositionTable[i].answerCount);
        EXPECT_EQ(static_cast<int>(progress.positions[i].placements.size()), BlockPositionTable[i].xPlacementCount);
    }
    EXPECT_EQ(progress.found, 65);
    EXPECT_EQ(progress.total, 16146);
    EXPECT_THROW(positionProgress(11, "", std::nullopt), std::out_of_range);
}

TEST(Collection, ReadsTheFilesOfADirectoryByTheirNames)
{
    // A directory of this run's own: two runs at once must not share one.
    std::string pattern = (std::filesystem::temp_directory_path() / "mozaran-collection-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    std::ofstream((dir / "RERODI01.ANS").string(), std::ios::binary) << savedFile();
    std::ofstream((dir / "ZUZ88_01.DAT").string(), std::ios::binary) << encodeAllAnswers(positionOneAnswers());
    const CollectionFiles files = readCollectionFiles(dir.string());
    const CollectionProgress direct = readCollectionProgress(dir.string());
    // The tracker counts as the whole files do, and on the next refresh takes
    // in what was appended: another answer of 0101, and garbage that counts nothing.
    CollectionTracker tracker;
    const CollectionProgress followed = tracker.refresh(dir.string());
    {
        // Over the stray bytes, as an append writes.
        const XPlacementRow &first = xPlacementsOf(1)[0];
        const int another0101 = first.rangeLast != 30 ? first.rangeLast : first.rangeFirst;
        const std::string saved = savedFile();
        std::ofstream((dir / "RERODI01.ANS").string(), std::ios::binary)
            << saved.substr(0, saved.size() / 114 * 114) + recordBytes("0101", positionOneAnswers()[another0101]) +
                   std::string(3 * 114, '\x01');
    }
    const CollectionProgress later = tracker.refresh(dir.string());
    std::filesystem::remove_all(dir);
    EXPECT_EQ(followed.found, 4);
    EXPECT_EQ(foundPerPlacement(followed.positions[0]), foundPerPlacement(direct.positions[0]));
    EXPECT_EQ(later.found, 5);
    EXPECT_EQ(foundPerPlacement(later.positions[0]), (std::vector<int>{2, 1, 2}));
    ASSERT_TRUE(files.savedForms[0] && files.catalogues[0]);
    EXPECT_FALSE(files.savedForms[1] || files.catalogues[1]);
    const CollectionProgress progress = collectionProgress(files);
    EXPECT_EQ(progress.found, 4);
    EXPECT_FALSE(progress.positions[0].catalogueMissing);
    EXPECT_TRUE(progress.positions[1].catalogueMissing);
    for (int i = 0; i < BlockPositionCount; ++i) {
        EXPECT_EQ(foundPerPlacement(direct.positions[i]), foundPerPlacement(progress.positions[i])) << i + 1;
        EXPECT_EQ(direct.positions[i].catalogueMissing, progress.positions[i].catalogueMissing) << i + 1;
    }
    EXPECT_EQ(direct.found, 4);
    EXPECT_EQ(direct.total, 16146);
}

// The hashed lookup must say what the duplicate test's scan says, for every
// answer of the position and its mirror.
TEST(SavedForms, AgreesWithTheDuplicateScan)
{
    const std::string bytes = savedFile();
    const SavedForms saved(bytes);
    EXPECT_EQ(saved.recordCount(), 9u);
    int hits = 0;
    for (const StoredBoard &answer : positionOneAnswers()) {
        for (const StoredBoard &b : {answer, mirrored(answer)}) {
            const BoardGrid grid = gridFromStored(b);
            const bool scanned = findSameForm(std::string_view(bytes), grid, diagonalCode).same;
            EXPECT_EQ(saved.contains(grid), scanned);
            hits += scanned;
        }
    }
    // a[30] and a[45] plain, a[3] and a[10] both ways, mirror(a[31]) and a[27] as stored.
    EXPECT_EQ(hits, 8);
    EXPECT_FALSE(SavedForms().contains(gridFromStored(positionOneAnswers()[0])));
}

// Memory follows the distinct whole boards, not the file: copies and garbage add no key.
TEST(SavedForms, HoldsOneKeyPerDistinctWholeBoard)
{
    const auto &a = positionOneAnswers();
    std::string bytes;
    for (int i = 0; i < 3; ++i)
        bytes += recordBytes("0101", a[30]);
    unsigned seed = 7;
    for (int i = 0; i < 1000; ++i) {
        std::string garbage(AnswerRecordSize, '\0');
        for (char &c : garbage)
            c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
        bytes += garbage;
    }
    bytes += recordBytes("0103", a[3]); // a mirror code: the form and its mirror
    const SavedForms saved(bytes);
    EXPECT_EQ(saved.recordCount(), 1004u);
    EXPECT_EQ(saved.keyCount(), 3u);
    EXPECT_TRUE(saved.contains(gridFromStored(a[30])));
    EXPECT_TRUE(saved.contains(gridFromStored(mirrored(a[3]))));
}

// Every answer, mirrored or not, is whole; moved along the key's order (so
// that pieces and block run over a column's foot into the next column), with
// two cells swapped, or with an empty cell, a board is whole exactly when
// the test's own reading says so.
TEST(WholeForm, AgreesWithAReadingOfItsOwnOnAnswersAndTheirDamage)
{
    int whole = 0, broken = 0;
    auto check = [&](const FormKey &key) {
        const bool expected = wholeByDrawings(key);
        EXPECT_EQ(isWholeForm(key), expected) << std::string(key.begin(), key.end());
        (expected ? whole : broken) += 1;
    };
    for (const StoredBoard &answer : positionOneAnswers()) {
        for (const FormKey &key : {formKey(answer), mirroredKey(formKey(answer))}) {
            EXPECT_TRUE(isWholeForm(key));
            for (int shift = 0; shift < BoardWidth * BoardHeight; ++shift) {
                FormKey moved = key;
                std::rotate(moved.begin(), moved.begin() + shift, moved.end());
                check(moved);
            }
            for (int i = 0; i < BoardWidth * BoardHeight; i += 5) {
                FormKey swapped = key;
                std::swap(swapped[i], swapped[(i * 7 + 3) % 64]);
                check(swapped);
                FormKey emptied = key;
                emptied[i] = CellEmpty;
                check(emptied);
            }
        }
    }
    // The moves along the key keep some boards whole (a whole column shifted).
    EXPECT_GT(whole, 130);
    EXPECT_GT(broken, 1000);
}

// The game's tracker keeps a position's count while its two files are as
// they were, and follows each of them however it changes: rewritten in place,
// damaged, gone, or grown past the size limit.
TEST(CollectionTracker, FollowsBothFilesOfAPositionWhateverBecomesOfThem)
{
    ScratchDir dir;
    const std::string ans = dir.file("RERODI01.ANS"), dat = dir.file("ZUZ88_01.DAT");
    const auto &a = positionOneAnswers();
    const std::string catalogue = encodeAllAnswers(a);
    writeBytes(dat, catalogue);
    writeBytes(ans, recordBytes("0101", a[30]));
    CollectionTracker tracker;
    auto step = [&](const char *what, std::vector<int> found, bool catalogueMissing = false, bool tooLarge = false) {
        SCOPED_TRACE(what);
        for (int look = 0; look < 2; ++look) {
            const PositionProgress p = tracker.refresh(dir.path()).positions[0];
            EXPECT_EQ(foundPerPlacement(p), found);
            EXPECT_EQ(p.catalogueMissing, catalogueMissing);
            EXPECT_EQ(p.formFileTooLarge, tooLarge);
            // The second look after the times have settled: a count kept, not read again.
            ASSERT_TRUE(!std::filesystem::exists(ans) || waitUntilSettled(ans));
            ASSERT_TRUE(!std::filesystem::exists(dat) || waitUntilSettled(dat));
        }
    };
    step("an answer of 0101", {1, 0, 0});
    writeBytes(ans, recordBytes("0102", a[45]));
    step("rewritten in place: an answer of 0102", {0, 1, 0});
    std::string damaged = catalogue;
    damaged[45 * AllAnswerRecordSize + AllAnswerBoardOffset] = static_cast<char>(CellEmpty);
    writeBytes(dat, damaged);
    step("its answer damaged in the catalogue", {0, 0, 0});
    std::filesystem::remove(dat);
    step("no catalogue: the distinct whole forms", {0, 1, 0}, true);
    writeBytes(dat, catalogue);
    std::filesystem::resize_file(ans, FormFileSizeLimit + 1);
    step("a file too large to read", {0, 0, 0}, false, true);
    std::filesystem::resize_file(ans, AnswerRecordSize);
    step("back to its one record", {0, 1, 0});
}
