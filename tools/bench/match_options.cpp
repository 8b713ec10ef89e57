/*
 * Turns the words after "match" into a filled MatchOptions, or prints one reason and gives up.
 * parseMatch drives it: the two-valued --sprt is cut out first, OptionReader sorts the remaining
 * words, then the rules and levels are read, and after them the numbers, the engine and the
 * per-side settings. The order matters, because later steps append to the player names and test
 * the strong flag that earlier steps set. Options are written as they are read, so after a refusal
 * the struct may be partly filled. The two small functions at the top work out the engine's times
 * from the finished options.
 */
#include "bench/match_options.h"

#include "bench/command_line.h"
#include "bench/engine_process.h"
#include "common/option_reader.h"
#include "strong/search.h"

// A time of 0 means --time was not given, and the engine then gets 1000 ms a move.
int engineMoveTimeMs(const MatchOptions& options) {
    return options.timeMs > 0 ? options.timeMs : 1000;
}

// Without an explicit timeout the limit grows with the move time: no options give 2 * 1000 + 5000
// = 7000 ms, and --time 3000 gives 11000 ms. The largest --time, 3600000, gives 7205000, which
// still fits an int.
int engineTimeoutMs(const MatchOptions& options) {
    return options.engineTimeoutMs > 0 ? options.engineTimeoutMs
                                       : 2 * engineMoveTimeMs(options) + 5000;
}

namespace {

// "--sprt ELO0 ELO1": the one option of two values, taken out before the
// others are read.
bool takeSprt(std::vector<std::string>& args, MatchOptions& options) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        // Words from "--" on are left alone, so an "--sprt" after it is not taken as the option.
        // The "--" itself stays in the list for the reader.
        if (args[k] == "--") {
            return true;
        }
        if (args[k] != "--sprt") {
            continue;
        }
        if (options.sprt) {
            refuse("--sprt given twice");
            return false;
        }
        const auto number = [](const std::string& text, double& value) {
            return parseDecimal(text, -2000, 2000, value);
        };
        // The size test comes first because it keeps args[k + 1] and args[k + 2] in range. Equal
        // bounds are refused too, so once sprt is set elo0 is strictly below elo1.
        if (k + 2 >= args.size() || !number(args[k + 1], options.elo0) ||
            !number(args[k + 2], options.elo1) || options.elo0 >= options.elo1) {
            refuse("--sprt needs ELO0 and ELO1, numbers from -2000 to 2000, ELO0 below ELO1");
            return false;
        }
        options.sprt = true;
        args.erase(args.begin() + static_cast<long>(k), args.begin() + static_cast<long>(k) + 3);
        // The erase moved the next unread word to index k, so k steps back to meet the loop's
        // increment. At k = 0 the unsigned value wraps round and the increment brings it back to
        // 0.
        --k;
    }
    return true;
}

// --threads for both strong sides, --threads-a and --threads-b for one; a
// side's count in its name when the two differ.
bool parseMatchThreads(const ParsedArguments& parsed, MatchOptions& options) {
    std::string error;
    // Indexed by side, 0 for A and 1 for B, while names has the shared option at 0 and a side's
    // own option at side + 1. That offset is what the test k == side + 1 below relies on.
    int* const into[] = {&options.threadsA, &options.threadsB};
    const char* const names[] = {"--threads", "--threads-a", "--threads-b"};
    // The shared option is handled first, so a side's own count overrides it wherever it stands on
    // the command line: --threads-b 2 --threads 4 gives A 4 threads and B 2.
    for (int k = 0; k < 3; ++k) {
        const char* option = names[k];
        if (!parsed.has(option)) {
            continue;
        }
        if (k == 2 && !options.engine.empty()) {
            refuse("--threads-b with --engine (the engine's own option sets its threads)");
            return false;
        }
        int threads = 1;
        if (!parseThreads(option, parsed.value(option), threads, error)) {
            refuse(error);
            return false;
        }
        for (int side = 0; side < 2; ++side) {
            if (k == 0 || k == side + 1) {
                *into[side] = threads;
            }
        }
    }
    // Runs after all three options are settled, since only the final counts tell whether the sides
    // differ. With --threads-a 4 alone, two strong sides get " (4 threads)" and " (1 thread)".
    if (options.threadsA != options.threadsB) {
        for (int side = 0; side < 2; ++side) {
            PlayerLevel& level = side == 0 ? options.a : options.b;
            const int threads = *into[side];
            if (level.strong) {
                level.name +=
                    " (" + std::to_string(threads) + (threads == 1 ? " thread)" : " threads)");
            }
        }
    }
    return true;
}

