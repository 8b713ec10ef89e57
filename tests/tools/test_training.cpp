// Self-play and the trainers: a fixed seed gives the same positions, the
// same weights and the same network on any number of threads; the positions
// file reads back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "train/network_trainer.h"
#include "train/self_play.h"
#include "train/trainer.h"

namespace {

using strong::Rules;

// With no learned evaluation passed, the pointer stays null, and the tally is dropped. Two calls
// differ only through the rules, jobs, seed and evaluation given here, so a difference between
// their games must come from one of these.
std::vector<train::TrainingPosition> tinyRun(Rules rules, int jobs, std::uint64_t seed,
                                             const strong::LearnedEvaluation* learned = nullptr) {
    train::SelfPlayOptions options;
    options.rules = rules;
    options.learned = learned;
    options.games = 4;
    options.nodes = 1500;
    options.seed = seed;
    options.jobs = jobs;
    train::SelfPlayTally tally;
    return train::playGames(options, tally);
}

// Positions are compared index by index, so the same positions in another order count as
// different. That makes the comparison catch jobs whose games are joined in the order they finish.
// Value and result have to match exactly, with no tolerance.
bool same(const std::vector<train::TrainingPosition>& a,
          const std::vector<train::TrainingPosition>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].position != b[k].position || a[k].value != b[k].value ||
            a[k].result != b[k].result) {
            return false;
        }
    }
    return true;
}

// The weights are returned in encoded form, so that two trainings can be compared with plain
// string equality. The report is not used.
std::string trained(const std::vector<train::TrainingPosition>& positions, Rules rules,
                    int threads) {
    train::TrainOptions options;
    options.rules = rules;
    options.epochs = 5;
    options.threads = threads;
    train::TrainReport report;
    return strong::encodeWeights(train::trainWeights(positions, options, report));
}

// Both stages change their thread count: the games run on 1 and 3 jobs, the training on 1 and 4
// threads. A dependence on scheduling in either stage would show in the last comparison.
TEST(Training, FixedSeedGivesTheSameGamesAndWeightsOnAnyThreads) {
    for (Rules rules : {Rules::Russian, Rules::English}) {
        const auto one = tinyRun(rules, 1, 5);
        const auto three = tinyRun(rules, 3, 5);
        // Two empty lists would pass as the same, so the run must have produced something first.
        ASSERT_FALSE(one.empty());
        EXPECT_TRUE(same(one, three));
        // Another seed must change the games; otherwise a generator that ignored its seed would
        // pass.
        EXPECT_FALSE(same(one, tinyRun(rules, 1, 6)));
        EXPECT_EQ(trained(one, rules, 1), trained(three, rules, 4));
    }
}

// The shipped weights come from games the learned evaluation played.
TEST(Training, GamesOfTheLearnedEvaluationRepeatFromTheirSeed) {
    for (Rules rules : {Rules::Russian, Rules::English}) {
        const strong::LearnedEvaluation* learned = strong::installedLearnedEvaluation(rules);
        // A null pointer is also tinyRun's default, so without this stop the runs below would be
        // played without the learned evaluation.
        ASSERT_NE(learned, nullptr);
        const auto one = tinyRun(rules, 1, 5, learned);
        const auto two = tinyRun(rules, 2, 5, learned);
        ASSERT_FALSE(one.empty());
        EXPECT_TRUE(same(one, two));
        // The same seed without the learned evaluation must give other games, which shows that the
        // pointer really takes part in the play.
        EXPECT_FALSE(same(one, tinyRun(rules, 1, 5)));
        EXPECT_EQ(trained(one, rules, 1), trained(two, rules, 3));
    }
}

// The installed evaluation is dereferenced unchecked, so one must exist for these rules. The
// report goes back to the caller, who reads the losses from it.
std::string trainedNetwork(const std::vector<train::TrainingPosition>& positions, Rules rules,
                           int threads, std::uint64_t seed, train::NetworkReport& report) {
    train::NetworkOptions options;
    options.rules = rules;
    options.epochs = 30;
    options.batch = 64;
    options.seed = seed;
    options.threads = threads;
    return strong::encodeNetwork(train::trainNetwork(
        positions, *strong::installedLearnedEvaluation(rules), options, report));
}

TEST(Training, NetworkFromAFixedSeedIsTheSameOnAnyThreadsAndFitsBetter) {
    for (Rules rules : {Rules::Russian, Rules::English}) {
        // The positions are made once and shared by the three trainings, which leaves the thread
        // count (1 or 3) and the network's seed (7 or 8) as the only differences.
        const auto positions = tinyRun(rules, 2, 5);
        train::NetworkReport one;
        train::NetworkReport three;
        train::NetworkReport other;
        const std::string network = trainedNetwork(positions, rules, 1, 7, one);
        EXPECT_EQ(network, trainedNetwork(positions, rules, 3, 7, three));
        EXPECT_NE(network, trainedNetwork(positions, rules, 1, 8, other));
        // More than 100 positions cannot fit in one batch of 64, so the training is not reduced to
        // a single batch.
        EXPECT_GT(one.positions, 100u);
        EXPECT_LT(one.endLoss, one.patternLoss);
    }
}

TEST(Training, PositionsFileReadBackAndDamageRefused) {
    const auto positions = tinyRun(Rules::English, 2, 1);
    const std::string path = ::testing::TempDir() + "/positions.bin";
    std::string error;
    ASSERT_TRUE(train::writeTrainingFile(path, Rules::English, positions, error)) << error;
    std::vector<train::TrainingPosition> back;
    ASSERT_TRUE(train::readTrainingFile(path, Rules::English, back, error)) << error;
    EXPECT_TRUE(same(back, positions));
    back.clear();
    // The file is still whole here, so the refusal has to come from the rules asked for. The text
    // of the error is checked to tell this case from damage.
    EXPECT_FALSE(train::readTrainingFile(path, Rules::Russian, back, error));
    EXPECT_NE(error.find("other rules"), std::string::npos) << error;
    // Cut short.
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    // The offset at the end of the file is its size. The stream is closed before the cut, and the
    // rules asked for next are the right ones, so the five lost bytes are what the reader must
    // notice.
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    ASSERT_EQ(truncate(path.c_str(), size - 5), 0);
    EXPECT_FALSE(train::readTrainingFile(path, Rules::English, back, error));
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
    std::remove(path.c_str());
}

}  // namespace
