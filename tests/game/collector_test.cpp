// The collector's aids in the game: the hint, the dead-end warning and the
// protocol's progress, hint and deadend commands.
#include "game_fixture.h"
#include "position_one.h"

#include "game/text_protocol.h"
#include "game/texts.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

using namespace mozaran;
using namespace mozaran::testing;

namespace {

class Collector : public GameFixture {};

// W on (0,1) (0,2) (1,0) (1,1) (2,0): the corner (0,0) is cut off, so the board dies.
Move cornerKillingW()
{
    const std::array<std::uint8_t, 4> offsets = {1, 8, 9, 17};
    const int w = pieceOf('W');
    for (int o = 0; o <= OrientationCount[w]; ++o)
        if (std::equal(offsets.begin(), offsets.end(), OrientationTable[w][o].begin()))
            return {'W', o, 0, 1};
    ADD_FAILURE() << "no W orientation with those offsets";
    return {'W', 0, 0, 1};
}

// Follows hints to the end of the board; false when a hint failed to place.
bool playHints(Game &game)
{
    while (game.placedCount() < PalettePieceCount) {
        game.hint();
        const auto piece = game.hintShown();
        if (!piece || game.playState() != psOrientChosen)
            return false;
        game.pressCell(piece->anchor);
        if (game.playState() != psReady || game.hintShown())
            return false;
    }
    return true;
}

bool complete(const BoardGrid &g)
{
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (g[cellIndex(x, y)] == CellEmpty)
                return false;
    return true;
}

std::string recordOf(const BoardGrid &g) { return recordBytes("0103", storedBoard(g)); }

} // namespace

TEST_F(Collector, HintChoosesAPieceAsThePlayerWouldAndOutlinesItUntilTheBoardChanges)
{
    playAnswer(3);
    game.hint();
    const auto piece = game.hintShown();
    ASSERT_TRUE(piece);
    EXPECT_EQ(game.playState(), psOrientChosen);
    EXPECT_EQ(game.selectedPiece(), piece->piece);
    EXPECT_EQ(game.selectedOrientation(), piece->orientation);
    EXPECT_EQ(game.pieceStatus()[piece->piece], PieceFree);
    const auto shown = game.takeChanges();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), (ViewChange{ViewChange::HintOutline, hintArg(*piece)}));
    EXPECT_EQ(hintOfArg(shown.back().arg), *piece);
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), ViewChange{ViewChange::PanelStrip, piece->piece}) != shown.end());
    EXPECT_EQ(game.message(), (MessageLine{Message::HintPiece, piece->piece, {}}));
    EXPECT_EQ(messageText(game.message()), std::string(1, PieceLetters[piece->piece]) + " の駒でどないや？");

    // Cancelling keeps the outline: the board did not change. A second hint replaces it.
    game.rightPress();
    EXPECT_TRUE(game.hintShown());
    game.takeChanges();
    game.hint();
    EXPECT_EQ(game.takeChanges().back(), (ViewChange{ViewChange::HintOutline, hintArg(*piece)}));

    // One press places it; the board's repaint takes the outline away.
    game.pressCell(piece->anchor);
    EXPECT_EQ(game.pieceStatus()[piece->piece], PieceUsed);
    EXPECT_FALSE(game.hintShown());
    const auto placed = game.takeChanges();
    EXPECT_TRUE(std::find(placed.begin(), placed.end(), ViewChange{ViewChange::BoardRedraw}) != placed.end());
}

// Each of the five outlined cells takes the hint; another orientation chosen
// meanwhile is placed where pressed, as without a hint.
TEST_F(Collector, AnyOutlinedCellPlacesTheHintedPiece)
{
    playAnswer(3);
    game.hint();
    const auto piece = game.hintShown();
    ASSERT_TRUE(piece);
    const Game hinted = game;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Game t = hinted;
        t.pressCell(piece->anchor + OrientationTable[piece->piece][piece->orientation][i]);
        EXPECT_EQ(t.pieceStatus()[piece->piece], PieceUsed);
        EXPECT_EQ(t.board()[piece->anchor], static_cast<std::uint8_t>(PieceLetters[piece->piece]));
        EXPECT_EQ(t.message().id, Message::Quip);
    }

    // Picked up and dropped on an outlined cell, the same.
    Game dropped = hinted;
    dropped.pressOrientation(piece->orientation);
    ASSERT_EQ(dropped.playState(), psDragging);
    dropped.pressCell(piece->anchor + OrientationTable[piece->piece][piece->orientation][3]);
    EXPECT_EQ(dropped.board(), [&] {
        Game t = hinted;
        t.pressCell(piece->anchor);
        return t.board();
    }());

    if (OrientationCount[piece->piece] > 0) {
        Game other = hinted;
        const int o = piece->orientation == 0 ? 1 : 0;
        other.pressOrientation(o);
        const int cell = piece->anchor + OrientationTable[piece->piece][piece->orientation][3];
        const bool fitsThere = fits(other.board(), piece->piece, o, cell);
        other.pressCell(cell);
        EXPECT_EQ(other.pieceStatus()[piece->piece] == PieceUsed, fitsThere);
        if (fitsThere) {
            EXPECT_EQ(other.board()[cell], static_cast<std::uint8_t>(PieceLetters[piece->piece]));
        }
    }
}

