// The problem collections: every shipped problem's solution checked by the
// search (the first move the only win, the line legal, the gain real), a
// shot written and read back, and collections that are no problems refused.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/problem_set.h"
#include "record/fen.h"
#include "record/notation.h"
#include "strong/levels.h"

namespace {

using analysis::Problem;
using board::Rules;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty text, which
// then fails on the reading or on the count of problems.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ShippedProblems : public testing::TestWithParam<Rules> {};

}  // namespace

// Runs once for each rule set of the suite below, on the collection file of these rules. Names and
// levels are gathered in sets during the loop: a name that comes twice fails at its insert, and
// the levels are counted at the end.
TEST_P(ShippedProblems, AreAllShotsOfEveryLevel) {
    const Rules rules = GetParam();
    const std::string path =
        std::string(CHECKERS_PROBLEMS_SOURCE_DIR) + "/" + analysis::problemsFileName(rules);
    std::vector<Problem> problems;
    std::string error;
    ASSERT_TRUE(analysis::readProblems(readFile(path), problems, error)) << path << ": " << error;
    EXPECT_GE(problems.size(), 20u);
    EXPECT_LE(problems.size(), 40u);
    std::set<std::string> names;
    std::set<analysis::ShotLevel> levels;
    // The search as the collection was made with: the levels' evaluation.
    analysis::ShotFinder finder({}, strong::levelEvaluation(rules));
    for (const Problem& problem : problems) {
        EXPECT_EQ(problem.rules, rules) << problem.name;
        EXPECT_TRUE(names.insert(problem.name).second) << problem.name << " twice";
        levels.insert(problem.level);
        std::string why;
        // EXPECT and not ASSERT, so that one run names every bad problem of the file.
        EXPECT_TRUE(finder.verify(problem.start, rules, problem.boardLine(), why))
            << problem.name << ": " << why;
        EXPECT_EQ(problem.boardLine().size(), problem.line.size()) << problem.name;
    }
    EXPECT_EQ(levels.size(), 3u) << "every level in the collection";
}

// The last argument turns the rules into a name, so that a failing test is listed as Russian or
// English and not by its index.
INSTANTIATE_TEST_SUITE_P(BothRules, ShippedProblems,
                         testing::Values(Rules::Russian, Rules::English),
                         [](const testing::TestParamInfo<Rules>& info) {
                             return info.param == Rules::Russian ? "Russian" : "English";
                         });

TEST(ProblemSet, AShotIsWrittenAndReadBack) {
    board::Position p;
    std::string error;
    ASSERT_TRUE(fromFen("B:W9,22:B5,14,19", layoutFor(Rules::Russian, true), p, error));
    analysis::ShotFinder finder;
    const std::optional<analysis::Shot> shot = finder.find(p, Rules::Russian);
    ASSERT_TRUE(shot);
    std::vector<Problem> read;
    ASSERT_TRUE(analysis::readProblems(analysis::problemPdn(*shot, "Test problem"), read, error))
        << error;
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "Test problem");
    EXPECT_EQ(read[0].level, shot->level);
    EXPECT_TRUE(read[0].start == p);
    EXPECT_FALSE(read[0].whiteToMove());
    const std::vector<board::Move> line = read[0].boardLine();
    // Moves are compared by the positions they lead to: both lines start at p and must agree after
    // each ply. The sizes are compared first, because the loop indexes shot->line by the length of
    // the line read.
    ASSERT_EQ(line.size(), shot->line.size());
    board::Position a = p;
    board::Position b = p;
    for (std::size_t k = 0; k < line.size(); ++k) {
        a = board::afterMove(a, line[k]);
        b = board::afterMove(b, shot->line[k]);
        EXPECT_TRUE(a == b) << "ply " << k + 1;
    }
    EXPECT_EQ(read[0].texts.front(), "c5-b4");
}

TEST(ProblemSet, RefusesGamesThatAreNoProblems) {
    // Shared by the cases that break one thing each. The FEN has Black to move, so the moves start
    // with 1... and the solver is Black; c5-b4 2. c3:a5 is two plies and ends with White's answer,
    // where a line has to end with the solver's move.
    const std::string tags = "[Event \"P\"]\n[GameType \"25\"]\n[SetUp \"1\"]\n";
    const std::string fen = "[FEN \"B:W9,22:B5,14,19\"]\n";
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"no FEN", "[Event \"P\"]\n[GameType \"25\"]\n[Level \"easy\"]\n\n1. c3-d4 *\n", "no FEN"},
        {"no level", tags + fen + "\n1... c5-b4 *\n", "Level"},
        {"a level unknown", tags + fen + "[Level \"simple\"]\n\n1... c5-b4 *\n", "Level"},
        {"the defence last", tags + fen + "[Level \"easy\"]\n\n1... c5-b4 2. c3:a5 *\n",
         "solver's move"},
        {"an illegal move", tags + fen + "[Level \"easy\"]\n\n1... c5-d6 *\n", "replay"},
        {"other rules", "[GameType \"20\"]\n" + fen + "[Level \"easy\"]\n\n1. 32-28 *\n",
         "GameType"},
    };
    for (const auto& c : cases) {
        std::vector<Problem> read;
        std::string error;
        EXPECT_FALSE(analysis::readProblems(c.text, read, error)) << c.name;
        // The error must give the reason as well as the number of the problem, counted from 1, so
        // that a bad entry can be found in a collection.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("problem 1"), std::string::npos) << c.name << ": " << error;
    }
}
