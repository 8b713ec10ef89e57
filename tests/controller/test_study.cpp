// Studying a game: browsing its positions leaves the game as it was, Play
// from here drops the later moves, play goes on between two people or
// against the computer on either side, and the turned board maps clicks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controller/checkers_board.h"
#include "controller/move_list_text.h"
#include "controller/position_setup.h"
#include "rules/rules.h"
#include "support/test_board.h"
#include "support/test_support.h"

namespace {

using testing_support::TestBoard;

// Four plies of a Russian game, White (side 1) first.
const char* const kGame = "[GameType \"25\"]\n1. c3-d4 f6-g5 2. b2-c3 g7-f6 *\n";

// A failed ASSERT returns from this helper alone; the calling test goes on with a board that has
// not loaded the game.
void load(CheckersBoard& board, const char* text = kGame) {
    ReadingError error;
    ASSERT_TRUE(board.load_game(text, error)) << describe(error);
}

std::vector<std::string> texts(const GameRecord& record) {
    std::vector<std::string> out;
    for (const Ply& ply : record.plies()) {
        out.push_back(ply.text);
    }
    return out;
}

}  // namespace

// The loaded game has four plies and the board starts at the last. Steps past either end have no
// effect, and `browsing` is false exactly when all four plies are shown: Back then Forward goes 4,
// 3, 4 and so ends browsing without browse_end.
TEST(Browse, StepsStayWithinThePliesPlayed) {
    enum Step { Start, Back, Forward, End };
    const struct {
        std::vector<Step> steps;
        int shown;
        bool browsing;
    } cases[] = {
        {{Back}, 3, true},
        {{Back, Back, Forward}, 3, true},
        {{Start}, 0, true},
        {{Start, Back}, 0, true},
        {{Start, Forward, Forward}, 2, true},
        {{Back, Forward}, 4, false},
        {{Forward}, 4, false},
        {{Start, End}, 4, false},
    };
    for (const auto& c : cases) {
        TestBoard board;
        load(board);
        for (Step step : c.steps) {
            switch (step) {
                case Start:
                    board.browse_to(0);
                    break;
                case Back:
                    board.browse_by(-1);
                    break;
                case Forward:
                    board.browse_by(1);
                    break;
                case End:
                    board.browse_end();
                    break;
            }
        }
        EXPECT_EQ(board.shown_plies(), c.shown) << "after " << c.steps.size() << " steps";
        EXPECT_EQ(board.browsing(), c.browsing) << "after " << c.steps.size() << " steps";
        // The position shown is compared with one replayed from the record, so a correct count
        // with a stale board would still fail.
        EXPECT_EQ(board.shown_position(), board.record().positionAfter(c.shown));
    }
}

TEST(Browse, EndReturnsToTheCurrentPositionExactly) {
    TestBoard board;
    load(board);
    // A copy, since the board's own record is what the steps below might alter.
    const GameRecord before = board.record();
    // The engine keeps its pieces apart from the record, so both are saved and compared at the
    // end.
    const board::Position engineBefore = testing_support::piecesOf(*board.game);
    int changes = 0;
    // Set after loading, so the load is not counted. Of the steps below, browse_to and browse_end
    // give one notice each; the ignored clicks and the refused hint give none, which makes 2.
    board.on_game_changed([&changes] { ++changes; });

    board.browse_to(1);
    // Compares addresses: the ply shown is the record's own entry, not a copy of it.
    EXPECT_EQ(board.shown_last_ply(), &board.record().plies()[0]);
    EXPECT_EQ(board.marks().note, "Viewing move 1 of 4. Play from here to continue.");
    // Clicks are no moves while browsing: white's man on c3 (square 21) stays.
    board.click(21, nullptr);
    board.click(17, nullptr);
    EXPECT_FALSE(board.hint());
    board.browse_end();

    EXPECT_FALSE(board.browsing());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(texts(board.record()), texts(before));
    EXPECT_EQ(board.record().cursor(), before.cursor());
    EXPECT_EQ(board.record().position(), before.position());
    EXPECT_EQ(testing_support::piecesOf(*board.game), engineBefore);
    EXPECT_EQ(board.shown_last_ply(), board.record().lastPly());
}

