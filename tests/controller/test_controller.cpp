// The state of play without a toolkit: new games, the end-of-game test, the
// mapping of clicks to squares, and the click handling with its follow-up.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "controller/checkers_board.h"
#include "support/test_board.h"
#include "support/test_support.h"

namespace {

using testing_support::Pieces;
using namespace testing_support::pieces;

constexpr int kRussian = Checkers::RUSSIAN;
constexpr int kEnglish = Checkers::ENGLISH;
constexpr int kNoResult = CheckersBoard::kNoResult;
constexpr int kComputerWon = CheckersBoard::kComputerWon;
constexpr int kPersonWon = CheckersBoard::kPersonWon;
constexpr int kNobodyCanMove = CheckersBoard::kNobodyCanMove;

using testing_support::kInitialText;
using testing_support::TestBoard;

// Puts the pieces straight on the engine's board, past the controller. The turn, the result and
// the selection stay as new_game left them, so a test that needs side 2 to move clears humanFirst
// before it calls new_game.
void set_position(TestBoard& board, const Pieces& pieces) {
    testing_support::place(*board.game, pieces);
}

// Both ends of the range are included, and without a range the whole board is counted. Squares run
// four to a row from the top, so 0 to 11 are the top three rows and 20 to 31 the bottom three.
int count(const Checkers& game, int code, int first = 0, int last = Checkers::kSquares - 1) {
    int n = 0;
    for (int s = first; s <= last; ++s) {
        n += game.item(s) == code ? 1 : 0;
    }
    return n;
}

// True when the board is the initial one but for exactly one side-2 man that
// stepped from the top three rows onto row 3: the computer's opening move.
bool computer_opened(const Checkers& game) {
    // The initial position fails this because it has twelve side-2 men on 0 to 11, not eleven. Two
    // moves by the computer fail it too: either two men have left the top rows, or one man has
    // gone past row 3. The count over the whole board rules out extra men lower down.
    return count(game, M1, 20, 31) == 12 && count(game, M2, 0, 11) == 11 &&
           count(game, M2, 12, 15) == 1 && count(game, M2) == 12;
}

// Counts the calls of the event step and runs a command inside it, as a menu
// command waiting in the toolkit's queue would run.
struct Pump {
    // Left empty, the function is skipped and the Pump just counts its calls.
    std::function<void()> command;
    int calls = 0;
    CheckersBoard::EventPump hook() {
        // The hook keeps a pointer to this Pump, so the Pump must outlive the click it is passed
        // to and must not move meanwhile. The count goes up before the command runs, so a command
        // would already find its own call counted.
        return [this] {
            ++calls;
            if (command) {
                command();
            }
        };
    }
};

}  // namespace

using testing_support::operator<<;

TEST(ControllerStart, FirstStateShowsTheInitialPositionAndNoGame) {
    TestBoard board;
    // A board without a game counts as over but has no result. That pair tells it apart from a
    // finished game, and the over flag is what makes the clicks below do nothing.
    EXPECT_TRUE(board.gameOver());
    EXPECT_EQ(board.result(), kNoResult);
    EXPECT_EQ(board.selected, -1);
    EXPECT_EQ(board.rules, kRussian);
    EXPECT_TRUE(board.humanFirst);
    EXPECT_EQ(board.skill, Checkers::BEGINNER);
    ASSERT_NE(board.game, nullptr);
    EXPECT_EQ(board.game->type(), kRussian);
    EXPECT_EQ(board.game->toString(false), kInitialText);
    EXPECT_EQ(board.game->maxDepth, Checkers::BEGINNER);

    // Before the first game a click neither selects nor moves.
    board.click(22, nullptr);
    EXPECT_EQ(board.selected, -1);
    EXPECT_EQ(board.game->toString(false), kInitialText);
}

// The field side1ToMove is the turn once new_game has returned, not the side that opens. When the
// computer opens, its move has already been played by then, so the turn is side 1's again. Between
// two people nobody plays the opening, and side 2 is still to move when humanFirst is false.
struct NewGameCase {
    const char* name;
    int rules;
    bool twoPlayer;
    bool humanFirst;
    bool side1ToMove;
    bool computerMovesFirst;
};