// Once the hint's choice is given up, the same piece and orientation chosen
// again by hand place where pressed, exactly as on a board never hinted.
TEST_F(Collector, AHintGivenUpNoLongerMovesAPress)
{
    playAnswer(3);
    const Game unhinted = game;
    game.hint();
    const auto piece = game.hintShown();
    ASSERT_TRUE(piece);
    ASSERT_GT(OrientationCount[piece->piece], 0);
    const int other = piece->orientation == 0 ? 1 : 0;
    const std::pair<const char *, std::function<void(Game &)>> dismissals[] = {
        {"a right press", [](Game &g) { g.rightPress(); }},
        {"the piece put back on the palette",
         [&](Game &g) {
             g.palettePress(piece->piece);
             g.paletteRelease();
         }},
        {"another orientation, then the hint's again",
         [&](Game &g) {
             g.pressOrientation(other);
             g.pressOrientation(piece->orientation);
         }},
    };
    for (const auto &[what, dismiss] : dismissals) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(what) + ", outline cell " + std::to_string(i));
            const int cell = piece->anchor + OrientationTable[piece->piece][piece->orientation][i];
            Game t = game;
            dismiss(t);
            ASSERT_TRUE(t.choose(piece->piece, piece->orientation));
            t.pressCell(cell);
            Game plain = unhinted;
            ASSERT_TRUE(plain.choose(piece->piece, piece->orientation));
            plain.pressCell(cell);
            EXPECT_EQ(t.board(), plain.board());
            EXPECT_EQ(t.pieceStatus(), plain.pieceStatus());
            EXPECT_EQ(t.message().id, plain.message().id);
            EXPECT_NE(t.board()[piece->anchor], static_cast<std::uint8_t>(PieceLetters[piece->piece]));
        }
    }
}

TEST_F(Collector, HintsLeadToACompletionNotYetSavedWithOrWithoutTheCatalogue)
{
    for (const bool catalogue : {false, true}) {
        SCOPED_TRACE(catalogue ? "catalogue" : "search");
        Play first, second;
        if (catalogue)
            for (Play *p : {&first, &second})
                writeBytes(p->dir.file("ZUZ88_01.DAT"), encodeAllAnswers(positionOneAnswers()));
        first.playAnswer(0);
        ASSERT_TRUE(playHints(first.game));
        const BoardGrid found = first.game.board();
        EXPECT_TRUE(complete(found));
        EXPECT_EQ(first.game.message().id, Message::Congratulation);

        // Once that completion is saved, the same start leads elsewhere.
        writeBytes(second.ansFile(), recordOf(found));
        second.playAnswer(0);
        ASSERT_TRUE(second.game.savedForms().contains(found));
        ASSERT_TRUE(playHints(second.game));
        EXPECT_TRUE(complete(second.game.board()));
        EXPECT_NE(second.game.board(), found);
    }
}

// A catalogue that does not serve must not make the hint forget what is saved.
TEST_F(Collector, HintsAvoidTheSavedCompletionWhateverBecameOfTheCatalogue)
{
    const std::string whole = encodeAllAnswers(positionOneAnswers());
    std::string random(whole.size(), '\0');
    unsigned seed = 12345;
    for (char &c : random)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    std::vector<StoredBoard> shifted = positionOneAnswers();
    std::rotate(shifted.begin(), shifted.begin() + 30, shifted.end());
    const struct {
        const char *name;
        std::string bytes;
    } catalogues[] = {
        {"empty", ""},
        {"zeroed", std::string(whole.size(), '\0')},
        {"random", random},
        {"other placements' answers in the range", encodeAllAnswers(shifted)},
        {"cut in half", whole.substr(0, whole.size() / 2)},
    };
    for (const auto &c : catalogues) {
        SCOPED_TRACE(c.name);
        Play first, second;
        for (Play *p : {&first, &second})
            writeBytes(p->dir.file("ZUZ88_01.DAT"), c.bytes);
        first.playAnswer(0);
        ASSERT_TRUE(playHints(first.game));
        const BoardGrid found = first.game.board();
        ASSERT_TRUE(complete(found));

        writeBytes(second.ansFile(), recordOf(found));
        second.playAnswer(0);
        ASSERT_TRUE(playHints(second.game));
        EXPECT_TRUE(complete(second.game.board()));
        EXPECT_NE(second.game.board(), found);
    }
}

