// Pondering at Champion: after its reply the computer searches on the
// person's time; a reply asked where it pondered takes that search over with
// the move's budget, any other position starts afresh, and a hint, the end
// of the game, the analysis and every command that stops the computer's
// thinking end it. The waits are bounded only by a watchdog against a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "controller/checkers_board.h"
#include "controller/reply_thinker.h"
#include "controller/strong_request.h"
#include "core/levels.h"
#include "record/legal_moves.h"
#include "support/test_board.h"
#include "support/wait_until.h"

namespace {

using testing_support::TestBoard;
using testing_support::wait_until;

constexpr int kGrandmaster = kLevelCount;
constexpr int kChampion = kLevelCount + 1;

// Ten plies of a Russian game: past the opening, where the reply's line is
// the search's whole line rather than a move chosen for variety.
const char* const kOpening =
    "[GameType \"25\"]\n1. g3-h4 d6-e5 2. a3-b4 e7-d6 3. e3-f4 e5:g3 4. h2:f4 b6-c5 "
    "5. b2-a3 d8-e7 *\n";

// Plays a move of the person whose start and end squares name it alone.
void play_person_move(CheckersBoard& board) {
    const std::vector<LegalMove> moves = legalMoves(*board.game, true);
    for (const LegalMove& move : moves) {
        int sameEnds = 0;
        for (const LegalMove& other : moves) {
            sameEnds += other.from == move.from && other.to() == move.to() ? 1 : 0;
        }
        if (sameEnds == 1) {
            board.click(move.from, nullptr);
            board.click(move.to(), nullptr);
            return;
        }
    }
    ADD_FAILURE() << "no move of the person named by its ends";
}

// A game at `level` from the opening above, the person to move after the
// computer's reply to the person's move. At Champion, until a reply whose
// line goes on past it: a search stopped while a better move than its last
// line's came up has no answer to ponder on.
void after_a_reply(CheckersBoard& board, int level) {
    board.rules = Checkers::RUSSIAN;
    board.set_level_index(level);
    board.set_strong_budget_ms(50);
    ReadingError error;
    ASSERT_TRUE(board.load_game(kOpening, error));
    ASSERT_TRUE(board.play_on(true, true));
    for (int tries = 0; tries < 5 && !board.pondering(); ++tries) {
        play_person_move(board);
        ASSERT_TRUE(board.thinking());
        ASSERT_TRUE(wait_until([&board] { return board.reply_ready(); }));
        ASSERT_TRUE(board.take_reply());
        ASSERT_FALSE(board.gameOver());
    }
}

TEST(Pondering, AtChampionTheSearchGoesOnAfterTheReply) {
    TestBoard board;
    after_a_reply(board, kChampion);
    EXPECT_TRUE(board.pondering());
    EXPECT_FALSE(board.thinking());
    EXPECT_FALSE(board.reply_due());
    // The person's move, expected or not, is answered as ever.
    play_person_move(board);
    EXPECT_FALSE(board.pondering());
    ASSERT_TRUE(board.thinking());
    ASSERT_TRUE(wait_until([&board] { return board.reply_ready(); }));
    EXPECT_TRUE(board.take_reply());
}

TEST(Pondering, TheExpectedAnswerIsAHitAndItsReplyComesWithinTheBudget) {
    TestBoard board;
    after_a_reply(board, kChampion);
    ASSERT_TRUE(board.pondering());
    const board::Position pondered = board.computer().pondered_position();
    const std::vector<LegalMove> moves = legalMoves(*board.game, true);
    const LegalMove* expected = nullptr;
    for (const LegalMove& move : moves) {
        if (move.after == pondered) {
            expected = &move;
        }
    }
    ASSERT_NE(expected, nullptr);
    // Its ends name it alone unless another route leads there too.
    board.click(expected->from, nullptr);
    board.click(expected->to(), nullptr);
    for (const int landing : expected->path) {
        if (!board.thinking()) {
            board.click(landing, nullptr);
        }
    }
    ASSERT_TRUE(board.thinking());
    EXPECT_EQ(board.computer().ponder_hits(), 1);
    ASSERT_TRUE(wait_until([&board] { return board.reply_ready(); }));
    EXPECT_TRUE(board.take_reply());
}

TEST(Pondering, NotAtGrandmaster) {
    TestBoard board;
    after_a_reply(board, kGrandmaster);
    EXPECT_FALSE(board.pondering());
}

TEST(Pondering, EndsOnAHintTheAnalysisAndEveryCommandThatStopsTheComputer) {
    struct Case {
        const char* name;
        std::function<void(CheckersBoard&)> command;
    } cases[] = {
        {"hint", [](CheckersBoard& b) { b.hint(); }},
        {"analysis", [](CheckersBoard& b) { b.set_analysis(true); }},
        {"new game", [](CheckersBoard& b) { b.new_game(false); }},
        {"undo", [](CheckersBoard& b) { b.undo(); }},
        {"a dialog", [](CheckersBoard& b) { b.stop_thinking(); }},
        {"two players on", [](CheckersBoard& b) { b.play_on(false); }},
        {"a game pasted",
         [](CheckersBoard& b) {
             ReadingError error;
             b.load_game(kOpening, error);
         }},
    };
    for (const Case& c : cases) {
        TestBoard board;
        after_a_reply(board, kChampion);
        ASSERT_TRUE(board.pondering()) << c.name;
        c.command(board);
        EXPECT_FALSE(board.pondering()) << c.name;
    }
}

TEST(Pondering, NoneWhileTheAnalysisIsOn) {
    TestBoard board;
    board.set_analysis(true);
    after_a_reply(board, kChampion);
    EXPECT_FALSE(board.pondering());
    EXPECT_TRUE(board.analysis().searching());
}

// The search pondered becomes the reply's at a hit: it ends within the
// budget given then and its move is one of those given.
TEST(ReplyThinkerPondering, AHitTakesTheSearchOverAndAMissIsNone) {
    GameRecord record;
    strong::SearchRequest request = strong_request(record, true, 0);
    ReplyThinker thinker(8);
    thinker.ponder(request);
    EXPECT_TRUE(thinker.pondering());
    EXPECT_FALSE(thinker.busy());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(thinker.ready());

    strong::SearchRequest other = request;
    other.position = legalMoves(request.position, request.rules)[0].after;
    EXPECT_FALSE(thinker.ponders_on(other));
    ASSERT_TRUE(thinker.ponders_on(request));

    const std::vector<LegalMove> moves = legalMoves(request.position, request.rules);
    thinker.ponder_hit(30, moves);
    EXPECT_FALSE(thinker.pondering());
    EXPECT_TRUE(thinker.busy());
    ASSERT_TRUE(wait_until([&thinker] { return thinker.ready(); }));
    LegalMove reply;
    ASSERT_TRUE(thinker.take(reply));
    EXPECT_GT(thinker.depth(), 1);
    bool listed = false;
    for (const LegalMove& move : moves) {
        listed = listed || (move.from == reply.from && move.path == reply.path);
    }
    EXPECT_TRUE(listed);
}

TEST(ReplyThinkerPondering, AStopEndsItWithNothingToTake) {
    GameRecord record;
    ReplyThinker thinker(8);
    thinker.ponder(strong_request(record, true, 0));
    thinker.stop();
    EXPECT_FALSE(thinker.pondering());
    EXPECT_FALSE(thinker.busy());
    LegalMove reply;
    EXPECT_FALSE(thinker.take(reply));
}

}  // namespace