class NewGame : public testing::TestWithParam<NewGameCase> {};

TEST_P(NewGame, StartsWithTheSettings) {
    const NewGameCase& c = GetParam();
    TestBoard board;
    board.rules = c.rules;
    board.humanFirst = c.humanFirst;
    board.skill = Checkers::NOVICE;
    // Leftovers of an earlier game, which the new game resets or keeps.
    board.selected = 13;
    // Set to the opposite of what is asked for, so that the check below fails if new_game does not
    // store its argument.
    board.twoPlayer = !c.twoPlayer;
    // Kept for comparison only. The old engine may be gone after new_game, so this pointer must
    // not be followed.
    const Checkers* before = board.game.get();

    board.new_game(c.twoPlayer);

    ASSERT_NE(board.game, nullptr);
    EXPECT_NE(board.game.get(), before);
    EXPECT_EQ(board.game->type(), c.rules);
    EXPECT_EQ(board.game->maxDepth, Checkers::NOVICE);
    EXPECT_EQ(board.setCheckersCalls, 1);
    EXPECT_EQ(board.rulesSeen, c.rules) << "set_checkers runs once the new engine is in place";
    EXPECT_FALSE(board.gameOver());
    EXPECT_EQ(board.result(), kNoResult);
    EXPECT_EQ(board.twoPlayer, c.twoPlayer);
    EXPECT_EQ(board.side1ToMove(), c.side1ToMove);
    EXPECT_EQ(board.selected, 13) << "new_game leaves the selection alone";
    EXPECT_FALSE(board.game->can_undo());
    EXPECT_FALSE(board.game->can_redo());
    if (c.computerMovesFirst) {
        EXPECT_TRUE(computer_opened(*board.game)) << board.game->toString(false);
    } else {
        EXPECT_EQ(board.game->toString(false), kInitialText);
    }
}

// The last argument makes the test names out of the name fields. They must therefore be unique
// within the table and hold just letters, digits and underscores, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(
    RulesPlayersAndFirstMove, NewGame,
    testing::Values(NewGameCase{"RussianComputerHumanFirst", kRussian, false, true, true, false},
                    NewGameCase{"RussianComputerComputerFirst", kRussian, false, false, true, true},
                    NewGameCase{"RussianTwoPlayersSide1First", kRussian, true, true, true, false},
                    NewGameCase{"RussianTwoPlayersSide2First", kRussian, true, false, false, false},
                    NewGameCase{"EnglishComputerHumanFirst", kEnglish, false, true, true, false},
                    NewGameCase{"EnglishComputerComputerFirst", kEnglish, false, false, true, true},
                    NewGameCase{"EnglishTwoPlayersSide1First", kEnglish, true, true, true, false},
                    NewGameCase{"EnglishTwoPlayersSide2First", kEnglish, true, false, false,
                                false}),
    [](const testing::TestParamInfo<NewGameCase>& info) { return info.param.name; });

TEST(NewGameHistory, ANewGameDiscardsTheHistoryOfTheLastOne) {
    TestBoard board;
    board.new_game(false);
    board.click(22, nullptr);
    board.click(18, nullptr);
    ASSERT_TRUE(board.game->can_undo());
    // Taking the move back leaves something to redo. The new game then has to drop a redo entry as
    // well as start with nothing to undo, and a leftover in either direction shows up below.
    board.game->undo();
    ASSERT_TRUE(board.game->can_redo());

    board.new_game(false);
    EXPECT_FALSE(board.game->can_undo());
    EXPECT_FALSE(board.game->can_redo());
    EXPECT_EQ(board.game->toString(false), kInitialText);
}

// An empty list of pieces stands for the initial position. The field side1Next is passed to
// check_win as the side about to move, and result is compared only when over is true.
struct CheckWinCase {
    const char* name;
    int rules;
    Pieces pieces;
    bool side1Next;
    bool over;
    int result;
};

class CheckWin : public testing::TestWithParam<CheckWinCase> {};