// Saves that follow one another in one game read only the records that are
// new, and still see a form saved meanwhile by another copy of the game.
TEST_F(Collector, ASecondCopyOfTheGameSeesTheFormTheFirstSaved)
{
    Game second{dir.path()};
    playAnswer(static_cast<int>(AnswerMoves.size()));
    second.pressBlockStar(1);
    second.pressXStar(3);
    for (const Move &m : AnswerMoves) {
        ASSERT_TRUE(second.choose(pieceOf(m.letter), m.orientation));
        second.pressCell(cellIndex(m.column, m.row));
    }
    ASSERT_EQ(second.placedCount(), PalettePieceCount);
    EXPECT_FALSE(second.savedForms().contains(game.board()));

    struct Yes : Asker {
        bool ask(Question) override { return true; }
    } yes;
    game.saveForm(yes);
    EXPECT_TRUE(second.savedForms().contains(game.board()));
    second.saveForm(yes);
    EXPECT_EQ(second.message().id, Message::SameSaved);
    EXPECT_EQ(std::filesystem::file_size(ansFile()), static_cast<std::uintmax_t>(AnswerRecordSize));
}

// `cp backup.ANS RERODI01.ANS` while the game runs: the same file, the same
// size, another form. The progress counts the new form, and the duplicate
// test no longer refuses the one that went.
TEST_F(Collector, AFileRewrittenInPlaceIsSeenByTheProgressAndTheSave)
{
    writeBytes(dir.file("ZUZ88_01.DAT"), encodeAllAnswers(positionOneAnswers()));
    const std::string mine = recordOf(answerGrid());
    const std::string other = recordBytes("0101", positionOneAnswers()[30]);
    writeBytes(ansFile(), mine);
    ASSERT_TRUE(waitUntilSettled(ansFile()));
    playAnswer(static_cast<int>(AnswerMoves.size()));
    auto foundPerPlacement = [this] {
        const CollectionProgress progress = game.progress();
        std::vector<int> found;
        for (const PlacementProgress &p : progress.positions[0].placements)
            found.push_back(p.found);
        return found;
    };
    EXPECT_EQ(foundPerPlacement(), (std::vector<int>{0, 0, 1}));
    ScriptedAsker asker;
    game.saveForm(asker);
    EXPECT_EQ(game.message().id, Message::SameSaved);
    EXPECT_TRUE(asker.asked.empty());

    writeBytes(ansFile(), other);
    EXPECT_EQ(foundPerPlacement(), (std::vector<int>{1, 0, 0}));
    game.saveForm(asker);
    EXPECT_EQ(asker.asked, std::vector<Question>{Question::SaveForm});
    const std::string saved = readBytes(ansFile());
    ASSERT_EQ(saved.size(), 2u * AnswerRecordSize);
    EXPECT_EQ(saved.substr(0, AnswerRecordSize), other);
    EXPECT_EQ(AnswerRecord::fromBytes(saved.data() + AnswerRecordSize).board(), storedBoard(answerGrid()));
    EXPECT_EQ(foundPerPlacement(), (std::vector<int>{1, 0, 1}));
}

