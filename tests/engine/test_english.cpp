// English rules: player moves through go1 / go2_human, the capture tests, and
// the search-move generators as seen through the continuation calls.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "rules/echeckers.h"
#include "support/move_sets.h"
#include "support/test_support.h"

namespace {

using testing_support::Board;
using testing_support::place;
using testing_support::RecordedMove;
using testing_support::RecordingVisitor;
using testing_support::snapshot;

using namespace testing_support::pieces;
using testing_support::Pieces;
using testing_support::operator<<;

// Expected positions go through the same place and snapshot calls as the real ones, so a
// comparison covers whole boards, border cells included, and not just the squares a case lists. A
// fresh engine per call keeps the expected board independent of the engine under test.
Board boardOf(const Pieces& pieces) {
    ECheckers engine;
    place(engine, pieces);
    return snapshot(engine);
}

// ---------------------------------------------------------------------------
// Player moves

struct PlayerMoveCase {
    const char* name;
    // Any value other than 1 ends up in go2_human, because the test picks the call with a plain
    // comparison against 1.
    int side;  // 1 plays through go1, 2 through go2_human
    Pieces before;
    int from;
    int to;
    bool accepted;
    // Left empty for refused moves and not read then: the test compares with the position before
    // the move instead.
    Pieces after;  // the position when the move is accepted
};

// Squares run from 0 to 31, four to a row from the top. Side 1 moves towards 0 and is crowned on 0
// to 3, side 2 moves towards 31 and is crowned on 28 to 31. A move names just its start and end,
// so the engine has to find the route. From 22 to 6 there are two: over 17 and 9 by way of 13, or
// over 18 and 10 by way of 15. The row for that case expects 17 and 9 to vanish and 18 and 10 to
// stay.
const PlayerMoveCase kPlayerMoves[] = {
    // Side 1, plain moves.
    {"man steps up left", 1, {{22, M1}}, 22, 17, true, {{17, M1}}},
    {"man steps up right", 1, {{22, M1}}, 22, 18, true, {{18, M1}}},
    {"man may not step back", 1, {{22, M1}}, 22, 26, false, {}},
    {"man crowned by a plain move", 1, {{4, M1}}, 4, 0, true, {{0, K1}}},
    {"man may not step two squares", 1, {{22, M1}}, 22, 13, false, {}},
    {"king steps back", 1, {{22, K1}}, 22, 26, true, {{26, K1}}},
    {"king steps forward", 1, {{22, K1}}, 22, 17, true, {{17, K1}}},
    {"king may not move two squares back", 1, {{22, K1}}, 22, 31, false, {}},
    {"king may not move two squares forward", 1, {{22, K1}}, 22, 13, false, {}},
    {"king may not move sideways", 1, {{22, K1}}, 22, 23, false, {}},
    {"plain move onto an occupied square", 1, {{22, M1}, {17, M1}}, 22, 17, false, {}},
    {"plain move onto an opposing piece", 1, {{22, M1}, {17, M2}}, 22, 17, false, {}},
    {"plain move while another piece can capture",
     1,
     {{22, M1}, {25, M1}, {21, M2}},
     22,
     18,
     false,
     {}},
    {"plain move while the piece itself can capture", 1, {{22, M1}, {17, M2}}, 22, 18, false, {}},
    {"opposing piece cannot be moved", 1, {{17, M2}, {25, M1}}, 17, 21, false, {}},
    {"empty square cannot be moved", 1, {{25, M1}}, 16, 12, false, {}},
    // Side 1, captures.
    {"man with only a backward jump moves freely",
     1,
     {{13, M1}, {17, M2}},
     13,
     8,
     true,
     {{8, M1}, {17, M2}}},
    {"man may not jump backward", 1, {{13, M1}, {17, M2}}, 13, 22, false, {}},
    {"king jumps backward", 1, {{13, K1}, {17, M2}}, 13, 22, true, {{22, K1}}},
    {"man jumps a king", 1, {{22, M1}, {17, K2}}, 22, 13, true, {{13, M1}}},
    {"first route in order wins: through 13",
     1,
     {{22, M1}, {17, M2}, {18, M2}, {9, M2}, {10, M2}},
     22,
     6,
     true,
     {{6, M1}, {18, M2}, {10, M2}}},
    {"route may not stop where a jump is left",
     1,
     {{22, M1}, {17, M2}, {9, M2}},
     22,
     13,
     false,
     {}},
    {"route of two jumps", 1, {{22, M1}, {17, M2}, {9, M2}}, 22, 6, true, {{6, M1}}},
    {"capture to a square no route reaches", 1, {{22, M1}, {17, M2}}, 22, 15, false, {}},
    {"crowning jump ends the move",
     1,
     {{10, M1}, {6, M2}, {5, M2}},
     10,
     1,
     true,
     {{1, K1}, {5, M2}}},
    {"crowned man may not jump on", 1, {{10, M1}, {6, M2}, {5, M2}}, 10, 8, false, {}},
    {"king route back to its own square",
     1,
     {{22, K1}, {17, M2}, {9, M2}, {10, M2}, {18, M2}},
     22,
     22,
     true,
     {{22, K1}}},
    {"king without a capture may not stay", 1, {{22, K1}}, 22, 22, false, {}},
    {"man may not stay", 1, {{22, M1}, {17, M2}}, 22, 22, false, {}},
    {"king jumps across and on",
     1,
     {{22, K1}, {17, M2}, {9, M2}, {10, M2}},
     22,
     15,
     true,
     {{15, K1}}},
    // Side 2.
    {"side-2 man steps down", 2, {{9, M2}}, 9, 13, true, {{13, M2}}},
    {"side-2 man may not step up", 2, {{9, M2}}, 9, 5, false, {}},
    {"side-2 man crowned by a plain move", 2, {{27, M2}}, 27, 31, true, {{31, K2}}},
    {"side-2 king steps up", 2, {{9, K2}}, 9, 5, true, {{5, K2}}},
    {"side-2 king may not move two squares", 2, {{9, K2}}, 9, 0, false, {}},
    {"side-2 plain move onto an occupied square", 2, {{9, M2}, {13, M2}}, 9, 13, false, {}},
    {"side-2 man with only a backward jump moves freely",
     2,
     {{13, M2}, {8, M1}},
     13,
     16,
     true,
     {{16, M2}, {8, M1}}},
    {"side-2 man may not jump backward", 2, {{13, M2}, {8, M1}}, 13, 4, false, {}},
    {"side-2 plain move while a capture exists", 2, {{9, M2}, {0, M2}, {13, M1}}, 0, 5, false, {}},
    {"side-2 first route in order wins: +5 first",
     2,
     {{9, M2}, {14, M1}, {13, M1}, {22, M1}, {21, M1}},
     9,
     25,
     true,
     {{25, M2}, {14, M1}, {22, M1}}},
    {"side-2 crowning jump ends the move",
     2,
     {{21, M2}, {25, M1}, {26, M1}},
     21,
     30,
     true,
     {{30, K2}, {26, M1}}},
    {"side-2 crowned man may not jump on", 2, {{21, M2}, {25, M1}, {26, M1}}, 21, 23, false, {}},
    {"side-2 king route back to its own square",
     2,
     {{22, K2}, {17, M1}, {9, M1}, {10, M1}, {18, K1}},
     22,
     22,
     true,
     {{22, K2}}},
    {"side-2 cannot move a side-1 piece", 2, {{22, M1}}, 22, 17, false, {}},
};

class EnglishPlayerMove : public ::testing::TestWithParam<PlayerMoveCase> {};

// Each case runs on a fresh engine and checks three things: the return value, the whole board, and
// both history lists. A refused move must leave all of them as they were.
TEST_P(EnglishPlayerMove, AppliesOrRefusesAndKeepsHistory) {
    const PlayerMoveCase& c = GetParam();
    ECheckers engine;
    // A history with an entry on both stacks shows what the move does to it.
    const std::string older = engine.toString(false);
    // Set before the pieces are placed, so the entries hold the starting position and differ from
    // the text of the case's own position. That makes a wrongly pushed or dropped entry visible.
    engine.undoList = {older};
    engine.redoList = {older};
    place(engine, c.before);
    // Taken after placing the pieces and before the move, because this is the exact text an
    // accepted side-1 move has to push onto the undo list.
    const std::string textBefore = engine.toString(false);
    const Board before = snapshot(engine);

    const bool accepted = c.side == 1 ? engine.go1(c.from, c.to) : engine.go2_human(c.from, c.to);

    // A fatal check, since the expected board and history below are chosen by c.accepted and would
    // give misleading failures if the answer itself were wrong.
    ASSERT_EQ(accepted, c.accepted);
    EXPECT_EQ(snapshot(engine), c.accepted ? boardOf(c.after) : before);
    // Only an accepted go1 touches the history: it appends the old position and empties the redo
    // list. go2_human leaves both lists alone even when it accepts the move, so its cases share
    // the else branch with the refusals.
    if (c.accepted && c.side == 1) {
        EXPECT_EQ(engine.undoList, (std::vector<std::string>{older, textBefore}));
        EXPECT_TRUE(engine.redoList.empty());
    } else {
        EXPECT_EQ(engine.undoList, std::vector<std::string>{older});
        EXPECT_EQ(engine.redoList, std::vector<std::string>{older});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EnglishPlayerMove, ::testing::ValuesIn(kPlayerMoves));

// Square numbers the board does not have are refused without touching
// anything, whichever side moves.
TEST(EnglishPlayerMoveHistory, MoveAfterUndoClearsRedoAndUndoRestores) {
    // Follows the two lists through move, undo and a different move. The first move stores the
    // start in undoList. undo() takes it back out and puts the position it left into redoList. The
    // second move stores the start again, so undoList ends with one entry rather than two, and the
    // undone line can no longer be redone.
    ECheckers engine;
    const std::string start = engine.toString(false);
    ASSERT_TRUE(engine.go1(22, 17));
    const std::string afterFirst = engine.toString(false);
    engine.undo();
    EXPECT_EQ(engine.toString(false), start);
    ASSERT_EQ(engine.redoList, std::vector<std::string>{afterFirst});
    // A different man goes to the same square, so the position that follows is not the one waiting
    // in redoList.
    ASSERT_TRUE(engine.go1(21, 17));
    EXPECT_TRUE(engine.redoList.empty());
    EXPECT_EQ(engine.undoList, std::vector<std::string>{start});
}

// ---------------------------------------------------------------------------
// Capture tests

struct CaptureTestCase {
    const char* name;
    // An empty list stands for the starting position, not for an empty board: the test then skips
    // place and keeps what the constructor set up.
    Pieces pieces;
    bool side1Captures;
    bool side2Captures;
};

// Extra pieces are there to silence the other side. In the forward jump case the man on 22 can
// take 17 by landing on 13, while the piece on 17 could take 22 if 26 were free, so a side-1 man
// stands on 26. In the last case neither landing square is covered: 17 takes 13 and lands on 8,
// and 13 takes 17 and lands on 22.
const CaptureTestCase kCaptureTests[] = {
    {"initial position", {}, false, false},
    {"man jumps forward", {{22, M1}, {17, M2}, {26, M1}}, true, false},
    {"man's backward jump is no capture", {{13, M1}, {17, M2}}, false, false},
    {"king's backward jump is a capture", {{13, K1}, {17, M2}}, true, false},
    {"landing square occupied", {{22, M1}, {17, M2}, {13, M2}, {26, M1}}, false, false},
    {"landing square off the board", {{5, M1}, {0, M2}, {9, M1}}, false, false},
    {"own piece is not jumped", {{22, M1}, {17, M1}}, false, false},
    {"side-2 man jumps forward", {{9, M2}, {13, M1}, {6, M2}}, false, true},
    {"side-2 man's backward jump is no capture", {{13, M2}, {8, M1}}, false, false},
    {"side-2 king's backward jump is a capture", {{13, K2}, {8, M1}}, false, true},
    {"side-2 king at the edge", {{31, K2}, {26, M1}}, false, true},
    {"both sides can capture", {{17, M1}, {13, M2}, {9, M2}}, true, true},
};

class EnglishCaptureTest : public ::testing::TestWithParam<CaptureTestCase> {};

// Both sides are asked about the same position, so a test that mixes up the colours or the forward
// directions fails on the one-sided cases.
TEST_P(EnglishCaptureTest, ReportsCompulsoryCaptures) {
    const CaptureTestCase& c = GetParam();
    ECheckers engine;
    if (!c.pieces.empty()) {
        place(engine, c.pieces);
    }
    EXPECT_EQ(engine.checkCapture1(), c.side1Captures);
    EXPECT_EQ(engine.checkCapture2(), c.side2Captures);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnglishCaptureTest, ::testing::ValuesIn(kCaptureTests));

TEST(EnglishCaptureTestInput, IndexOutsideThePlayableRangeHasNoCapture) {
    ECheckers engine;
    // These are raw indices passed straight to the overload that takes one, not square numbers run
    // through internal(). Negative values and values far too large must give false as well.
    for (int i : {-100, -1, 0, 5, 48, 53, 54, 1000}) {
        EXPECT_FALSE(engine.checkCapture1(i)) << i;
    }
}

// ---------------------------------------------------------------------------
// Search moves

// The squares a continuation call saw: jumped pieces are BLOCKED.
struct SeenMove {
    Pieces pieces;
    // Each jumped piece lowers resMax by one and a plain move leaves it alone. With 7 before the
    // call, a route of two jumps is recorded with 5, which is an offset of -2.
    int resMaxOffset;  // resMax at the call minus resMax before the generator ran
    bool capture;
};

// Compares the calls in order, so a generator that finds the right moves in another sequence fails
// too. resMaxBefore must be the value resMax had when the generator started.
void expectRecorded(const std::vector<RecordedMove>& recorded,
                    const std::vector<SeenMove>& expected, int resMaxBefore) {
    // Stops the helper before the loop could index past the end of the shorter list. It returns
    // from the helper alone, so the calling test goes on to its own checks.
    ASSERT_EQ(recorded.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(recorded[k].board, boardOf(expected[k].pieces)) << "move " << k;
        EXPECT_EQ(recorded[k].resMax, resMaxBefore + expected[k].resMaxOffset) << "move " << k;
        EXPECT_EQ(recorded[k].capture, expected[k].capture) << "move " << k;
    }
}

// googletest builds a new fixture for each test, so the engine and resMax start fresh every time.
// The recorder is created in the tests themselves, after the pieces are placed and before the
// generator runs, because it has to be attached when the calls arrive.
class EnglishSearchMoves : public ::testing::Test {
  protected:
    ECheckers engine;
    int resMax = 7;  // any value: the generators only shift it and restore it
};

TEST_F(EnglishSearchMoves, ManWithOnlyABackwardJumpGetsPlainMoves) {
    place(engine, {{13, M2}, {8, M1}});
    ASSERT_FALSE(engine.checkCapture2());
    // The generators make each move on the engine's own board and take it back after the call.
    // Comparing with this copy afterwards shows that nothing, such as a BLOCKED square, is left
    // behind.
    const Board before = snapshot(engine);
    RecordingVisitor recorder(engine);
    engine.generateMoves2(resMax);
    expectRecorded(recorder.moves,
                   {{{{16, M2}, {8, M1}}, 0, false}, {{{17, M2}, {8, M1}}, 0, false}}, 7);
    EXPECT_EQ(snapshot(engine), before);
    EXPECT_EQ(resMax, 7);
}

// The man on 27 could step to 31 and be crowned, but 9 can jump 13 and land on 16, so that jump is
// the sole call. 13 is still on the board as BLOCKED at that moment: a jumped piece is not cleared
// until the route is over.
TEST_F(EnglishSearchMoves, CaptureExcludesEveryPlainMoveEvenACrowningOne) {
    place(engine, {{27, M2}, {9, M2}, {13, M1}});
    RecordingVisitor recorder(engine);
    engine.generateMoves2(resMax);
    expectRecorded(recorder.moves, {{{{27, M2}, {16, M2}, {13, B}}, -1, true}}, 7);
}

TEST_F(EnglishSearchMoves, ForkedManRouteGivesOneCallPerBranch) {
    // Over 9 onto 14, then either over 17 onto 21 or over 18 onto 23.
    place(engine, {{5, M2}, {9, M1}, {17, M1}, {18, K1}});
    const Board before = snapshot(engine);
    RecordingVisitor recorder(engine);
    // The capture call takes an internal index, so the square number is converted first. Its
    // result says whether the piece had a jump at all, while the moves themselves go to the
    // recorder.
    EXPECT_TRUE(engine.manCapture2(engine.internal(5), resMax));
    expectRecorded(recorder.moves,
                   {{{{21, M2}, {9, B}, {17, B}, {18, K1}}, -2, true},
                    {{{23, M2}, {9, B}, {17, M1}, {18, B}}, -2, true}},
                   7);
    EXPECT_EQ(snapshot(engine), before);
    EXPECT_EQ(resMax, 7);
}

// The one piece next to 5 in its forward directions is on 9, and its landing square 14 is taken,
// so the call returns false and changes nothing.
TEST_F(EnglishSearchMoves, ManWithoutAJumpMakesNoCall) {
    place(engine, {{5, M2}, {9, M1}, {14, M1}});
    const Board before = snapshot(engine);
    RecordingVisitor recorder(engine);
    EXPECT_FALSE(engine.manCapture2(engine.internal(5), resMax));
    EXPECT_TRUE(recorder.moves.empty());
    EXPECT_EQ(snapshot(engine), before);
    EXPECT_EQ(resMax, 7);
}

TEST_F(EnglishSearchMoves, CrowningJumpEndsTheRouteWithOneCall) {
    // From 30 the new king could jump on over 26 onto 23.
    place(engine, {{21, M2}, {25, M1}, {26, M1}});
    const Board before = snapshot(engine);
    RecordingVisitor recorder(engine);
    EXPECT_TRUE(engine.manCapture2(engine.internal(21), resMax));
    // The piece is already a king on 30 when the call comes, yet 26 is untouched and the offset is
    // -1, which shows the route was cut off after one jump.
    expectRecorded(recorder.moves, {{{{30, K2}, {25, B}, {26, M1}}, -1, true}}, 7);
    EXPECT_EQ(snapshot(engine), before);
    EXPECT_EQ(resMax, 7);
}

// Both routes run from 9 to 25, one over 13 and 21 by way of 16, the other over 14 and 22 by way
// of 18. They leave different pieces behind, so merging them by start and end square would lose a
// move.
TEST_F(EnglishSearchMoves, RoutesToOneSquareOverDifferentPiecesAreSeparateMoves) {
    place(engine, {{9, M2}, {14, M1}, {13, M1}, {22, M1}, {21, M1}});
    RecordingVisitor recorder(engine);
    EXPECT_TRUE(engine.manCapture2(engine.internal(9), resMax));
    expectRecorded(recorder.moves,
                   {{{{25, M2}, {13, B}, {21, B}, {14, M1}, {22, M1}}, -2, true},
                    {{{25, M2}, {14, B}, {22, B}, {13, M1}, {21, M1}}, -2, true}},
                   7);
}

struct KingMoveCase {
    const char* name;
    // The king that moves must come first, since the test takes its starting square from the first
    // entry.
    Pieces pieces;
    std::vector<int> destinations;  // square numbers, in the order of the calls
};

// The destinations come in rising order: the two squares above the king, left then right, followed
// by the two below. Any piece on a neighbouring square, own or opposing, simply removes that
// destination.
const KingMoveCase kKingMoves[] = {
    {"corner king on an empty board", {{31, K2}}, {26, 27}},
    {"corner king with one neighbour taken", {{31, K2}, {26, M1}}, {27}},
    {"corner king hemmed in", {{31, K2}, {26, M2}, {27, K1}}, {}},
    {"central king", {{18, K2}}, {14, 15, 22, 23}},
    {"king on the left edge", {{12, K2}}, {8, 16}},
    {"top corner king", {{0, K2}}, {4, 5}},
};

class EnglishKingMove : public ::testing::TestWithParam<KingMoveCase> {};

TEST_P(EnglishKingMove, OneCallPerFreeNeighbour) {
    const KingMoveCase& c = GetParam();
    ECheckers engine;
    place(engine, c.pieces);
    const Board before = snapshot(engine);
    const int from = c.pieces.front().first;
    // A negative start value that must reach the visitor unchanged, as a plain move takes nothing.
    int resMax = -3;
    RecordingVisitor recorder(engine);
    engine.kingMove2(engine.internal(from), resMax);

    ASSERT_EQ(recorder.moves.size(), c.destinations.size());
    for (std::size_t k = 0; k < c.destinations.size(); ++k) {
        // The expected board is the old one with two squares changed, so any other difference,
        // such as a neighbour disturbed by the move, fails the comparison.
        Board expected = before;
        expected[engine.internal(from)] = F;
        expected[engine.internal(c.destinations[k])] = K2;
        EXPECT_EQ(recorder.moves[k].board, expected) << "move " << k;
        EXPECT_EQ(recorder.moves[k].resMax, -3);
        EXPECT_FALSE(recorder.moves[k].capture);
    }
    EXPECT_EQ(snapshot(engine), before);
    EXPECT_EQ(resMax, -3);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnglishKingMove, ::testing::ValuesIn(kKingMoves));

TEST_F(EnglishSearchMoves, KingJumpingAcrossOrStraightOnGivesOneCallPerRoute) {
    // Over 9 onto 14; from there across over 10 or 17, or straight on over 18.
    place(engine, {{5, K2}, {9, M1}, {10, M1}, {17, K1}, {18, M1}});
    const Board before = snapshot(engine);
    RecordingVisitor recorder(engine);
    // The 6 is a step in internal indices, here down and to the right: 5 to 9 to 14. The call
    // tries the first jump in that direction alone, and the turns come in once the king has landed
    // on 14.
    EXPECT_TRUE(engine.kingCapture2(engine.internal(5), 6, resMax));
    expectRecorded(recorder.moves,
                   {{{{7, K2}, {9, B}, {10, B}, {17, K1}, {18, M1}}, -2, true},
                    {{{21, K2}, {9, B}, {10, M1}, {17, B}, {18, M1}}, -2, true},
                    {{{23, K2}, {9, B}, {10, M1}, {17, K1}, {18, B}}, -2, true}},
                   7);
    EXPECT_EQ(snapshot(engine), before);
    EXPECT_EQ(resMax, 7);
}

// The offset belongs to each route, not to the whole call. The short branch is recorded with 7 - 2
// = 5 first, and the longer one with 7 - 3 = 4 after it, so the first branch must give back its
// decrement before the second starts.
TEST_F(EnglishSearchMoves, LongerBranchLowersResMaxByItsJumps) {
    // Over 9 onto 14, then over 18 onto 23 and over 26 onto 30, or across over 10 onto 7.
    place(engine, {{5, K2}, {9, M1}, {10, M1}, {18, M1}, {26, M1}});
    RecordingVisitor recorder(engine);
    EXPECT_TRUE(engine.kingCapture2(engine.internal(5), 6, resMax));
    expectRecorded(recorder.moves,
                   {{{{7, K2}, {9, B}, {10, B}, {18, M1}, {26, M1}}, -2, true},
                    {{{30, K2}, {9, B}, {10, M1}, {18, B}, {26, B}}, -3, true}},
                   7);
    EXPECT_EQ(resMax, 7);
}

TEST_F(EnglishSearchMoves, KingWithoutAJumpInThatDirectionMakesNoCall) {
    // One position serves three refusals. 9 is backed by 14, the man on 1 stands on the top row
    // with nothing beyond it, and 8, the square in direction 5, is empty.
    place(engine, {{5, K2}, {9, M1}, {14, M1}, {1, M1}});
    const Board before = snapshot(engine);
    RecordingVisitor recorder(engine);
    EXPECT_FALSE(engine.kingCapture2(engine.internal(5), 6, resMax));   // landing taken
    EXPECT_FALSE(engine.kingCapture2(engine.internal(5), -5, resMax));  // off the board
    EXPECT_FALSE(engine.kingCapture2(engine.internal(5), 5, resMax));   // nothing to jump
    EXPECT_TRUE(recorder.moves.empty());
    EXPECT_EQ(snapshot(engine), before);
    EXPECT_EQ(resMax, 7);
}

// The king leaves 22 and comes back to it, so its starting square has to count as free during the
// route. Going round by 17 first or by 18 first gives the same final board, and the generator
// reports both without dropping the duplicate.
TEST_F(EnglishSearchMoves, KingRingEndsOnItsOwnSquareBothWaysRound) {
    place(engine, {{22, K2}, {17, M1}, {9, M1}, {10, M1}, {18, K1}});
    RecordingVisitor recorder(engine);
    engine.generateMoves2(resMax);
    // Four jumps in either direction, so resMax is 7 - 4 = 3 at both calls.
    const SeenMove ring{{{22, K2}, {17, B}, {9, B}, {10, B}, {18, B}}, -4, true};
    expectRecorded(recorder.moves, {ring, ring}, 7);
    EXPECT_EQ(resMax, 7);
}

// ---------------------------------------------------------------------------
// Player routes against the search generators, on many random positions

std::string randomPosition(std::mt19937& rng) {
    std::uniform_int_distribution<int> roll(0, 99);
    std::string text;
    for (int k = 0; k < Checkers::kSquares; ++k) {
        // The thresholds are cumulative: 0 to 19 gives a side-1 man, 20 to 31 a side-1 king, 32 to
        // 51 a side-2 man, 52 to 63 a side-2 king, and 64 to 99 leaves the square empty.
        const int r = roll(rng);
        int code = F;
        if (r < 20) {
            code = M1;
        } else if (r < 32) {
            code = K1;
        } else if (r < 52) {
            code = M2;
        } else if (r < 64) {
            code = K2;
        }
        // Men never stand on the row where they would have been crowned.
        if ((code == M1 && k < 4) || (code == M2 && k >= 28)) {
            code = F;
        }
        text += std::to_string(code) + '\t';
    }
    return text;
}

// The result of checkAgreement is compared with an empty string, so whatever text it returns on a
// mismatch appears in the failure message.
void expectPlayerMovesMatchSearch(const std::string& text) {
    ECheckers engine;
    // Without a loaded position the comparison below would say nothing about this text, so a
    // failed load ends the helper.
    ASSERT_TRUE(engine.fromString(text)) << text;
    std::vector<move_sets::Move> moves;
    std::vector<move_sets::Move> generated;
    for (int side : {1, 2}) {
        EXPECT_EQ(move_sets::checkAgreement(engine, side, moves, generated), "");
    }
}

TEST(EnglishPlayerAndSearch, AgreeOnRandomPositions) {
    // A fixed seed makes a failing position come back on the next run. The generator's output is
    // set by the C++ standard but that of uniform_int_distribution is not, so another standard
    // library may produce other boards.
    std::mt19937 rng(20240611);
    for (int n = 0; n < 400; ++n) {
        const std::string text = randomPosition(rng);
        expectPlayerMovesMatchSearch(text);
        // A fatal check inside the helper returns from the helper alone, so the loop has to look
        // for failures itself. Stopping at the first one keeps the output to a single position.
        if (HasFailure()) {
            return;
        }
    }
}

TEST(EnglishPlayerAndSearch, AgreeOnTheInitialPosition) {
    // Random boards will hardly ever produce the opening setup, so it gets a run of its own, for
    // both sides.
    const std::string text = ECheckers().toString(false);
    expectPlayerMovesMatchSearch(text);
}

}  // namespace
