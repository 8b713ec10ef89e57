// How the controller helps the player: moves entered route by route, the
// marks of a selection, the line under the board, and the hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "controller/checkers_board.h"
#include "rules/rcheckers.h"
#include "support/test_board.h"
#include "support/test_support.h"

namespace {

using testing_support::operator<<;

using testing_support::Pieces;
using namespace testing_support::pieces;
using Squares = std::vector<int>;

constexpr int kRussian = Checkers::RUSSIAN;
constexpr int kEnglish = Checkers::ENGLISH;

using testing_support::TestBoard;

void set_position(CheckersBoard& board, const Pieces& pieces) {
    testing_support::place(*board.game, pieces);
}

// Rules go in before new_game() and the pieces after it, so that the placed position replaces the
// one new_game() lays out.
void start(CheckersBoard& board, int rules, bool twoPlayer, const Pieces& pieces) {
    board.rules = rules;
    board.new_game(twoPlayer);
    if (!pieces.empty()) {  // none: the initial position
        set_position(board, pieces);
    }
}

// The order in which marks() lists its squares is left untested; the expected lists have to be
// ascending.
Squares sorted(Squares squares) {
    std::sort(squares.begin(), squares.end());
    return squares;
}

Squares occupied(const Checkers& game) {
    Squares squares;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        if (game.item(s) != F) {
            squares.push_back(s);
        }
    }
    return squares;
}

// Russian, side 1 (white) to move: the man on e3 (22) takes d4, b6 to a7 (4),
// or f4, f6, d6, b6 by g5 to a7 as well, or goes round the four of them back
// to e3 either way.
const Pieces kRussianE3{{22, M1}, {17, M2}, {8, M2}, {18, M2}, {10, M2}, {9, M2}, {0, M2}};
// Russian: the king on a1 (28) must take c3 landing on e5, then f4, after
// which it may stop on g3 or h2.
const Pieces kRussianKing{{28, K1}, {21, M2}, {18, M2}, {0, M2}};
// English, side 1 (black) to move: the man on 29 jumps 25 to 22, then
// either 17 to 13 or 18 to 15.
const Pieces kEnglishFork{{29, M1}, {25, M2}, {17, M2}, {18, M2}, {0, M2}};

// One capture entered by clicks. The moving piece has to come first in pieces, since the test
// reads from there what should stand on endsOn, so it must not crown on the way. The clicks before
// the last must leave a choice open and the last must settle it. partingSquares and left are
// ascending.
struct RouteCase {
    const char* name;
    int rules;
    Pieces pieces;
    int start;
    Squares clicks;          // after the click on the start
    Squares partingSquares;  // marked before the last click
    Squares left;            // squares occupied after the move
    int endsOn;
};

class RouteThroughTheController : public testing::TestWithParam<RouteCase> {};

// Checks after each click but the last that the board holds still. It is a game of two players, so
// no computer reply disturbs the position compared at the end.
TEST_P(RouteThroughTheController, WaitsWhereRoutesPartAndPlaysTheOneNamed) {
    const RouteCase& c = GetParam();
    TestBoard board;
    start(board, c.rules, true, c.pieces);
    const std::string before = board.game->toString(false);

    board.click(c.start, nullptr);
    for (std::size_t i = 0; i + 1 < c.clicks.size(); ++i) {
        board.click(c.clicks[i], nullptr);
        EXPECT_EQ(board.game->toString(false), before) << "nothing is played while it waits";
        EXPECT_EQ(board.selected, c.start);
        EXPECT_TRUE(board.side1ToMove());
    }
    const BoardMarks marks = board.marks();
    EXPECT_EQ(sorted(marks.targets), c.partingSquares);
    // Searched for rather than compared whole, because in a game of two the note also names the
    // colour to move.
    EXPECT_NE(marks.note.find(kChooseRouteText), std::string::npos) << marks.note;
    ASSERT_FALSE(marks.route.empty());
    EXPECT_EQ(marks.route.front(), c.start);

    board.click(c.clicks.back(), nullptr);
    EXPECT_FALSE(board.side1ToMove()) << "the move was played";
    EXPECT_EQ(occupied(*board.game), c.left);
    EXPECT_EQ(board.game->item(c.endsOn), c.pieces.front().second);
    // One undo entry for the whole capture, however many clicks and jumps it took.
    ASSERT_EQ(board.game->undoList.size(), 1u);
    EXPECT_EQ(board.game->undoList.back(), before) << "recorded for undo as go1 does";
}