TEST_P(CheckWin, EndsTheGameOnlyWhenTheSideToMoveCannot) {
    const CheckWinCase& c = GetParam();
    TestBoard board;
    board.rules = c.rules;
    // A game must be running first, because check_win on a board without one reports it as over at
    // once. Two players are chosen so that no computer move can disturb the position.
    board.new_game(true);
    if (!c.pieces.empty()) {
        set_position(board, c.pieces);
    }
    const std::string position = board.game->toString(false);

    EXPECT_EQ(board.check_win(c.side1Next), c.over);
    EXPECT_EQ(board.gameOver(), c.over);
    if (c.over) {
        EXPECT_EQ(board.result(), c.result);
    }
    EXPECT_EQ(board.game->toString(false), position) << "the test leaves the board alone";
}

// Blocked: pieces left but no move. Capture only: no plain move, but a capture.
const Pieces kInitialPosition{};
// The side named has no pieces at all, while the other has one man in the open that can still
// step. The game therefore ends only if the side without pieces is the one to move.
const Pieces kSide1NoPieces{{9, M2}};
const Pieces kSide2NoPieces{{22, M1}};
// Side 1's men move up and side 2's move down. Square 0 is in the top row and 28 in the bottom
// row, so each man already stands on its last row and has nowhere to go.
const Pieces kNeitherCanMove{{0, M1}, {28, M2}};
// The man on 27 stands at the right edge, so its one step forward is to 23, which is taken.
// Jumping 23 would land on 18, which is taken too. Without the man on 18 this would be a capture
// and not a block.
const Pieces kSide1Blocked{{27, M1}, {23, M2}, {18, M2}};
// The same block seen from the other side: the man on 4 at the left edge can go only to 8, and a
// jump over 8 would need 13 to be free.
const Pieces kSide2Blocked{{4, M2}, {8, M1}, {13, M1}};
// From 31 both steps, to 26 and 27, are taken. The jump over 26 lands on the free square 22, while
// the one over 27 would leave the board. A test for plain steps alone would wrongly call this side
// blocked.
const Pieces kSide1CaptureOnly{{31, M1}, {26, M2}, {27, M2}};
// The mirror case for side 2: from 0 both steps, to 4 and 5, are taken, but the jump over 5 lands
// on the free square 9.
const Pieces kSide2CaptureOnly{{0, M2}, {4, M1}, {5, M1}};

// Several positions appear twice, once with each side to move, to show that a side without a move
// loses only on its own turn. When neither side can move, the result is kNobodyCanMove whoever is
// next, so that test has to come before naming a winner.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckWin,
    testing::Values(
        CheckWinCase{"BothCanMoveSide1Next", kRussian, kInitialPosition, true, false, kNoResult},
        CheckWinCase{"BothCanMoveSide2Next", kRussian, kInitialPosition, false, false, kNoResult},
        CheckWinCase{"Side1WithoutPiecesToMove", kRussian, kSide1NoPieces, true, true,
                     kComputerWon},
        CheckWinCase{"Side1WithoutPiecesNotToMove", kRussian, kSide1NoPieces, false, false,
                     kNoResult},
        CheckWinCase{"Side2WithoutPiecesToMove", kRussian, kSide2NoPieces, false, true, kPersonWon},
        CheckWinCase{"Side2WithoutPiecesNotToMove", kRussian, kSide2NoPieces, true, false,
                     kNoResult},
        CheckWinCase{"Side1BlockedToMove", kRussian, kSide1Blocked, true, true, kComputerWon},
        CheckWinCase{"Side1BlockedNotToMove", kRussian, kSide1Blocked, false, false, kNoResult},
        CheckWinCase{"Side2BlockedToMove", kRussian, kSide2Blocked, false, true, kPersonWon},
        CheckWinCase{"Side2BlockedNotToMove", kRussian, kSide2Blocked, true, false, kNoResult},
        CheckWinCase{"NeitherCanMoveSide1Next", kRussian, kNeitherCanMove, true, true,
                     kNobodyCanMove},
        CheckWinCase{"NeitherCanMoveSide2Next", kRussian, kNeitherCanMove, false, true,
                     kNobodyCanMove},
        CheckWinCase{"Side1CanOnlyCaptureRussian", kRussian, kSide1CaptureOnly, true, false,
                     kNoResult},
        CheckWinCase{"Side2CanOnlyCaptureRussian", kRussian, kSide2CaptureOnly, false, false,
                     kNoResult},
        CheckWinCase{"Side1CanOnlyCaptureEnglish", kEnglish, kSide1CaptureOnly, true, false,
                     kNoResult},
        CheckWinCase{"Side2CanOnlyCaptureEnglish", kEnglish, kSide2CaptureOnly, false, false,
                     kNoResult},
        CheckWinCase{"Side1BlockedEnglish", kEnglish, kSide1Blocked, true, true, kComputerWon},
        CheckWinCase{"Side2BlockedEnglish", kEnglish, kSide2Blocked, false, true, kPersonWon}),
    [](const testing::TestParamInfo<CheckWinCase>& info) { return info.param.name; });

