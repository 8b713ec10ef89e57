// Hostile input for the engine: square numbers off the board, destinations
// that are not free, position texts that are not positions, long runs of undo
// and redo, and computer moves at every low depth. Every step is judged by the
// invariants that the fuzz targets and the soak use, and the invariants
// themselves are shown to catch each kind of corruption.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/board_adapter.h"
#include "rules/echeckers.h"
#include "rules/rcheckers.h"
#include "rules/rules.h"
#include "support/invariants.h"
#include "support/move_sets.h"
#include "support/test_support.h"

namespace {

using testing_support::kInitialText;
using testing_support::repeated;

using invariants::EngineState;
using invariants::Step;
using testing_support::place;

// Each test drives an engine through its own calls and compares the outcome with a snapshot taken
// just before. The usual path is to build an engine, put a sample position on it, keep the result
// of invariants::capture, make one call such as go1, go2 or undo, and pass snapshot, engine and
// the expected kind of step to invariants::checkStep. An empty string means the step was sound,
// anything else is the complaint. A snapshot goes stale once a call changes the engine, so it is
// taken again before the next step. The last tests damage an engine on purpose and expect the
// matching complaint.
const board::Rules kBothRules[] = {board::Rules::Russian, board::Rules::English};

// Positions with captures, long routes, kings and crowning, for both sides.
struct SamplePosition {
    const char* name;
    // Square number from 0 to 31 first, piece code second. Squares not listed are meant to be
    // empty, which load arranges before it writes these.
    std::vector<std::pair<int, int>> pieces;
};

// The squares are chosen so that a rule comes into play. In "crowned on the way" the man on 8
// jumps 5 and lands on 1, in the crowning row; under Russian rules it goes on as a king, along 6
// and over 10 to 15 or 19, while under English rules the move ends on 1. The PositionText tests
// pick rows 0 and 2 by index, so a row inserted near the top changes the board they use.
const SamplePosition kSamples[] = {
    {"backward man capture", {{14, Checkers::MAN1}, {18, Checkers::MAN2}}},
    {"flying king, one piece", {{28, Checkers::KING1}, {21, Checkers::MAN2}}},
    {"flying king, two pieces", {{28, Checkers::KING1}, {21, Checkers::MAN2}, {9, Checkers::MAN2}}},
    {"crowned on the way", {{8, Checkers::MAN1}, {5, Checkers::MAN2}, {10, Checkers::MAN2}}},
    {"two routes to one square",
     {{8, Checkers::MAN1},
      {5, Checkers::MAN2},
      {13, Checkers::MAN2},
      {14, Checkers::MAN2},
      {15, Checkers::MAN2}}},
    {"circle back to the start",
     {{22, Checkers::MAN1},
      {17, Checkers::MAN2},
      {18, Checkers::MAN2},
      {9, Checkers::MAN2},
      {10, Checkers::MAN2}}},
    {"side-2 man crowned, then a king",
     {{21, Checkers::MAN2}, {25, Checkers::MAN1}, {23, Checkers::MAN1}}},
    {"kings in the corners",
     {{0, Checkers::KING2}, {9, Checkers::MAN1}, {22, Checkers::MAN1}, {31, Checkers::KING1}}},
    {"every man about to crown",
     {{4, Checkers::MAN1},
      {5, Checkers::MAN1},
      {6, Checkers::MAN1},
      {7, Checkers::MAN1},
      {24, Checkers::MAN2},
      {25, Checkers::MAN2},
      {26, Checkers::MAN2},
      {27, Checkers::MAN2}}},
    {"blocked men, no move", {{28, Checkers::MAN1}, {24, Checkers::MAN2}, {20, Checkers::MAN2}}},
    {"crowded middle",
     {{9, Checkers::MAN2},
      {10, Checkers::KING2},
      {13, Checkers::MAN1},
      {14, Checkers::KING1},
      {17, Checkers::MAN2},
      {18, Checkers::MAN1},
      {21, Checkers::KING2},
      {22, Checkers::MAN1},
      {25, Checkers::MAN2},
      {26, Checkers::KING1}}},
};

// Calls place with no pieces to start from an empty board, then writes each code itself. The codes
// go through internal, because the board array also has border entries and a square number is not
// an index into it. Nothing is recorded in the history for these writes.
void load(Checkers& engine, const SamplePosition& sample) {
    place(engine, {});
    for (const auto& [square, code] : sample.pieces) {
        engine.board[engine.internal(square)] = code;
    }
}

// Every way of entering a move on the sample positions, by both sides under
// both rule sets: each try is checked, and what the player may enter is what
// the search generates.
TEST(PlayerMovesOnSamplePositions, KeepTheInvariantsAndAgreeWithTheSearch) {
    // Declared outside the loops so that the two lists keep their storage from one position to the
    // next.
    std::vector<move_sets::Move> moves;
    std::vector<move_sets::Move> generated;
    for (board::Rules rules : kBothRules) {
        for (const SamplePosition& sample : kSamples) {
            const auto engine = makeEngine(rules);
            load(*engine, sample);
            // The sample must be sound before any move is tried on it, otherwise a complaint
            // further down would blame the move for a fault in the table.
            ASSERT_EQ(invariants::checkPosition(*engine), "") << sample.name;
            for (int side : {1, 2}) {
                EXPECT_EQ(move_sets::checkAgreement(*engine, side, moves, generated), "")
                    << rulesName(rules) << ", " << sample.name << ", side " << side;
            }
        }
    }
}

// Square numbers outside 0-31, as a broken caller might pass them.
const std::pair<int, int> kOffBoardPairs[] = {
    {-1, 0},  {0, -1},   {32, 4},      {4, 32},      {-6, 20},     {20, 53},
    {54, 20}, {-100, 5}, {INT_MIN, 0}, {0, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX},
};

// One snapshot serves all the pairs of a position, since a refused move must leave nothing behind.
// A change made by one pair would therefore also show up at every later pair, unless it were
// undone. Each pair goes to both sides, with the bad number now as the start and now as the
// destination.
TEST(OffBoardSquares, AreRefusedByBothSidesUnderBothRules) {
    for (board::Rules rules : kBothRules) {
        for (const SamplePosition& sample : kSamples) {
            const auto engine = makeEngine(rules);
            load(*engine, sample);
            const EngineState before = invariants::capture(*engine);
            for (const auto& [from, to] : kOffBoardPairs) {
                EXPECT_FALSE(engine->go1(from, to)) << from << " -> " << to;
                EXPECT_FALSE(engine->go2_human(from, to)) << from << " -> " << to;
                EXPECT_EQ(invariants::checkStep(before, *engine, Step::Refused), "")
                    << rulesName(rules) << ", " << sample.name << ", " << from << " -> " << to;
            }
        }
    }
}

// Texts that are no position: each is refused and leaves the board alone.
const char* const kBadTexts[] = {
    "",
    "\t",
    "5",
    "garbage",
    "5\t5\t5\t",
    // 31 fields, 33 fields
    "5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t3\t3\t3\t3\t3\t3\t3\t3\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t",
    "5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t3\t3\t3\t3\t3\t3\t3\t3\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"
    "\t"
    "1\t",
    // a code that is BLOCKED, one past the last, negative, huge, overflowing
    "0\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t3\t3\t3\t3\t3\t3\t3\t3\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"
    "\t",
    "6\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t3\t3\t3\t3\t3\t3\t3\t3\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"
    "\t",
    "-3\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t3\t3\t3\t3\t3\t3\t3\t3\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t"
    "1\t",
    "5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t3\t3\t3\t3\t3\t3\t3\t3\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t"
    "4294967297\t",
    "5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t3\t3\t3\t3\t3\t3\t3\t3\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t"
    "99999999999999999999999\t",
    // a field that is not a number, trailing text
    "5\t5\t5\t5\t5\t5\t5\tx\t5\t5\t5\t5\t3\t3\t3\t3\t3\t3\t3\t3\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"
    "\t",
    "5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t3\t3\t3\t3\t3\t3\t3\t3\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"
    "\tx",
    "5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t3\t3\t3\t3\t3\t3\t3\t3\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"
    ".5",
};

// Every text gets a new engine, so damage done by one cannot hide or cause a failure at the next.
TEST(PositionText, BadTextsAreRefusedAndChangeNothing) {
    for (board::Rules rules : kBothRules) {
        for (const char* text : kBadTexts) {
            const auto engine = makeEngine(rules);
            // Row 2 has just three pieces, while most of the bad texts follow the crowded initial
            // position. A reader that wrote the leading fields before it met the bad one would
            // leave pieces that the snapshot does not have.
            load(*engine, kSamples[2]);
            const EngineState before = invariants::capture(*engine);
            EXPECT_FALSE(engine->fromString(text)) << "\"" << text << "\"";
            EXPECT_EQ(invariants::checkStep(before, *engine, Step::Refused), "")
                << "\"" << text << "\"";
        }
    }
}

TEST(PositionText, TextWithANulByteIsRefused) {
    // This text needs a std::string and cannot be a row of kBadTexts, where a char pointer would
    // end at the NUL byte.
    std::string text = kInitialText;
    // Index 3 is the separator after the second code: '5', tab, '5', tab. The string keeps its
    // full length, so the other thirty codes still stand behind the NUL byte.
    text[3] = '\0';
    RCheckers engine;
    load(engine, kSamples[0]);
    const EngineState before = invariants::capture(engine);
    EXPECT_FALSE(engine.fromString(text));
    EXPECT_EQ(invariants::checkStep(before, engine, Step::Refused), "");
}

// A game of random legal moves against the computer, then every step taken
// back and replayed; each position on the way must come back exactly.
TEST(History, LongRunsOfUndoAndRedoReturnEveryPosition) {
    for (board::Rules rules : kBothRules) {
        // The rule set gives the seed, so each has its own sequence of moves and repeats it on
        // every run.
        std::mt19937 rng(board::checkersRulesOf(rules));
        const auto engine = makeEngine(rules);
        // Fixes the std::rand sequence as well, so that any choice drawn from it comes out the
        // same on every run.
        std::srand(7);
        // Entry 0 is the start and entry k the position after k pairs of moves, one by each side.
        // The undo and redo loops below depend on this numbering.
        std::vector<std::string> positions{engine->toString(false)};
        std::vector<move_sets::Move> moves;
        for (int pair = 0; pair < 40; ++pair) {
            ASSERT_EQ(move_sets::playerMoves(*engine, 1, moves), "");
            // Side 1 has no move left, so the game is over. Leaving here also keeps the remainder
            // below from dividing by zero; the pairs played so far are still enough for the
            // history checks.
            if (moves.empty()) {
                break;
            }
            const auto& m = moves[rng() % moves.size()];
            EngineState before = invariants::capture(*engine);
            ASSERT_TRUE(engine->go1(m.from, m.to));
            ASSERT_EQ(invariants::checkStep(before, *engine, Step::Side1Move), "");
            // Taken again after go1, so that the computer's reply is judged alone and not together
            // with the move before it.
            before = invariants::capture(*engine);
            engine->go2();
            ASSERT_EQ(invariants::checkStep(before, *engine, Step::ComputerMove), "");
            positions.push_back(engine->toString(false));
        }
        // Cannot wrap below zero, because the starting position is always in the list.
        const std::size_t pairs = positions.size() - 1;
        // The second round starts from lists that redo has rebuilt, so it shows that a replay
        // leaves a history which can be taken back again.
        for (int round = 0; round < 2; ++round) {
            // The test comes before the decrement, which lets an unsigned counter reach 0 and
            // stop. With three pairs k is 2, 1 and 0, the positions that three calls of undo
            // should bring back.
            for (std::size_t k = pairs; k-- > 0;) {
                const EngineState before = invariants::capture(*engine);
                engine->undo();
                ASSERT_EQ(invariants::checkStep(before, *engine, Step::Undo), "");
                // The history holds the position before the side-1 move, the
                // one after the computer's previous reply.
                ASSERT_EQ(engine->toString(false), positions[k]) << rulesName(rules);
            }
            // One undo more than there are pairs. It has nothing to take back and must do no harm;
            // the redo loop would miss positions[1] at its first step if this call had disturbed
            // the lists.
            EngineState before = invariants::capture(*engine);
            engine->undo();
            EXPECT_EQ(invariants::checkStep(before, *engine, Step::Undo), "");
            for (std::size_t k = 1; k <= pairs; ++k) {
                before = invariants::capture(*engine);
                engine->redo();
                ASSERT_EQ(invariants::checkStep(before, *engine, Step::Redo), "");
                ASSERT_EQ(engine->toString(false), positions[k]) << rulesName(rules);
            }
            // The same at the other end, with one redo after the last position has been replayed.
            before = invariants::capture(*engine);
            engine->redo();
            EXPECT_EQ(invariants::checkStep(before, *engine, Step::Redo), "");
        }
    }
}

// The computer's move at every depth from 1 to 4, also at depths that are no
// level, from each sample position and its mirror image.
TEST(ComputerMove, EveryLowDepthKeepsTheInvariants) {
    for (board::Rules rules : kBothRules) {
        for (const SamplePosition& sample : kSamples) {
            for (int depth = 1; depth <= 4; ++depth) {
                const auto engine = makeEngine(rules);
                load(*engine, sample);
                engine->setSkill(static_cast<Checkers::GameSkill>(depth));
                // The first pass plays from the sample, the second from the turned board that the
                // first one leaves.
                for (int twice = 0; twice < 2; ++twice) {
                    const EngineState before = invariants::capture(*engine);
                    engine->go2();
                    EXPECT_EQ(invariants::checkStep(before, *engine, Step::ComputerMove), "")
                        << rulesName(rules) << ", " << sample.name << ", depth " << depth;
                    // Turns the board as it stands after the computer's move and loads it again.
                    // The computer plays side 2, so on the second pass it moves what were side 1's
                    // pieces.
                    engine->fromString(engine->toString(true));
                }
            }
        }
    }
}

// The invariants would be worthless if they let a corruption through: each
// row breaks one thing on a sound engine and expects a complaint.
struct Corruption {
    const char* name;
    // The kind of step that checkStep is told has happened; it decides which changes count as
    // allowed.
    Step step;
    // A part of the expected message, not the whole of it.
    const char* complaint;
    // Changes the engine in place, after the snapshot has been taken.
    std::function<void(Checkers&)> apply;
};

// The rows are written for the position that soundEngine returns: a king on 0, side-1 men on 16
// and 21, a side-2 man on 12, and 17 and 18 free. Changing that position means checking the
// squares here. Two rows apply nothing at all, because there the fault is that the board stayed
// the same although the step should have changed it.
const Corruption kCorruptions[] = {
    {"border entry overwritten", Step::Side1Move, "border entry 10",
     [](Checkers& e) { e.board[10] = Checkers::FREE; }},
    {"jumped piece left BLOCKED", Step::ComputerMove, "BLOCKED between moves",
     [](Checkers& e) { e.board[e.internal(24)] = Checkers::BLOCKED; }},
    {"unknown code", Step::Redo, "unknown code", [](Checkers& e) { e.board[e.internal(15)] = 7; }},
    {"side-1 man on the top row", Step::Undo, "MAN1 stands on its crowning row",
     [](Checkers& e) { e.board[e.internal(0)] = Checkers::MAN1; }},
    {"side-2 man on the bottom row", Step::Undo, "MAN2 stands on its crowning row",
     [](Checkers& e) { e.board[e.internal(31)] = Checkers::MAN2; }},
    {"search left mid-way", Step::ComputerMove, "search depth", [](Checkers& e) { e.depth = 1; }},
    {"history text that does not load", Step::Side2Move, "does not load back",
     [](Checkers& e) { e.undoList.push_back("5\t5\t"); }},
    {"history text in a foreign form", Step::Side2Move, "not in the form",
     [](Checkers& e) {
         // Has the right number of codes, 12 + 8 + 12 = 32, but spaces where the engine writes
         // tabs, so the form is what draws the complaint and not the count.
         e.redoList.push_back(repeated("5 ", 12) + repeated("3 ", 8) + repeated("1 ", 12));
     }},
    {"refusal moved a piece", Step::Refused, "board index 29",
     [](Checkers& e) { std::swap(e.board[e.internal(21)], e.board[e.internal(17)]); }},
    {"refusal recorded a position", Step::Refused, "undo list 1 -> 2",
     [](Checkers& e) { e.undoList.push_back(e.toString(false)); }},
    {"move that gives side 1 a piece", Step::Side1Move, "more pieces",
     [](Checkers& e) {
         // Recording the position first makes the step look like a proper move, which leaves the
         // extra man on 18 as the only thing wrong: side 1 goes from 12 pieces to 13.
         e.save_undo(e.toString(false));
         e.board[e.internal(18)] = Checkers::MAN1;
     }},
    {"move that loses the mover's piece", Step::Side1Move, "lost pieces",
     [](Checkers& e) {
         e.save_undo(e.toString(false));
         // The man leaves 21 and arrives nowhere, so the mover drops from 12 pieces to 11.
         e.board[e.internal(21)] = Checkers::FREE;
     }},
    {"king turned back into a man", Step::Side2Move, "kings went from 1 to 0",
     [](Checkers& e) { e.board[e.internal(0)] = Checkers::MAN2; }},
    {"side-1 move not recorded", Step::Side1Move, "did not record",
     [](Checkers& e) {
         // On the board this is the legal move 21 to 17; only the call of save_undo is left out.
         e.board[e.internal(21)] = Checkers::FREE;
         e.board[e.internal(17)] = Checkers::MAN1;
     }},
    {"redo list kept after a side-1 move", Step::Side1Move, "did not record",
     [](Checkers& e) {
         e.save_undo(e.toString(false));
         // Move and undo entry are in order here. What breaks the rule is a position left to redo
         // after a new move.
         e.redoList.push_back(e.toString(false));
         e.board[e.internal(21)] = Checkers::FREE;
         e.board[e.internal(17)] = Checkers::MAN1;
     }},
    {"capture where none was possible", Step::Side1Move, "no capture was possible",
     [](Checkers& e) {
         e.save_undo(e.toString(false));
         e.board[e.internal(21)] = Checkers::FREE;
         e.board[e.internal(17)] = Checkers::MAN1;
         // Square 12 holds the man that go2_human brought there from 8. The man on 16 touches it
         // but cannot jump it, as 12 lies on the edge of the board.
         e.board[e.internal(12)] = Checkers::FREE;
     }},
    {"computer passed with a move", Step::ComputerMove, "passed", [](Checkers&) {}},
    {"undo that lost the replaced position", Step::Undo, "did not move exactly one position",
     [](Checkers& e) {
         // Brings the right position back and shortens the undo list, but never puts the replaced
         // position on the redo list. Reading back needs a list that is not empty, which
         // soundEngine provides.
         e.fromString(e.undoList.back());
         e.undoList.pop_back();
     }},
    {"new game on an old board", Step::NewGame, "square 0 holds 4", [](Checkers&) {}},
};

// A sound engine for the corruptions: a side-2 king on square 0, one move
// recorded and one undone, so that both lists hold a position; 21 -> 17 is a
// legal side-1 move there.
std::unique_ptr<Checkers> soundEngine() {
    auto engine = makeEngine(board::Rules::Russian);
    std::string text = kInitialText;
    // The first character is the code of square 0, so the man there becomes a king. The rows about
    // a lost king and about a new game need it.
    text[0] = '4';
    // The checks here are EXPECT because the ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(engine->fromString(text));
    EXPECT_TRUE(engine->go1(20, 16));
    // The reply is entered by hand and not left to the computer, since the corruption rows rely on
    // exact squares.
    EXPECT_TRUE(engine->go2_human(8, 12));
    EXPECT_TRUE(engine->go1(21, 17));
    // Takes 21 to 17 back, which fills the redo list and leaves that move free to be played again.
    engine->undo();
    EXPECT_EQ(invariants::checkPosition(*engine), "");
    return engine;
}

// The counterpart of the corruption test: a checkStep that complained about everything would pass
// there, but not here. The first check leaves the engine alone, so the same snapshot still serves
// for the move that follows.
TEST(Invariants, HoldOnASoundEngine) {
    const auto engine = soundEngine();
    const EngineState before = invariants::capture(*engine);
    EXPECT_EQ(invariants::checkStep(before, *engine, Step::Refused), "");
    EXPECT_TRUE(engine->go1(21, 17));
    EXPECT_EQ(invariants::checkStep(before, *engine, Step::Side1Move), "");
}

TEST(Invariants, CatchEveryKindOfCorruption) {
    for (const Corruption& corruption : kCorruptions) {
        const auto engine = soundEngine();
        const EngineState before = invariants::capture(*engine);
        corruption.apply(*engine);
        // The complaint is searched for the expected words, so a row fails both when nothing is
        // reported and when the damage is noticed for a different reason.
        const std::string complaint = invariants::checkStep(before, *engine, corruption.step);
        EXPECT_NE(complaint.find(corruption.complaint), std::string::npos)
            << corruption.name << ": \"" << complaint << "\"";
    }
}

}  // namespace