// The man on 22 reaches 4 in two ways: 22-13-4 takes 17 and 8, and 22-15-6-13-4 takes 18, 10, 9
// and 8. A click on 4 therefore leaves 13 and 15 to choose from, and 15 settles the long way, with
// 0, 4 and 17 left. Clicking 15 first fixes the route as far as 13, where it parts for 4 or, over
// 17, back to 22; the forced landings 6 and 13 may be clicked but need not be.
INSTANTIATE_TEST_SUITE_P(
    Positions, RouteThroughTheController,
    testing::Values(
        RouteCase{
            "RussianLongRouteByItsEnd", kRussian, kRussianE3, 22, {4, 15}, {13, 15}, {0, 4, 17}, 4},
        RouteCase{"RussianShortRouteByItsEnd",
                  kRussian,
                  kRussianE3,
                  22,
                  {4, 13},
                  {13, 15},
                  {0, 4, 9, 10, 18},
                  4},
        RouteCase{
            "RussianLandingsToTheEnd", kRussian, kRussianE3, 22, {15, 4}, {4, 22}, {0, 4, 17}, 4},
        RouteCase{"RussianLandingsDrawnAheadToTheEnd",
                  kRussian,
                  kRussianE3,
                  22,
                  {15, 6, 13, 4},
                  {4, 22},
                  {0, 4, 17},
                  4},
        RouteCase{"RussianLandingsRoundToTheStart",
                  kRussian,
                  kRussianE3,
                  22,
                  {15, 22},
                  {4, 22},
                  {0, 8, 22},
                  22},
        RouteCase{"RussianKingChoosesWhereToStop",
                  kRussian,
                  kRussianKing,
                  28,
                  {14, 27},
                  {23, 27},
                  {0, 27},
                  27},
        RouteCase{
            "EnglishForkedJump", kEnglish, kEnglishFork, 29, {22, 15}, {13, 15}, {0, 15, 17}, 15}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

// Both ways round from 22 to 22 take the same four men, so there is nothing to choose and the
// second click plays at once. The twin makes the move with go1() and gives the history to expect.
TEST(RouteThroughTheController, OneRouteToTheEndIsPlayedAtOnceAsGo1PlaysIt) {
    TestBoard board;
    start(board, kRussian, false, kRussianE3);
    RCheckers twin;
    ASSERT_TRUE(twin.fromString(board.game->toString(false)));
    ASSERT_TRUE(twin.go1(22, 22));

    board.click(22, nullptr);
    board.click(22, nullptr);  // round the four men, either way

    // The computer has replied; its reply is not in the history.
    ASSERT_EQ(board.game->undoList, twin.undoList);
    EXPECT_EQ(board.selected, -1);
    board.game->undo();
    EXPECT_EQ(board.game->toString(false), twin.undoList.back());
}

// A click on 4 leaves two routes open, and a click that continues neither then ends the entry. The
// square clicked becomes the new selection, whether it is free or holds a piece.
TEST(RouteThroughTheController, AClickElsewhereAbandonsTheEntry) {
    TestBoard board;
    start(board, kRussian, true, kRussianE3);
    const std::string before = board.game->toString(false);
    board.click(22, nullptr);
    board.click(4, nullptr);
    ASSERT_FALSE(board.marks().route.empty());

    board.click(12, nullptr);  // free, and on no route
    EXPECT_EQ(board.selected, 12);
    EXPECT_TRUE(board.marks().empty() || board.marks().route.empty());
    EXPECT_EQ(board.game->toString(false), before);

    // From the start again, a landing square of a route that was left out.
    board.click(22, nullptr);
    board.click(4, nullptr);
    board.click(17, nullptr);  // a piece: only selected
    EXPECT_EQ(board.selected, 17);
    EXPECT_TRUE(board.marks().route.empty());
}

// Waiting for a route records nothing in the history, so a real move is made first. Before the
// undo a click on 15 would have chosen the long route; after it the same click must only select.
TEST(RouteThroughTheController, UndoWhileWaitingEndsTheEntry) {
    TestBoard board;
    board.new_game(false);
    board.click(22, nullptr);
    board.click(18, nullptr);  // e3-f4 and the computer's reply, for Undo to take back
    set_position(board, kRussianE3);
    board.click(22, nullptr);
    board.click(4, nullptr);
    ASSERT_FALSE(board.marks().targets.empty());
    board.undo();
    EXPECT_TRUE(board.marks().route.empty());
    board.click(15, nullptr);  // no parting square any more, just free
    EXPECT_EQ(board.selected, 15);
}

// What one click on selected should show. targets are the squares that piece may go to; movers are
// the pieces that can move in its place, expected only when the selected piece belongs to the side
// to move and has no move itself. Both lists are ascending.
struct MarkCase {
    const char* name;
    int rules;
    Pieces pieces;
    int selected;
    Squares targets;
    Squares movers;
    std::string note;
};

class SelectionMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(SelectionMarks, ShowWhereThePieceGoesOrWhichMustMove) {
    const MarkCase& c = GetParam();
    TestBoard board;
    start(board, c.rules, false, c.pieces);
    const std::string before = board.game->toString(false);
    board.click(c.selected, nullptr);

    const BoardMarks marks = board.marks();
    EXPECT_EQ(sorted(marks.targets), c.targets);
    EXPECT_EQ(sorted(marks.movers), c.movers);
    EXPECT_EQ(marks.note, c.note);
    EXPECT_TRUE(marks.route.empty());
    EXPECT_TRUE(marks.hint.empty());
    EXPECT_EQ(board.game->toString(false), before);
}

// The man on 22 must take 17 and land on 13, which bars 31 from its own free step and 22 from
// stepping to 18.
const Pieces kCaptureElsewhere{{22, M1}, {31, M1}, {17, M2}, {0, M2}};
// The man on 28 has one way forward, over 24, and 21 fills the landing square; 31 can still move.
const Pieces kBlockedPiece{{28, M1}, {31, M1}, {24, M2}, {21, M2}, {0, M2}};

INSTANTIATE_TEST_SUITE_P(
    Selections, SelectionMarks,
    testing::Values(
        MarkCase{"PieceWithMoves", kRussian, {}, 22, {17, 18}, {}, ""},
        MarkCase{"PieceThatMustCapture", kRussian, kCaptureElsewhere, 22, {13}, {}, ""},
        MarkCase{"AnotherMustCapture",
                 kRussian,
                 kCaptureElsewhere,
                 31,
                 {},
                 {22},
                 "A capture is compulsory."},
        MarkCase{
            "PieceWithoutAMove", kRussian, kBlockedPiece, 28, {}, {31}, "This piece cannot move."},
        MarkCase{"AnotherMustCaptureEnglish",
                 kEnglish,
                 kCaptureElsewhere,
                 31,
                 {},
                 {22},
                 "A capture is compulsory."},
        MarkCase{"EmptySquare", kRussian, kCaptureElsewhere, 13, {}, {}, ""},
        MarkCase{"OpponentsPiece", kRussian, kCaptureElsewhere, 17, {}, {}, ""},
        MarkCase{"NothingSelected", kRussian, kCaptureElsewhere, -1, {}, {}, ""}),
    [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

TEST(SelectionMarks, NoneBeforeTheFirstGameOrWithoutASelection) {
    TestBoard board;
    EXPECT_TRUE(board.marks().empty());
    board.new_game(false);
    EXPECT_TRUE(board.marks().empty());
}

// first and second are the whole notes before and after the opening move. humanFirst decides only
// which side opens; the colour that opens follows from the rules, White in Russian and Black in
// English.
struct TurnCase {
    int rules;
    bool humanFirst;
    const char* first;
    const char* second;
};

class TurnLine : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnLine, NamesTheColourToMoveInAGameOfTwo) {
    const TurnCase& c = GetParam();
    TestBoard board;
    board.rules = c.rules;
    board.humanFirst = c.humanFirst;
    board.new_game(true);
    EXPECT_EQ(board.marks().note, c.first);

    // The first mover's man steps forward from its side of the board.
    const int from = board.side1ToMove() ? 22 : 9;
    // Side 1 moves towards lower numbers, 22 to 18, and side 2 towards higher, 9 to 13. Both
    // squares are worked out before the first click, since the move changes side1ToMove().
    const int to = board.side1ToMove() ? 18 : 13;
    board.click(from, nullptr);
    board.click(to, nullptr);
    EXPECT_EQ(board.marks().note, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    RulesAndFirstMover, TurnLine,
    testing::Values(TurnCase{kRussian, true, "White to move", "Black to move"},
                    TurnCase{kRussian, false, "White to move", "Black to move"},
                    TurnCase{kEnglish, true, "Black to move", "White to move"},
                    TurnCase{kEnglish, false, "Black to move", "White to move"}));

TEST(TurnLine, TheReasonFollowsWhoseTurnItIs) {
    TestBoard board;
    start(board, kRussian, true, kCaptureElsewhere);
    board.click(31, nullptr);
    EXPECT_EQ(board.marks().note, "White to move  -  A capture is compulsory.");
}

TEST(TurnLine, NoneAgainstTheComputer) {
    TestBoard board;
    board.new_game(false);
    board.click(22, nullptr);
    EXPECT_EQ(board.marks().note, "");
}

// hint holds the start and end squares of the expected move; the first is also the square selected
// while the hint is asked for.
struct HintCase {
    const char* name;
    bool side2ToMove;
    Pieces pieces;
    Squares hint;
};

class Hint : public testing::TestWithParam<HintCase> {};

// Copies the position and both histories before asking, so a search that left a trace on the
// board's own game would show up in the comparisons.
TEST_P(Hint, NamesTheSearchsMoveAndTouchesNothing) {
    const HintCase& c = GetParam();
    TestBoard board;
    board.humanFirst = !c.side2ToMove;
    start(board, kRussian, true, c.pieces);
    board.click(c.hint.front(), nullptr);
    const std::string position = board.game->toString(false);
    const auto undo = board.game->undoList;
    const auto redo = board.game->redoList;

    ASSERT_TRUE(board.hint());

    EXPECT_EQ(board.marks().hint, c.hint);
    EXPECT_EQ(board.game->toString(false), position);
    EXPECT_EQ(board.game->undoList, undo);
    EXPECT_EQ(board.game->redoList, redo);
    EXPECT_EQ(board.selected, c.hint.front());
    EXPECT_EQ(board.side1ToMove(), !c.side2ToMove);
    EXPECT_FALSE(board.gameOver());

    // A click takes the hint away.
    board.click(c.hint.front(), nullptr);
    EXPECT_TRUE(board.marks().hint.empty());
}

// Side 2's case is side 1's turned about, square s becoming 31 - s: 21, 12, 3 and the hint 21-17
// become 10, 19, 28 and 10-14. There, 10 to 15 would lose the man to 19.
INSTANTIATE_TEST_SUITE_P(
    Positions, Hint,
    testing::Values(
        // c3 may go to b4, where a5 takes it, or safely to d4.
        HintCase{"Side1KeepsItsMan", false, {{21, M1}, {12, M2}, {3, M2}}, {21, 17}},
        // The same seen from the other side.
        HintCase{"Side2KeepsItsMan", true, {{10, M2}, {19, M1}, {28, M1}}, {10, 14}},
        // The only legal move.
        HintCase{"TheCompulsoryCapture", false, kCaptureElsewhere, {22, 13}}),
    [](const testing::TestParamInfo<HintCase>& info) { return info.param.name; });

TEST(Hint, NoneWhenTheGameIsOver) {
    TestBoard board;
    EXPECT_FALSE(board.hint());
    EXPECT_TRUE(board.marks().hint.empty());
}

TEST(Hint, GoesWhenThePositionChanges) {
    TestBoard board;
    board.new_game(false);
    // Saves the current position as an undo entry without making a move, so that undo() and then
    // redo() have something to step through and end on the position the hint was given for.
    board.game->save_undo(board.game->toString(false));
    ASSERT_TRUE(board.hint());
    ASSERT_FALSE(board.marks().hint.empty());
    board.game->undo();
    board.game->redo();
    EXPECT_FALSE(board.marks().hint.empty()) << "the same position again";
    // The new game opens on the same position, so the hint has to go with the old game, not merely
    // with a changed position.
    board.new_game(false);
    EXPECT_TRUE(board.marks().hint.empty());
}

}  // namespace