TEST(CheckWinRepeat, AFinishedGameStaysFinishedWithItsResult) {
    TestBoard board;
    board.new_game(true);
    set_position(board, kSide2NoPieces);
    ASSERT_TRUE(board.check_win(false));
    ASSERT_EQ(board.result(), kPersonWon);

    // A position in which the other outcome would follow changes nothing now.
    set_position(board, kSide1NoPieces);
    // In a running game this position with side 1 to move would give kComputerWon. Here the
    // earlier result has to survive, whichever side is asked about.
    EXPECT_TRUE(board.check_win(true));
    EXPECT_TRUE(board.check_win(false));
    EXPECT_EQ(board.result(), kPersonWon);
    EXPECT_TRUE(board.gameOver());
}

TEST(CheckWinRepeat, BeforeTheFirstGameNothingIsDecided) {
    TestBoard board;
    EXPECT_TRUE(board.check_win(true));
    EXPECT_TRUE(board.check_win(false));
    EXPECT_EQ(board.result(), kNoResult);
}

// The offsets are in pixels from the top left corner of the grid and may be negative. A square of
// -1 means that the point is on no dark square.
struct SquareAtCase {
    int dx;
    int dy;
    int square;
};

class SquareAt : public testing::TestWithParam<SquareAtCase> {};

// Cells are 50 pixels wide and high. The point 150,100 is in column 3 of row 2; that row starts
// with square 8, and its dark cells are in columns 1, 3, 5 and 7, so column 3 gives square 9.
TEST_P(SquareAt, MapsPointsToDarkSquaresOnly) {
    const SquareAtCase& c = GetParam();
    EXPECT_EQ(CheckersBoard::square_at(c.dx, c.dy), c.square) << "at " << c.dx << "," << c.dy;
}

// Integer division rounds towards zero, so -10 / 50 is 0 and the point -10,60 would pass for
// square 4. On the right, 400,50 would be column 8 of row 1 and give 8, the first square of the
// next row; 425,360 would give 32, one past the last. The bounds therefore have to be checked on
// the offsets as well.
INSTANTIATE_TEST_SUITE_P(
    Points, SquareAt,
    testing::Values(
        // The corners of the grid and of single squares.
        SquareAtCase{0, 0, -1}, SquareAtCase{50, 0, 0}, SquareAtCase{99, 49, 0},
        SquareAtCase{399, 0, 3}, SquareAtCase{0, 50, 4}, SquareAtCase{349, 399, 31},
        SquareAtCase{300, 350, 31}, SquareAtCase{399, 399, -1}, SquareAtCase{150, 100, 9},
        // Just left of or above the grid: division alone would give column or row 0.
        SquareAtCase{-10, 60, -1}, SquareAtCase{-49, 399, -1}, SquareAtCase{60, -20, -1},
        SquareAtCase{-1, -1, -1},
        // Right of the grid: column 8 would give squares of the next row or 32.
        SquareAtCase{400, 50, -1}, SquareAtCase{425, 360, -1}, SquareAtCase{1000, 10, -1},
        // The text strip under the grid, in any column.
        SquareAtCase{60, 400, -1}, SquareAtCase{10, 430, -1}, SquareAtCase{360, 439, -1}));