// A completed-form file far larger than any real one: the progress, the hint
// and the save say so at once, and the file keeps every byte.
TEST_F(Collector, AFileTooLargeToReadIsSaidByProgressHintAndSaveAndKeepsItsBytes)
{
    const std::string first = recordOf(answerGrid());
    writeBytes(ansFile(), first);
    std::filesystem::resize_file(ansFile(), FormFileSizeLimit + 1);
    const MessageLine tooLarge{Message::FormFileTooLarge, 0, "RERODI01.ANS"};

    startAnswer();
    const CollectionProgress progress = game.progress();
    EXPECT_TRUE(progress.positions[0].formFileTooLarge);
    EXPECT_FALSE(progress.positions[1].formFileTooLarge);
    EXPECT_EQ(progress.positions[0].found, 0);
    EXPECT_EQ(game.message(), tooLarge);
    EXPECT_EQ(messageText(game.message()), "RERODI01.ANS がでかすぎて読めまへん！");

    // The hint still helps, without knowing what is saved.
    game.clearMessage();
    game.hint();
    EXPECT_TRUE(game.hintShown());
    EXPECT_EQ(game.message(), tooLarge);

    playAnswer(static_cast<int>(AnswerMoves.size()));
    ScriptedAsker asker;
    game.saveForm(asker);
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_EQ(game.message(), tooLarge);
    for (const ViewChange &c : game.takeChanges())
        EXPECT_TRUE(c.kind != ViewChange::FormSaved && c.kind != ViewChange::ReadError) << int(c.kind);
    EXPECT_EQ(std::filesystem::file_size(ansFile()), FormFileSizeLimit + 1);
    EXPECT_EQ(readBytes(ansFile()).substr(0, AnswerRecordSize), first);
}

TEST_F(Collector, HintOnADeadBoardBeepsAndSaysSo)
{
    startAnswer();
    play(cornerKillingW());
    game.takeChanges();
    game.hint();
    EXPECT_EQ(game.takeChanges(), changes({{ViewChange::Beep}}));
    EXPECT_EQ(game.message().id, Message::NoCompletion);
    EXPECT_EQ(messageText(game.message()), "この形ではもう完成しません");
    EXPECT_EQ(game.playState(), psReady);
    EXPECT_FALSE(game.hintShown());
}

TEST_F(Collector, DeadEndWarningTakesThePlaceOfTheQuipOnlyWhenOnAndTheBoardDies)
{
    const struct {
        bool on;
        Move move;
        Message expected;
    } cases[] = {
        {true, cornerKillingW(), Message::NoCompletion},
        {false, cornerKillingW(), Message::Quip},
        {true, AnswerMoves[0], Message::Quip},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.on ? "on " : "off ") + c.move.letter);
        Play t;
        t.game.setDeadEndWarning(c.on);
        t.startAnswer();
        t.play(c.move);
        EXPECT_EQ(t.game.message().id, c.expected);
    }
}

TEST_F(Collector, ProtocolPrintsProgressHintAndSwitchesTheWarning)
{
    writeBytes(ansFile(), recordOf(answerGrid()));
    std::istringstream in("progress\n"
                          "hint\n"
                          "block 1\nx 3\n"
                          "deadend on\n"
                          "place W " +
                          std::to_string(cornerKillingW().orientation + 1) +
                          " 0 1\n"
                          "hint\n"
                          "undo\n"
                          "hint\n");
    std::ostringstream out, err;
    ASSERT_EQ(playCommands(game, in, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);)
        got.push_back(l);
    ASSERT_EQ(got.size(), XPlacementTotal + 1 + 8);
    EXPECT_EQ(got[0], "0101 0/19");
    EXPECT_EQ(got[2], "0103 1/26");
    const XPlacementRow &last = XPlacementTable.back();
    EXPECT_EQ(got[XPlacementTotal - 1], last.xCode + " 0/" + std::to_string(last.rangeLast - last.rangeFirst + 1));
    EXPECT_EQ(got[XPlacementTotal], "total 1/16146");
    const std::vector<std::string> rest(got.begin() + XPlacementTotal + 1, got.end());
    ASSERT_EQ(rest.size(), 8u);
    EXPECT_EQ(rest[0], "");                           // hint before a game: refused
    EXPECT_EQ(rest[3], "");                           // deadend on: the line stays empty
    EXPECT_EQ(rest[4], "この形ではもう完成しません"); // the W cuts off the corner
    EXPECT_EQ(rest[5], "この形ではもう完成しません"); // and no hint helps
    EXPECT_EQ(rest[6], "");                           // undo
    // The hinted orientation counted from 1, as the placement reads it; the anchor column, then row.
    const auto shown = game.hintShown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(rest[7], "place " + std::string(1, PieceLetters[shown->piece]) + " " +
                           std::to_string(shown->orientation + 1) + " " + std::to_string(shown->anchor / GridStride) +
                           " " + std::to_string(shown->anchor % GridStride));

    // The hinted line, played back, is a legal move that keeps the board alive.
    std::istringstream again(rest[7] + "\n");
    std::ostringstream answer;
    ASSERT_EQ(playCommands(game, again, answer, err), 0) << err.str();
    EXPECT_EQ(game.message().id, Message::Quip);
    EXPECT_EQ(game.placedCount(), 1);
}
