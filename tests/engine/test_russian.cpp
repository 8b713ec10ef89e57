// Russian rules: player moves and capture routes, the search-move generators
// and the search played with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "rules/rcheckers.h"
#include "support/move_sets.h"
#include "support/test_support.h"

namespace {

using testing_support::Board;
using testing_support::RecordingVisitor;
using testing_support::snapshot;

using namespace testing_support::pieces;
using testing_support::Pieces;
using testing_support::place;
using testing_support::operator<<;
using Squares = std::array<int, Checkers::kSquares>;

// Turns a list of pieces into all 32 squares, so that a comparison also notices a piece that
// should not be there.
Squares squaresOf(const Pieces& pieces) {
    Squares squares;
    // Squares not named in the list must count as free; the array holds no defined values before
    // this.
    squares.fill(F);
    for (const auto& [square, code] : pieces) {
        squares[square] = code;
    }
    return squares;
}

// Reads the engine by square number, leaving the border out, so the result compares directly with
// a list of pieces.
Squares squaresOf(const Checkers& engine) {
    Squares squares;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        squares[s] = engine.item(s);
    }
    return squares;
}

// Does the same for a saved board; the engine is needed for nothing but its mapping from squares
// to board entries.
Squares squaresOf(const Checkers& engine, const Board& board) {
    Squares squares;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        squares[s] = board[engine.internal(s)];
    }
    return squares;
}

// Each turn of the loop places a pair: s from 0 to 11 for side 2 and 31 - s, from 31 down to 20,
// for side 1.
Pieces initialPieces() {
    Pieces pieces;
    for (int s = 0; s < 12; ++s) {
        pieces.emplace_back(s, M2);
        pieces.emplace_back(31 - s, M1);
    }
    return pieces;
}

// The same position seen from the other side.
Pieces turned(const Pieces& pieces) {
    Pieces result;
    for (const auto& [square, code] : pieces) {
        // Half a turn of the board with the colours exchanged: a side-1 man on 14 becomes a side-2
        // man on 17. Directions turn with it, so a legal move stays legal for the other side.
        result.emplace_back(31 - square, draughts::swapColour(code));
    }
    return result;
}

// ---------------------------------------------------------------------------
// Player moves

struct PlayerCase {
    // Becomes part of the gtest name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    Pieces pieces;
    int from;
    // May equal the start square, because a circular capture ends where it began.
    int to;
    bool accepted;
    // Left empty in the refused rows, where the tests compare with the board before the move
    // instead.
    Pieces after;  // the whole position after an accepted move
    // Whether the turned case is the same move for side 2. Not so where the
    // first route found depends on the order of directions.
    bool mirrored = true;
};

// The man on 14 jumps 18 and lands on 23, against its stepping direction, as side-1 men step
// towards lower numbers.
const Pieces kBackwardJump = {{14, M1}, {18, M2}};
// From 28 the diagonal runs 24, 21, 17, 14, 10, 7, 3. The man on 21 is jumped and the five squares
// behind it are all landing squares.
const Pieces kFlyingKing = {{28, K1}, {21, M2}};
// The man on 9 can be reached from 14, with 5 and 0 behind it. A king landing anywhere after the
// first jump could therefore go on, so the first landing squares are all refused as ends.
const Pieces kFlyingKingMustGoOn = {{28, K1}, {21, M2}, {9, M2}};
// The man jumps 5 to 1 and is crowned there. The next piece, on 10, is two squares away with 6
// between, which a king can jump and a man cannot.
const Pieces kCrownedInCapture = {{8, M1}, {5, M2}, {10, M2}};
// Over 5 to 1, then as a king over 15 to 19, takes two pieces. Over 13 to 17, 14 to 10 and 15 to
// 19 takes three. Start and destination are the same, so the order of trying decides which route
// is applied.
const Pieces kTwoRoutesToOneSquare = {{8, M1}, {5, M2}, {13, M2}, {14, M2}, {15, M2}};
const Pieces kCircle = {{22, M1}, {17, M2}, {18, M2}, {9, M2}, {10, M2}};
// 25 over 21 to 16, then over 13 to 9. Square 16 is a landing square but no end of the route.
const Pieces kTwoJumps = {{25, M1}, {21, M2}, {13, M2}};
const Pieces kKingOnLongDiagonal = {{28, K1}, {31, M1}};
// 17 and 14 are neighbours on the diagonal from 28, so there is no landing square between them and
// the king can neither jump nor pass.
const Pieces kKingBehindTwoMen = {{28, K1}, {17, M2}, {14, M2}};