// A selection is just the square last clicked. It may hold either side's piece or nothing, and
// whether a move can start there is decided when the next square is clicked.
TEST(Click, SelectsAnyDarkSquareAndClearsOffIt) {
    TestBoard board;
    board.new_game(false);
    board.click(22, nullptr);
    EXPECT_EQ(board.selected, 22);
    board.click(3, nullptr);  // the computer's man: selecting it moves nothing
    EXPECT_EQ(board.selected, 3);
    board.click(-1, nullptr);
    EXPECT_EQ(board.selected, -1);
    board.click(14, nullptr);  // empty, nothing selected before: just selected
    EXPECT_EQ(board.selected, 14);
    EXPECT_EQ(board.game->toString(false), kInitialText);
}

// The click is tried as a move first and taken as a selection once that fails. A person can
// therefore change to another man by clicking it, with no need to clear the old choice.
TEST(Click, ARefusedMoveMovesTheSelectionToTheClickedSquare) {
    TestBoard board;
    board.new_game(false);
    board.click(22, nullptr);
    board.click(13, nullptr);  // empty, but no move of the man on 22
    EXPECT_EQ(board.selected, 13);
    EXPECT_EQ(board.game->toString(false), kInitialText);
    EXPECT_FALSE(board.game->can_undo());
}

TEST(Click, AgainstTheComputerAMoveIsAnsweredAtOnce) {
    TestBoard board;
    board.new_game(false);
    Pump pump;
    board.click(22, pump.hook());
    // The first click makes no move, so there is nothing to paint and the event step is not run.
    EXPECT_EQ(pump.calls, 0);
    board.click(18, pump.hook());

    EXPECT_EQ(pump.calls, 1) << "the move is painted before the reply";
    EXPECT_EQ(board.game->item(22), F);
    EXPECT_EQ(board.game->item(18), M1);
    EXPECT_EQ(count(*board.game, M2), 12);
    // Squares 0 to 11 held twelve of side 2's men at the start. Eleven there, with twelve still on
    // the board, means that one man has stepped out and none was lost.
    EXPECT_EQ(count(*board.game, M2, 0, 11), 11) << "the computer has moved one man";
    // The computer's reply clears the selection. In a game of two people there is no reply, and
    // the square the man left stays selected.
    EXPECT_EQ(board.selected, -1);
    EXPECT_TRUE(board.side1ToMove());
    EXPECT_FALSE(board.gameOver());
    EXPECT_TRUE(board.game->can_undo());
}

TEST(Click, TwoPlayersTakeTurnsAndTheOriginStaysSelected) {
    TestBoard board;
    board.new_game(true);
    Pump pump;
    board.click(22, pump.hook());
    board.click(18, pump.hook());
    EXPECT_EQ(board.game->item(18), M1);
    EXPECT_FALSE(board.side1ToMove());
    EXPECT_EQ(board.selected, 22);
    EXPECT_EQ(count(*board.game, M2, 0, 11), 12) << "nobody answers for side 2";

    // Square 22 is still selected but empty now, so no move can start from it and this click
    // simply selects 9. The next click then moves side 2's man from 9 to 13.
    board.click(9, pump.hook());
    board.click(13, pump.hook());
    EXPECT_EQ(board.game->item(13), M2);
    EXPECT_EQ(board.game->item(9), F);
    EXPECT_TRUE(board.side1ToMove());
    EXPECT_EQ(board.selected, 9);
    EXPECT_EQ(pump.calls, 2);

    // Side 2's men are not side 1's to move.
    board.click(13, pump.hook());
    // The step from 13 to 17 would suit side 2's man, but it is side 1's turn. The move is
    // refused, and the selection goes to the clicked square as after any refused move.
    board.click(17, pump.hook());
    EXPECT_EQ(board.game->item(13), M2);
    EXPECT_EQ(board.selected, 17);
}

// One row is a position and the two clicks that finish the game from it. The field computerReplies
// tells whether the computer still gets its move, which decides both the number of event steps and
// the final selection.
struct GameEndCase {
    const char* name;
    bool twoPlayer;
    bool side2Moves;  // the person's move is side 2's, in a game of two people
    Pieces pieces;
    int from;
    int to;
    int result;
    bool computerReplies;
};

class GameEnd : public testing::TestWithParam<GameEndCase> {};