TEST(Browse, TheMoveListMarksTheMoveShownAndNamesThePlies) {
    TestBoard board;
    load(board);
    // Three plies shown means the last move shown is the first of row 2, so that row's `last` is 1
    // and the first row has no mark, although a fourth ply exists.
    board.browse_to(3);
    const std::vector<MoveListRow> rows = move_list_rows(board.record(), board.shown_plies());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].last, 0);
    EXPECT_EQ(rows[1].last, 1);
    // These give the number of plies played once that move is made, the value browse_to takes to
    // show it: 1 and 2 in the first row, 3 and 4 in the second.
    EXPECT_EQ(rows[0].firstPlies, 1);
    EXPECT_EQ(rows[0].secondPlies, 2);
    EXPECT_EQ(rows[1].firstPlies, 3);
    EXPECT_EQ(rows[1].secondPlies, 4);
}

TEST(PlayFromHere, DropsTheLaterMovesAndUndoTakesBackOnePly) {
    TestBoard board;
    load(board);
    board.browse_to(2);
    // Four plies in the record less the two shown.
    EXPECT_EQ(board.plies_after_shown(), 2);
    ASSERT_TRUE(board.play_from_here());

    EXPECT_FALSE(board.browsing());
    EXPECT_TRUE(board.twoPlayer);
    EXPECT_EQ(texts(board.record()), (std::vector<std::string>{"c3-d4", "f6-g5"}));
    EXPECT_EQ(testing_support::piecesOf(*board.game),
              testing_support::piecesOf(board.record().position()));
    // The dropped moves are gone for good: they are not kept as moves to redo.
    EXPECT_FALSE(board.can_redo());

    ASSERT_TRUE(board.can_undo());
    board.undo();
    // With two people playing, undo takes back a single ply, so it is Black's turn, side 2.
    EXPECT_EQ(board.record().cursor(), 1);
    EXPECT_FALSE(board.side1ToMove());
    board.redo();
    EXPECT_EQ(board.record().cursor(), 2);
    EXPECT_TRUE(board.side1ToMove());
}

TEST(PlayOn, TheComputerTakesTheSideAskedAndTheColoursStay) {
    // Against the computer the person is side 1, so the person's colour decides `side1IsWhite`.
    // With four plies shown White is to move; if the computer moves, it takes White, the person
    // becomes Black, `side1IsWhite` turns false and the reply makes five plies. With three shown
    // Black is to move, and the person taking Black turns it false as well, with no reply yet.
    const struct {
        bool againstComputer;
        bool personToMove;
        int shown;
        // Plies in the record afterwards: the computer's reply counts.
        int plies;
        bool side1IsWhite;
    } cases[] = {
        {false, true, 4, 4, true},   // two people, nothing changes sides
        {true, true, 4, 4, true},    // White to move, the person is White
        {true, false, 4, 5, false},  // the computer plays White's move now
        {true, true, 3, 3, false},   // Black to move, the person takes Black
        {true, false, 3, 4, true},   // the computer plays Black's move
    };
    for (const auto& c : cases) {
        TestBoard board;
        load(board);
        board.browse_to(c.shown);
        // White moved first, so White is to move after an even number of plies.
        const bool whiteToMove = c.shown % 2 == 0;
        ASSERT_TRUE(board.play_on(c.againstComputer, c.personToMove));

        const GameRecord& record = board.record();
        const std::string what = "case shown " + std::to_string(c.shown) +
                                 (c.personToMove ? ", person to move" : ", computer to move");
        EXPECT_EQ(board.twoPlayer, !c.againstComputer) << what;
        // Fatal, because the checks below index the plies up to this count.
        ASSERT_EQ(record.cursor(), c.plies) << what;
        EXPECT_EQ(record.layout().side1IsWhite, c.side1IsWhite) << what;
        EXPECT_EQ(testing_support::piecesOf(*board.game),
                  testing_support::piecesOf(record.position()))
            << what;
        // The moves before keep their notation and their colours.
        const std::vector<std::string> before{"c3-d4", "f6-g5", "b2-c3", "g7-f6"};
        for (int i = 0; i < c.shown; ++i) {
            const Ply& ply = record.plies()[static_cast<std::size_t>(i)];
            EXPECT_EQ(ply.text, before[static_cast<std::size_t>(i)]) << what;
            // The two flags are equal exactly when White made the ply. If the sides were swapped,
            // both must have changed together, so that even indexes still belong to White.
            EXPECT_EQ(ply.side1 == record.layout().side1IsWhite, i % 2 == 0) << what;
        }
        if (c.plies > c.shown) {
            const Ply& reply = record.plies()[static_cast<std::size_t>(c.shown)];
            // The reply comes from side 2, the computer, whichever colour it has taken.
            EXPECT_FALSE(reply.side1) << what;
            EXPECT_EQ(reply.side1 == record.layout().side1IsWhite, whiteToMove) << what;
        }
        if (c.againstComputer) {
            // Whoever was to move at the start, it ends with the person to move and no reply owed.
            EXPECT_TRUE(record.side1ToMove()) << what;
            EXPECT_FALSE(board.reply_due()) << what;
        }
    }
}

