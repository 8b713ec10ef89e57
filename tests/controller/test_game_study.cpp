// Analyse game, Your mistakes and Try again in the controller: the analysis
// on its worker and its stop, the marks written into the game only while it
// is the game analysed, the person's mistakes, and the judgement of a move
// tried again.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "controller/checkers_board.h"
#include "controller/game_analyser.h"
#include "controller/mistakes.h"
#include "controller/move_list_text.h"
#include "controller/try_again.h"
#include "record/notation.h"
#include "support/test_board.h"

namespace {

using testing_support::TestBoard;

// After 4. c1-d2 the man on g5 takes back to c1 and crowns.
const char* const kBlunderGame =
    "[White \"Ann\"]\n[Black \"Bob\"]\n[GameType \"25\"]\n"
    "1. c3-b4 b6-c5 2. e3-d4 c5:e3 3. d2:f4 f6-g5 4. c1-d2 *\n";

// ASSERT_TRUE leaves only this helper when it fails: the test is marked as failed, but the calling
// test still goes on with whatever the board holds.
void load(CheckersBoard& board) {
    ReadingError error;
    ASSERT_TRUE(board.load_game(kBlunderGame, error)) << describe(error);
}

// Asks every 5 ms and has no time limit, so a condition that never becomes true hangs the test
// instead of failing it.
template <typename Done>
void wait_until(Done done) {
    while (!done()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Runs a whole analysis and writes its marks into the board's game. The game number and revision
// read at the start travel with the analyser and come back to annotate, which can so tell whether
// the board still holds the game analysed. The 7 expected of done() is the game's length in plies:
// three full moves and White's fourth.
analysis::GameAnalysis analysed(CheckersBoard& board, int timeMs = 100) {
    GameAnalyser analyser;
    analyser.start(board.record(), timeMs, board.document().game_number(),
                   board.document().revision());
    wait_until([&] { return analyser.finished(); });
    EXPECT_EQ(analyser.done(), 7);
    analysis::GameAnalysis result;
    EXPECT_TRUE(analyser.take(result));
    EXPECT_TRUE(board.annotate(result, analyser.game_number(), analyser.revision()));
    return result;
}

int square(const char* name, const CheckersBoard& board) {
    return parseSquare(name, board.record().layout());
}

}  // namespace

TEST(AnalyseGame, MarksTheBlunderInTheMoveListAndFindsItAsAMistake) {
    TestBoard board;
    load(board);
    // Counts the notifications, so that writing all the marks has to reach listeners as one change
    // and not as one for each move.
    int changes = 0;
    board.on_game_changed([&] { ++changes; });
    const analysis::GameAnalysis result = analysed(board);
    EXPECT_EQ(changes, 1);
    const std::vector<MoveListRow> rows = move_list_rows(board.record());
    // Seven plies fill four rows, and the last row has White's move alone.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].first, "c1-d2??");
    EXPECT_EQ(rows[3].comment.substr(0, 1), "-");

    const std::vector<Mistake> mistakes =
        find_mistakes(board.record(), result, MistakeSides::White);
    // The blunder is the last ply of the game, so it is looked for at the end of the list. Other
    // mistakes of White's may stand before it without failing the test.
    ASSERT_FALSE(mistakes.empty());
    const Mistake& blunder = mistakes.back();
    // Plies count from 0: White's fourth move comes after six plies, so its ply is 6.
    EXPECT_EQ(blunder.ply, 6);
    EXPECT_EQ(blunder.number, "4.");
    EXPECT_EQ(blunder.mark, analysis::MoveMark::Blunder);
    EXPECT_NE(blunder.better, "c1-d2");
    EXPECT_EQ(blunder.refutation.substr(0, 5), "g5:c1");
    EXPECT_EQ(mistake_line(blunder).substr(0, 9), "4. c1-d2?");
    for (const Mistake& m : find_mistakes(board.record(), result, MistakeSides::Black)) {
        EXPECT_FALSE(m.white);
    }
}

TEST(AnalyseGame, ACancelStopsItAndAChangedGameTakesNoMarks) {
    TestBoard board;
    load(board);
    GameAnalyser analyser;
    // The budget of a minute keeps the worker busy, so that running() is still true on the next
    // line and the cancel meets a search in progress.
    analyser.start(board.record(), 60000, board.document().game_number(),
                   board.document().revision());
    EXPECT_TRUE(analyser.running());
    analyser.cancel();  // returns once the worker has ended
    EXPECT_FALSE(analyser.running());
    analysis::GameAnalysis result;
    EXPECT_FALSE(analyser.take(result));

    // This analysis is left to finish, but the undo comes after the start. Its result can still be
    // taken; annotate must then refuse it and leave no mark behind.
    analyser.start(board.record(), 20, board.document().game_number(), board.document().revision());
    board.undo();
    wait_until([&] { return analyser.finished(); });
    ASSERT_TRUE(analyser.take(result));
    EXPECT_FALSE(board.annotate(result, analyser.game_number(), analyser.revision()));
    EXPECT_TRUE(board.record().header().nags.empty());
}

TEST(YourMistakes, TheSidesThatCount) {
    GameHeader header;
    header.tags = {{"White", "Ann"}, {"Black", "Bob"}};
    // With the first argument true the answer is Side1 whatever the names say. With it false the
    // name is compared with the two tags, and one found in neither counts both sides.
    EXPECT_EQ(mistake_sides(true, header, "Ann"), MistakeSides::Side1);
    EXPECT_EQ(mistake_sides(false, header, "Ann"), MistakeSides::White);
    EXPECT_EQ(mistake_sides(false, header, "Bob"), MistakeSides::Black);
    EXPECT_EQ(mistake_sides(false, header, "Eve"), MistakeSides::Both);
    EXPECT_EQ(mistake_sides(false, GameHeader{}, ""), MistakeSides::Both);
}

TEST(TryAgain, TheMovePlayedIsStillAMistakeAndTheBetterOneIsGood) {
    TestBoard board;
    load(board);
    const analysis::GameAnalysis result = analysed(board);
    const std::vector<Mistake> mistakes =
        find_mistakes(board.record(), result, MistakeSides::White);
    ASSERT_FALSE(mistakes.empty());
    const Mistake blunder = mistakes.back();

    TryAgain trial;
    trial.begin(board.record(), blunder, 100);
    board.set_click_taker(&trial);
    // Shows the position after six plies, the one in which c1-d2 was played. Clicks count for the
    // trial only while this position is shown.
    board.browse_to(blunder.ply);
    EXPECT_NE(trial.message().find("c1-d2"), std::string::npos);
    EXPECT_NE(trial.hint().find("from"), std::string::npos);
    // A click where the board shows another position is not the trial's.
    int selected = -1;
    EXPECT_FALSE(trial.take_click(square("c1", board), blunder.ply + 1, selected));

    // Enters a move by two clicks on the board, which hands them to the trial as its click taker.
    // The trial judges in the background, with a note on the board meanwhile, until poll() reports
    // the verdict. It is used twice below without another begin(), so a judged trial must accept a
    // new try.
    const auto enter = [&](const char* from, const char* to) {
        board.click(square(from, board), [] {});
        board.click(square(to, board), [] {});
        EXPECT_EQ(trial.state(), TryAgain::State::Judging);
        EXPECT_FALSE(board.marks().note.empty());
        wait_until([&] { return trial.poll(); });
        EXPECT_EQ(trial.state(), TryAgain::State::Judged);
    };
    enter("c1", "d2");
    EXPECT_FALSE(trial.accepted());
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the text.
    EXPECT_EQ(trial.message().rfind("Still a mistake: c1-d2", 0), 0u) << trial.message();
    EXPECT_NE(trial.message().find("g5:c1"), std::string::npos) << trial.message();

    // The squares are cut out of the move's text: in c1-d2, characters 0 and 1 are the start and 3
    // and 4 the target. The strings are kept in variables because enter takes bare pointers into
    // them.
    const std::string better = blunder.better;
    const std::string from = better.substr(0, 2);
    const std::string to = better.substr(3, 2);
    enter(from.c_str(), to.c_str());
    EXPECT_TRUE(trial.accepted()) << trial.message();
    EXPECT_EQ(trial.message().rfind("Good: " + better, 0), 0u) << trial.message();
    // The game itself is as it was.
    EXPECT_EQ(board.record().cursor(), 7);
    // The board holds a pointer to the local trial, which is destroyed before the board, so the
    // pointer is taken back first.
    board.set_click_taker(nullptr);
    trial.end();
}