TEST_P(GameEnd, TheGameEndsWhenASideHasNoPiecesOrNoMoves) {
    const GameEndCase& c = GetParam();
    TestBoard board;
    // In a game of two people this gives side 2 the first turn, so its man can be moved straight
    // after the position is set up.
    board.humanFirst = !c.side2Moves;
    board.new_game(c.twoPlayer);
    set_position(board, c.pieces);
    Pump pump;

    board.click(c.from, pump.hook());
    board.click(c.to, pump.hook());

    EXPECT_TRUE(board.gameOver());
    EXPECT_EQ(board.result(), c.result);
    // The end of the game is tested before the event step. A person's move that finishes the game
    // therefore runs no step at all, while a move that the computer answers runs one.
    EXPECT_EQ(pump.calls, c.computerReplies ? 1 : 0);
    EXPECT_EQ(board.selected, c.computerReplies ? -1 : c.from);
    EXPECT_EQ(board.game->item(c.from), F) << "the person's move was made";

    // Clicks are ignored once the game is over.
    const std::string position = board.game->toString(false);
    const int selected = board.selected;
    board.click(c.to, pump.hook());
    // The remainder keeps the second click on the board, within 0 to 31. Together the two clicks
    // would change the selection if the finished game still took them.
    board.click((c.to + 4) % Checkers::kSquares, pump.hook());
    EXPECT_EQ(board.game->toString(false), position);
    EXPECT_EQ(board.selected, selected);
}

// In order: 21 jumps 17 and lands on 14; 12 steps to 8, where the man on 4 can neither step nor
// jump because 13 is taken; 21 steps to 17 and is jumped from 13, which lands on 22; side 2 jumps
// 17 from 13 to 22. The last row gives kComputerWon although a person moved, because that value
// stands for a win of side 2.
INSTANTIATE_TEST_SUITE_P(Endings, GameEnd,
                         testing::Values(
                             // The person takes the computer's last man: no reply.
                             GameEndCase{"PersonTakesTheLastPiece",
                                         false,
                                         false,
                                         {{21, M1}, {17, M2}},
                                         21,
                                         14,
                                         kPersonWon,
                                         false},
                             // The person's step leaves the computer's man without a move.
                             GameEndCase{"PersonBlocksTheLastPiece",
                                         false,
                                         false,
                                         {{4, M2}, {12, M1}, {13, M1}},
                                         12,
                                         8,
                                         2,
                                         false},
                             // The person steps into a capture of the last man; the reply takes it.
                             GameEndCase{"ComputerTakesTheLastPiece",
                                         false,
                                         false,
                                         {{21, M1}, {13, M2}},
                                         21,
                                         17,
                                         kComputerWon,
                                         true},
                             // Side 2, moved by a person, takes side 1's last man.
                             GameEndCase{"Side2TakesTheLastPiece",
                                         true,
                                         true,
                                         {{13, M2}, {17, M1}, {0, M2}},
                                         13,
                                         22,
                                         kComputerWon,
                                         false}),
                         [](const testing::TestParamInfo<GameEndCase>& info) {
                             return info.param.name;
                         });

// A capture route that ends on its own start square: the click on the selected
// piece itself must reach the engine.
struct ClosedRouteCase {
    const char* name;
    int rules;
    bool side2;
    Pieces pieces;
    int start;
    // Listed in the order of one way round the loop. The test needs just the set of squares, since
    // it checks that every one of them is empty afterwards.
    std::vector<int> jumped;
};

class ClosedRoute : public testing::TestWithParam<ClosedRouteCase> {};

TEST_P(ClosedRoute, AClickOnTheSelectedPieceTriesTheRouteBackToIt) {
    const ClosedRouteCase& c = GetParam();
    TestBoard board;
    board.rules = c.rules;
    board.humanFirst = !c.side2;
    board.new_game(true);
    set_position(board, c.pieces);
    const int piece = board.game->item(c.start);
    Pump pump;

    board.click(c.start, pump.hook());
    // The first click selects the piece and the second names its own square as the target. If a
    // click on the selected square only selected it again, the route could never be played.
    board.click(c.start, pump.hook());

    for (int square : c.jumped) {
        EXPECT_EQ(board.game->item(square), F) << "square " << square << " was jumped";
    }
    EXPECT_EQ(board.game->item(c.start), piece);
    // Side 1 is to move afterwards exactly when side 2 made the capture, so the flag of the mover
    // is also the expected turn.
    EXPECT_EQ(board.side1ToMove(), c.side2) << "the turn has passed";
    EXPECT_EQ(pump.calls, 1);
    EXPECT_FALSE(board.gameOver());
}