// --contempt-a and --contempt-b: a strong side's contempt in place of its
// level's, in its name.
bool parseMatchContempt(const ParsedArguments& parsed, MatchOptions& options) {
    for (const bool a : {true, false}) {
        const char* option = a ? "--contempt-a" : "--contempt-b";
        if (!parsed.has(option)) {
            continue;
        }
        PlayerLevel& level = a ? options.a : options.b;
        // Tested before the value is parsed, so a side that cannot take a contempt is refused
        // whatever number was given. It needs the levels, and the engine as player B, to be in
        // place already.
        if (!level.strong) {
            refuse(std::string(option) + " for " +
                   (options.engine.empty() || a ? "a depth level" : "an engine") +
                   " (only Grandmaster and Champion take a contempt)");
            return false;
        }
        long long contempt = 0;
        const std::string& text = parsed.value(option);
        if (!parseInteger(text, -strong::kMaxContempt, strong::kMaxContempt, contempt)) {
            refuse(std::string("bad ") + option + " '" + text + "' (hundredths of a man, " +
                   std::to_string(-strong::kMaxContempt) + " to " +
                   std::to_string(strong::kMaxContempt) + ")");
            return false;
        }
        // Contempt is kept in the level itself, replacing the level's own, whereas threads,
        // evaluation, weights and network have fields in MatchOptions.
        level.contempt = static_cast<int>(contempt);
        level.name += " (contempt " + text + ")";
    }
    return true;
}

// A strong player's name carries what its side's option changed, so that the
// result says who is who.
void nameAfter(PlayerLevel& level, const std::string& text) {
    if (level.strong) {
        level.name += " (" + text + ")";
    }
}

}  // namespace