TEST(PlayOn, UndoAgainstTheComputerTakesBackTheReplyToo) {
    TestBoard board;
    load(board);
    board.browse_to(3);
    // Play resumes after three plies, so the original fourth is dropped and the computer's own
    // Black move takes its place, giving a cursor of 4.
    ASSERT_TRUE(board.play_on(true, false));
    ASSERT_EQ(board.record().cursor(), 4);
    // The person's last move (b2-c3) goes with the computer's reply.
    board.undo();
    // Two plies go at once, 4 to 2. Taking back the reply alone would leave the computer to move
    // again.
    EXPECT_EQ(board.record().cursor(), 2);
    EXPECT_TRUE(board.record().side1ToMove());
    board.redo();
    EXPECT_EQ(board.record().cursor(), 4);
    EXPECT_EQ(testing_support::piecesOf(*board.game),
              testing_support::piecesOf(board.record().position()));
}

TEST(FlippedBoard, ClicksAndSquaresTurn) {
    // The points are centres of cells 50 wide, and turning maps square s to 31 - s. For example
    // 375,225 is column 7, row 4, square 19 unturned and 31 - 19 = 12 turned. The point 25,25 is
    // on a light square and x = -1 is off the board, so both give -1.
    const struct {
        int dx, dy;
        bool flipped;
        int square;
    } cases[] = {
        {75, 25, false, 0},   {75, 25, true, 31}, {25, 375, false, 28}, {25, 375, true, 3},
        {375, 225, true, 12}, {25, 25, true, -1}, {-1, 25, true, -1},
    };
    for (const auto& c : cases) {
        TestBoard board;
        board.set_flipped(c.flipped);
        EXPECT_EQ(board.square_shown_at(c.dx, c.dy), c.square)
            << "at " << c.dx << "," << c.dy << (c.flipped ? " turned" : "");
    }
}

TEST(FlippedBoard, AClickOnTheTurnedBoardPlaysTheMoveUnderIt) {
    TestBoard board;
    board.new_game(true);
    board.set_flipped(true);
    // White's man on c3 (square 21) is drawn where square 10 is unturned; d4
    // (square 17) where 14 is.
    board.click(board.square_shown_at(275, 125), nullptr);
    board.click(board.square_shown_at(225, 175), nullptr);
    // One ply alone: no computer reply follows in this game.
    ASSERT_EQ(board.record().cursor(), 1);
    EXPECT_EQ(board.record().plies()[0].text, "c3-d4");
    EXPECT_EQ(CheckersBoard::turned_square(21, true), 10);
    EXPECT_EQ(CheckersBoard::turned_square(21, false), 21);
}

namespace {

PositionSetup russian_setup() {
    PositionSetup setup;
    setup.layout = layoutFor(board::Rules::Russian, true);
    // Empties the board, so each test places its own pieces.
    setup.clear();
    return setup;
}

}  // namespace