// In the first row the man goes 25, 16, 9, 18 and back to 25, jumping 21, 13, 14 and 22. This
// includes jumps backwards, which a Russian man may make but an English man may not, so the
// English row uses a king. The extra piece on 3 or 31 is off the route and keeps the other side in
// the game.
INSTANTIATE_TEST_SUITE_P(
    Loops, ClosedRoute,
    testing::Values(ClosedRouteCase{"RussianManOfSide1",
                                    kRussian,
                                    false,
                                    {{25, M1}, {21, M2}, {13, M2}, {14, M2}, {22, M2}, {3, M2}},
                                    25,
                                    {21, 13, 14, 22}},
                    ClosedRouteCase{"RussianManOfSide2",
                                    kRussian,
                                    true,
                                    {{6, M2}, {10, M1}, {18, M1}, {17, M1}, {9, M1}, {31, M1}},
                                    6,
                                    {10, 18, 17, 9}},
                    ClosedRouteCase{"EnglishKingOfSide1",
                                    kEnglish,
                                    false,
                                    {{25, K1}, {21, M2}, {13, M2}, {14, M2}, {22, M2}, {3, M2}},
                                    25,
                                    {21, 13, 14, 22}}),
    [](const testing::TestParamInfo<ClosedRouteCase>& info) { return info.param.name; });

// A plain TEST may share the fixture's name: the parameterized tests are registered as
// Loops/ClosedRoute, this one as ClosedRoute. In the initial position 22 has nothing to jump, so
// the second click is refused.
TEST(ClosedRoute, ARefusedRouteLeavesEverythingAndKeepsTheSelection) {
    TestBoard board;
    board.new_game(false);
    Pump pump;
    board.click(22, pump.hook());
    board.click(22, pump.hook());
    EXPECT_EQ(board.selected, 22);
    EXPECT_EQ(board.game->toString(false), kInitialText);
    EXPECT_FALSE(board.game->can_undo());
    EXPECT_EQ(pump.calls, 0);
}

TEST(ClosedRoute, TheOpponentsPieceIsOnlySelected) {
    TestBoard board;
    board.new_game(true);
    // Side 1 has the closed capture from 25, but the clicks go to side 2's man on 21. Its turn has
    // not come, so the second click must neither move it nor start side 1's capture.
    set_position(board, {{25, M1}, {21, M2}, {13, M2}, {14, M2}, {22, M2}, {3, M2}});
    const std::string position = board.game->toString(false);
    board.click(21, nullptr);
    board.click(21, nullptr);
    EXPECT_EQ(board.selected, 21);
    EXPECT_EQ(board.game->toString(false), position);
    EXPECT_TRUE(board.side1ToMove());
}

// A menu command that runs while the toolkit paints the person's move: the
// state it makes stands, and the follow-up of the move is dropped.
struct CommandCase {
    // The function command runs inside the event step, after the person's move is on the board and
    // before its follow-up. The function expect then checks the outcome and also gets the position
    // from before that move, which the Undo case needs.
    const char* name;
    bool twoPlayer;
    std::function<void(TestBoard&)> command;
    std::function<void(const TestBoard&, const std::string& beforeMove)> expect;
};

class CommandDuringMove : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandDuringMove, TheCommandsStateStands) {
    const CommandCase& c = GetParam();
    TestBoard board;
    board.new_game(c.twoPlayer);
    const std::string beforeMove = board.game->toString(false);
    Pump pump;
    // Both the row and the board are held by reference, which is fine because they last until the
    // end of the test. The command runs once: selecting 22 runs no event step, and the move to 18
    // runs one.
    pump.command = [&] { c.command(board); };

    board.click(22, pump.hook());
    board.click(18, pump.hook());

    // Stops here if the event step did not run exactly once, since the checks that follow would
    // then say nothing about a command that came in during a move.
    ASSERT_EQ(pump.calls, 1);
    c.expect(board, beforeMove);
}

