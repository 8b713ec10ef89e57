// What the match tool's engine games rest on: the sequential test's
// log-likelihood ratio against values worked by hand, its bounds and
// decisions, and the splitting of an engine command into words.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/engine_process.h"
#include "bench/sprt.h"

namespace {

TEST(Sprt, BoundsAreTheLogsOfTheErrorRates) {
    const SprtBounds bounds = sprtBounds(0.05, 0.05);
    EXPECT_NEAR(bounds.lower, std::log(0.05 / 0.95), 1e-12);  // -2.944
    EXPECT_NEAR(bounds.upper, std::log(0.95 / 0.05), 1e-12);  // +2.944
    EXPECT_EQ(sprtDecision(3.0, bounds), SprtDecision::AcceptH1);
    EXPECT_EQ(sprtDecision(-3.0, bounds), SprtDecision::AcceptH0);
    EXPECT_EQ(sprtDecision(2.9, bounds), SprtDecision::Continue);
}

TEST(Sprt, ExpectedScoresOfTheLogisticModel) {
    EXPECT_DOUBLE_EQ(expectedScore(0), 0.5);
    EXPECT_NEAR(expectedScore(400), 10.0 / 11.0, 1e-12);
    EXPECT_NEAR(expectedScore(-400), 1.0 / 11.0, 1e-12);
}

// By hand, for elo0 0 and elo1 10: s0 = 0.5, s1 = 1 / (1 + 10^-0.025) =
// 0.5143868; LLR = N (s1 - s0) (2 s - s0 - s1) / (2 v).
TEST(Sprt, TrinomialRatioMatchesTheHandWorkedValue) {
    // 60 wins, 20 draws, 20 losses: s = 0.7, v = (60 .09 + 20 .04 + 20 .49) / 100
    // = 0.16; LLR = 100 .0143868 .3856132 / .32 = 1.73371.
    EXPECT_NEAR(trinomialLlr(60, 20, 20, 0, 10), 1.7337133, 1e-6);
    // 30/40/30: s = 0.5, v = 0.15; LLR = 100 .0143868 (-.0143868) / .3 = -0.068997.
    EXPECT_NEAR(trinomialLlr(30, 40, 30, 0, 10), -0.0689970, 1e-6);
    // The ratio turns with the hypotheses.
    EXPECT_NEAR(trinomialLlr(20, 20, 60, -10, 0), -trinomialLlr(60, 20, 20, 0, 10), 1e-9);
}

TEST(Sprt, PentanomialRatioMatchesTheHandWorkedValue) {
    // Pairs scoring 0, 1/4, 1/2, 3/4, 1 on average: 2, 10, 40, 20, 8 of 80.
    // s = (2.5 + 20 + 15 + 8) / 80 = 0.56875; v = 3.996875 / 80 = 0.0499609;
    // for elo0 0, elo1 10: LLR = 80 .0143868 .1231132 / .0999219 = 1.41811;
    EXPECT_NEAR(pentanomialLlr({2, 10, 40, 20, 8}, 0, 10), 1.4181053, 1e-6);
    // and for elo0 -5, elo1 5, s0 = .4928055, s1 = .5071945:
    EXPECT_NEAR(pentanomialLlr({2, 10, 40, 20, 8}, -5, 5), 1.5841556, 1e-6);
}

TEST(Sprt, FewGamesWithoutSpreadDecideNothing) {
    const SprtBounds bounds = sprtBounds(0.05, 0.05);
    EXPECT_EQ(pentanomialLlr({0, 0, 0, 0, 0}, 0, 10), 0);
    // One pair won twice: no spread yet, so no decision.
    EXPECT_EQ(sprtDecision(pentanomialLlr({0, 0, 0, 0, 1}, 0, 100), bounds),
              SprtDecision::Continue);
    // Thirty pairs won twice against a hypothesis of +100: decided.
    EXPECT_EQ(sprtDecision(pentanomialLlr({0, 0, 0, 0, 30}, 0, 100), bounds),
              SprtDecision::AcceptH1);
    EXPECT_EQ(sprtDecision(pentanomialLlr({30, 0, 0, 0, 0}, 0, 100), bounds),
              SprtDecision::AcceptH0);
}

TEST(EngineCommand, SplitsIntoWordsWithQuotesAndNothingElse) {
    struct Case {
        const char* command;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"checkers-engine", {"checkers-engine"}},
        {"  ./engine  --x\t1 ", {"./engine", "--x", "1"}},
        {"engine 'two words' \"and three more\"", {"engine", "two words", "and three more"}},
        {"engine a''b \"\"", {"engine", "ab", ""}},
        {"engine; rm -rf x", {"engine;", "rm", "-rf", "x"}},
        {"engine $HOME `id` *", {"engine", "$HOME", "`id`", "*"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_TRUE(splitCommand(c.command, words, error)) << c.command;
        EXPECT_EQ(words, c.words) << c.command;
    }
    for (const char* bad : {"", "   ", "engine 'open"}) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_FALSE(splitCommand(bad, words, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