// Takes args by value because takeSprt erases from the list. `help` is assigned only once the
// reader has accepted the words, so a refusal before that leaves it as the caller set it.
bool parseMatch(std::vector<std::string> args, MatchOptions& options, bool& help) {
    // The flag beside each name says whether a value follows; only --no-book stands alone. --sprt
    // is missing because takeSprt must already have removed it and its two numbers.
    const OptionReader reader({{"--games", true},          {"--time", true},
                               {"--jobs", true},           {"--pdn", true},
                               {"--seed", true},           {"--engine", true},
                               {"--engine-timeout", true}, {"--alpha", true},
                               {"--beta", true},           {"--first", true},
                               {"--eval-a", true},         {"--eval-b", true},
                               {"--threads", true},        {"--threads-a", true},
                               {"--threads-b", true},      {"--no-book", false},
                               {"--weights-a", true},      {"--weights-b", true},
                               {"--contempt-a", true},     {"--contempt-b", true},
                               {"--network-a", true},      {"--network-b", true}},
                              "match");
    ParsedArguments parsed;
    std::string error;
    if (!takeSprt(args, options)) {
        return false;
    }
    if (!reader.read(args, parsed, error)) {
        refuse(error);
        return false;
    }
    help = parsed.helpAsked;
    // Returns before the count of plain words is checked, so --help works without RULES or levels.
    // The caller must look at `help` before using the options.
    if (help) {
        return true;
    }
    // With an engine, it is player B.
    const std::size_t players = parsed.has("--engine") ? 1 : 2;
    if (parsed.plain.size() < 1 + players) {
        refuse(players == 2 ? "match needs RULES, LEVEL_A and LEVEL_B"
                            : "match with --engine needs RULES and LEVEL");
        return false;
    }
    if (parsed.plain.size() > 1 + players) {
        refuse("unexpected argument '" + parsed.plain[1 + players] + "'");
        return false;
    }
    if (!parseRules(parsed.plain[0], options.rules)) {
        refuse("unknown rules '" + parsed.plain[0] + "' (russian or english)");
        return false;
    }
    // With an engine this runs once and fills only A; B is set further down, where --engine is
    // handled.
    for (int k = 0; k < static_cast<int>(players); ++k) {
        const std::string& name = parsed.plain[1 + static_cast<std::size_t>(k)];
        if (!parsePlayerLevel(name, k == 0 ? options.a : options.b)) {
            refuse("unknown level '" + name +
                   "' (beginner, novice, average, good, expert, master, grandmaster or champion)");
            return false;
        }
    }
    long long number = 0;
    struct Limit {
        const char* option;
        long long min;
        long long max;
        const char* what;
        int* into;
    };
    // An option that is absent keeps its default. Since --games, --time and --engine-timeout start
    // at 1, the 0 that means "not given" cannot be typed for them. Each maximum fits an int, which
    // the cast below depends on.
    const Limit limits[] = {
        {"--games", 1, 100000, "a number of games, 1 to 100000", &options.games},
        {"--first", 0, 100000, "the number of the first game, 0 to 100000", &options.first},
        {"--time", 1, 3600000, "milliseconds a Grandmaster move, 1 to 3600000", &options.timeMs},
        {"--jobs", 1, 64, "games at once, 1 to 64", &options.jobs},
        {"--engine-timeout", 1, 3600000, "milliseconds, 1 to 3600000", &options.engineTimeoutMs},
    };
    for (const Limit& limit : limits) {
        if (!parsed.has(limit.option)) {
            continue;
        }
        const std::string& text = parsed.value(limit.option);
        if (!parseInteger(text, limit.min, limit.max, number)) {
            refuse(std::string("bad ") + limit.option + " '" + text + "' (" + limit.what + ")");
            return false;
        }
        *limit.into = static_cast<int>(number);
    }
    if (parsed.has("--seed")) {
        if (!parseInteger(parsed.value("--seed"), 0, 4294967295LL, number)) {
            refuse("bad seed '" + parsed.value("--seed") + "' (a number from 0 to 4294967295)");
            return false;
        }
        // A separate flag is needed because 0 is itself a valid seed.
        options.seeded = true;
        options.seed = static_cast<std::uint64_t>(number);
    }
    if (parsed.has("--pdn")) {
        options.pdn = parsed.value("--pdn");
    }
    options.book = !parsed.has("--no-book");
    if (parsed.has("--engine")) {
        std::vector<std::string> words;
        // The split only checks that the command can be split into words; the words are dropped
        // and the original text is stored.
        if (!splitCommand(parsed.value("--engine"), words, error)) {
            refuse("bad --engine: " + error);
            return false;
        }
        options.engine = parsed.value("--engine");
        // Has to come before the per-side options below, which look at B's strong flag and may add
        // to its name.
        options.b = PlayerLevel{"engine", false, 0, 0};
    }
    for (const char* rate : {"--alpha", "--beta"}) {
        double value = 0;
        if (!parsed.has(rate)) {
            continue;
        }
        // takeSprt has already gone through the whole line, so --sprt may stand before or after
        // the rates.
        if (!options.sprt) {
            refuse(std::string(rate) + " without --sprt");
            return false;
        }
        if (!parseDecimal(parsed.value(rate), 0.0001, 0.5, value)) {
            refuse(std::string("bad ") + rate + " '" + parsed.value(rate) +
                   "' (an error rate, 0.0001 to 0.5)");
            return false;
        }
        (std::string(rate) == "--alpha" ? options.alpha : options.beta) = value;
    }
    for (const char* option : {"--eval-a", "--eval-b"}) {
        if (!parsed.has(option)) {
            continue;
        }
        const std::string& text = parsed.value(option);
        // Index 7 of "--eval-a" is the side's letter; the two longer names below, "--weights-a"
        // and "--network-a", have it at index 10.
        if (text != "hand" && text != "learned") {
            refuse(std::string("bad ") + option + " '" + text + "' (hand or learned)");
            return false;
        }
        (option[7] == 'a' ? options.evalA : options.evalB) = text;
        nameAfter(option[7] == 'a' ? options.a : options.b, text);
    }
    for (const char* option : {"--weights-a", "--weights-b"}) {
        if (!parsed.has(option)) {
            continue;
        }
        const bool a = option[10] == 'a';
        // A side takes either a named evaluation or a weights file, not both; the two sides are
        // checked separately, so --eval-a goes with --weights-b.
        if (parsed.has(a ? "--eval-a" : "--eval-b")) {
            refuse(std::string(option) + " with " + (a ? "--eval-a" : "--eval-b"));
            return false;
        }
        (a ? options.weightsA : options.weightsB) = parsed.value(option);
        nameAfter(a ? options.a : options.b, parsed.value(option));
    }
    for (const char* option : {"--network-a", "--network-b"}) {
        if (!parsed.has(option)) {
            continue;
        }
        const bool a = option[10] == 'a';
        // A network may be combined with "learned" or with a weights file on the same side; only
        // "hand" rules it out.
        if (parsed.value(a ? "--eval-a" : "--eval-b") == "hand") {
            refuse(std::string(option) + " with the hand-written evaluation");
            return false;
        }
        if (!a && parsed.has("--engine")) {
            refuse("--network-b with --engine (the engine reads its own network)");
            return false;
        }
        (a ? options.networkA : options.networkB) = parsed.value(option);
        nameAfter(a ? options.a : options.b, parsed.value(option));
    }
    // Threads come before contempt, which fixes the order of the name's suffixes: a strong A with
    // --eval-a learned, --threads-a 4 and --contempt-a 10 ends in " (learned) (4 threads)
    // (contempt 10)". If the threads are refused, contempt is not read, so just one reason is
    // printed.
    return parseMatchThreads(parsed, options) && parseMatchContempt(parsed, options);
}