TEST(SetUpPosition, AClickCyclesThePieces) {
    PositionSetup setup = russian_setup();
    const int white = Checkers::MAN1;
    // The cycle from an empty square: white man, white king, black man, black king, empty again.
    // The loop ends on the empty square where it began.
    const std::vector<int> forward{white, Checkers::KING1, Checkers::MAN2, Checkers::KING2,
                                   Checkers::FREE};
    for (int code : forward) {
        setup.click(21);
        EXPECT_EQ(board::codeAt(setup.board, 21), code);
    }
    // The second argument steps the cycle backwards, from empty to the black king.
    setup.click(21, true);
    EXPECT_EQ(board::codeAt(setup.board, 21), Checkers::KING2);
    setup.initial();
    EXPECT_EQ(setup.board, board::initialPosition());
    EXPECT_TRUE(setup.whiteToMove);
}

TEST(SetUpPosition, RefusesWhatNoGameReachesWithTheReason) {
    // Square 1 is d8 and square 29 is c1, the rows where a white and a black man would already be
    // kings; square 17 takes a thirteenth white man. In W:Wa1:Bb2,c3 the man on a1 is blocked by
    // b2, and c3 behind it is occupied, so there is no capture either.
    const struct {
        const char* fen;
        // Pieces put on the board after the FEN: square, code.
        std::vector<std::pair<int, int>> extra;
        const char* reason;  // a part of the refusal; empty: accepted
    } cases[] = {
        {"W:Wc3,e3:Bf6", {}, ""},
        {"B:Wc3:Bf6,Kh2", {}, ""},
        {"W:Wc3:Bf6", {{1, Checkers::MAN1}}, "crowning row"},
        {"W:Wc3:Bf6", {{29, Checkers::MAN2}}, "crowning row"},
        {"W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bf6", {{17, Checkers::MAN1}}, "more than the 12"},
        {"W:Wc3:B", {}, "Black, not to move, has no pieces"},
        {"B:W:Bf6", {}, "White, not to move, has no pieces"},
        {"W:Wa1:Bb2,c3", {}, "White, to move, has no move"},
        {"B:Wc3:B", {}, "Black, to move, has no move"},
    };
    for (const auto& c : cases) {
        PositionSetup setup = russian_setup();
        std::string error;
        ASSERT_TRUE(setup.read_fen(c.fen, error)) << c.fen << ": " << error;
        for (const auto& [square, code] : c.extra) {
            // Written straight to the board, past the FEN reader, so that the refusal itself is
            // what gets tested.
            board::setCode(setup.board, square, code);
        }
        const std::string refusal = setup.refusal();
        // Accepted cases need an exact comparison: searching for an empty string succeeds in any
        // text, so a wrong refusal would pass unseen.
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(refusal, "") << c.fen;
        } else {
            EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.fen << ": " << refusal;
        }
    }
}

TEST(SetUpPosition, AnUnreadableFenChangesNothing) {
    PositionSetup setup = russian_setup();
    // A full board first, so that a reader that cleared the board before failing would be caught.
    setup.initial();
    std::string error;
    EXPECT_FALSE(setup.read_fen("W:Wz9:B1", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(setup.board, board::initialPosition());
}

TEST(SetUpPosition, TheGameStartsFromItWithItsFen) {
    PositionSetup setup = russian_setup();
    std::string error;
    ASSERT_TRUE(setup.read_fen("B:Wc3,e3:Bf6,Kh2", error)) << error;
    ASSERT_EQ(setup.refusal(), "");
    TestBoard board;
    ReadingError refusal;
    // The FEN alone is given as the game's text, with no PDN tags around it.
    ASSERT_TRUE(board.load_game(setup.fen(), refusal)) << describe(refusal);
    EXPECT_EQ(testing_support::piecesOf(board.record().start()),
              testing_support::piecesOf(setup.board));
    EXPECT_FALSE(board.record().side1ToMove());
    const std::string pdn = board.record().toPdn();
    // A game not started from the initial position must carry both tags, with the FEN exactly as
    // the setup wrote it.
    EXPECT_NE(pdn.find("[SetUp \"1\"]"), std::string::npos) << pdn;
    EXPECT_NE(pdn.find("[FEN \"" + setup.fen() + "\"]"), std::string::npos) << pdn;
}