// The rows differ in how the command changes the game: a new engine, a new engine with other
// settings, an undo on the same engine, or no change. Looking at the engine object alone would
// miss the undo. The rows without a change show that the follow-up, a reply or a passed turn, is
// not dropped needlessly.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandDuringMove,
    testing::Values(
        CommandCase{"New", false, [](TestBoard& b) { b.new_game(false); },
                    [](const TestBoard& b, const std::string&) {
                        EXPECT_EQ(b.game->toString(false), kInitialText)
                            << "no reply on the new game";
                        EXPECT_FALSE(b.gameOver());
                        EXPECT_TRUE(b.side1ToMove());
                        EXPECT_FALSE(b.twoPlayer);
                    }},
        CommandCase{"NewTwoPlayer", false, [](TestBoard& b) { b.new_game(true); },
                    [](const TestBoard& b, const std::string&) {
                        EXPECT_EQ(b.game->toString(false), kInitialText);
                        EXPECT_TRUE(b.twoPlayer);
                        EXPECT_TRUE(b.side1ToMove()) << "side 1 opens the new game";
                    }},
        CommandCase{"SettingsOk", false,
                    [](TestBoard& b) {
                        b.rules = kEnglish;
                        b.humanFirst = false;
                        b.new_game(false);
                    },
                    [](const TestBoard& b, const std::string&) {
                        EXPECT_EQ(b.game->type(), kEnglish);
                        // The new game has the computer's opening in it. A late reply to the old
                        // move would be a second computer move, and computer_opened would then be
                        // false.
                        EXPECT_TRUE(computer_opened(*b.game))
                            << "only the new game's opening move: " << b.game->toString(false);
                        EXPECT_TRUE(b.side1ToMove());
                    }},
        CommandCase{"Undo", false, [](TestBoard& b) { b.game->undo(); },
                    [](const TestBoard& b, const std::string& beforeMove) {
                        EXPECT_EQ(b.game->toString(false), beforeMove) << "no reply after undo";
                        EXPECT_TRUE(b.game->can_redo());
                        EXPECT_TRUE(b.side1ToMove());
                    }},
        CommandCase{"NothingChanged", false, [](TestBoard& b) { b.game->redo(); },
                    [](const TestBoard& b, const std::string&) {
                        // With nothing to redo, the command leaves the game as it was. The
                        // person's man is still on 18 and the reply follows as usual.
                        EXPECT_EQ(b.game->item(18), M1);
                        EXPECT_EQ(count(*b.game, M2, 0, 11), 11) << "the reply is played";
                        EXPECT_EQ(b.selected, -1);
                    }},
        CommandCase{"NewTwoPlayerInATwoPlayerGame", true, [](TestBoard& b) { b.new_game(true); },
                    [](const TestBoard& b, const std::string&) {
                        EXPECT_EQ(b.game->toString(false), kInitialText);
                        // Passing the turn after side 1's move would hand it to side 2. The new
                        // game must keep the turn that new_game set.
                        EXPECT_TRUE(b.side1ToMove()) << "the turn of the old game does not pass";
                    }},
        CommandCase{"NothingChangedInATwoPlayerGame", true, [](TestBoard&) {},
                    [](const TestBoard& b, const std::string&) {
                        EXPECT_EQ(b.game->item(18), M1);
                        EXPECT_FALSE(b.side1ToMove());
                    }}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

// The counterpart with side 2 moving. Its follow-up would give the turn to side 1, which is wrong
// for a new game that side 2 opens, so a fix that simply set the turn to side 1 would fail here.
TEST(CommandDuringMove, ANewGameWhileSide2sMoveIsPaintedKeepsItsTurn) {
    TestBoard board;
    board.humanFirst = false;
    board.new_game(true);
    Pump pump;
    pump.command = [&] { board.new_game(true); };
    board.click(9, pump.hook());
    board.click(13, pump.hook());
    ASSERT_EQ(pump.calls, 1);
    EXPECT_EQ(board.game->toString(false), kInitialText);
    EXPECT_FALSE(board.side1ToMove()) << "side 2 opens the new game";
}
