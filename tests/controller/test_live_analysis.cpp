// Live analysis: the runner's search on its worker (lines that deepen,
// several lines with different first moves, nothing after a stop), the
// databases' verdict on a line, the pane's words, and the analysis as the
// controller drives it: it follows the position shown, starts again on every
// change of it, waits while the computer thinks and is stopped by every
// command that stops the computer's thinking. The waits are bounded only by
// a watchdog against a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "controller/analysis_runner.h"
#include "controller/analysis_text.h"
#include "controller/checkers_board.h"
#include "controller/live_analysis.h"
#include "controller/strong_request.h"
#include "core/levels.h"
#include "record/board_move.h"
#include "record/fen.h"
#include "record/legal_moves.h"
#include "support/test_board.h"
#include "support/wait_until.h"

namespace {

using testing_support::TestBoard;
using testing_support::wait_until;

constexpr int kGrandmaster = kLevelCount;

const Layout kRussian{board::Rules::Russian, true};

strong::SearchRequest request_at(const board::Position& position) {
    strong::SearchRequest request;
    request.position = position;
    request.rules = board::Rules::Russian;
    return request;
}

// Uses EXPECT_TRUE because ASSERT_TRUE cannot stand in a function that returns a value. A text
// that cannot be read is reported, and the test goes on with the position as fromFen left it.
board::Position from_fen(const std::string& fen) {
    board::Position position;
    std::string error;
    EXPECT_TRUE(fromFen(fen, kRussian, position, error)) << error;
    return position;
}

// The search's move that the record writes as `text` where `position` stands.
board::Move move_named(const board::Position& position, const std::string& text) {
    const std::vector<LegalMove> all = legalMoves(position, board::Rules::Russian);
    // The record and the search each have their own move type and generator. The text is first
    // turned into an index in the record's list; each move of the search is then mapped to an
    // index in the same list, and the one with equal index is the move wanted.
    const int wanted = findMove(text, all, kRussian);
    board::MoveList moves;
    board::generateMoves(position, board::Rules::Russian, moves);
    for (const board::Move& move : moves) {
        if (findRecordMove(all, position, move) == wanted) {
            return move;
        }
    }
    // Marks the test as failed without ending it; the caller gets a default move.
    ADD_FAILURE() << "no move " << text;
    return {};
}

// Answers for one position only, as a database of it would.
class OnePositionProbe : public strong::EndgameProbe {
  public:
    OnePositionProbe(const board::Position& known, strong::ProbeResult result)
        : known_(known), result_(result) {}
    // Must not be below the number of pieces in the known position, or a caller that checks the
    // limit would never ask. The tests use the opening position after one move, with 24 men.
    int maxPieces() const override { return 32; }
    bool probe(const board::Position& position, board::Rules, strong::ProbeResult& out) override {
        // For any other position `out` stays untouched and the answer is false, meaning that
        // nothing is known.
        if (!(position == known_)) {
            return false;
        }
        out = result_;
        return true;
    }

