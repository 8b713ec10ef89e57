/*
 * Turns the arguments of the perft, search and suite modes into BenchOptions, and holds the usage
 * text and the small helpers that other commands share. The parser looks up the mode in a table,
 * has OptionReader split the rest by that mode's options, then checks options, positional
 * arguments and the position file in that order. The first failure ends the parse and leaves one
 * message in the caller's error string. Nothing is printed while parsing; refuse does that for its
 * callers.
 */
#include "bench/command_line.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "common/option_reader.h"
#include "core/levels.h"
#include "games/game_file_reading.h"
#include "perft/perft.h"
#include "rules/rules.h"
#include "strong/search.h"

namespace {

// A position text is 32 short fields; anything much longer is not one.
constexpr std::streamsize kMaxPositionFileSize = 64 * 1024;

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // Through unsigned char, because tolower is undefined for negative values, which a plain
        // char may hold for bytes above 127.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Accepts a level name or a plain search depth; both end as a depth. "Expert" and "EXPERT" give
// the skill of that level, while "7" matches no name and is read as the number. On failure depth
// is left alone.
bool parseLevel(const std::string& text, int& depth) {
    // The status line's names, in any case.
    const std::string name = lowerCase(text);
    for (const Level& level : kLevels) {
        if (name == lowerCase(level.statusName)) {
            depth = level.skill;
            return true;
        }
    }
    long long number = 0;
    if (parseInteger(text, kMinSearchDepth, kMaxSearchDepth, number)) {
        depth = static_cast<int>(number);
        return true;
    }
    return false;
}

bool readPositionFile(const std::string& path, std::string& text, std::string& error) {
    // Checked by type before it is opened, as the window checks a game file:
    // a FIFO would wait for a writer, a device might never end.
    FileRefusal refusal;
    // The size limit goes into the read itself, so a file far too large is refused there rather
    // than measured afterwards.
    if (read_file_bytes(path, text, refusal, static_cast<std::uint64_t>(kMaxPositionFileSize))) {
        return true;
    }
    // Two faults get wording that speaks of a position; the others use the general reason for a
    // refused file.
    switch (refusal.fault) {
        case FileFault::CannotOpen:
            error = "cannot open position file '" + path + "'";
            break;
        case FileFault::TooLarge:
            error = "position file '" + path + "' is too large to hold a position";
            break;
        default:
            error = "cannot read position file '" + path + "': " + reason_of(refusal);
            break;
    }
    return false;
}

// Which arguments a mode takes.
struct ModeSyntax {
    const char* name;
    BenchMode mode;
    // Either 0 or at least 2: takePositionals reads the rules and the depth or level from the
    // first two as soon as any are required.
    int positionals;  // required ones; one more, a position, where `takesPosition`
    bool takesPosition;
    bool takesSearchOptions;
    bool takesSuiteOptions;
};

// Just the modes that Parser handles. The book, collection and analyse commands read their
// arguments in their own functions and have no row here.
const ModeSyntax kModes[] = {
    {"perft", BenchMode::Perft, 2, true, false, false},
    {"search", BenchMode::Search, 2, true, true, false},
    {"suite", BenchMode::Suite, 0, false, false, true},
};

// Lists the options of one mode, with true for those that take a value. takeOptions and readFile
// later ask for options without looking at the mode, so this list is what ties an option to its
// mode.
std::vector<OptionSpec> optionsOf(const ModeSyntax& syntax) {
    std::vector<OptionSpec> specs;
    if (syntax.takesPosition) {
        specs.push_back({"--file", true});
    }
    if (syntax.takesSearchOptions) {
        specs.push_back({"--seed", true});
        specs.push_back({"--exhaustive", false});
    }
    if (syntax.takesSuiteOptions) {
        specs.push_back({"--max-exhaustive-ms", true});
    }
    return specs;
}

// Works for a single run. It keeps references to the caller's arguments, options and error text,
// which must outlive it; parseBenchOptions makes it as a temporary for that reason.
class Parser {
  public:
    Parser(const std::vector<std::string>& args, BenchOptions& options, std::string& error)
        : args_(args), options_(options), error_(error) {}

    bool run() {
        if (args_.empty()) {
            return fail("no mode given");
        }
        if (args_[0] == "--help" || args_[0] == "-h") {
            options_.mode = BenchMode::Help;
            return true;
        }
        const ModeSyntax* syntax = findMode(args_[0]);
        if (syntax == nullptr) {
            return fail("unknown mode '" + args_[0] +
                        "' (perft, search, match, speed, bench, selfplay, train, problems, suite, "
                        "replay, collection or analyse)");
        }
        // Set before the positional arguments are read, since takePositionals uses the pointer
        // without a check.
        syntax_ = syntax;
        options_.mode = syntax->mode;
        ParsedArguments parsed;
        // The mode's name is dropped, so the first positional argument of the rest is RULES.
        const std::vector<std::string> rest(args_.begin() + 1, args_.end());
        if (!OptionReader(optionsOf(*syntax), syntax->name).read(rest, parsed, error_)) {
            return false;
        }
        // Replaces the mode set above. It comes before the positional arguments are counted, so
        // asking for help after perft works without RULES and DEPTH.
        if (parsed.helpAsked) {
            options_.mode = BenchMode::Help;
            return true;
        }
        // The order matters: readFile can see a position given twice only after takePositionals
        // has noted the one among the arguments. The && also keeps the first error from being
        // overwritten by a later one.
        return takeOptions(parsed) && takePositionals(parsed.plain) && readFile(parsed);
    }

