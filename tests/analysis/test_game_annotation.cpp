/*
 * Checks the annotations of a game from PDN text to notes and back. The PdnAnnotations tests read
 * a text into a GameRecord and take NAGs, notes or comment values from it without a search. The
 * GameAnalysis tests build a request with requestOf, run analyseGame on the record's line and, in
 * one of them, write the result into the game and read it again. The header counts plies from 1,
 * while moves and notes are indexed from 0, so index k belongs to ply k + 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "analysis/game_analysis.h"
#include "analysis/game_annotation.h"
#include "record/pdn.h"
#include "strong/levels.h"

using analysis::MoveMark;
using analysis::ShownValue;

namespace {

const board::Rules R = board::Rules::Russian;

// After 4. c1-d2 the man on g5 takes back to c1 and crowns: four men lost.
const char* const kBlunderGame =
    "[GameType \"25\"]\n1. c3-b4 b6-c5 2. e3-d4 c5:e3 3. d2:f4 f6-g5 4. c1-d2 *";

// EXPECT_TRUE and not ASSERT_TRUE, because an ASSERT returns without a value and fits only void
// functions. After a failed reading the test therefore goes on with whatever the record holds.
GameRecord readRussian(const std::string& text) {
    GameRecord record(layoutFor(R, true));
    ReadingError error;
    EXPECT_TRUE(readGame(text, layoutFor(R, true), record, error)) << describe(error);
    return record;
}

// A fixed depth under a time no test machine reaches, so the marks do not
// depend on the machine's load.
analysis::GameAnalysisRequest requestOf(const GameRecord& record, int maxDepth = 12) {
    analysis::GameAnalysisRequest request;
    request.game = analysis::gameLineOf(record);
    request.timeMs = 60000;
    request.maxDepth = maxDepth;
    request.learned = strong::levelEvaluation(R);
    request.tableMegabytes = 8;
    return request;
}

}  // namespace

TEST(PdnAnnotations, NagsAndMoveSuffixesAreKeptByPly) {
    struct Case {
        const char* moves;
        std::map<int, std::vector<int>> nags;
    } cases[] = {
        {"1. c3-d4 $4 f6-g5 $1 $18 *", {{1, {4}}, {2, {1, 18}}}},
        {"1. c3-d4?? f6-g5!? 2. g3-f4?! *", {{1, {4}}, {2, {5}}, {3, {6}}}},
        {"1. c3-d4 ! f6-g5 !! *", {{1, {1}}, {2, {3}}}},
        {"$3 1. c3-d4 $ $x $256 $1000 $4 $4 *", {{1, {4}}}},  // none before a move, none odd
        {"1. c3-d4 ??? f6-g5 *", {}},
    };
    for (const Case& c : cases) {
        const GameRecord record = readRussian(std::string("[GameType \"25\"]\n") + c.moves);
        EXPECT_EQ(record.header().nags, c.nags) << c.moves;
    }
}

TEST(PdnAnnotations, NagsAndValueCommentsRoundTrip) {
    GameRecord record = readRussian(
        "[GameType \"25\"]\n1. c3-d4 $1 {+0.35} f6-g5 $4 {White wins in 17} "
        "2. g3-f4 {a note} $19 *");
    const std::string written = record.toPdn();
    EXPECT_NE(written.find("c3-d4 $1 {+0.35} f6-g5 $4 {White wins in 17}"), std::string::npos)
        << written;  // the first line of moves
    const GameRecord read = readRussian(written);
    EXPECT_EQ(read.header().nags, record.header().nags);
    EXPECT_EQ(read.header().comments, record.header().comments);
    const auto notes = analysis::notesOf(read.header(), read.cursor());
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].mark, MoveMark::Good);
    EXPECT_EQ(notes[0].value, (ShownValue{ShownValue::Kind::Men, 35, 0}));
    EXPECT_EQ(notes[1].mark, MoveMark::Blunder);
    EXPECT_EQ(notes[1].value, (ShownValue{ShownValue::Kind::WhiteWins, 0, 17}));
    EXPECT_EQ(notes[2].mark, MoveMark::NoMark);  // $19 is no move mark
    EXPECT_FALSE(notes[2].value);
}

// commentValue and otherNote share one comment between them. What the analysis writes itself, the
// better move and the refutation, goes to neither; a text that does not start with a full value,
// such as a win without its count or a number without a sign, stays whole as the note.
TEST(PdnAnnotations, CommentValuesAndTheNotesBesideThem) {
    struct Case {
        const char* comment;
        std::optional<ShownValue> value;
        const char* other;
    } cases[] = {
        {"+0.35", ShownValue{ShownValue::Kind::Men, 35, 0}, ""},
        {"-1.50. Better g3-h4 (+0.10). Refutation: h6-g5",
         ShownValue{ShownValue::Kind::Men, -150, 0}, ""},
        {"+0.20 -- a fine move", ShownValue{ShownValue::Kind::Men, 20, 0}, "a fine move"},
        {"+0.20 an engine's note", ShownValue{ShownValue::Kind::Men, 20, 0}, "an engine's note"},
        {"draw", ShownValue{ShownValue::Kind::Draw, 0, 0}, ""},
        {"draw offered", std::nullopt, "draw offered"},
        {"Black wins in 3", ShownValue{ShownValue::Kind::BlackWins, 0, 3}, ""},
        {"White wins in 5 -- my note", ShownValue{ShownValue::Kind::WhiteWins, 0, 5}, "my note"},
        {"White wins", std::nullopt, "White wins"},
        {"12 moves later", std::nullopt, "12 moves later"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(analysis::commentValue(c.comment), c.value) << c.comment;
        EXPECT_EQ(analysis::otherNote(c.comment), c.other) << c.comment;
    }
}

TEST(PdnAnnotations, TheAnalysissCommentInItsParts) {
    const ShownValue whiteWinsIn3{ShownValue::Kind::WhiteWins, 0, 3};
    const auto fault =
        analysis::readAnnotation("-1.50. Better g3-h4 (+0.10). Refutation: h6-g5 f4:h6");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->value, (ShownValue{ShownValue::Kind::Men, -150, 0}));
    EXPECT_EQ(fault->better, "g3-h4");
    EXPECT_EQ(fault->betterValue, (ShownValue{ShownValue::Kind::Men, 10, 0}));
    EXPECT_EQ(fault->refutation, "h6-g5 f4:h6");
    EXPECT_EQ(fault->note, "");
    const auto noted = analysis::readAnnotation("-0.80. Better 9-13 (White wins in 3) -- mine");
    ASSERT_TRUE(noted);
    EXPECT_EQ(noted->betterValue, whiteWinsIn3);
    EXPECT_EQ(noted->refutation, "");
    EXPECT_EQ(noted->note, "mine");
    const auto alone = analysis::readAnnotation("White wins in 3");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->value, whiteWinsIn3);
    EXPECT_TRUE(alone->better.empty());
    // Stricter than commentValue, which takes +0.20 out of this same text: words after the value
    // count as a note here only behind the two dashes.
    EXPECT_FALSE(analysis::readAnnotation("+0.20 an engine's note"));
    EXPECT_FALSE(analysis::readAnnotation("a fine move"));
}

TEST(GameAnalysis, MarksAKnownBlunderAndFindsTheBetterMove) {
    GameRecord record = readRussian(kBlunderGame);
    const analysis::GameAnalysis result = analysis::analyseGame(requestOf(record));
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(result.moves.size(), 7u);
    const analysis::MoveAnalysis& blunder = result.moves.back();
    EXPECT_EQ(blunder.mark, MoveMark::Blunder);
    EXPECT_GE(blunder.loss, analysis::kBlunderLoss);
    ASSERT_TRUE(blunder.hasBest);
    // The best move is compared by the position it leads to: played from the position after 6
    // plies, it must not give the one after 7.
    EXPECT_NE(board::afterMove(record.positionAfter(6), blunder.best), record.positionAfter(7));
    EXPECT_FALSE(blunder.refutation.empty());
    for (std::size_t k = 0; k + 1 < result.moves.size(); ++k)
        EXPECT_NE(result.moves[k].mark, MoveMark::Blunder) << k;

    // Written into the game, the marks and values are what a reader reads back.
    GameHeader header = record.header();
    // annotate fills a copy of the header, so the record needs setHeader before toPdn can write
    // the marks.
    analysis::annotate(header, result, record);
    record.setHeader(header);
    const std::string written = record.toPdn();
    std::string oneLine = written;
    // toPdn breaks the moves into lines, and a break could fall inside the words looked for.
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    EXPECT_NE(oneLine.find("4. c1-d2 $4 {-"), std::string::npos) << written;
    EXPECT_NE(oneLine.find("Refutation: g5:c1"), std::string::npos) << written;
    const GameRecord read = readRussian(written);
    const auto notes = analysis::notesOf(read.header(), read.cursor());
    ASSERT_EQ(notes.size(), 7u);
    EXPECT_EQ(notes.back().mark, MoveMark::Blunder);
    ASSERT_TRUE(notes.back().value);
    EXPECT_EQ(*notes.back().value, blunder.shown());
}

TEST(GameAnalysis, TheOneRecaptureThatKeepsTheManIsMarkedOnlyMove) {
    // After 23x14 Black must take back: 9x18 evens the men, 10x17 loses one.
    GameRecord record(layoutFor(board::Rules::English, true));
    ReadingError error;
    ASSERT_TRUE(readGame("[GameType \"21\"]\n1. 11-15 24-20 2. 15-18 23x14 3. 9x18 *",
                         layoutFor(board::Rules::English, true), record, error))
        << describe(error);
    analysis::GameAnalysisRequest request = requestOf(record);
    // The hand-written evaluation, which counts a man as 100 whatever a
    // retrained evaluation makes of a man down this early.
    request.learned = nullptr;
    const analysis::GameAnalysis result = analysis::analyseGame(request);
    ASSERT_EQ(result.moves.size(), 5u);
    // The mark comes from the gap to the other recapture, not from a gain: the move played is the
    // best one and loses 0.
    EXPECT_EQ(result.moves[4].mark, MoveMark::Good);
    EXPECT_EQ(result.moves[4].loss, 0);
}

TEST(GameAnalysis, AStopFromAnotherThreadEndsIt) {
    GameRecord record = readRussian(kBlunderGame);
    std::atomic<bool> stop{false};
    analysis::GameAnalysisRequest request = requestOf(record, 0);
    request.stop = &stop;
    int reported = 0;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
    });
    // A minute a ply: only the stop ends it within the test's time.
    const analysis::GameAnalysis result =
        analysis::analyseGame(request, [&](int done, int) { reported = done; });
    // The thread uses stop by reference and must be joined before it leaves scope; destroying a
    // std::thread still joinable ends the program.
    stopper.join();
    EXPECT_FALSE(result.complete);
    // The stop falls into the search of the first ply, which is dropped rather than kept half
    // done, so there is neither a move nor any progress to show.
    EXPECT_TRUE(result.moves.empty());
    EXPECT_EQ(reported, 0);
}
