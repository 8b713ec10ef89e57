// The engine's public operations refuse arguments out of range, under both
// rule sets: nothing is read outside the board, and nothing changes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/board_adapter.h"
#include "rules/rules.h"
#include "support/test_support.h"

namespace {

using testing_support::snapshot;

const board::Rules kBothRules[] = {board::Rules::Russian, board::Rules::English};

// Square numbers that are none, down to the extremes of int.
const int kNoSquares[] = {INT_MIN, -100, -2, -1, 32, 33, 54, 100, INT_MAX};

// Board indices that hold no playable square: outside the board, or border.
const int kNoPlayableIndices[] = {INT_MIN, -100, -1, 0,  5,  10, 15, 16, 21, 26,
                                  27,      32,   37, 38, 43, 48, 53, 54, 60, INT_MAX};

// Each engine gets the whole list of bad squares before the state is compared, so one snapshot
// covers every refused call. The partner arguments 16, 21, 15 and 10 are ordinary square numbers;
// only the other argument is out of range.
TEST(Guards, SquareNumbersThatAreNoneAreRefused) {
    for (board::Rules rules : kBothRules) {
        const auto engine = makeEngine(rules);
        const auto before = snapshot(*engine);
        for (int square : kNoSquares) {
            // The two lookups refuse in different ways: internal() answers -1, which is no board
            // index, while item() answers BLOCKED. Callers have to test for the one that belongs
            // to the lookup they use.
            EXPECT_EQ(engine->internal(square), -1) << rulesName(rules) << " " << square;
            EXPECT_EQ(engine->item(square), Checkers::BLOCKED) << rulesName(rules) << " " << square;
            EXPECT_FALSE(engine->go1(square, 16)) << rulesName(rules) << " " << square;
            EXPECT_FALSE(engine->go1(21, square)) << rulesName(rules) << " " << square;
            EXPECT_FALSE(engine->go2_human(square, 15)) << rulesName(rules) << " " << square;
            EXPECT_FALSE(engine->go2_human(10, square)) << rulesName(rules) << " " << square;
        }
        EXPECT_EQ(snapshot(*engine), before) << rulesName(rules);
        // A refused move must not leave a history entry either, or a later undo would step back to
        // a position from which nothing was played.
        EXPECT_TRUE(engine->undoList.empty()) << rulesName(rules);
    }
}

TEST(Guards, BoardIndicesWithoutASquareAreRefused) {
    for (board::Rules rules : kBothRules) {
        const auto engine = makeEngine(rules);
        // A side-1 king beside a side-2 man: a capture and plain moves exist.
        testing_support::place(*engine, {{17, Checkers::KING1}, {13, Checkers::MAN2}});
        const auto before = snapshot(*engine);
        // Besides the extremes of int, the list holds border indices lying between playable ones,
        // such as 10, 21 and 32. A plain range check from first to last square would let these
        // through.
        for (int index : kNoPlayableIndices) {
            EXPECT_FALSE(engine->checkCapture1(index)) << rulesName(rules) << " " << index;
            EXPECT_FALSE(engine->checkMove1(index)) << rulesName(rules) << " " << index;
        }
        // The counter-check: the king on square 17 really can capture and move, so the refusals
        // above come from the index and not from a position without moves. Both calls stand before
        // the last snapshot, which shows that an accepted query leaves the board alone too.
        EXPECT_TRUE(engine->checkCapture1(engine->internal(17))) << rulesName(rules);
        EXPECT_TRUE(engine->checkMove1(engine->internal(17))) << rulesName(rules);
        EXPECT_EQ(snapshot(*engine), before) << rulesName(rules);
    }
}

TEST(Guards, PlayableIndicesAreExactlyTheSquares) {
    // One flag per board index, set below through internal(). The write there has no bounds check,
    // so internal() must give an index from 0 to kBoardSize - 1 for each square number.
    std::vector<bool> square(Checkers::kBoardSize, false);
    const auto engine = makeEngine(board::Rules::Russian);
    for (int s = 0; s < Checkers::kSquares; ++s) {
        square[engine->internal(s)] = true;
    }
    // Runs two indices past either end of the board, so the answers just outside it are checked as
    // well.
    for (int i = -2; i < Checkers::kBoardSize + 2; ++i) {
        // The range tests must come before square[i]: for i = -1 or i = kBoardSize the && stops
        // early and the vector is not read out of bounds.
        const bool expected = i >= 0 && i < Checkers::kBoardSize && square[i];
        EXPECT_EQ(Checkers::isPlayableIndex(i), expected) << "index " << i;
    }
}

// The value is kept as a plain int so that the table can hold numbers that are no level; it is
// cast to GameSkill only at the call.
struct LevelCase {
    int value;
    bool accepted;
};

TEST(Guards, SetSkillTakesOnlySearchDepths) {
    // Both edges are tested from either side: 1 is refused and 2 taken, 12 taken and 13 refused.
    const LevelCase cases[] = {{INT_MIN, false}, {-5, false},  {0, false},      {1, false},
                               {2, true},        {3, true},    {9, true},       {12, true},
                               {13, false},      {100, false}, {INT_MAX, false}};
    for (board::Rules rules : kBothRules) {
        for (const LevelCase& c : cases) {
            const auto engine = makeEngine(rules);
            // Starting from NOVICE gives a refused value a known depth to leave in place. After
            // 13, for example, maxDepth must still be NOVICE, while after 9 it must be 9.
            ASSERT_TRUE(engine->setSkill(Checkers::NOVICE));
            EXPECT_EQ(engine->setSkill(static_cast<Checkers::GameSkill>(c.value)), c.accepted)
                << rulesName(rules) << " level " << c.value;
            EXPECT_EQ(engine->maxDepth, c.accepted ? c.value : Checkers::NOVICE)
                << rulesName(rules) << " level " << c.value;
            // The computer still plays its move at the depth it kept.
            const std::string start = engine->toString(false);
            // For a depth above AVERAGE only the stored value is checked and no move is searched.
            if (engine->maxDepth <= Checkers::AVERAGE) {
                engine->go2();
                EXPECT_NE(engine->toString(false), start) << rulesName(rules) << " " << c.value;
            }
        }
    }
}

TEST(Guards, LevelIndicesAndValuesThatAreNoneMapToNoLevel) {
    for (int index : {INT_MIN, -3, -1, 6, 7, 100, INT_MAX}) {
        EXPECT_EQ(Checkers::index2skill(index), Checkers::BEGINNER) << "index " << index;
    }
    // The values 3 and 12 stand here although setSkill accepts them as depths: a usable depth need
    // not be one of the levels that have an index.
    for (int value : {INT_MIN, -1, 0, 1, 3, 5, 10, 12, INT_MAX}) {
        EXPECT_EQ(Checkers::skill2index(static_cast<Checkers::GameSkill>(value)), -1)
            << "value " << value;
    }
}

// A history entry that is no position text: undo and redo leave the board
// and both lists as they were.
TEST(Guards, HistoryEntriesThatCannotBeLoadedChangeNothing) {
    const std::string broken = "not a position";
    for (board::Rules rules : kBothRules) {
        for (bool redo : {false, true}) {
            const auto engine = makeEngine(rules);
            const std::string good = engine->toString(false);
            // Both lists are filled in either case, with the unreadable text last. An entry
            // dropped, or moved across to the other list, would show in the comparisons below.
            engine->undoList = {good, broken};
            engine->redoList = {good, broken};
            const auto before = snapshot(*engine);
            redo ? engine->redo() : engine->undo();
            EXPECT_EQ(snapshot(*engine), before) << rulesName(rules) << (redo ? " redo" : " undo");
            EXPECT_EQ(engine->undoList, (std::vector<std::string>{good, broken}));
            EXPECT_EQ(engine->redoList, (std::vector<std::string>{good, broken}));
        }
    }
}

TEST(Guards, UnknownRulesIdsGetEnglishRules) {
    // Ids that belong to no rule set fall back to English instead of failing, so makeEngine gets a
    // usable rule set from rulesOf for these too.
    for (int id : {0, -1, 22, INT_MAX}) {
        EXPECT_EQ(makeEngine(board::rulesOf(id))->type(), Checkers::ENGLISH) << "id " << id;
        EXPECT_STREQ(rulesName(board::rulesOf(id)), "english") << "id " << id;
    }
    // Russian is checked as well, since a lookup that answered English to everything would pass
    // the loop above.
    EXPECT_EQ(makeEngine(board::Rules::Russian)->type(), Checkers::RUSSIAN);
    EXPECT_STREQ(rulesName(board::rulesOf(Checkers::RUSSIAN)), "russian");
}

}  // namespace