  private:
    static const ModeSyntax* findMode(const std::string& name) {
        for (const ModeSyntax& syntax : kModes) {
            if (name == syntax.name) {
                return &syntax;
            }
        }
        return nullptr;
    }

    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

    bool takeOptions(const ParsedArguments& parsed) {
        long long number = 0;
        if (parsed.has("--seed")) {
            const std::string& text = parsed.value("--seed");
            // The upper bound is the largest 32-bit unsigned number, so the cast below keeps the
            // seed whole.
            if (!parseInteger(text, 0, 4294967295LL, number)) {
                return fail("bad seed '" + text + "' (a number from 0 to 4294967295)");
            }
            // A separate flag, because 0 is a valid seed and can't stand for none given.
            options_.seeded = true;
            options_.seed = static_cast<unsigned>(number);
        }
        options_.exhaustive = parsed.has("--exhaustive");
        if (parsed.has("--max-exhaustive-ms")) {
            const std::string& text = parsed.value("--max-exhaustive-ms");
            // The upper bound is one day in milliseconds, which also fits a 32-bit long.
            if (!parseInteger(text, 0, 86400000LL, number)) {
                return fail("bad --max-exhaustive-ms '" + text + "' (milliseconds, 0 to 86400000)");
            }
            options_.maxExhaustiveMs = static_cast<long>(number);
        }
        return true;
    }

    bool takePositionals(const std::vector<std::string>& positionals) {
        const std::size_t required = static_cast<std::size_t>(syntax_->positionals);
        // For perft, two are required and three allowed, so a fourth argument is refused by name.
        // For suite both numbers are 0, and the first argument is already one too many.
        const std::size_t allowed = required + (syntax_->takesPosition ? 1 : 0);
        if (positionals.size() < required) {
            return fail(std::string(syntax_->name) + " needs RULES and " +
                        (options_.mode == BenchMode::Perft ? "DEPTH" : "LEVEL"));
        }
        if (positionals.size() > allowed) {
            return fail("unexpected argument '" + positionals[allowed] + "'");
        }
        if (required > 0) {
            if (!parseRules(positionals[0], options_.rules)) {
                return fail("unknown rules '" + positionals[0] + "' (russian or english)");
            }
            if (!depth(positionals[1])) {
                return false;
            }
        }
        if (positionals.size() > required) {
            // Stored as text; whether it describes a position is not checked here.
            options_.position = positionals[required];
            options_.positionGiven = true;
        }
        return true;
    }

    // Reads the second positional argument, which is a plain depth for perft and a level or depth
    // for search. Both go into options_.depth, so the mode decides what that number means.
    bool depth(const std::string& text) {
        if (options_.mode == BenchMode::Perft) {
            long long number = 0;
            // Starts at 1 and ends at the counter's own limit, which the message quotes from the
            // same constant so that the two can't drift apart.
            if (!parseInteger(text, 1, PerftCounter::kMaxDepth, number)) {
                return fail("perft depth '" + text + "' out of range (1 to " +
                            std::to_string(PerftCounter::kMaxDepth) + ")");
            }
            options_.depth = static_cast<int>(number);
            return true;
        }
        if (!parseLevel(text, options_.depth)) {
            return fail("unknown level '" + text +
                        "' (beginner, novice, average, good, expert, master or a depth " +
                        std::to_string(kMinSearchDepth) + " to " + std::to_string(kMaxSearchDepth) +
                        ")");
        }
        return true;
    }

    bool readFile(const ParsedArguments& parsed) {
        if (!parsed.has("--file")) {
            return true;
        }
        // Neither source takes precedence: a position in both places is an error, reported before
        // the file is opened.
        if (options_.positionGiven) {
            return fail("a position both as an argument and with --file");
        }
        options_.positionGiven = true;
        // The contents land in the same field as a position argument, so later code need not know
        // where the text came from.
        return readPositionFile(parsed.value("--file"), options_.position, error_);
    }

    const std::vector<std::string>& args_;
    BenchOptions& options_;
    std::string& error_;
    const ModeSyntax* syntax_ = nullptr;
};

}  // namespace

