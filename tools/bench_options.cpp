/*
 * Turns the command line of the perft, search and suite modes into a BenchOptions, or into an
 * error text. parseBenchOptions resets the options and runs a Parser, which looks up the mode in
 * kModes, sorts the other arguments into options and positionals, checks the positionals and last
 * reads the position file. The mode's row in kModes says what is accepted, so it has to be found
 * before any option is looked at. Each step returns false once it has set the error, and that ends
 * the parse.
 */
#include "bench_options.h"

#include <cctype>
#include <fstream>

#include "perft.h"
#include "rules.h"

namespace {

// A position text is 32 short fields; anything much longer is not one.
constexpr std::streamsize kMaxPositionFileSize = 64 * 1024;

// Digits only, at most `limit`; no sign, no spaces.
bool parseNumber(const std::string& text, unsigned long limit, unsigned long& value) {
    // Without this test an empty text would pass the loop and count as 0.
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
        value = value * 10 + static_cast<unsigned long>(c - '0');
        // Tested after every digit: with a limit of 12, the text 130 fails at 13 and its last
        // digit is not read. On false, value holds what was reached so far and must not be used.
        if (value > limit) {
            return false;
        }
    }
    return true;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Takes a level's name in any case, or a plain depth. On false, depth is unchanged.
bool parseLevel(const std::string& text, int& depth) {
    struct Named {
        const char* name;
        Checkers::GameSkill level;
    };
    static const Named kLevels[] = {
        {"beginner", Checkers::BEGINNER}, {"novice", Checkers::NOVICE},
        {"average", Checkers::AVERAGE},   {"good", Checkers::GOOD},
        {"expert", Checkers::EXPERT},     {"master", Checkers::MASTER},
    };
    const std::string name = lowerCase(text);
    for (const Named& named : kLevels) {
        if (name == named.name) {
            depth = named.level;
            return true;
        }
    }
    unsigned long number = 0;
    // parseNumber checks only the upper limit, so the lower one is tested here.
    if (parseNumber(text, kMaxSearchDepth, number) && number >= kMinSearchDepth) {
        depth = static_cast<int>(number);
        return true;
    }
    return false;
}

bool readPositionFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open position file '" + path + "'";
        return false;
    }
    // read() turns a failing read (a directory, say) into the bad state
    // rather than an exception.
    std::vector<char> buffer(static_cast<std::size_t>(kMaxPositionFileSize) + 1);
    // The buffer has one byte more than the limit, so a count above the limit shows a file that is
    // too large without reading all of it. A file of exactly 65536 bytes still passes.
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // A file shorter than the buffer sets the end and fail states in the normal case, so only the
    // bad state counts as an error.
    if (in.bad()) {
        error = "cannot read position file '" + path + "'";
        return false;
    }
    if (in.gcount() > kMaxPositionFileSize) {
        error = "position file '" + path + "' is too large to hold a position";
        return false;
    }
    text.assign(buffer.data(), static_cast<std::size_t>(in.gcount()));
    return true;
}

// Which options a mode takes.
struct ModeSyntax {
    const char* name;
    BenchMode mode;
    int positionals;  // required ones; one more, a position, where `takesPosition`
    bool takesPosition;
    bool takesSearchOptions;
    bool takesSuiteOptions;
};

// The Parser takes its rules from these rows. A mode has either no required positionals or two,
// the rules and then a depth or level, because takePositionals reads them in that way.
const ModeSyntax kModes[] = {
    {"perft", BenchMode::Perft, 2, true, false, false},
    {"search", BenchMode::Search, 2, true, true, false},
    {"suite", BenchMode::Suite, 0, false, false, true},
};

// Made for a single run: it holds references to the caller's arguments, options and error text, so
// it must not outlive them.
class Parser {
  public:
    Parser(const std::vector<std::string>& args, BenchOptions& options, std::string& error)
        : args_(args), options_(options), error_(error) {}