// A row is played as it stands by side 1 and, unless it is marked otherwise, turned round by side
// 2.
const PlayerCase kPlayerCases[] = {
    {"ManCapturesBackward", kBackwardJump, 14, 23, true, {{23, M1}}},
    {"PlainMoveRefusedWhileCaptureExists", kBackwardJump, 14, 9, false, {}},
    {"PlainMoveRefusedWhileAnotherPieceCanCapture",
     {{14, M1}, {18, M2}, {29, M1}},
     29,
     24,
     false,
     {}},
    {"ManStepsForward", {{29, M1}}, 29, 24, true, {{24, M1}}},
    {"ManDoesNotStepBackward", {{14, M1}}, 14, 18, false, {}},
    {"ManDoesNotStepTwoSquares", {{14, M1}}, 14, 5, false, {}},
    {"ManOnTheTopRowIsCrowned", {{5, M1}}, 5, 1, true, {{1, K1}}},

    {"FlyingKingLandsNextToTheMan", kFlyingKing, 28, 17, true, {{17, K1}}},
    {"FlyingKingLandsTwoBeyond", kFlyingKing, 28, 14, true, {{14, K1}}},
    {"FlyingKingLandsThreeBeyond", kFlyingKing, 28, 10, true, {{10, K1}}},
    {"FlyingKingLandsFourBeyond", kFlyingKing, 28, 7, true, {{7, K1}}},
    {"FlyingKingLandsOnTheEdge", kFlyingKing, 28, 3, true, {{3, K1}}},
    {"FlyingKingMayNotStepAside", kFlyingKing, 28, 24, false, {}},
    {"KingThatCanGoOnMayNotStopNextToTheMan", kFlyingKingMustGoOn, 28, 17, false, {}},
    {"KingThatCanGoOnMayNotStopOnTheTurningSquare", kFlyingKingMustGoOn, 28, 14, false, {}},
    {"KingThatCanGoOnMayNotStopFarther", kFlyingKingMustGoOn, 28, 10, false, {}},
    {"KingThatCanGoOnMayNotStopFartherStill", kFlyingKingMustGoOn, 28, 7, false, {}},
    {"KingThatCanGoOnMayNotStopOnTheEdge", kFlyingKingMustGoOn, 28, 3, false, {}},
    {"KingGoesOnAndLandsNextToTheSecondMan", kFlyingKingMustGoOn, 28, 5, true, {{5, K1}}},
    {"KingGoesOnAndLandsInTheCorner", kFlyingKingMustGoOn, 28, 0, true, {{0, K1}}},

    {"CrownedManMustGoOnAsKing", kCrownedInCapture, 8, 1, false, {}},
    {"CrownedManGoesOnAndLandsNear", kCrownedInCapture, 8, 15, true, {{15, K1}}},
    {"CrownedManGoesOnAndLandsFar", kCrownedInCapture, 8, 19, true, {{19, K1}}},
    {"FirstRouteFoundIsAppliedNotTheLongest",
     kTwoRoutesToOneSquare,
     8,
     19,
     true,
     {{19, K1}, {13, M2}, {14, M2}},
     false},

    {"CircleEndsOnItsOwnStartSquare", kCircle, 22, 22, true, {{22, M1}}},
    {"TwoJumpRouteIntermediateSquareRefused", kTwoJumps, 25, 16, false, {}},
    {"TwoJumpRouteFinalSquareTakesBoth", kTwoJumps, 25, 9, true, {{9, M1}}},

    {"KingMovesAlongAFreeDiagonal", kKingOnLongDiagonal, 28, 3, true, {{3, K1}, {31, M1}}},
    {"KingMovesBackward", {{3, K1}}, 3, 24, true, {{24, K1}}},
    {"KingMovesOnlyAlongDiagonals", kKingOnLongDiagonal, 28, 20, false, {}},
    {"KingDoesNotPassOverMen", kKingBehindTwoMen, 28, 3, false, {}},
    {"KingStopsShortOfMen", kKingBehindTwoMen, 28, 21, true, {{21, K1}, {17, M2}, {14, M2}}},

    {"ManDoesNotStepOntoAPiece", {{21, M1}, {17, M1}}, 21, 17, false, {}},
    {"KingDoesNotStepOntoAPiece", {{28, K1}, {14, M1}}, 28, 14, false, {}},
    {"PlainMoveOntoItsOwnSquareRefused", {{21, M1}}, 21, 21, false, {}},
    {"KingMoveOntoItsOwnSquareRefused", {{21, K1}}, 21, 21, false, {}},
    {"EmptySquareDoesNotMove", {{21, M1}}, 20, 16, false, {}},
    {"OpponentsPieceDoesNotMove", {{21, M1}, {9, M2}}, 9, 13, false, {}},
    {"CaptureMustBeMadeByACapturingPiece", {{14, M1}, {18, M2}, {29, M1}}, 29, 29, false, {}},
};

// Leaves out the rows whose result depends on the order in which directions are tried. That order
// does not turn with the board, so side 2 may find another route first.
std::vector<PlayerCase> mirroredCases() {
    std::vector<PlayerCase> cases;
    for (const PlayerCase& c : kPlayerCases) {
        if (c.mirrored) {
            cases.push_back(c);
        }
    }
    return cases;
}

class RussianPlayerMove : public ::testing::TestWithParam<PlayerCase> {
  protected:
    // gtest builds a new fixture for each case, so every row starts with a fresh engine.
    RCheckers engine;
};

// A type of its own lets the turned test be instantiated with the smaller list of cases.
class RussianPlayerMoveTurned : public RussianPlayerMove {};

