// Problem mode on the controller: the person's moves judged against the
// solution, the defence played as the computer's reply, the solution shown,
// the mode left for another game, and the progress and its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/problem_set.h"
#include "controller/problem_progress.h"
#include "controller/problem_session.h"
#include "record/fen.h"
#include "record/notation.h"
#include "support/test_board.h"

namespace {

using testing_support::TestBoard;
using State = ProblemSession::State;

// A problem of the finder's own making from a position with a shot.
analysis::Problem problemFrom(const char* fen, board::Rules rules, const std::string& name) {
    // The checks here are EXPECT because gtest's ASSERT macros return without a value and so
    // cannot be used in a function that returns a problem.
    board::Position p;
    std::string error;
    EXPECT_TRUE(fromFen(fen, layoutFor(rules, true), p, error)) << error;
    analysis::ShotFinder finder;
    const std::optional<analysis::Shot> shot = finder.find(p, rules);
    EXPECT_TRUE(shot) << fen;
    std::vector<analysis::Problem> read;
    // The shot is written as PDN and read back, so the tests work on a problem as it comes from
    // text. Testing `shot` first keeps an empty optional from being dereferenced.
    EXPECT_TRUE(shot && analysis::readProblems(analysis::problemPdn(*shot, name), read, error))
        << error;
    // After a failed read an empty problem goes back instead of indexing an empty vector; the
    // failure is already recorded.
    return read.empty() ? analysis::Problem{} : read[0];
}

// Black to move (the record turned for the person), White to move, and English.
std::vector<analysis::Problem> problems() {
    // The order matters: tests enter problems by index, and the clamping test expects the last
    // index to be 2.
    return {problemFrom("B:W9,22:B5,14,19", board::Rules::Russian, "Russian problem 1"),
            problemFrom("W:W15,18,K28:B5,13,K17", board::Rules::Russian, "Russian problem 2"),
            problemFrom("W:W22,23,25,29:B2,4,14,15", board::Rules::English, "English problem 1")};
}

// Plays a move by its text on the board, as the person clicks it.
void play(TestBoard& board, const std::string& text) {
    const GameRecord& record = board.record();
    const std::vector<LegalMove> all = legalMoves(record.position(), record.layout().rules);
    const int index = findMove(text, all, record.layout());
    // A failure here leaves this helper but not the test that called it. Past this line the index
    // is valid for `all`.
    ASSERT_GE(index, 0) << text;
    const LegalMove& move = all[static_cast<std::size_t>(index)];
    board.click(move.from, [] {});
    board.click(move.to(), [] {});
}

// A legal move of the person's that is not the solution's.
std::string wrongMove(const TestBoard& board, const std::string& right) {
    // Gives an empty string when the right move is the sole legal one, which the caller has to
    // check before playing it.
    const GameRecord& record = board.record();
    const std::vector<LegalMove> all = legalMoves(record.position(), record.layout().rules);
    for (const LegalMove& move : all) {
        const std::string text = moveText(move, all, record.layout());
        if (text != right) {
            return text;
        }
    }
    return {};
}

// `board` is declared before `session` because the session is built on a reference to it; members
// are built in this order and destroyed in reverse.
struct Session {
    TestBoard board;
    ProblemSession session{board};
    Session() {
        // Each change of the game is passed to the session, which is how it learns of moves, undo
        // and new games. `follow` returning true is counted as a problem newly solved. The
        // callback holds `this`, so a Session must stay where it was built.
        board.on_game_changed([this] { solvedNow += session.follow() ? 1 : 0; });
    }
    // Set to zero before the constructor's body runs, although it is declared below it.
    int solvedNow = 0;
};

}  // namespace

TEST(Problems, PlayingTheSolutionSolvesEachProblem) {
    const std::vector<analysis::Problem> all = problems();
    for (std::size_t k = 0; k < all.size(); ++k) {
        // A new session for each problem keeps the progress apart; otherwise the second Russian
        // problem would bring the solved count to 2.
        Session s;
        ASSERT_TRUE(s.session.enter(all, static_cast<int>(k)));
        const analysis::Problem& problem = s.session.problem();
        EXPECT_EQ(s.session.state(), State::Solving) << problem.name;
        EXPECT_TRUE(s.board.side1ToMove()) << problem.name << ": the person moves, at the bottom";
        // The solution's texts alternate between person and defence, starting with the person, so
        // the even ones are played here and the odd ones must come from the session.
        for (std::size_t ply = 0; ply < problem.texts.size(); ply += 2) {
            play(s.board, problem.texts[ply]);
            // The defence answers at once.
            const int expected = static_cast<int>(std::min(ply + 2, problem.texts.size()));
            // With three texts the cursor is 2 after the first move and its answer, then min(4, 3)
            // = 3, as the last move has no answer.
            ASSERT_EQ(s.board.record().cursor(), expected) << problem.name;
        }
        EXPECT_EQ(s.session.state(), State::Solved) << problem.name;
        EXPECT_EQ(s.solvedNow, 1) << problem.name;
        EXPECT_TRUE(s.session.progress().solved(problem.rules, problem.name)) << problem.name;
        // Solved again: the progress is the same.
        s.session.restart();
        for (std::size_t ply = 0; ply < problem.texts.size(); ply += 2) {
            play(s.board, problem.texts[ply]);
        }
        // Still 1: `follow` does not report a problem that the progress already holds as solved.
        EXPECT_EQ(s.solvedNow, 1) << problem.name;
        EXPECT_EQ(s.session.progress().solved_count(problem.rules), 1) << problem.name;
    }
}