  private:
    board::Position known_;
    strong::ProbeResult result_;
};

TEST(AnalysisRunner, ReportsDeeperDepthsAndNothingOnceStopped) {
    AnalysisRunner runner(nullptr, 8);
    runner.start(request_at(board::initialPosition()), 1);
    AnalysisUpdate update;
    int deepest = 0;
    ASSERT_TRUE(wait_until([&] {
        // Empties the queue on each pass, so that every report is checked. As `deepest` begins at
        // 0 and takes each depth seen, a repeated or shallower depth fails.
        while (runner.take(update)) {
            EXPECT_EQ(update.lines.size(), 1u);
            EXPECT_GT(update.lines[0].depth, deepest);
            deepest = update.lines[0].depth;
        }
        return deepest >= 6;
    }));
    EXPECT_FALSE(update.lines[0].pv.empty());
    EXPECT_GT(update.nodes, 0u);
    runner.stop();
    EXPECT_FALSE(runner.running());
    // Leaves a worker that was still running time to deliver something. The take that follows must
    // fail both for a late report and for one queued before the stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(runner.take(update));
}

TEST(AnalysisRunner, SeveralLinesBeginWithDifferentMoves) {
    AnalysisRunner runner(nullptr, 8);
    runner.start(request_at(board::initialPosition()), 3);
    AnalysisUpdate update;
    // Takes one report at a time and passes over those below depth 5, so `update` ends up holding
    // the first one deep enough.
    ASSERT_TRUE(wait_until([&] { return runner.take(update) && update.lines[0].depth >= 5; }));
    ASSERT_EQ(update.lines.size(), 3u);
    // A set drops duplicates, so three entries at the end prove that the three lines start with
    // different moves.
    std::set<std::pair<int, int>> firstMoves;
    for (const AnalysisLine& line : update.lines) {
        ASSERT_FALSE(line.pv.empty());
        firstMoves.insert({line.pv[0].from, line.pv[0].to});
        // The lines of one report must all be of the same depth; otherwise their values could not
        // be compared fairly.
        EXPECT_EQ(line.depth, update.lines[0].depth);
    }
    EXPECT_EQ(firstMoves.size(), 3u);
    runner.stop();
}

TEST(AnalysisRunner, APositionOfOneMoveHasOneLine) {
    // White's man on c3 must take d4.
    const board::Position forced = from_fen("W:Wc3:Bd4,a7");
    AnalysisRunner runner(nullptr, 8);
    runner.start(request_at(forced), 3);
    AnalysisUpdate update;
    ASSERT_TRUE(wait_until([&] { return runner.take(update); }));
    EXPECT_EQ(update.lines.size(), 1u);
    runner.stop();
}

TEST(AnalysisRunner, RestartsAtOnceOnAnotherPosition) {
    AnalysisRunner runner(nullptr, 8);
    runner.start(request_at(board::initialPosition()), 1);
    const board::Position after =
        legalMoves(board::initialPosition(), board::Rules::Russian)[0].after;
    // Starts again with no stop() between, as the runner itself has to end the first search and
    // drop its reports.
    runner.start(request_at(after), 1);
    EXPECT_EQ(runner.starts(), 2);
    AnalysisUpdate update;
    ASSERT_TRUE(wait_until([&] { return runner.take(update); }));
    // The line is one of the second position: its first move is Black's.
    const std::vector<LegalMove> blacks = legalMoves(after, board::Rules::Russian);
    // findRecordMove gives an index of 0 or more only for a move in the list. A report left over
    // from the first search would begin with a move of White's and fail here.
    EXPECT_GE(findRecordMove(blacks, after, update.lines[0].pv[0]), 0);
    runner.stop();
}

// The databases hold the position after the line's first move.
TEST(ProveLine, TheFirstPositionTheDatabasesHoldDecides) {
    const board::Position root = board::initialPosition();
    const board::Move first = move_named(root, "c3-d4");
    const board::Position known = board::afterMove(root, first);
    using Outcome = strong::ProbeResult::Outcome;
    // `searched` is the line's value before the call and `value` the one expected after it, both
    // for the side to move at the root. The probe speaks for Black, who moves after the first
    // move, so its Loss is the root's win. In the third case 2 * 128 + 7 keeps only the 7 plies,
    // and the line's own first move makes 8: kWin - 8. In the fourth, 5 plies and 1 give -(kWin -
    // 6).
    struct Case {
        const char* name;
        strong::ProbeResult probed;
        int searched;
        int value;
        bool provenDraw;
    } cases[] = {
        {"a draw of value 0", {Outcome::Draw, -1}, 0, 0, true},
        {"a draw the search does not see", {Outcome::Draw, -1}, 30, 30, false},
        // Black, to move there, loses in 7 plies after 2 ranks of material.
        {"the root's win", {Outcome::Loss, 2 * 128 + 7}, 20000, strong::kWin - 8, false},
        {"the root's loss", {Outcome::Win, 5}, -20000, -(strong::kWin - 6), false},
        {"a verdict against the search's", {Outcome::Win, 5}, 20000, 20000, false},
    };
    for (const Case& c : cases) {
        OnePositionProbe probe(known, c.probed);
        AnalysisLine line;
        line.pv = {first};
        line.value = c.searched;
        // A verdict is taken over only where it agrees with the search. A database draw against a
        // value of 30 leaves 30 and no proven draw, and a win for Black against 20000 leaves
        // 20000.
        prove_line(line, root, board::Rules::Russian, probe);
        EXPECT_EQ(line.value, c.value) << c.name;
        EXPECT_EQ(line.provenDraw, c.provenDraw) << c.name;
    }
}

TEST(AnalysisText, TheLineIsNumberedAsTheMoveListNumbersIt) {
    const board::Position root = board::initialPosition();
    const board::Move c3d4 = move_named(root, "c3-d4");
    const board::Position afterC3d4 = board::afterMove(root, c3d4);
    // Each move is looked up in the position that the moves before it lead to, since move_named
    // finds only moves that are legal there.
    const board::Move f6g5 = move_named(afterC3d4, "f6-g5");
    const board::Move b2c3 = move_named(board::afterMove(afterC3d4, f6g5), "b2-c3");
    // The third argument of line_start is the number of plies already played and the fourth
    // whether the first colour began the game. Together they settle the first number and whether
    // it takes the dots of a move by Black.
    EXPECT_EQ(line_moves_text({c3d4, f6g5, b2c3}, line_start(root, kRussian, 0, true)),
              "1. c3-d4 f6-g5 2. b2-c3");
    EXPECT_EQ(line_moves_text({f6g5, b2c3}, line_start(afterC3d4, kRussian, 1, true)),
              "1... f6-g5 2. b2-c3");
    // A game begun by the second colour: its first ply is "1...".
    EXPECT_EQ(line_moves_text({f6g5, b2c3}, line_start(afterC3d4, kRussian, 0, false)),
              "1... f6-g5 2. b2-c3");
    // A move the position lacks ends the text.
    EXPECT_EQ(line_moves_text({c3d4, c3d4}, line_start(root, kRussian, 0, true)), "1. c3-d4");
}

TEST(AnalysisText, ValuesAreWhitesWhoeverMoves) {
    const LineStart whiteToMove = line_start(board::initialPosition(), kRussian, 0, true);
    // The two starts differ only in the side to move, so any difference in the text below comes
    // from turning the mover's value into White's.
    LineStart blackToMove = whiteToMove;
    blackToMove.position.toMove = board::kSide2;
    EXPECT_EQ(value_text(line_value(35, false, whiteToMove)), "+0.35");
    EXPECT_EQ(value_text(line_value(35, false, blackToMove)), "-0.35");
    // The distance from kWin is in plies and the text counts moves, rounded up: 33 plies are 17
    // moves. The value is positive for the mover, Black, so Black wins.
    EXPECT_EQ(value_text(line_value(strong::kWin - 33, false, blackToMove)), "Black wins in 17");
    // A negative value is a loss for the mover, so here White wins, and 4 plies make 2 moves.
    EXPECT_EQ(value_text(line_value(-(strong::kWin - 4), false, blackToMove)), "White wins in 2");
    EXPECT_EQ(value_text(line_value(0, true, whiteToMove)), "draw");
    EXPECT_EQ(speed_text(3000000, 2.0), "1.5 M nodes/s");
    // A hundredth of a second is too short for a meaningful speed, so the text stays empty.
    EXPECT_EQ(speed_text(3000000, 0.01), "");
}

// Four plies of a Russian game, White (side 1) first.
const char* const kGame = "[GameType \"25\"]\n1. c3-d4 f6-g5 2. b2-c3 g7-f6 *\n";
// Differs from kGame from the first move, so that pasting it over a loaded kGame changes the
// position shown.
const char* const kOtherGame = "[GameType \"25\"]\n1. e3-f4 b6-a5 *\n";

void load(CheckersBoard& board, const char* text = kGame) {
    ReadingError error;
    ASSERT_TRUE(board.load_game(text, error));
}

// The pane's rows once the search has reported a line.
bool lines_shown(CheckersBoard& board) {
    return wait_until([&board] {
        // Results reach the rows only through poll(), so each pass has to call it before reading
        // them. At least two rows are needed because the first is a heading, and a lone row may be
        // just a notice.
        board.analysis().poll();
        const std::vector<std::string>& rows = board.analysis().rows();
        return rows.size() >= 2 && !rows[1].empty();
    });
}

TEST(LiveAnalysis, ShowsThePositionShownAndStartsAgainOnEachChange) {
    TestBoard board;
    load(board);
    board.set_analysis(true);
    ASSERT_TRUE(lines_shown(board));
    // The loaded game stands at its end after four plies, so the line must begin with White's
    // third move.
    EXPECT_EQ(board.analysis().rows()[1].rfind("3. ", 0), 0u) << board.analysis().rows()[1];
    EXPECT_NE(board.analysis().rows()[0].find("depth"), std::string::npos);

    // The count is compared with this one from here on, which shows a needless restart as well as
    // a missing one.
    const int starts = board.analysis().starts();
    board.browse_to(1);
    EXPECT_EQ(board.analysis().starts(), starts + 1);
    EXPECT_EQ(board.analysis().position(), board.shown_position());
    ASSERT_TRUE(lines_shown(board));
    EXPECT_EQ(board.analysis().rows()[1].rfind("1... ", 0), 0u) << board.analysis().rows()[1];

    // A change of the game that leaves the position shown as it was.
    board.forget_file();
    EXPECT_EQ(board.analysis().starts(), starts + 1);

    // The position is the same, but another number of lines needs another search, so this restarts
    // too.
    board.set_analysis_lines(3);
    EXPECT_EQ(board.analysis().starts(), starts + 2);
    ASSERT_TRUE(wait_until([&board] {
        board.analysis().poll();
        return board.analysis().rows().size() == 6;
    }));
}

TEST(LiveAnalysis, EveryCommandThatStopsTheComputerStopsItFirst) {
    // Each command runs on a board of its own with the analysis already showing lines. The name is
    // printed with a failure to tell which command broke the rule.
    struct Case {
        const char* name;
        std::function<void(CheckersBoard&)> command;
    } cases[] = {
        {"new game", [](CheckersBoard& b) { b.new_game(true); }},
        {"new game against the computer", [](CheckersBoard& b) { b.new_game(false); }},
        {"undo", [](CheckersBoard& b) { b.undo(); }},
        {"redo", [](CheckersBoard& b) { b.undo(), b.redo(); }},
        {"a game pasted", [](CheckersBoard& b) { load(b, kOtherGame); }},
        {"play on", [](CheckersBoard& b) { b.play_on(true, true); }},
        {"play from here", [](CheckersBoard& b) { b.browse_to(2), b.play_from_here(); }},
        {"browsing", [](CheckersBoard& b) { b.browse_to(0); }},
    };
    for (const Case& c : cases) {
        TestBoard board;
        load(board);
        board.set_analysis(true);
        ASSERT_TRUE(lines_shown(board)) << c.name;
        const int starts = board.analysis().starts();
        c.command(board);
        // Asks for more starts, not exactly one more, because some cases give two commands. Undo
        // followed by redo ends in the position it began with, so comparing positions alone would
        // not show that the search was restarted.
        EXPECT_GT(board.analysis().starts(), starts) << c.name;
        EXPECT_TRUE(board.analysis().searching()) << c.name;
        EXPECT_EQ(board.analysis().position(), board.shown_position()) << c.name;
    }
}

TEST(LiveAnalysis, NothingReachesThePaneAfterAStop) {
    TestBoard board;
    load(board);
    board.set_analysis(true);
    ASSERT_TRUE(lines_shown(board));
    // What a dialog or the question before Exit does.
    board.stop_thinking();
    EXPECT_FALSE(board.analysis().searching());
    // A copy, not a reference as in lines_shown: a reference would follow later changes, and the
    // comparison below would always hold.
    const std::vector<std::string> rows = board.analysis().rows();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // poll() tells whether the pane has something new. After the stop it must say no, and the rows
    // last shown stay in place.
    EXPECT_FALSE(board.analysis().poll());
    EXPECT_EQ(board.analysis().rows(), rows);
    // The dialog closed without a change: it searches again.
    board.think_if_due();
    EXPECT_TRUE(board.analysis().searching());

    // Switching the analysis off also clears the rows, unlike stop_thinking, which keeps them.
    board.set_analysis(false);
    EXPECT_FALSE(board.analysis().searching());
    EXPECT_TRUE(board.analysis().rows().empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(board.analysis().poll());
    // A change of position restarts the search only while the analysis is on.
    board.browse_to(1);
    EXPECT_FALSE(board.analysis().searching());
}

TEST(LiveAnalysis, WaitsWhileTheComputerThinks) {
    TestBoard board;
    board.rules = Checkers::RUSSIAN;
    board.set_level_index(kGrandmaster);
    board.set_strong_budget_ms(100);
    // In this game the person has White's first move, so the analysis can run until that move is
    // entered and the computer has to reply.
    board.new_game(false);
    board.set_analysis(true);
    ASSERT_TRUE(lines_shown(board));
    // e3-f4: the computer thinks of its reply.
    board.click(22, nullptr);
    board.click(18, nullptr);
    ASSERT_TRUE(board.thinking());
    EXPECT_FALSE(board.analysis().searching());
    // The notice replaces the lines, which belonged to the position before the move.
    ASSERT_EQ(board.analysis().rows().size(), 1u);
    EXPECT_EQ(board.analysis().rows()[0], "The computer is thinking.");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(board.analysis().poll());

    ASSERT_TRUE(wait_until([&board] { return board.reply_ready(); }));
    // Taking the reply is what plays it on the board. The analysis must then resume by itself on
    // the new position, with no further command.
    ASSERT_TRUE(board.take_reply());
    EXPECT_TRUE(board.analysis().searching());
    EXPECT_EQ(board.analysis().position(), board.shown_position());
    ASSERT_TRUE(lines_shown(board));
}

TEST(LiveAnalysis, APositionWithoutAMoveIsNotSearched) {
    // Black's man on a3 cannot step to b2, which is occupied, nor capture there, as c1 behind it
    // is occupied too. With no move there is no line to search, so the analysis stays idle
    // although it is switched on.
    TestBoard board;
    // Black to move has no piece that can move.
    load(board, "[GameType \"25\"]\n[SetUp \"1\"]\n[FEN \"B:Wb2,c1:Ba3\"]\n*\n");
    board.set_analysis(true);
    EXPECT_FALSE(board.analysis().searching());
}

}  // namespace
