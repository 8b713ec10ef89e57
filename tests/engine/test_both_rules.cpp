// What the two rule sets do alike, written once and run under both rules.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/board_adapter.h"
#include "rules/rules.h"
#include "support/test_support.h"

namespace {

using testing_support::Board;
using testing_support::snapshot;

constexpr board::Rules kRules[] = {board::Rules::Russian, board::Rules::English};

TEST(BothRules, AnEngineIsOfItsRules) {
    for (board::Rules rules : kRules) {
        EXPECT_EQ(makeEngine(rules)->type(), board::checkersRulesOf(rules));
    }
}

// A copy has the board, the history and the level of its original and is of
// the same rules; the two go separate ways afterwards.
TEST(BothRules, ACopyIsOfTheSameRulesAndState) {
    for (board::Rules rules : kRules) {
        std::unique_ptr<Checkers> engine = makeEngine(rules);
        ASSERT_TRUE(engine->go1(21, 17));
        engine->setSkill(Checkers::EXPERT);
        const std::unique_ptr<Checkers> copy = copyEngine(*engine);
        EXPECT_EQ(copy->type(), board::checkersRulesOf(rules));
        EXPECT_EQ(snapshot(*copy), snapshot(*engine));
        EXPECT_EQ(copy->undoList, engine->undoList);
        EXPECT_EQ(copy->maxDepth, Checkers::EXPERT);
        copy->undo();
        EXPECT_TRUE(engine->can_undo()) << rulesName(rules);
    }
}

// Neither side's player move takes a number that is no square: the board, the
// target and the history stay as they were.
TEST(BothRules, SquareNumbersOffTheBoardAreRefused) {
    const std::pair<int, int> moves[] = {
        {-1, 16},      {20, -1}, {32, 16}, {20, 32}, {-6, 0},   {20, 1000}, {INT_MIN, 16},
        {20, INT_MAX}, {22, 32}, {32, 28}, {-1, -1}, {100, 17}, {21, -5},   {INT_MIN, INT_MAX},
    };
    for (board::Rules rules : kRules) {
        for (const auto& [from, to] : moves) {
            for (int side : {1, 2}) {
                std::unique_ptr<Checkers> engine = makeEngine(rules);
                engine->redoList = {"undone"};
                const Board before = snapshot(*engine);
                const int targetBefore = engine->target;
                const bool accepted =
                    side == 1 ? engine->go1(from, to) : engine->go2_human(from, to);
                const std::string where = std::string(rulesName(rules)) + ", side " +
                                          std::to_string(side) + ": " + std::to_string(from) +
                                          " -> " + std::to_string(to);
                EXPECT_FALSE(accepted) << where;
                EXPECT_EQ(snapshot(*engine), before) << where;
                EXPECT_EQ(engine->target, targetBefore) << where;
                EXPECT_TRUE(engine->undoList.empty()) << where;
                EXPECT_EQ(engine->redoList, std::vector<std::string>{"undone"}) << where;
            }
        }
    }
}

}  // namespace
