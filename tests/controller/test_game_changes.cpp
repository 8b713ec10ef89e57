// The controller's one notification after a change of the game, and the
// delivery of a reply worked out elsewhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controller/checkers_board.h"
#include "record/legal_moves.h"
#include "support/test_board.h"
#include "support/test_support.h"

namespace {

// Counts the notifications.
class TestBoard : public testing_support::TestBoard {
  public:
    // The callback is registered before any game exists, so the first new_game is counted too. It
    // holds this, so the board must stay where it was built.
    TestBoard() {
        on_game_changed([this] { ++changes; });
    }
    int changes = 0;
};

// Russian squares: 22 is e3, 18 is f4 (the person's opening e3-f4).
constexpr int kFrom = 22;
constexpr int kTo = 18;

TEST(GameChanges, EachChangeOfTheGameIsNotifiedOnce) {
    struct Case {
        const char* name;
        std::function<void(TestBoard&)> change;
        int expected;
    };
    // The rows run in order on one board and build on each other: the move needs the new game,
    // undo and redo need the move, and browsing back needs the two plies of the paste. The move
    // with its reply records two plies and still counts 1.
    const Case cases[] = {
        {"new game", [](TestBoard& b) { b.new_game(false); }, 1},
        {"a selection", [](TestBoard& b) { b.click(kFrom, nullptr); }, 0},
        {"a move with its reply",
         [](TestBoard& b) {
             b.click(kFrom, nullptr);
             b.click(kTo, nullptr);
         },
         1},
        {"undo", [](TestBoard& b) { b.undo(); }, 1},
        {"redo", [](TestBoard& b) { b.redo(); }, 1},
        {"a refused paste",
         [](TestBoard& b) {
             ReadingError error;
             // The comment brace is never closed, so the text is refused; the row checks that by
             // the count of 0, not by the return value.
             b.load_game("1. c3-d4 {unclosed", error);
         },
         0},
        {"a paste",
         [](TestBoard& b) {
             ReadingError error;
             b.load_game("1. c3-d4 f6-g5 *", error);
         },
         1},
        {"browsing back", [](TestBoard& b) { b.browse_by(-1); }, 1},
        {"browsing to the end", [](TestBoard& b) { b.browse_end(); }, 1},
        {"a hint", [](TestBoard& b) { b.hint(); }, 0},
    };
    TestBoard board;
    for (const Case& c : cases) {
        // The counter runs on over all rows, so each row compares only its own share.
        const int before = board.changes;
        c.change(board);
        EXPECT_EQ(board.changes - before, c.expected) << c.name;
    }
}

// A reply delivered while the person's move is being painted takes the place
// of the one the controller would search.
TEST(DeliverReply, AReplyForThePresentMomentIsPlayedAndRecorded) {
    TestBoard board;
    board.new_game(false);
    board.click(kFrom, nullptr);
    bool delivered = false;
    LegalMove reply;
    // The callback runs once the person's move stands and before the controller looks for its own
    // reply. An ASSERT inside returns from the lambda alone; delivered then stays false and the
    // check after the click fails.
    board.click(kTo, [&] {
        ASSERT_TRUE(board.reply_due());
        const std::vector<LegalMove> moves = legalMoves(*board.game, false);
        ASSERT_FALSE(moves.empty());
        reply = moves.back();
        delivered = board.deliver_reply(board.now(), reply);
    });
    EXPECT_TRUE(delivered);
    // One ply is the person's and one the delivered reply, so index 1 below is the reply.
    ASSERT_EQ(board.record().cursor(), 2) << "the searched reply was not played as well";
    EXPECT_EQ(board.record().plies()[1].move.path, reply.path);
    EXPECT_EQ(testing_support::piecesOf(*board.game), testing_support::piecesOf(reply.after));
    EXPECT_EQ(board.selected, -1);
    EXPECT_FALSE(board.reply_due());
    EXPECT_FALSE(board.gameOver());
}

TEST(DeliverReply, ARefusedReplyChangesNothing) {
    struct Case {
        const char* name;
        bool twoPlayers;
        bool staleMoment;
        bool illegal;
    };
    const Case cases[] = {
        {"a moment that is gone", false, true, false},
        {"a move side 2 cannot make", false, false, true},
        {"a game of two people", true, false, false},
    };
    for (const Case& c : cases) {
        TestBoard board;
        board.new_game(c.twoPlayers);
        // Taken before the person's move, so by the time of the callback it names a moment that
        // has passed.
        const CheckersBoard::Moment before = board.now();
        board.click(kFrom, nullptr);
        board.click(kTo, [&] {
            const std::vector<LegalMove> moves = legalMoves(*board.game, false);
            ASSERT_FALSE(moves.empty()) << c.name;
            LegalMove reply = moves.front();
            if (c.illegal) {
                // The path keeps the starting square alone, with no square to land on, so it
                // matches no legal move.
                reply.path = {reply.from};
            }
            const std::string position = board.game->toString(false);
            const int cursor = board.record().cursor();
            EXPECT_FALSE(board.deliver_reply(c.staleMoment ? before : board.now(), reply))
                << c.name;
            EXPECT_EQ(board.game->toString(false), position) << c.name;
            EXPECT_EQ(board.record().cursor(), cursor) << c.name;
        });
    }
}

TEST(DeliverReply, NoReplyIsDueWhileThePersonIsToMove) {
    TestBoard board;
    EXPECT_FALSE(board.reply_due()) << "before the first game";
    board.new_game(false);
    EXPECT_FALSE(board.reply_due());
    // Side 1 could make this move at this very moment, yet it is refused because no reply is due.
    LegalMove move = legalMoves(*board.game, true).front();
    EXPECT_FALSE(board.deliver_reply(board.now(), move));
    EXPECT_EQ(board.record().cursor(), 0);
}

}  // namespace