    bool run() {
        // Help wins wherever it stands, even after an unknown mode or a bad option, so it is
        // looked for before anything else.
        for (const std::string& arg : args_) {
            if (arg == "--help" || arg == "-h") {
                options_.mode = BenchMode::Help;
                return true;
            }
        }
        if (args_.empty()) {
            return fail("no mode given");
        }
        const ModeSyntax* syntax = findMode(args_[0]);
        if (syntax == nullptr) {
            return fail("unknown mode '" + args_[0] + "' (perft, search or suite)");
        }
        // option(), takePositionals() and depth() depend on the mode, so it is stored before the
        // loop below.
        syntax_ = syntax;
        options_.mode = syntax->mode;
        std::vector<std::string> positionals;
        // option() may move k on past its value, so that the value is not taken for a positional.
        // In "search russian good --seed 7 TEXT", k goes from 3 to 4 inside option() and the loop
        // goes on with TEXT at 5.
        for (std::size_t k = 1; k < args_.size(); ++k) {
            const std::string& arg = args_[k];
            // Only two dashes at the start make an option; an argument such as -5 is a positional.
            if (arg.rfind("--", 0) == 0) {
                if (!option(arg, k)) {
                    return false;
                }
            } else {
                positionals.push_back(arg);
            }
        }
        // The positionals come first, because readFile has to know whether a position was already
        // given.
        return takePositionals(positionals) && readFile();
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

    // Takes the next argument as it is, even one that starts with dashes, and leaves k on it. At
    // the end of the arguments it fails.
    bool value(const std::string& option, std::size_t& k, std::string& text) {
        if (k + 1 >= args_.size()) {
            return fail(option + " needs a value");
        }
        text = args_[++k];
        return true;
    }

    // Each test asks for the name and for a mode that takes it, so an option of another mode falls
    // through to the last line: --seed with perft is reported as unknown for perft. When an option
    // is repeated, the last value counts.
    bool option(const std::string& arg, std::size_t& k) {
        std::string text;
        unsigned long number = 0;
        if (arg == "--file" && syntax_->takesPosition) {
            if (!value(arg, k, filePath_)) {
                return false;
            }
            fileGiven_ = true;
            return true;
        }
        if (arg == "--seed" && syntax_->takesSearchOptions) {
            if (!value(arg, k, text)) {
                return false;
            }
            if (!parseNumber(text, 4294967295UL, number)) {
                return fail("bad seed '" + text + "' (a number from 0 to 4294967295)");
            }
            options_.seeded = true;
            options_.seed = static_cast<unsigned>(number);
            return true;
        }
        if (arg == "--exhaustive" && syntax_->takesSearchOptions) {
            options_.exhaustive = true;
            return true;
        }
        if (arg == "--max-exhaustive-ms" && syntax_->takesSuiteOptions) {
            if (!value(arg, k, text)) {
                return false;
            }
            // The limit is one day: 24 * 3600 * 1000 ms = 86400000, which also fits a 32-bit long.
            if (!parseNumber(text, 86400000UL, number)) {
                return fail("bad --max-exhaustive-ms '" + text + "' (milliseconds, 0 to 86400000)");
            }
            options_.maxExhaustiveMs = static_cast<long>(number);
            return true;
        }
        return fail("unknown option '" + arg + "' for " + syntax_->name);
    }

    bool takePositionals(const std::vector<std::string>& positionals) {
        const std::size_t required = static_cast<std::size_t>(syntax_->positionals);
        // One more than required where a position may follow: three for perft and search, none for
        // suite. The first argument beyond that is the one named in the error.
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
            options_.position = positionals[required];
            options_.positionGiven = true;
        }
        return true;
    }

    // The same field holds the plies of a perft or the level of a search, so the mode decides how
    // the text is read. Level names are not taken for perft.
    bool depth(const std::string& text) {
        if (options_.mode == BenchMode::Perft) {
            unsigned long number = 0;
            if (!parseNumber(text, PerftCounter::kMaxDepth, number) || number < 1) {
                return fail("perft depth '" + text + "' out of range (1 to " +
                            std::to_string(PerftCounter::kMaxDepth) + ")");
            }
            options_.depth = static_cast<int>(number);
            return true;
        }
        if (!parseLevel(text, options_.depth)) {
            return fail("unknown level '" + text +
                        "' (beginner, novice, average, good, expert, master or a depth " +
                        std::to_string(kMinSearchDepth) + " to " +
                        std::to_string(kMaxSearchDepth) + ")");
        }
        return true;
    }

    bool readFile() {
        if (!fileGiven_) {
            return true;
        }
        // Two sources for the position are refused, so that neither silently overrides the other.
        if (options_.positionGiven) {
            return fail("a position both as an argument and with --file");
        }
        options_.positionGiven = true;
        return readPositionFile(filePath_, options_.position, error_);
    }

    const std::vector<std::string>& args_;
    BenchOptions& options_;
    std::string& error_;
    const ModeSyntax* syntax_ = nullptr;
    std::string filePath_;
    bool fileGiven_ = false;
};

}  // namespace

bool parseBenchOptions(const std::vector<std::string>& args, BenchOptions& options,
                       std::string& error) {
    // Clears whatever an earlier call left behind. After a failure the options may be partly
    // filled, so they are of use only when the result is true.
    options = BenchOptions();
    return Parser(args, options, error).run();
}

const char* benchUsage() {
    // The depth range is written out here, while the message in depth() builds it from the
    // constants; a change of the limits has to be made in this text too.
    return "usage: checkers-bench perft RULES DEPTH [POSITION | --file PATH]\n"
           "       checkers-bench search RULES LEVEL [--seed N] [--exhaustive] "
           "[POSITION | --file PATH]\n"
           "       checkers-bench suite [--max-exhaustive-ms N]\n"
           "       checkers-bench replay FILE [--rules russian|english]\n"
           "RULES is russian or english; LEVEL is beginner, novice, average, good, expert,\n"
           "master or a depth from 2 to 12; POSITION is 32 piece codes (1 man and 2 king of\n"
           "side 1, 3 free, 4 king and 5 man of side 2) for squares 0 to 31, side 2 to move.\n";
}