TEST_P(RussianPlayerMove, SideOneAppliesOrRefusesAndRecords) {
    const PlayerCase& c = GetParam();
    place(engine, c.pieces);
    // Marker texts, not positions: nothing here loads them, and they make any added, removed or
    // cleared entry visible.
    engine.undoList = {"earlier"};
    engine.redoList = {"undone"};
    const std::string before = engine.toString(false);
    // The snapshot is of the whole board array, so a refused move that touched a border entry is
    // caught too, which the text form would not show.
    const Board board = snapshot(engine);

    ASSERT_EQ(engine.go1(c.from, c.to), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(squaresOf(engine), squaresOf(c.after));
        // The position before the move goes behind the existing entry, while the redo list is
        // emptied, since what was undone no longer follows from the new position.
        EXPECT_EQ(engine.undoList, (std::vector<std::string>{"earlier", before}));
        EXPECT_TRUE(engine.redoList.empty());
    } else {
        EXPECT_EQ(snapshot(engine), board);
        EXPECT_EQ(engine.undoList, std::vector<std::string>{"earlier"});
        EXPECT_EQ(engine.redoList, std::vector<std::string>{"undone"});
    }
}

TEST_P(RussianPlayerMoveTurned, SideTwoDoesTheSameAndRecordsNothing) {
    const PlayerCase& c = GetParam();
    place(engine, turned(c.pieces));
    engine.undoList = {"earlier"};
    engine.redoList = {"undone"};
    const Board board = snapshot(engine);

    // 31 minus a square turns the move with the position: 14 to 23 becomes 17 to 8.
    ASSERT_EQ(engine.go2_human(31 - c.from, 31 - c.to), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(squaresOf(engine), squaresOf(turned(c.after)));
    } else {
        EXPECT_EQ(snapshot(engine), board);
    }
    // Outside the branches on purpose, because side 2 leaves both lists alone whether its move is
    // accepted or refused.
    EXPECT_EQ(engine.undoList, std::vector<std::string>{"earlier"});
    EXPECT_EQ(engine.redoList, std::vector<std::string>{"undone"});
}

// Names the tests after the rows, so a failure shows the case and not its index.
INSTANTIATE_TEST_SUITE_P(Cases, RussianPlayerMove, ::testing::ValuesIn(kPlayerCases),
                         [](const auto& info) { return std::string(info.param.name); });
