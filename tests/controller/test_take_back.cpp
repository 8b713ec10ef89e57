// Undo and Redo: where the menu offers them, one ply at a time between two
// people who went on from a record, and the record staying sound when they
// run while a move is followed up or before play goes on against the computer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controller/checkers_board.h"
#include "record/legal_moves.h"
#include "record/pdn.h"
#include "support/sound_record.h"
#include "support/test_board.h"

namespace {

using testing_support::TestBoard;
using testing_support::unsound_record;

// Four plies of a Russian game, White (side 1) first.
const char* const kGame = "[GameType \"25\"]\n1. c3-d4 f6-g5 2. b2-c3 g7-f6 *\n";

// Kings only, under Russian rules: White's king goes a1-b2-c3-a1 while
// Black's steps between b8 and a7. White's a1-b2 next leaves the board of
// the position after 1... b8-a7, with Black to move there instead of White.
const char* const kKingRound =
    "[GameType \"25\"]\n[SetUp \"1\"]\n[FEN \"W:WKa1:BKb8\"]\n"
    "1. a1-b2 b8-a7 2. b2-c3 a7-b8 3. c3-a1 b8-a7 *\n";
constexpr int kA1 = 28;
constexpr int kB2 = 24;

void load(CheckersBoard& board, const char* text) {
    ReadingError error;
    ASSERT_TRUE(board.load_game(text, error)) << describe(error);
}

// The first move of the side to move, entered by clicks on its start and
// landing squares.
void play_first_move(CheckersBoard& board) {
    const std::vector<LegalMove> moves = legalMoves(*board.game, board.side1ToMove());
    ASSERT_FALSE(moves.empty());
    board.click(moves.front().from, nullptr);
    board.click(moves.front().to(), nullptr);
}

// Two plies of a new game of two people: c3-d4 and f6-g5.
void two_people_play_two_plies(CheckersBoard& board) {
    board.new_game(true);
    board.click(21, nullptr);
    board.click(17, nullptr);
    board.click(10, nullptr);
    board.click(15, nullptr);
    ASSERT_EQ(board.record().cursor(), 2);
}

}  // namespace

TEST(TakeBackOffered, BetweenTwoPeopleOnlyAfterARecordAndThenOnePly) {
    const struct {
        const char* name;
        std::function<void(TestBoard&)> make;
        bool offered;
    } cases[] = {
        {"New 2 player", two_people_play_two_plies, false},
        {"New 2 player after a pasted game",
         [](TestBoard& b) {
             load(b, kGame);
             two_people_play_two_plies(b);
         },
         false},
        {"a pasted game", [](TestBoard& b) { load(b, kGame); }, true},
        {"a game chosen from a collection",
         [](TestBoard& b) {
             std::vector<PdnGame> games;
             ReadingError error;
             LoadNote note;
             ASSERT_TRUE(parsePdn(kGame, games, error)) << describe(error);
             ASSERT_TRUE(b.load_chosen_game(games.at(0), error, note)) << describe(error);
         },
         true},
        {"a set-up position played on",
         [](TestBoard& b) {
             load(b, "W:WKa1:BKb8");
             play_first_move(b);
         },
         true},
        {"Play from here in a game begun with New 2 player",
         [](TestBoard& b) {
             two_people_play_two_plies(b);
             b.browse_to(1);
             ASSERT_TRUE(b.play_from_here());
             play_first_move(b);
         },
         true},
        {"Play on between two people from a game against the computer",
         [](TestBoard& b) {
             b.new_game(false);
             play_first_move(b);
             ASSERT_TRUE(b.play_on(false));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board;
        c.make(board);
        ASSERT_TRUE(board.twoPlayer);
        ASSERT_TRUE(board.can_undo());
        EXPECT_EQ(board.undo_offered(), c.offered);
        EXPECT_FALSE(board.redo_offered());
        if (!c.offered) {
            continue;
        }
        const int cursor = board.record().cursor();
        const bool side1 = board.side1ToMove();
        board.undo();
        EXPECT_EQ(board.record().cursor(), cursor - 1);
        EXPECT_NE(board.side1ToMove(), side1);
        EXPECT_EQ(testing_support::piecesOf(*board.game),
                  testing_support::piecesOf(board.record().position()));
        ASSERT_TRUE(board.redo_offered());
        board.redo();
        EXPECT_EQ(board.record().cursor(), cursor);
        EXPECT_EQ(board.side1ToMove(), side1);
        EXPECT_EQ(unsound_record(board), "");
    }
}

TEST(TakeBackOffered, AgainstTheComputerAlways) {
    TestBoard board;
    board.new_game(false);
    EXPECT_FALSE(board.undo_offered());
    play_first_move(board);
    EXPECT_TRUE(board.undo_offered());
    board.undo();
    EXPECT_EQ(board.record().cursor(), 0);
    EXPECT_TRUE(board.redo_offered());
}

// Plies taken back between two people, then play on against the computer on
// either side: the record goes on sound through the person's move, the
// computer's reply, Undo and Redo.
TEST(TakeBack, PlayOnAgainstTheComputerAfterUndosBetweenTwoPeople) {
    for (int undos = 0; undos <= 3; ++undos) {
        for (const bool personToMove : {true, false}) {
            SCOPED_TRACE(std::to_string(undos) + " undos, " +
                         (personToMove ? "person to move" : "computer to move"));
            TestBoard board;
            load(board, kGame);
            for (int i = 0; i < undos; ++i) {
                board.undo();
            }
            ASSERT_TRUE(board.play_on(true, personToMove));
            EXPECT_EQ(unsound_record(board), "");
            EXPECT_FALSE(board.can_redo()) << "the plies taken back are dropped";
            const int cursor = board.record().cursor();
            play_first_move(board);
            EXPECT_EQ(unsound_record(board), "");
            EXPECT_EQ(board.record().cursor(), cursor + 2) << "the move and its reply";
            board.undo();
            EXPECT_EQ(unsound_record(board), "");
            EXPECT_EQ(board.record().cursor(), cursor);
            board.redo();
            EXPECT_EQ(unsound_record(board), "");
            EXPECT_EQ(board.record().cursor(), cursor + 2);
        }
    }
}

// Undo inside the follow-up of the person's move, back to a position with
// the same board: the computer's reply belongs to the position that is gone.
TEST(TakeBackDuringMove, UndoToTheSameBoardWithTheOtherSideToMoveDropsTheReply) {
    TestBoard board;
    load(board, kKingRound);
    ASSERT_TRUE(board.play_on(true, true));
    ASSERT_EQ(board.record().cursor(), 6);
    board.click(kA1, nullptr);
    board.click(kB2, [&board] {
        for (int i = 0; i < 3; ++i) {
            board.undo();
        }
    });
    EXPECT_EQ(unsound_record(board), "");
    EXPECT_EQ(board.record().cursor(), 2);
    EXPECT_TRUE(board.record().side1ToMove());
}

// Undo inside the follow-up, Redo after it: the person's move comes back and
// the computer answers it.
TEST(TakeBackDuringMove, RedoOfAMoveWhoseReplyWasDroppedGetsTheReply) {
    TestBoard board;
    board.new_game(false);
    board.click(22, nullptr);
    board.click(18, [&board] { board.undo(); });
    ASSERT_EQ(board.record().cursor(), 0);
    board.redo();
    EXPECT_EQ(unsound_record(board), "");
    EXPECT_EQ(board.record().cursor(), 2);
}
