// The problem collection's generator: the same collection from the same
// seed, whatever the number of jobs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/problem_set.h"
#include "train/problem_maker.h"

namespace {

// A tiny run: a few quick games, shallow searches, with the hand-written
// evaluation so that new weights leave it alone. Seed 1 finds a shot.
train::ProblemOptions tinyRun(int jobs) {
    train::ProblemOptions options;
    options.rules = strong::Rules::Russian;
    options.games = 6;
    options.nodes = 300;
    options.seed = 1;
    options.jobs = jobs;
    options.shot.depth = 8;
    return options;
}

std::string collection(int jobs, train::ProblemTally& tally) {
    const train::ProblemOptions options = tinyRun(jobs);
    return train::problemCollection(train::makeProblems(options, tally), options.rules);
}

}  // namespace

TEST(ProblemMaker, MakesTheSameCollectionOnAnyNumberOfJobs) {
    train::ProblemTally one;
    train::ProblemTally two;
    const std::string alone = collection(1, one);
    const std::string shared = collection(2, two);
    EXPECT_EQ(alone, shared);
    EXPECT_EQ(one.candidates, two.candidates);
    EXPECT_EQ(one.shots, two.shots);
    train::ProblemTally again;
    EXPECT_EQ(collection(2, again), alone);

    std::vector<analysis::Problem> problems;
    std::string error;
    ASSERT_TRUE(analysis::readProblems(alone, problems, error)) << error;
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].name, "Russian problem 1");
}