// The filtered list is built when the suite is registered; ValuesIn copies it, so the temporary
// may go.
INSTANTIATE_TEST_SUITE_P(Cases, RussianPlayerMoveTurned, ::testing::ValuesIn(mirroredCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RussianPlayerRoutes, SideTwoTriesItsFirstJumpInItsOwnOrder) {
    // The turned position of the two routes to one square: side 2 tries -6
    // first, which here starts the route over three men.
    RCheckers engine;
    place(engine, turned(kTwoRoutesToOneSquare));
    ASSERT_TRUE(engine.go2_human(23, 12));
    // The man left on 26 is the turned 5, the piece on the route not taken. The mover is still a
    // man, as this route does not touch its crowning row.
    EXPECT_EQ(squaresOf(engine), squaresOf({{12, M2}, {26, M1}}));
}

// The destinations tried include 13, 6 and 15, where the man lands on its way round. Because the
// capture can go on from each of them, none may be chosen as the end.
TEST(RussianPlayerRoutes, CircleAcceptsNoOtherDestination) {
    RCheckers engine;
    place(engine, kCircle);
    const Board board = snapshot(engine);
    for (int to = 0; to < Checkers::kSquares; ++to) {
        if (to != 22) {
            EXPECT_FALSE(engine.go1(22, to)) << "destination " << to;
            EXPECT_EQ(snapshot(engine), board) << "destination " << to;
        }
    }
    EXPECT_TRUE(engine.undoList.empty());
}

// The start square 22 turns into 31 - 22 = 9, and all four jumped men must be gone.
TEST(RussianPlayerRoutes, CircleForSideTwoEndsOnItsStartSquare) {
    RCheckers engine;
    place(engine, turned(kCircle));
    ASSERT_TRUE(engine.go2_human(9, 9));
    EXPECT_EQ(squaresOf(engine), squaresOf({{9, M2}}));
}

TEST(RussianPlayerMoveHistory, GameOfTwoPlayersRecordsOnlySideOne) {
    RCheckers engine;
    const std::string initial = engine.toString(false);
    ASSERT_TRUE(engine.go1(21, 17));
    ASSERT_TRUE(engine.go2_human(9, 13));
    EXPECT_EQ(engine.undoList, std::vector<std::string>{initial});
    const std::string afterSide2 = engine.toString(false);
    ASSERT_TRUE(engine.go1(22, 18));
    EXPECT_EQ(engine.undoList, (std::vector<std::string>{initial, afterSide2}));
    // Two entries, so two undos: the first returns to the position after side 2's reply, the
    // second goes back over that reply as well to the start.
    engine.undo();
    engine.undo();
    EXPECT_EQ(engine.toString(false), initial);
}

// ---------------------------------------------------------------------------
// Capture tests

struct CaptureCase {
    const char* name;
    Pieces pieces;
    // The two answers are independent of each other and of whose turn it is: in a position where
    // two men face each other, both are true.
    bool side1Captures;
    bool side2Captures;
};

// A jump needs an enemy piece with a free square right behind it. The man on 3 stands at the edge,
// so nothing lies behind it; the man on 24 is the king's own and closes the diagonal before 14 is
// reached.
const CaptureCase kCaptureCases[] = {
    {"InitialPosition", initialPieces(), false, false},
    {"BothMenCanJumpEachOther", kBackwardJump, true, true},
    {"KingCapturesFromAfar", kFlyingKing, true, false},
    {"ManDoesNotCaptureFromAfar", {{28, M1}, {21, M2}}, false, false},
    {"TwoMenInARowCannotBeJumped", kKingBehindTwoMen, false, false},
    {"ManOnTheEdgeCannotBeJumped", {{28, K1}, {3, M2}}, false, false},
    {"OwnPieceStopsTheKing", {{28, K1}, {24, M1}, {14, M2}}, false, false},
    {"KingCapturesBackward", {{3, K1}, {21, M2}}, true, false},
};

class RussianCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(RussianCaptureTest, ReportsEachSidesCaptures) {
    const CaptureCase& c = GetParam();
    RCheckers engine;
    place(engine, c.pieces);
    EXPECT_EQ(engine.checkCapture1(), c.side1Captures);
    EXPECT_EQ(engine.checkCapture2(), c.side2Captures);

    // toString(true) writes the position turned, and loading it exchanges the sides. The two
    // answers must then change places, which checks each side's code against the other's.
    engine.fromString(engine.toString(true));
    EXPECT_EQ(engine.checkCapture2(), c.side1Captures) << "turned";
    EXPECT_EQ(engine.checkCapture1(), c.side2Captures) << "turned";
}

INSTANTIATE_TEST_SUITE_P(Cases, RussianCaptureTest, ::testing::ValuesIn(kCaptureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the form that asks about a single board entry. Free squares, the enemy man and the man on
// 29 must all answer no, although side 1 as a whole has a capture.
TEST(RussianCaptureTestOneSquare, OnlyTheCapturingPieceAnswers) {
    RCheckers engine;
    place(engine, {{14, M1}, {18, M2}, {29, M1}});
    for (int s = 0; s < Checkers::kSquares; ++s) {
        EXPECT_EQ(engine.checkCapture1(engine.internal(s)), s == 14) << "square " << s;
    }
}

// ---------------------------------------------------------------------------
// Search-move generators, observed through the continuation calls

// One continuation call: the piece on its final square, with the squares it
// has jumped still on the board as B.
struct Reached {
    int square;
    // The code on arrival, which differs from the starting one when a man was crowned on its
    // route.
    int code;
    // Squares whose pieces were taken. The test marks them on a board, so their order within the
    // list does not matter.
    std::vector<int> jumped;
};

// Tells the fixture which of the three engine functions to call, as they differ in parameters and
// result.
enum class Generator { KingMove, ManCapture, KingCapture };

struct GeneratorCase {
    const char* name;
    Pieces pieces;
    Generator generator;
    int from;
    // A step in board entries, not squares: 6 leads from square 0 through 5, 9, 14, 18 and 23 to
    // 27.
    int dir;  // kingCapture2 only
    // Whether a capture was found. Rows for plain king moves hold false because that function
    // gives no answer.
    bool result;
    // An empty list means that the search must not be continued at all from this piece.
    std::vector<Reached> calls;  // in the order they are made
};

// The order of calls is part of what is tested. Plain moves go through the directions -6, -5, 5,
// 6, nearest square first. Captures try the farthest landing square first: a king on 0 jumping 9
// ends on 27, 23, 18, then 14. Where one landing square allows another jump, the squares that do
// not are left out.
const GeneratorCase kGeneratorCases[] = {
    {"LoneKingMovesDirectionByDirectionNearestFirst",
     {{14, K2}},
     Generator::KingMove,
     14,
     0,
     false,
     {{9, K2, {}},
      {5, K2, {}},
      {0, K2, {}},
      {10, K2, {}},
      {7, K2, {}},
      {3, K2, {}},
      {17, K2, {}},
      {21, K2, {}},
      {24, K2, {}},
      {28, K2, {}},
      {18, K2, {}},
      {23, K2, {}},
      {27, K2, {}}}},
    {"KingMoveStopsShortOfEveryPiece",
     {{14, K2}, {5, M1}, {21, M2}},
     Generator::KingMove,
     14,
     0,
     false,
     {{9, K2, {}},
      {10, K2, {}},
      {7, K2, {}},
      {3, K2, {}},
      {17, K2, {}},
      {18, K2, {}},
      {23, K2, {}},
      {27, K2, {}}}},
    {"BoxedInKingMakesNoMove", {{0, K2}, {5, M2}, {4, M1}}, Generator::KingMove, 0, 0, false, {}},

    {"KingEndsOnEveryLandingSquareFarthestFirst",
     {{0, K2}, {9, M1}},
     Generator::KingCapture,
     0,
     6,
     true,
     {{27, K2, {9}}, {23, K2, {9}}, {18, K2, {9}}, {14, K2, {9}}}},
    {"KingThatCanGoOnOnlyMakesTheLongerRoutes",
     {{0, K2}, {9, M1}, {22, M1}},
     Generator::KingCapture,
     0,
     6,
     true,
     {{29, K2, {9, 22}}, {25, K2, {9, 22}}}},
    {"KingTriesBothCrossingsEvenAfterTheFirstGoesOn",
     {{0, K2}, {9, M1}, {10, M1}, {17, M1}},
     Generator::KingCapture,
     0,
     6,
     true,
     {{3, K2, {9, 10}}, {7, K2, {9, 10}}, {28, K2, {9, 17}}, {24, K2, {9, 17}}, {21, K2, {9, 17}}}},
    {"KingGoesStraightOnFromTheFarthestLandingSquare",
     {{0, K2}, {9, M1}, {23, M1}},
     Generator::KingCapture,
     0,
     6,
     true,
     {{27, K2, {9, 23}}}},
    {"KingCapturesKings",
     {{31, K2}, {22, K1}},
     Generator::KingCapture,
     31,
     -6,
     true,
     {{4, K2, {22}}, {8, K2, {22}}, {13, K2, {22}}, {17, K2, {22}}}},
    {"KingFacingTheBorderDoesNotCapture",
     {{0, K2}, {9, M1}},
     Generator::KingCapture,
     0,
     -6,
     false,
     {}},
    {"KingFacingItsOwnPieceDoesNotCapture",
     {{0, K2}, {5, M2}, {9, M1}},
     Generator::KingCapture,
     0,
     6,
     false,
     {}},
    {"KingFacingAJumpedPieceDoesNotCapture",
     {{0, K2}, {5, B}, {9, M1}},
     Generator::KingCapture,
     0,
     6,
     false,
     {}},
    {"KingFacingTwoMenInARowDoesNotCapture",
     {{0, K2}, {5, M1}, {9, M1}},
     Generator::KingCapture,
     0,
     6,
     false,
     {}},
    {"KingFacingAManOnTheEdgeDoesNotCapture",
     {{0, K2}, {27, M1}},
     Generator::KingCapture,
     0,
     6,
     false,
     {}},

    {"ManCrownedInCaptureGoesOnAsFlyingKing",
     {{21, M2}, {25, M1}, {23, M1}},
     Generator::ManCapture,
     21,
     0,
     true,
     {{19, K2, {25, 23}}}},
    {"ManCrownedInCaptureStopsWhenItCannotGoOn",
     {{21, M2}, {25, M1}},
     Generator::ManCapture,
     21,
     0,
     true,
     {{30, K2, {25}}}},
    {"ManCapturesBackwardAndIsNotCrowned",
     {{9, M2}, {5, M1}},
     Generator::ManCapture,
     9,
     0,
     true,
     {{0, M2, {5}}}},
    {"ManRouteEndsOnlyWhereItCannotGoOn",
     {{1, M2}, {5, M1}, {13, M1}},
     Generator::ManCapture,
     1,
     0,
     true,
     {{17, M2, {5, 13}}}},
    {"ForkedManRouteMakesOneCallPerBranch",
     {{2, M2}, {6, M1}, {13, M1}, {14, M1}},
     Generator::ManCapture,
     2,
     0,
     true,
     {{16, M2, {6, 13}}, {18, M2, {6, 14}}}},
    // Both ways round end in one position; each is a move of its own.
    {"CircleIsMadeBothWaysRound",
     {{9, M2}, {13, M1}, {14, M1}, {21, M1}, {22, M1}},
     Generator::ManCapture,
     9,
     0,
     true,
     {{9, M2, {13, 21, 22, 14}}, {9, M2, {14, 22, 21, 13}}}},
    {"ManWithoutAJumpMakesNoCall",
     {{9, M2}, {13, M1}, {16, M1}},
     Generator::ManCapture,
     9,
     0,
     false,
     {}},
};

class RussianGenerator : public ::testing::TestWithParam<GeneratorCase> {
  protected:
    // Runs the function that the case names, with its square changed to a board entry, and hands
    // resMax through so the caller can see whether it was altered.
    bool generate(int& resMax) {
        const GeneratorCase& c = GetParam();
        const int from = engine.internal(c.from);
        switch (c.generator) {
            case Generator::KingMove:
                // Has no result to pass on, so false stands in for it and matches the table rows.
                engine.kingMove2(from, resMax);
                return false;
            case Generator::ManCapture:
                return engine.manCapture2(from, resMax);
            case Generator::KingCapture:
                return engine.kingCapture2(from, c.dir, resMax);
        }
        return false;
    }

    RCheckers engine;
};

TEST_P(RussianGenerator, MakesTheContinuationCallsInOrderAndRestores) {
    const GeneratorCase& c = GetParam();
    place(engine, c.pieces);
    const Board board = snapshot(engine);
    constexpr int kResMax = -17;
    // Nonzero, so a generator that ignored the value passed in and started from zero would be
    // noticed in the recorded values.
    int resMax = kResMax;
    std::vector<testing_support::RecordedMove> moves;
    bool result;
    {
        // The recorder takes the place of the continuation, so the generator's calls are noted and
        // no deeper search starts. Its block ends before the checks.
        RecordingVisitor recorder(engine);
        result = generate(resMax);
        // Copied out because the recorder is gone after the closing brace.
        moves = recorder.moves;
    }
    EXPECT_EQ(result, c.result);
    // The generator moves pieces on the engine's own board, so it has to put back the mover and
    // each jumped piece, border included.
    EXPECT_EQ(snapshot(engine), board);
    EXPECT_EQ(resMax, kResMax);

    // An ASSERT, since the loop indexes both lists with one counter.
    ASSERT_EQ(moves.size(), c.calls.size());
    for (std::size_t k = 0; k < moves.size(); ++k) {
        const Reached& r = c.calls[k];
        Squares expected = squaresOf(c.pieces);
        // Clear the start before setting the arrival. In the circle both are square 9, and the
        // other order would wipe the man off the expected board.
        expected[c.from] = F;
        expected[r.square] = r.code;
        for (int j : r.jumped) {
            // Jumped pieces stay as B until the route is over, so the expected board must show
            // them too.
            expected[j] = B;
        }
        EXPECT_EQ(squaresOf(engine, moves[k].board), expected) << "call " << k;
        // Each jumped piece lowers the bound for the reply by one: four jumps from -17 give -21.
        // The pieces taken count towards the value, so the reply need only beat what is left.
        EXPECT_EQ(moves[k].resMax, kResMax - static_cast<int>(r.jumped.size())) << "call " << k;
        EXPECT_EQ(moves[k].capture, !r.jumped.empty()) << "call " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RussianGenerator, ::testing::ValuesIn(kGeneratorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RussianSearchMoves, CaptureExcludesEveryPlainMoveEvenACrowningOne) {
    RCheckers engine;
    // The man on 9 and the king on 4 capture the man on 13; the man on 24 and
    // the king could step.
    place(engine, {{24, M2}, {9, M2}, {13, M1}, {4, K2}});
    RecordingVisitor recorder(engine);
    int resMax = 0;
    engine.generateMoves2(resMax);
    // One capture by the man, 9 over 13 to 16, and four by the king, which can land on 17, 22, 26
    // or 31.
    ASSERT_EQ(recorder.moves.size(), 5u);
    for (const auto& move : recorder.moves) {
        EXPECT_TRUE(move.capture);
        // The man on 24 could crown in one step, yet it must still stand there in every recorded
        // move.
        EXPECT_EQ(move.board[engine.internal(24)], M2);
        EXPECT_EQ(move.board[engine.internal(13)], B);
    }
}

// ---------------------------------------------------------------------------
// The search with these rules

// Values each root move fully: the reply searched by the real continuation,
// plus the pieces the move captured.
class RootValues : public MoveVisitor {
  public:
    // Called once for each root move with that move standing on the board. The bound is left
    // alone, so a good move found early cannot cut the values of later ones short.
    void visit(Checkers& engine, int& /*resMax*/, bool capture) override {
        int jumped = 0;
        for (int s = 0; s < Checkers::kSquares; ++s) {
            // Pieces jumped by this move are still on the board as B, so counting them gives the
            // size of the capture.
            jumped += engine.item(s) == B;
        }
        // So low that no real value falls below it, and half the smallest int so that subtracting
        // from it or changing its sign cannot overflow.
        int value = INT_MIN / 2;
        // Without this the moves searched below the root would land here as well, instead of in
        // the real continuation.
        engine.visitor = nullptr;
        engine.turn(value, capture);
        // Back in place for the next root move of the same generator run.
        engine.visitor = this;
        values.push_back(value + jumped);
    }
    std::vector<int> values;
};

struct ValueCase {
    const char* name;
    Pieces pieces;
    // Must not be empty, as the test takes the largest of them.
    std::vector<int> values;  // of the root moves, in the order they are generated
};

// The man on 9 can circle the four men both ways round; the king on 15 takes
// three pieces. Each is worth two once side 1 has replied.
const Pieces kCircleOrKing = {{9, M2},  {13, M1}, {14, M1}, {21, M1},
                              {22, M1}, {0, K1},  {5, K1},  {15, K2}};

// 11 is one captured piece plus 10 for a reply without a move. In the blocking row, 20 to 24 locks
// the man on 28 and gives 10; 21 to 24 opens 21 behind it and loses a piece, -1; 21 to 25 gives 0.
// In the row with -1 the first capture wins one piece and the king on 25 then takes two.
const ValueCase kValueCases[] = {
    {"QuietMovesAreWorthNothing", {{1, M2}, {30, M1}}, {0, 0}},
    {"CaptureWithoutReplyIsWorthThePiece", {{9, M2}, {13, M1}, {31, M1}}, {1}},
    {"CaptureOfTheLastPieceWins", {{9, M2}, {13, M1}}, {11}},
    {"BlockingTheLastManWinsAndLeavingItFreeDoesNot", {{20, M2}, {21, M2}, {28, M1}}, {10, -1, 0}},
    {"CaptureCostsTheMostPiecesOfOneReply", {{9, M2}, {5, M2}, {13, M1}, {25, K1}}, {-1}},
    {"RoutesOfEqualValue", kCircleOrKing, {2, 2, 2}},
};

class RussianLevelTwoValues : public ::testing::TestWithParam<ValueCase> {};

// Checks the search in two ways: first the value of each root move with the bound held open, then
// the ordinary search, which may cut off but must come to the same maximum.
TEST_P(RussianLevelTwoValues, RootMovesAreWorthCapturesMinusTheBestReply) {
    const ValueCase& c = GetParam();
    RCheckers engine;
    place(engine, c.pieces);
    engine.setSkill(Checkers::BEGINNER);
    const Board board = snapshot(engine);

    RootValues root;
    engine.visitor = &root;
    // Depth 0 makes the call a root search; it is set again before the second one so that neither
    // relies on the other.
    engine.depth = 0;
    engine.turn();
    // The visitor is a local object, and the next search has to run with the real continuation.
    engine.visitor = nullptr;
    EXPECT_EQ(root.values, c.values);

    engine.depth = 0;
    EXPECT_EQ(engine.turn(), *std::max_element(c.values.begin(), c.values.end()));
    // turn() values the position but does not play on the board; the tests that want the move made
    // call go2.
    EXPECT_EQ(snapshot(engine), board);
    EXPECT_EQ(engine.depth, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RussianLevelTwoValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RussianSearch, PlaysTheBestValuedMove) {
    RCheckers engine;
    place(engine, {{20, M2}, {21, M2}, {28, M1}});
    engine.go2();
    // 24 is filled from 20, so 21 still covers the square behind it and the man on 28 can neither
    // step nor jump.
    EXPECT_EQ(squaresOf(engine), squaresOf({{24, M2}, {21, M2}, {28, M1}}));
}

// Counts which position each of many searches plays from the same position.
std::map<Squares, int> playedPositions(const Pieces& pieces, int searches) {
    RCheckers engine;
    // Has to follow the constructor, which reseeds the same generator. One engine serves all
    // searches for that reason: a new one each time would reseed it again.
    std::srand(20240611);
    std::map<Squares, int> played;
    for (int k = 0; k < searches; ++k) {
        // go2 has changed the board, so the position is set up again before every search.
        place(engine, pieces);
        engine.go2();
        ++played[squaresOf(engine)];
    }
    return played;
}

// The man on 1 can step to 5 or 6, both worth the same. About 1000 of 2000 searches are expected
// for each; the range is wide enough that chance alone will practically not leave it.
TEST(RussianSearchTieBreak, TwoEqualMovesAreEachPlayedAboutHalfTheTime) {
    const auto played = playedPositions({{1, M2}, {30, M1}}, 2000);
    ASSERT_EQ(played.size(), 2u);
    for (const auto& [position, count] : played) {
        EXPECT_GE(count, 700);
        EXPECT_LE(count, 1300);
    }
}

// Two steps from 1 and a single one from the corner man on 3 make three moves, about 1000 each.
// Keeping the first or the last equal move would give one position, not three.
TEST(RussianSearchTieBreak, ThreeEqualMovesAreEachPlayedAboutAThirdOfTheTime) {
    const auto played = playedPositions({{1, M2}, {3, M2}, {30, M1}}, 3000);
    ASSERT_EQ(played.size(), 3u);
    for (const auto& [position, count] : played) {
        EXPECT_GE(count, 700);
        EXPECT_LE(count, 1300);
    }
}

// Three routes of equal value, two of which circle to the same board. Choosing evenly between
// routes gives that board two thirds of 3000 searches, about 2000; choosing between positions
// would give 1500 and fall outside the range.
TEST(RussianSearchTieBreak, PositionReachedByTwoRoutesIsPlayedTwiceAsOften) {
    const auto played = playedPositions(kCircleOrKing, 3000);
    ASSERT_EQ(played.size(), 2u);
    const Squares circled = squaresOf({{9, M2}, {15, K2}, {0, K1}, {5, K1}});
    const Squares kingTook = squaresOf({{1, K2}, {9, M2}, {13, M1}, {14, M1}, {0, K1}});
    // Both positions are looked up first, since at() throws for a key that is missing.
    ASSERT_EQ(played.count(circled), 1u);
    ASSERT_EQ(played.count(kingTook), 1u);
    EXPECT_GE(played.at(circled), 1800);
    EXPECT_LE(played.at(circled), 2200);
}

// Chance may decide between equal values and nothing else: in 200 searches the move that blocks
// the last man must come out each time.
TEST(RussianSearchTieBreak, BetterMoveIsAlwaysPlayed) {
    const auto played = playedPositions({{20, M2}, {21, M2}, {28, M1}}, 200);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played.begin()->first, squaresOf({{24, M2}, {21, M2}, {28, M1}}));
}

struct NoMoveCase {
    const char* name;
    Pieces pieces;
};

// The rows lack a move for different reasons: no piece, a man with no row ahead, and pieces shut
// in by neighbours whose far side is taken or off the board. In the last row square 1 is free
// behind the man on 5, but men do not step backward.
const NoMoveCase kNoMoveCases[] = {
    {"NoPieces", {{13, M1}}},
    {"ManOnTheBottomRow", {{29, M2}, {13, M1}}},
    {"ManBehindTwoMen", {{0, M2}, {4, M1}, {5, M1}, {9, M1}, {8, M1}}},
    {"KingAndManBoxedIn", {{0, K2}, {5, M2}, {4, M1}, {8, M1}, {9, M1}, {12, M1}, {14, M1}}},
};

class RussianSearchWithoutMove : public ::testing::TestWithParam<NoMoveCase> {};

// Having no move counts as a loss that is larger the more plies remain. At the root that is the
// full level, so two levels are tried to show that the value grows with it.
TEST_P(RussianSearchWithoutMove, LeavesTheBoardAndLosesAtTheRoot) {
    for (const Checkers::GameSkill level : {Checkers::BEGINNER, Checkers::NOVICE}) {
        RCheckers engine;
        place(engine, GetParam().pieces);
        engine.setSkill(level);
        const Board board = snapshot(engine);
        engine.go2();
        EXPECT_EQ(snapshot(engine), board) << "level " << level;
        // Sets the root depth for the direct call to turn().
        engine.depth = 0;
        EXPECT_EQ(engine.turn(), -draughts::kLossPerPly * level) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RussianSearchWithoutMove, ::testing::ValuesIn(kNoMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The man on 3 can only step to 7, where the man on 11 takes it. A bad value must not be mistaken
// for having no move.
TEST(RussianSearch, OnlyMoveIsPlayedWhateverItCosts) {
    RCheckers engine;
    place(engine, {{3, M2}, {11, M1}});
    engine.go2();
    EXPECT_EQ(squaresOf(engine), squaresOf({{7, M2}, {11, M1}}));
}

// 24 could crown in one step, but 9 can jump 13 to 16, and a capture is compulsory. The man on 24
// must therefore stay a man on its square.
TEST(RussianSearch, CaptureIsPlayedRatherThanACrowningMove) {
    RCheckers engine;
    place(engine, {{24, M2}, {9, M2}, {13, M1}, {31, M1}});
    engine.go2();
    EXPECT_EQ(squaresOf(engine), squaresOf({{24, M2}, {16, M2}, {31, M1}}));
}

TEST(RussianSearch, ManLeavingTheSeventhRowArrivesAsKing) {
    for (int from = 24; from <= 27; ++from) {
        RCheckers engine;
        // The side-1 man is too far off to be captured, so the computer has to make a plain step.
        place(engine, {{from, M2}, {4, M1}});
        engine.go2();
        int kings = 0;
        for (int s = 0; s < Checkers::kSquares; ++s) {
            kings += engine.item(s) == K2;
            // Catches a mover that arrived uncrowned, on whichever square it chose.
            EXPECT_NE(engine.item(s), M2) << "from " << from << ", square " << s;
        }
        EXPECT_EQ(kings, 1) << "from " << from;
        EXPECT_EQ(engine.item(from), F) << "from " << from;
    }
}

TEST(RussianSearch, JumpedPiecesLeaveTheBoardAfterTheComputersCapture) {
    RCheckers engine;
    place(engine, {{9, M2}, {13, M1}, {14, M1}, {21, M1}, {22, M1}, {31, M1}});
    engine.undoList = {"earlier"};
    engine.redoList = {"undone"};
    engine.go2();
    // The man has gone the full circle and stands on 9 again, so the four missing pieces are the
    // sign that a move was made.
    EXPECT_EQ(squaresOf(engine), squaresOf({{9, M2}, {31, M1}}));
    // The search counts its plies in the engine itself and must return to the root value, or the
    // next search would start too deep.
    EXPECT_EQ(engine.depth, 0);
    EXPECT_EQ(engine.undoList, std::vector<std::string>{"earlier"});
    EXPECT_EQ(engine.redoList, std::vector<std::string>{"undone"});
}

TEST(RussianSearch, FlyingKingCaptureIsPlayedWithThePieceRemoved) {
    RCheckers engine;
    place(engine, {{0, K2}, {9, M1}, {31, M1}});
    engine.go2();
    EXPECT_EQ(engine.item(9), F);
    EXPECT_EQ(engine.item(0), F);
    int kings = 0;
    // All four squares behind the man are legal ends, and the test leaves the choice open. It asks
    // for one king on one of them.
    for (int s : {14, 18, 23, 27}) {
        kings += engine.item(s) == K2;
    }
    EXPECT_EQ(kings, 1);
}

// ---------------------------------------------------------------------------
// The player's routes and the search's routes are the same moves

// A position of random pieces; men never stand on their own far row. Drawn
// from a generator of its own, since every new engine reseeds the C library's.
Pieces randomPieces(std::mt19937& random) {
    Pieces pieces;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        const int r = static_cast<int>(random() % 20);
        int code = r < 2 ? M1 : r < 3 ? K1 : r < 4 ? K2 : r < 6 ? M2 : F;
        // A man on its own crowning row cannot arise in play, as it would have been crowned, so
        // such a draw is turned into a free square.
        if ((code == M1 && s < 4) || (code == M2 && s >= 28)) {
            code = F;
        }
        if (code != F) {
            pieces.emplace_back(s, code);
        }
    }
    return pieces;
}

// Both sides on every position, refusals and plain moves included; the
// positions are crowded enough that most of them hold captures.
TEST(RussianPlayerAndSearch, AgreeOnRandomPositions) {
    // A fixed seed of a generator declared outside the loop gives the same 3000 positions on every
    // run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<move_sets::Move> moves;
    std::vector<move_sets::Move> generated;
    int captures = 0;
    for (int round = 0; round < 3000; ++round) {
        RCheckers engine;
        place(engine, randomPieces(random));
        for (int side : {1, 2}) {
            ASSERT_EQ(move_sets::checkAgreement(engine, side, moves, generated), "");
            // When a side can capture, all its legal moves are captures, so the whole list may be
            // counted; otherwise it adds nothing.
            const bool mustCapture = side == 1 ? engine.checkCapture1() : engine.checkCapture2();
            captures += mustCapture ? static_cast<int>(moves.size()) : 0;
        }
    }
    // Guards the test against passing for the wrong reason, should a change to the piece odds
    // leave hardly any jumps to compare.
    EXPECT_GT(captures, 1000);  // the positions did exercise captures
}

}  // namespace