bool parseBenchOptions(const std::vector<std::string>& args, BenchOptions& options,
                       std::string& error) {
    // Starts from the defaults, so nothing remains from an earlier parse of the same object. After
    // a failure the options may be partly filled in and should not be used.
    options = BenchOptions();
    return Parser(args, options, error).run();
}

// One string for all the commands, printed by analyse too when help is asked for. Limits and
// defaults are written out by hand here, such as levels 2 to 12 and 1000 ms, so a changed constant
// needs its change here as well.
const char* benchUsage() {
    return "usage: checkers-bench perft RULES DEPTH [POSITION | --file PATH]\n"
           "       checkers-bench search RULES LEVEL [--seed N] [--exhaustive] "
           "[POSITION | --file PATH]\n"
           "       checkers-bench search RULES grandmaster|champion [--time MS | --depth N] "
           "[--seed N]\n"
           "                             [--threads N] [POSITION | FEN | --file PATH]\n"
           "       checkers-bench match RULES LEVEL_A LEVEL_B [--games N] [--time MS] [--jobs N]\n"
           "                            [--pdn FILE] [--seed N] [--first N]\n"
           "                            [--eval-a hand|learned] [--eval-b hand|learned]\n"
           "                            [--threads N] [--threads-a N] [--threads-b N] [--no-book]\n"
           "                            [--weights-a FILE] [--weights-b FILE] [--network-a FILE]\n"
           "                            [--network-b FILE]\n"
           "       checkers-bench book RULES --out FILE [--plies N] [--wide N] [--depth D | --time "
           "MS]\n"
           "                           [--margin M] [--positions N] [--jobs N] [--resume]\n"
           "       checkers-bench speed [RULES] [--time MS] [--eval hand|learned] [--threads N]\n"
           "       checkers-bench selfplay RULES --out FILE [--games N] [--first N] [--nodes N]\n"
           "                               [--seed N] [--jobs N] [--eval hand|learned | --weights "
           "FILE]\n"
           "       checkers-bench train RULES --out FILE [--epochs N] [--threads N] [--rate X]\n"
           "                            [--result-share X] [--prior N] [--held-out POSITIONS]\n"
           "                            [--start WEIGHTS] POSITIONS...\n"
           "       checkers-bench problems RULES --out FILE [--games N] [--seed N] [--jobs N]\n"
           "                               [--nodes N] [--count N] [--depth N]\n"
           "       checkers-bench suite [--max-exhaustive-ms N]\n"
           "       checkers-bench bench [--depth N]\n"
           "       checkers-bench replay FILE [--rules russian|english]\n"
           "       checkers-bench collection FILE\n"
           "       checkers-bench analyse FILE [--time MS] [--out FILE]\n"
           "                              [--rules russian|english]\n"
           "RULES is russian or english; LEVEL is beginner, novice, average, good, expert,\n"
           "master or a depth from 2 to 12; POSITION is 32 piece codes (1 man and 2 king of\n"
           "side 1, 3 free, 4 king and 5 man of side 2) for squares 0 to 31, side 2 to move.\n"
           "search prints \"no move: ...\" instead of a position when side 2 cannot move.\n"
           "replay reads a game without GameType by --rules (English when not given) when it\n"
           "is legal under them, else by the other rules.\n"
           "collection times opening FILE as the game does: reading, the index, the first game.\n"
           "analyse searches every move of every game (MS a move, 1000 when not given) and\n"
           "writes the games with their marks ($1 !, $2 ?, $4 ??, $6 ?!) and values.\n"
           "bench counts the strong search's nodes at a fixed depth: a change to the search\n"
           "changes the count.\n"
           "Exit status: 0 done, 1 failed (a failed write to standard output included),\n"
           "2 bad arguments.\n";
}

// Prints the message and returns the status for bad arguments, so a command can report and leave
// in one statement.
int refuse(const std::string& message) {
    std::fprintf(stderr, "checkers-bench: %s\n", message.c_str());
    return kBadArguments;
}

// The option's name is passed in for the message, so that one function can serve several thread
// options. threads changes only on success, which lets the caller put its default there first.
bool parseThreads(const std::string& option, const std::string& text, int& threads,
                  std::string& error) {
    long long number = 0;
    if (!parseInteger(text, 1, strong::kMaxThreads, number)) {
        error = "bad " + option + " '" + text + "' (threads, 1 to " +
                std::to_string(strong::kMaxThreads) + ")";
        return false;
    }
    threads = static_cast<int>(number);
    return true;
}

// From one millisecond to one hour, the range the book command allows for its --time too. On
// failure timeMs keeps its value and error names the bad text.
bool parseTimeMs(const std::string& text, int& timeMs, std::string& error) {
    long long number = 0;
    if (!parseInteger(text, 1, 3600000, number)) {
        error = "bad --time '" + text + "' (milliseconds, 1 to 3600000)";
        return false;
    }
    timeMs = static_cast<int>(number);
    return true;
}
