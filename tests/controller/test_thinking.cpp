// The computer's reply at the strong levels, searched on a worker thread:
// it arrives and is played, commands stop it before they act (the worker has
// ended when they return and no reply comes afterwards), a reply for a game
// or position gone is dropped, and the board may be destroyed while it thinks.
// The waits below are bounded only by a watchdog against a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "controller/checkers_board.h"
#include "controller/engine_texts.h"
#include "controller/reply_thinker.h"
#include "controller/strong_request.h"
#include "core/board_adapter.h"
#include "core/levels.h"
#include "record/legal_moves.h"
#include "rules/rules.h"
#include "support/test_board.h"
#include "support/test_support.h"
#include "support/wait_until.h"

namespace {

using testing_support::TestBoard;
using testing_support::wait_until;

constexpr int kGrandmaster = kLevelCount;
constexpr int kChampion = kLevelCount + 1;
// Russian squares: 22 is e3, 18 is f4 (the person's opening e3-f4).
constexpr int kFrom = 22;
constexpr int kTo = 18;

// A game at a strong level in which the person has just played e3-f4 and
// the computer thinks; `budgetMs` 0 keeps the level's own. Without the
// opening book, which would answer at once.
void start_thinking(CheckersBoard& board, int level, int budgetMs) {
    board.set_opening_book(false);
    board.rules = Checkers::RUSSIAN;
    board.humanFirst = true;
    board.set_level_index(level);
    board.set_strong_budget_ms(budgetMs);
    board.new_game(false);
    board.click(kFrom, nullptr);
    board.click(kTo, nullptr);
}

// Plays the reply once the worker has it.
bool take_reply_when_ready(CheckersBoard& board) {
    return wait_until([&board] { return board.reply_ready(); }) && board.take_reply();
}

TEST(Thinking, TheReplyArrivesOnTheWorkerAndIsPlayed) {
    TestBoard board;
    int changes = 0;
    board.on_game_changed([&changes] { ++changes; });
    start_thinking(board, kGrandmaster, 50);
    ASSERT_TRUE(board.thinking());
    EXPECT_TRUE(board.reply_due());
    EXPECT_EQ(board.record().cursor(), 1);
    const int changesBefore = changes;

    ASSERT_TRUE(take_reply_when_ready(board));
    EXPECT_FALSE(board.thinking());
    EXPECT_FALSE(board.reply_due());
    ASSERT_EQ(board.record().cursor(), 2);
    EXPECT_FALSE(board.record().plies()[1].side1);
    EXPECT_EQ(testing_support::piecesOf(board.record().position()),
              testing_support::piecesOf(*board.game));
    EXPECT_EQ(changes, changesBefore + 1);
    EXPECT_EQ(board.selected, -1);
}

TEST(Thinking, TheComputerMovingFirstThinksOnTheWorkerToo) {
    TestBoard board;
    board.set_level_index(kGrandmaster);
    board.set_strong_budget_ms(50);
    board.humanFirst = false;
    board.new_game(false);
    ASSERT_TRUE(board.thinking());
    EXPECT_EQ(board.record().cursor(), 0);
    ASSERT_TRUE(take_reply_when_ready(board));
    EXPECT_EQ(board.record().cursor(), 1);
}

TEST(Thinking, TheSixLevelsReplyAtOnceWithoutAWorker) {
    for (int level = 0; level < kLevelCount; ++level) {
        TestBoard board;
        start_thinking(board, level, 0);
        EXPECT_FALSE(board.thinking()) << level_status_name(level);
        EXPECT_EQ(board.record().cursor(), 2) << level_status_name(level);
        EXPECT_FALSE(board.take_reply());
    }
}

TEST(Thinking, ClicksAndHintsAreRefusedWhileItThinks) {
    TestBoard board;
    start_thinking(board, kChampion, 0);
    const board::Position before = testing_support::piecesOf(*board.game);
    for (int square : {21, 23, 17, 13}) {
        board.click(square, nullptr);
    }
    EXPECT_EQ(board.selected, -1);
    EXPECT_FALSE(board.hint());
    EXPECT_EQ(testing_support::piecesOf(*board.game), before);
    EXPECT_EQ(board.record().cursor(), 1);
    EXPECT_TRUE(board.thinking());
}

// A piece selected before Redo set the computer thinking stays selected, but
// nothing tells of moves: none can be entered until the reply comes. Square
// 21 holds a man of the person's that could move then, square 29 one that
// could not.
TEST(Thinking, ASelectionKeptWhileItThinksShowsNoMoves) {
    for (int square : {21, 29}) {
        SCOPED_TRACE(square);
        TestBoard board;
        start_thinking(board, kGrandmaster, 50);
        board.undo();
        board.click(square, nullptr);
        ASSERT_EQ(board.selected, square);
        board.redo();
        ASSERT_TRUE(board.thinking());
        EXPECT_EQ(board.selected, square);
        const BoardMarks marks = board.marks();
        EXPECT_TRUE(marks.targets.empty());
        EXPECT_TRUE(marks.movers.empty());
        EXPECT_EQ(marks.note, "");
        board.stop_thinking();
    }
}

// Each command, given while the search runs, stops it before it acts: when
// it returns the worker has ended, and no reply is played afterwards.
TEST(Thinking, CommandsStopTheSearchAndDoWhatTheySay) {
    struct Case {
        const char* name;
        std::function<void(CheckersBoard&)> command;
        int pliesAfter;   // the record's cursor after the command
        bool twoPlayers;  // the game afterwards
    };
    const Case cases[] = {
        {"undo", [](CheckersBoard& b) { b.undo(); }, 0, false},
        {"new game", [](CheckersBoard& b) { b.new_game(false); }, 0, false},
        {"new 2 player", [](CheckersBoard& b) { b.new_game(true); }, 0, true},
        {"settings: another level and rules",
         [](CheckersBoard& b) {
             b.stop_thinking();
             b.rules = Checkers::ENGLISH;
             b.set_level_index(2);
             b.new_game(false);
         },
         0, false},
        {"paste",
         [](CheckersBoard& b) {
             ReadingError error;
             ASSERT_TRUE(b.load_game("[GameType \"25\"]\n1. c3-d4 f6-g5 *\n", error))
                 << describe(error);
         },
         2, true},
        {"stop (exit, settings opened)", [](CheckersBoard& b) { b.stop_thinking(); }, 1, false},
    };
    // On the search's helper threads too: they end with it.
    for (const int threads : {1, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
            TestBoard board;
            board.set_strong_threads(threads);
            start_thinking(board, kChampion, 0);
            ASSERT_TRUE(wait_until([&board] { return board.thinking_depth() > 0; }));
            c.command(board);
            EXPECT_FALSE(board.thinking());
            EXPECT_EQ(board.record().cursor(), c.pliesAfter);
            EXPECT_EQ(board.twoPlayer, c.twoPlayers);
            EXPECT_FALSE(board.take_reply());
            EXPECT_EQ(board.record().cursor(), c.pliesAfter);
        }
    }
}

TEST(Thinking, AfterUndoRedoThinksAgainAndItsReplyArrives) {
    TestBoard board;
    start_thinking(board, kGrandmaster, 50);
    board.undo();
    EXPECT_FALSE(board.thinking());
    ASSERT_TRUE(board.can_redo());
    board.redo();
    EXPECT_TRUE(board.thinking());
    ASSERT_TRUE(take_reply_when_ready(board));
    EXPECT_EQ(board.record().cursor(), 2);
}

TEST(Thinking, AStoppedSearchStartsAgainWhenTheGameHasNotChanged) {
    TestBoard board;
    start_thinking(board, kGrandmaster, 50);
    board.stop_thinking();
    EXPECT_FALSE(board.take_reply());
    board.think_if_due();
    ASSERT_TRUE(board.thinking());
    ASSERT_TRUE(take_reply_when_ready(board));
    EXPECT_EQ(board.record().cursor(), 2);
}

// The reply carries the moment it was asked for: a position changed behind
// the worker's back is not answered with it, but searched afresh.
TEST(Thinking, AReplyForAPositionGoneIsDroppedAndThePositionSearchedAgain) {
    TestBoard board;
    start_thinking(board, kGrandmaster, 50);
    ASSERT_TRUE(wait_until([&board] { return board.reply_ready(); }));
    board::Position changed = testing_support::piecesOf(*board.game);
    board::setCode(changed, 31, Checkers::FREE);
    board::toEngine(changed, *board.game);
    EXPECT_FALSE(board.take_reply());
    EXPECT_EQ(board.record().cursor(), 1);
    EXPECT_EQ(testing_support::piecesOf(*board.game), changed);
    EXPECT_TRUE(board.thinking());
    board.stop_thinking();
}

// A reply finished for a game that New or Paste has replaced is never played.
TEST(Thinking, AFinishedReplyForAGameReplacedIsDropped) {
    struct Case {
        const char* name;
        std::function<void(CheckersBoard&)> replace;
        int pliesAfter;
    };
    const Case cases[] = {
        {"new game", [](CheckersBoard& b) { b.new_game(false); }, 0},
        {"paste",
         [](CheckersBoard& b) {
             ReadingError error;
             ASSERT_TRUE(b.load_game("[GameType \"25\"]\n1. c3-d4 *\n", error)) << describe(error);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board;
        start_thinking(board, kGrandmaster, 50);
        ASSERT_TRUE(wait_until([&board] { return board.reply_ready(); }));
        c.replace(board);
        EXPECT_FALSE(board.take_reply());
        EXPECT_FALSE(board.thinking());
        EXPECT_EQ(board.record().cursor(), c.pliesAfter);
    }
}

TEST(Thinking, TheBoardMayBeDestroyedWhileItThinks) {
    auto board = std::make_unique<TestBoard>();
    board->set_strong_threads(3);
    start_thinking(*board, kChampion, 0);
    ASSERT_TRUE(wait_until([&board] { return board->thinking_depth() > 0; }));
    board.reset();
    SUCCEED();
}

TEST(Thinking, AHintAtAStrongLevelIsALegalMoveOfThePerson) {
    TestBoard board;
    board.set_level_index(kGrandmaster);
    board.new_game(false);
    ASSERT_TRUE(board.hint());
    const BoardMarks marks = board.marks();
    ASSERT_GE(marks.hint.size(), 2U);
    bool legal = false;
    for (const LegalMove& move : legalMoves(*board.game, true)) {
        legal = legal || (move.from == marks.hint.front() && move.path.back() == marks.hint.back());
    }
    EXPECT_TRUE(legal);
    EXPECT_FALSE(board.thinking());
}

TEST(Thinking, EveryLevelIndexRoundTrips) {
    TestBoard board;
    for (int level = 0; level < kAllLevelCount; ++level) {
        board.set_level_index(level);
        EXPECT_EQ(board.level_index(), level);
        EXPECT_EQ(board.strong_level(), level >= kLevelCount);
    }
    board.set_level_index(kAllLevelCount);
    EXPECT_EQ(board.level_index(), 0);
    EXPECT_STREQ(level_status_name(kGrandmaster), "Grandmaster");
    EXPECT_STREQ(level_status_name(kChampion), "Champion");
}

// The request holds the game's positions before the one searched, each with
// its side to move.
TEST(StrongRequest, TheHistoryIsTheRecordsPositionsBeforeTheCurrentOne) {
    TestBoard board;
    board.set_level_index(3);
    board.new_game(false);
    board.click(kFrom, nullptr);
    board.click(kTo, nullptr);
    const strong::SearchRequest request = strong_request(board.record(), true, 100);
    ASSERT_EQ(request.history.size(), 2U);
    EXPECT_EQ(request.history[0], board::initialPosition());
    EXPECT_EQ(request.history[1].toMove, board::kSide2);
    EXPECT_EQ(request.position, board::fromEngine(*board.game, board::kSide1));
    EXPECT_EQ(request.timeMs, 100);
}

// The thinker alone: a stop before any start, twice, and a second start that
// stops the first.
TEST(ReplyThinker, StopsAndRestartsCleanly) {
    ReplyThinker thinker(1);
    thinker.stop();
    thinker.stop();
    EXPECT_FALSE(thinker.busy());
    auto engine = makeEngine(board::Rules::English);
    strong::SearchRequest request;
    request.rules = board::Rules::English;
    request.position = board::initialPosition();
    request.timeMs = 100000;
    thinker.start(request, legalMoves(*engine, true));
    request.timeMs = 0;
    request.maxDepth = 4;
    thinker.start(request, legalMoves(*engine, true));
    thinker.wait();
    ASSERT_TRUE(thinker.ready());
    LegalMove reply;
    EXPECT_TRUE(thinker.take(reply));
    EXPECT_FALSE(thinker.busy());
    EXPECT_FALSE(thinker.take(reply));
}

}  // namespace
