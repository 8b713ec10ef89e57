/*
 * Holds the commands that play training games, fit pattern weights, fit a network on top of them
 * and collect problems. Each command reads its options, copies them into an options struct of the
 * train library, runs the long job with a progress callback and writes the result to --out before
 * it prints a summary. Progress goes to stderr and the summary to stdout. The small readers at the
 * top print their own refusal, so a command only has to return kBadArguments when one of them says
 * false.
 */
#include "bench/train_commands.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "bench/command_line.h"
#include "common/option_reader.h"
#include "rules/rules.h"
#include "strong/levels.h"
#include "train/network_trainer.h"
#include "train/problem_maker.h"
#include "train/self_play.h"
#include "train/trainer.h"

namespace {

// A steady clock keeps elapsed times right when the system time is changed during a long run.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `at` is the index of the rules among the plain arguments. The size is tested first in both
// conditions, so plain[at] is not read when it is absent. The refusal is printed here and the
// caller supplies the exit status.
bool readRules(const ParsedArguments& parsed, std::size_t at, strong::Rules& rules) {
    if (parsed.plain.size() <= at || !parseRules(parsed.plain[at], rules)) {
        refuse(parsed.plain.size() <= at
                   ? "RULES missing (russian or english)"
                   : "unknown rules '" + parsed.plain[at] + "' (russian or english)");
        return false;
    }
    return true;
}

// An option that was not given leaves `value` as it is and counts as success, so the caller puts
// the default there beforehand. For --jobs with the bounds 1 and 64, the value 0 is refused as
// "bad --jobs '0' (1 to 64)".
bool readNumber(const ParsedArguments& parsed, const char* option, long long min, long long max,
                long long& value) {
    if (!parsed.has(option)) {
        return true;
    }
    if (!parseInteger(parsed.value(option), min, max, value)) {
        refuse(std::string("bad ") + option + " '" + parsed.value(option) + "' (" +
               std::to_string(min) + " to " + std::to_string(max) + ")");
        return false;
    }
    return true;
}

// The decimal counterpart of readNumber, with the same rule that an absent option keeps the
// default. Its message names the option and the value but not the range.
bool readFraction(const ParsedArguments& parsed, const char* option, double min, double max,
                  double& value) {
    if (!parsed.has(option)) {
        return true;
    }
    if (!parseDecimal(parsed.value(option), min, max, value)) {
        refuse(std::string("bad ") + option + " '" + parsed.value(option) + "'");
        return false;
    }
    return true;
}

// Reads a command's options; false when the command ends there, with the
// usage printed or the arguments refused, and `status` what it returns.
bool readCommandOptions(const OptionReader& reader, const std::vector<std::string>& args,
                        const char* usage, ParsedArguments& parsed, int& status) {
    std::string error;
    if (!reader.read(args, parsed, error)) {
        status = refuse(error);
        return false;
    }
    if (parsed.helpAsked) {
        std::fputs(usage, stdout);
        status = EXIT_SUCCESS;
        return false;
    }
    return true;
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test matters: buffered bytes may only reach the disk here, and a failure
    // then shows in the stream's state. A file that could not be opened is caught by the same
    // test.
    out.close();
    if (!out) {
        std::fprintf(stderr, "checkers-bench: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Stops at the first file that cannot be read, with the message already printed. Each file is read
// for the same rules.
bool readPositions(const std::vector<std::string>& paths, strong::Rules rules,
                   std::vector<train::TrainingPosition>& positions) {
    std::string error;
    for (const std::string& path : paths) {
        if (!train::readTrainingFile(path, rules, positions, error)) {
            refuse(error);
            return false;
        }
    }
    return true;
}

}  // namespace

// The return value and `out` have to be read together. True with a null `out` means the
// hand-written evaluation, false with a null `out` means that no learned one is installed for
// these rules, and any other text returns false and leaves `out` untouched.
bool parseEvaluation(const std::string& text, strong::Rules rules,
                     const strong::LearnedEvaluation*& out) {
    if (text == "hand") {
        out = nullptr;
        return true;
    }
    if (text == "learned") {
        out = strong::installedLearnedEvaluation(rules);
        return out != nullptr;
    }
    return false;
}

// Plays games of the engine against itself and stores their positions for training. The rules are
// read first because both --eval and --weights look up an evaluation for them. The games run
// inside playGames, which returns the positions and fills the tally of results.
int runSelfPlay(const std::vector<std::string>& args) {
    const OptionReader reader({{"--games", true},
                               {"--first", true},
                               {"--nodes", true},
                               {"--seed", true},
                               {"--jobs", true},
                               {"--eval", true},
                               {"--weights", true},
                               {"--out", true}},
                              "selfplay");
    ParsedArguments parsed;
    int status = EXIT_SUCCESS;
    if (!readCommandOptions(
            reader, args,
            "usage: checkers-bench selfplay RULES --out FILE [--games N] [--first N] [--nodes N]\n"
            "                               [--seed N] [--jobs N] [--eval hand|learned | --weights "
            "FILE]\n",
            parsed, status)) {
        return status;
    }
    train::SelfPlayOptions options;
    if (!readRules(parsed, 0, options.rules)) {
        return kBadArguments;
    }
    if (parsed.plain.size() > 1) {
        return refuse("unexpected argument '" + parsed.plain[1] + "'");
    }
    if (!parsed.has("--out")) {
        return refuse("selfplay needs --out FILE");
    }
    // readNumber works on long long, so the defaults are copied out of the options and the results
    // copied back after the checks. The bounds keep the casts back to int exact: the largest,
    // 1000000000, is below 2147483647.
    long long games = options.games;
    long long first = options.first;
    long long nodes = static_cast<long long>(options.nodes);
    long long seed = static_cast<long long>(options.seed);
    long long jobs = options.jobs;
    // The chain stops at the first option that is refused, so one message is printed and not
    // several.
    if (!readNumber(parsed, "--games", 1, 10000000, games) ||
        !readNumber(parsed, "--first", 0, 1000000000, first) ||
        !readNumber(parsed, "--nodes", 100, 1000000000, nodes) ||
        !readNumber(parsed, "--seed", 0, 4294967295LL, seed) ||
        !readNumber(parsed, "--jobs", 1, 64, jobs)) {
        return kBadArguments;
    }
    options.games = static_cast<int>(games);
    options.first = static_cast<int>(first);
    options.nodes = static_cast<std::uint64_t>(nodes);
    options.seed = static_cast<std::uint64_t>(seed);
    options.jobs = static_cast<int>(jobs);
    if (parsed.has("--eval") &&
        !parseEvaluation(parsed.value("--eval"), options.rules, options.learned)) {
        return refuse("bad --eval '" + parsed.value("--eval") + "' (hand or learned)");
    }
    // Another round's weights, so that a run can be repeated once they are replaced.
    strong::PatternWeights weights;
    // options.learned is a bare pointer, so this owner is declared at function level. Inside the
    // block below it would be destroyed before playGames uses the evaluation.
    std::unique_ptr<strong::LearnedEvaluation> own;
    if (parsed.has("--weights")) {
        std::string error;
        // Both options set options.learned, so together one would silently replace the other.
        if (parsed.has("--eval")) {
            return refuse("--weights with --eval");
        }
        if (!strong::readWeightsFile(parsed.value("--weights"), options.rules, weights, error)) {
            return refuse(error);
        }
        own = std::make_unique<strong::LearnedEvaluation>(weights);
        options.learned = own.get();
    }
    const auto start = std::chrono::steady_clock::now();
    train::SelfPlayTally tally;
    // Gives about twenty progress lines: 1000 games make a step of 50. For 7 games the division
    // gives 0, and the lower limit of 1 keeps the remainder in the callback from dividing by zero.
    const int step = std::max(1, options.games / 20);
    const std::vector<train::TrainingPosition> positions =
        train::playGames(options, tally, [&](int done) {
            // The last game is reported only when the step divides the number of games: with 1010
            // games the step is 50 and the final line comes at 1000.
            if (done % step == 0) {
                std::fprintf(stderr, "games %d of %d, %.0f s\n", done, options.games,
                             secondsSince(start));
            }
        });
    std::string error;
    // A failed write is reported as EXIT_FAILURE, apart from the status for bad arguments, since
    // the games have been played by then.
    if (!train::writeTrainingFile(parsed.value("--out"), options.rules, positions, error)) {
        std::fprintf(stderr, "checkers-bench: %s\n", error.c_str());
        return EXIT_FAILURE;
    }
    std::printf("%d games (side 1 won %d, drawn %d, side 2 won %d), %zu positions, %.1f s\n",
                options.games, tally.side1Wins, tally.draws, tally.side2Wins, positions.size(),
                secondsSince(start));
    return EXIT_SUCCESS;
}

// Fits pattern weights to files of positions. The options, the starting weights and the position
// files are all read before training begins, so that a wrong path is refused at once and not after
// hours of work. Training returns the weights and fills a report, whose scale is needed again for
// the held-out positions.
int runTrain(const std::vector<std::string>& args) {
    const OptionReader reader({{"--out", true},
                               {"--epochs", true},
                               {"--threads", true},
                               {"--rate", true},
                               {"--result-share", true},
                               {"--prior", true},
                               {"--held-out", true},
                               {"--start", true}},
                              "train");
    ParsedArguments parsed;
    int status = EXIT_SUCCESS;
    if (!readCommandOptions(
            reader, args,
            "usage: checkers-bench train RULES --out FILE [--epochs N] [--threads N] [--rate X]\n"
            "                            [--result-share X] [--prior N] [--held-out POSITIONS]\n"
            "                            [--start WEIGHTS] POSITIONS...\n",
            parsed, status)) {
        return status;
    }
    train::TrainOptions options;
    if (!readRules(parsed, 0, options.rules)) {
        return kBadArguments;
    }
    // The first plain argument is RULES, so two of them are the least that leaves a file to train
    // on.
    if (!parsed.has("--out") || parsed.plain.size() < 2) {
        return refuse("train needs --out FILE and at least one file of positions");
    }
    long long epochs = options.epochs;
    long long threads = options.threads;
    // The whole numbers go through long long copies, while the decimal options are read straight
    // into the options struct. The limits for --epochs start at 0, unlike those for --threads.
    if (!readNumber(parsed, "--epochs", 0, 100000, epochs) ||
        !readNumber(parsed, "--threads", 1, 64, threads) ||
        !readFraction(parsed, "--rate", 0, 100, options.learningRate) ||
        !readFraction(parsed, "--result-share", 0, 1, options.resultShare) ||
        !readFraction(parsed, "--prior", 0, 1e9, options.priorPositions)) {
        return kBadArguments;
    }
    options.epochs = static_cast<int>(epochs);
    options.threads = static_cast<int>(threads);
    std::string error;
    // Declared outside the block because options.start points to it, and the pointer is still in
    // use when trainWeights runs.
    strong::PatternWeights startWeights;
    if (parsed.has("--start")) {
        if (!strong::readWeightsFile(parsed.value("--start"), options.rules, startWeights, error)) {
            return refuse(error);
        }
        options.start = &startWeights;
    }
    std::vector<train::TrainingPosition> positions;
    std::vector<train::TrainingPosition> heldOut;
    // The range starts one past the beginning to leave out RULES. Held-out positions go into a
    // vector of their own and are not passed to the training. The option is tested before its
    // value is read, so a run without --held-out leaves that vector empty.
    if (!readPositions({parsed.plain.begin() + 1, parsed.plain.end()}, options.rules, positions) ||
        (parsed.has("--held-out") &&
         !readPositions({parsed.value("--held-out")}, options.rules, heldOut))) {
        return kBadArguments;
    }
    const auto start = std::chrono::steady_clock::now();
    train::TrainReport report;
    const strong::PatternWeights weights =
        train::trainWeights(positions, options, report, [&](int epoch, double loss) {
            std::fprintf(stderr, "epoch %d: loss %.6f, %.0f s\n", epoch, loss, secondsSince(start));
        });
    // The weights are written before the held-out loss is worked out, so they are on disk whatever
    // happens in the reporting.
    if (!writeBytes(parsed.value("--out"), strong::encodeWeights(weights))) {
        return EXIT_FAILURE;
    }
    std::printf(
        "%zu positions, scale %.1f, loss: material %.6f, hand-written %.6f, learned %.6f, "
        "%.1f s\n",
        report.positions, report.scale, report.startLoss, report.handLoss, report.endLoss,
        secondsSince(start));
    if (!heldOut.empty()) {
        // The scale comes from the training report, not from the held-out positions, so both
        // losses are measured on the same footing.
        const train::HeldOutLoss loss = train::heldOutLoss(heldOut, weights, options, report.scale);
        std::printf(
            "held out: %zu positions, loss: hand-written %.6f, learned %.6f; on the results "
            "alone: hand-written %.6f, learned %.6f\n",
            loss.positions, loss.hand, loss.learned, loss.handOnResults, loss.learnedOnResults);
    }
    return EXIT_SUCCESS;
}

// Trains a network on top of pattern weights. It follows the order of runTrain, but needs an
// evaluation to build on, taken from --weights or from the installed weights, and refuses to start
// when there is neither. The held-out check at the end compares the patterns alone with the
// patterns and the network together.
int runTrainNetwork(const std::vector<std::string>& args) {
    const OptionReader reader({{"--out", true},
                               {"--weights", true},
                               {"--epochs", true},
                               {"--seed", true},
                               {"--threads", true},
                               {"--result-share", true},
                               {"--held-out", true}},
                              "train-network");
    ParsedArguments parsed;
    int status = EXIT_SUCCESS;
    if (!readCommandOptions(
            reader, args,
            "usage: checkers-bench train-network RULES --out FILE [--weights PATTERNS]\n"
            "                                    [--epochs N] [--seed N] [--threads N]\n"
            "                                    [--result-share X]\n"
            "                                    [--held-out POSITIONS] POSITIONS...\n",
            parsed, status)) {
        return status;
    }
    train::NetworkOptions options;
    if (!readRules(parsed, 0, options.rules)) {
        return kBadArguments;
    }
    if (!parsed.has("--out") || parsed.plain.size() < 2) {
        return refuse("train-network needs --out FILE and at least one file of positions");
    }
    long long epochs = options.epochs;
    long long seed = static_cast<long long>(options.seed);
    long long threads = options.threads;
    if (!readNumber(parsed, "--epochs", 0, 1000, epochs) ||
        !readNumber(parsed, "--seed", 0, 4294967295LL, seed) ||
        !readNumber(parsed, "--threads", 1, 64, threads) ||
        !readFraction(parsed, "--result-share", 0, 1, options.resultShare)) {
        return kBadArguments;
    }
    options.epochs = static_cast<int>(epochs);
    options.seed = static_cast<std::uint64_t>(seed);
    options.threads = static_cast<int>(threads);
    // The pattern terms the network learns on top of: a file's, or the installed ones.
    std::unique_ptr<strong::LearnedEvaluation> own;
    // The pointer used from here on, whichever source is chosen. `own` holds the evaluation only
    // when it was built from a file; the installed one is not owned here and must not be deleted.
    const strong::LearnedEvaluation* patterns = nullptr;
    if (parsed.has("--weights")) {
        strong::PatternWeights weights;
        std::string error;
        if (!strong::readWeightsFile(parsed.value("--weights"), options.rules, weights, error)) {
            return refuse(error);
        }
        own = std::make_unique<strong::LearnedEvaluation>(weights);
        patterns = own.get();
    } else {
        patterns = strong::installedLearnedEvaluation(options.rules);
        // The check has to come before the training, which dereferences the pointer.
        if (patterns == nullptr) {
            return refuse("no pattern weights to learn on top of (--weights FILE)");
        }
    }
    std::vector<train::TrainingPosition> positions;
    std::vector<train::TrainingPosition> heldOut;
    if (!readPositions({parsed.plain.begin() + 1, parsed.plain.end()}, options.rules, positions) ||
        (parsed.has("--held-out") &&
         !readPositions({parsed.value("--held-out")}, options.rules, heldOut))) {
        return kBadArguments;
    }
    const auto start = std::chrono::steady_clock::now();
    train::NetworkReport report;
    const strong::NetworkWeights network = train::trainNetwork(
        positions, *patterns, options, report,
        [&](int epoch) { std::fprintf(stderr, "epoch %d, %.0f s\n", epoch, secondsSince(start)); });
    if (!writeBytes(parsed.value("--out"), strong::encodeNetwork(network))) {
        return EXIT_FAILURE;
    }
    std::printf(
        "%zu positions, scale %.1f, loss on the results: patterns %.6f, with the network "
        "%.6f, %.1f s\n",
        report.positions, report.scale, report.patternLoss, report.endLoss, secondsSince(start));
    if (!heldOut.empty()) {
        // The network is added to a copy. `patterns` may point to the installed evaluation, which
        // is const here and has to stay as it is.
        strong::LearnedEvaluation learned = *patterns;
        learned.addNetwork(network);
        // One call gives both losses, with the scale from the training report so that they can be
        // set beside the figures printed above.
        const train::NetworkLoss loss = train::networkLoss(heldOut, learned, report.scale);
        std::printf(
            "held out: %zu positions, loss on the results: patterns %.6f, with the "
            "network %.6f\n",
            loss.positions, loss.patterns, loss.withNetwork);
    }
    return EXIT_SUCCESS;
}

// Plays games, searches their positions for shots and writes the ones that are kept as a
// collection. makeProblems does the whole job; the tally tells how many positions were seen, how
// many were searched and how many shots were found, which the summary prints beside the number
// kept.
int runProblems(const std::vector<std::string>& args) {
    const OptionReader reader({{"--games", true},
                               {"--nodes", true},
                               {"--seed", true},
                               {"--jobs", true},
                               {"--count", true},
                               {"--depth", true},
                               {"--out", true}},
                              "problems");
    ParsedArguments parsed;
    int status = EXIT_SUCCESS;
    if (!readCommandOptions(
            reader, args,
            "usage: checkers-bench problems RULES --out FILE [--games N] [--seed N] [--jobs N]\n"
            "                               [--nodes N] [--count N] [--depth N]\n",
            parsed, status)) {
        return status;
    }
    train::ProblemOptions options;
    if (!readRules(parsed, 0, options.rules)) {
        return kBadArguments;
    }
    if (parsed.plain.size() > 1) {
        return refuse("unexpected argument '" + parsed.plain[1] + "'");
    }
    if (!parsed.has("--out")) {
        return refuse("problems needs --out FILE");
    }
    long long games = options.games;
    long long nodes = static_cast<long long>(options.nodes);
    long long seed = static_cast<long long>(options.seed);
    long long jobs = options.jobs;
    long long count = options.count;
    // The depth sits in the nested shot options, yet it is read and checked together with the
    // others.
    long long depth = options.shot.depth;
    if (!readNumber(parsed, "--games", 1, 1000000, games) ||
        !readNumber(parsed, "--nodes", 100, 1000000000, nodes) ||
        !readNumber(parsed, "--seed", 0, 4294967295LL, seed) ||
        !readNumber(parsed, "--jobs", 1, 64, jobs) ||
        !readNumber(parsed, "--count", 1, 10000, count) ||
        !readNumber(parsed, "--depth", 4, 40, depth)) {
        return kBadArguments;
    }
    options.games = static_cast<int>(games);
    options.nodes = static_cast<std::uint64_t>(nodes);
    options.seed = static_cast<std::uint64_t>(seed);
    options.jobs = static_cast<int>(jobs);
    options.count = static_cast<int>(count);
    options.shot.depth = static_cast<int>(depth);
    // Set after readRules, because the evaluation is chosen by the rules. The command has no
    // option for it and uses the levels' own.
    options.learned = strong::levelEvaluation(options.rules);
    const auto start = std::chrono::steady_clock::now();
    train::ProblemTally tally;
    // Starts below every possible tenth, so that the first call prints a line even when its tenth
    // is 0.
    int reported = -1;
    const std::vector<analysis::Shot> shots =
        train::makeProblems(options, tally, [&](int done, int of) {
            // Integer division gives the tenth that has been reached: 3 of 40 is 30 / 40 = 0, and
            // 4 of 40 is 1. A line is printed only when this changes. The lower limit of 1 avoids
            // a division by zero when there is nothing to search.
            const int tenth = done * 10 / std::max(of, 1);
            if (tenth != reported) {
                reported = tenth;
                std::fprintf(stderr, "positions searched %d of %d, %.0f s\n", done, of,
                             secondsSince(start));
            }
        });
    if (!writeBytes(parsed.value("--out"), train::problemCollection(shots, options.rules))) {
        return EXIT_FAILURE;
    }
    // Indexed by the numeric value of a shot's level. Slots 1 to 3 are printed as easy, medium and
    // hard, and slot 0 is not printed. The values have to stay within 0 to 3, so a further level
    // needs a larger array.
    int levels[4] = {0, 0, 0, 0};
    for (const analysis::Shot& shot : shots) {
        ++levels[static_cast<int>(shot.level)];
    }
    // The tally's shots are those found, while shots.size() counts those kept and written, so the
    // two numbers can differ.
    std::printf(
        "%d games, %d positions, %d searched, %d shots; kept %zu (easy %d, medium %d, hard %d), "
        "%.1f s\n",
        options.games, tally.positions, tally.candidates, tally.shots, shots.size(), levels[1],
        levels[2], levels[3], secondsSince(start));
    return EXIT_SUCCESS;
}