TEST(Problems, AWrongMoveIsNotAnsweredAndNotSolved) {
    Session s;
    ASSERT_TRUE(s.session.enter(problems(), 0));
    const analysis::Problem problem = s.session.problem();
    const std::string wrong = wrongMove(s.board, problem.texts[0]);
    ASSERT_FALSE(wrong.empty());
    play(s.board, wrong);
    EXPECT_EQ(s.session.state(), State::Wrong);
    // The cursor counts the wrong move alone; an answer from the defence would make it 2.
    EXPECT_EQ(s.board.record().cursor(), 1) << "no reply to a wrong move";
    EXPECT_FALSE(s.board.thinking());
    // Taken back, the right moves solve it, but not at the first try.
    s.board.undo();
    EXPECT_EQ(s.session.state(), State::Solving);
    for (std::size_t ply = 0; ply < problem.texts.size(); ply += 2) {
        play(s.board, problem.texts[ply]);
    }
    EXPECT_EQ(s.session.state(), State::Solved);
    // Undo brings back the Solving state but does not clear the miss, so the problem ends as
    // Solved without being entered in the progress.
    EXPECT_TRUE(s.session.missed());
    EXPECT_FALSE(s.session.progress().solved(problem.rules, problem.name));
}

TEST(Problems, TheSolutionIsShownFromItsStart) {
    Session s;
    ASSERT_TRUE(s.session.enter(problems(), 1));
    s.session.show_solution();
    EXPECT_EQ(s.session.state(), State::Shown);
    const analysis::Problem& problem = s.session.problem();
    ASSERT_EQ(s.board.record().plies().size(), problem.texts.size());
    for (std::size_t k = 0; k < problem.texts.size(); ++k) {
        EXPECT_EQ(s.board.record().plies()[k].text, problem.texts[k]);
    }
    // The whole solution is in the record, but the board shows ply 0, so the person can step
    // through it from the problem's position.
    EXPECT_TRUE(s.board.browsing());
    EXPECT_EQ(s.board.shown_plies(), 0);
    // Three problems are loaded, so 5 becomes index 2. Moving to another problem also ends the
    // Shown state.
    s.session.go_to(5);
    EXPECT_EQ(s.session.index(), 2) << "clamped to the last";
    EXPECT_EQ(s.session.state(), State::Solving);
}

TEST(Problems, AnotherGameEndsProblemModeAndTheComputerSearchesAgain) {
    Session s;
    ASSERT_TRUE(s.session.enter(problems(), 1));
    // The game is replaced on the board, not through the session, which has to notice it by way of
    // the change callback.
    s.board.new_game(false);
    EXPECT_FALSE(s.session.active());
    EXPECT_EQ(s.session.state(), State::Off);
    // Against the computer again: its reply is searched.
    s.board.humanFirst = true;
    // The new game is started after `humanFirst` is set, so that the person has the first move in
    // it.
    s.board.new_game(false);
    play(s.board, "c3-d4");
    // The person's move and the computer's reply are both in the record as soon as the clicks
    // return.
    EXPECT_EQ(s.board.record().cursor(), 2);

    Session t;
    ASSERT_TRUE(t.session.enter(problems(), 0));
    t.session.leave();
    EXPECT_FALSE(t.session.active());
    // Leaving clears the problem's position as well: an empty game from the initial position
    // remains.
    EXPECT_EQ(t.board.record().plies().size(), 0u);
    EXPECT_TRUE(t.board.record().fromInitial());
    EXPECT_FALSE(t.session.enter({}, 0)) << "no problems, no mode";
}

TEST(ProblemProgress, KeepsTheSolvedByRulesThroughItsText) {
    ProblemProgress progress;
    // True the first time a name is marked and false on a repeat, so a caller can tell a new
    // success from an old one.
    EXPECT_TRUE(progress.mark_solved(board::Rules::Russian, "Russian problem 3"));
    EXPECT_FALSE(progress.mark_solved(board::Rules::Russian, "Russian problem 3"));
    EXPECT_TRUE(progress.mark_solved(board::Rules::Russian, "Russian problem 12"));
    EXPECT_TRUE(progress.mark_solved(board::Rules::English, "English problem 1"));
    // The semicolon separates names in the saved text, so this name would be read back as two.
    EXPECT_FALSE(progress.mark_solved(board::Rules::English, "a;b")) << "not keepable";
    ProblemProgress read;
    read.read(board::Rules::Russian, progress.text(board::Rules::Russian));
    read.read(board::Rules::English, progress.text(board::Rules::English));
    EXPECT_EQ(read.solved_count(board::Rules::Russian), 2);
    EXPECT_TRUE(read.solved(board::Rules::Russian, "Russian problem 12"));
    // The same name under other rules is a different entry.
    EXPECT_FALSE(read.solved(board::Rules::English, "Russian problem 12"));
    EXPECT_TRUE(read.solved(board::Rules::English, "English problem 1"));

    // Empty pieces and the piece of control characters are skipped without losing their
    // neighbours, so a;\x01\x02;b still gives a and b.
    const struct {
        const char* text;
        int count;
    } damaged[] = {{"", 0}, {";;;", 0}, {"a;\x01\x02;b", 2}, {"only one", 1}};
    for (const auto& c : damaged) {
        ProblemProgress p;
        p.read(board::Rules::Russian, c.text);
        EXPECT_EQ(p.solved_count(board::Rules::Russian), c.count) << c.text;
    }
}
