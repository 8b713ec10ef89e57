/*
 * Turns the lines of a text protocol into changes of session state or into a search. command()
 * splits a line and hands it to one handler; setOption(), setRules(), newGame() and position()
 * change members, and go() gathers those into a SearchJob that the worker thread copies. Replies
 * from both threads meet in say(). The Search object is shared with the worker, so the handlers
 * that touch it run only once thread_ reports no search running. Bad input ends in one error line
 * and leaves the settings as they were.
 */
#include "engine_session.h"

#include <cctype>
#include <new>
#include <random>

#include "book/installed_book.h"
#include "common/option_reader.h"
#include "endgame/probe.h"
#include "record/fen.h"
#include "strong/levels.h"
#include "version.h"

namespace {

constexpr int kDefaultHashMegabytes = 64;
constexpr int kMaxHashMegabytes = 4096;
// One hour; it has to fit an int, to which go() casts the time.
constexpr long long kMaxMoveTimeMs = 3600000;
constexpr long long kMaxNodes = 1000000000000LL;

struct LevelName {
    EngineSession::Level level;
    const char* name;
};
// Read by protocol() to list the choices and by setOption() to match one, so a level missing here
// can be neither announced nor chosen. The error text in setOption() spells the names out
// separately.
constexpr LevelName kLevelNames[] = {
    {EngineSession::Level::Grandmaster, "Grandmaster"},
    {EngineSession::Level::Champion, "Champion"},
    {EngineSession::Level::Search, "Search"},
};

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // tolower is undefined for negative values other than EOF, and a plain char can be
        // negative, hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The strong level a session level plays as; the bare search as Grandmaster.
const strong::StrongLevel& strongLevelOf(EngineSession::Level level) {
    const char* name = level == EngineSession::Level::Champion ? "Champion" : "Grandmaster";
    // Dereferenced without a check: both names must be known to findStrongLevel().
    return *strong::findStrongLevel(name);
}

// The thinking time of a move when go names no limit: the level's own.
int levelBudgetMs(EngineSession::Level level) {
    return strongLevelOf(level).budgetMs;
}

// What a draw costs a level; the bare search takes none.
int levelContempt(EngineSession::Level level) {
    return level == EngineSession::Level::Search ? 0 : strongLevelOf(level).contempt;
}

Layout layoutOf(strong::Rules rules) {
    // Side 1 makes the first move, as strong::initialPosition() has it.
    return layoutFor(rules, true);
}

}  // namespace

EngineSession::EngineSession(Writer write)
    : EngineSession(std::move(write), kDefaultHashMegabytes) {}

EngineSession::EngineSession(Writer write, int hashMegabytes)
    : write_(std::move(write)),
      hashMegabytes_(hashMegabytes),
      search_(std::make_unique<strong::Search>(static_cast<std::size_t>(hashMegabytes))),
      seed_(std::random_device{}()) {}

EngineSession::~EngineSession() {
    thread_.stop();
}

void EngineSession::say(const std::string& line) {
    // The reader may answer isready while the worker writes an info line; the lock keeps two calls
    // of the writer from overlapping.
    std::lock_guard<std::mutex> lock(output_);
    write_(line);
}

bool EngineSession::command(const std::string& line) {
    const std::vector<std::string> words = splitWords(line);
    if (words.empty()) {
        return true;
    }
    const std::string& name = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (name == "quit") {
        // Returns only after a running search has written its bestmove line, so the client still
        // gets it before the session ends.
        thread_.stop();
        return false;
    }
    if (name == "isready") {
        say("readyok");
    } else if (name == "protocol") {
        protocol();
    } else if (name == "stop") {
        thread_.stop();  // nothing to do when no search runs
    } else if (name == "show") {
        // Answered during a search too: it only reads game_, and the worker has its own copy of
        // the position.
        show();
    } else if (name == "setoption" || name == "rules" || name == "newgame" || name == "position" ||
               name == "go") {
        if (refusedWhileSearching(name)) {
            return true;
        }
        if (name == "setoption") {
            setOption(rest);
        } else if (name == "rules") {
            setRules(rest);
        } else if (name == "newgame") {
            newGame();
        } else if (name == "position") {
            position(rest);
        } else {
            go(rest);
        }
    } else {
        error("unknown command " + quotedWord(name));
    }
    return true;
}

bool EngineSession::refusedWhileSearching(const std::string& command) {
    // running() turns false just before the bestmove line is written, when the worker is done with
    // the search object, so a command sent in answer to that line is accepted.
    if (!thread_.running()) {
        return false;
    }
    error(command + " during a search (stop it first)");
    return true;
}

void EngineSession::protocol() {
    say("id name checkers-engine");
    say(std::string("id version ") + CHECKERS_VERSION);
    say("id author Checkers Developers");
    say("option name Hash type spin default " + std::to_string(kDefaultHashMegabytes) +
        " min 1 max " + std::to_string(kMaxHashMegabytes));
    std::string levels = "option name Level type combo default Grandmaster";
    for (const LevelName& level : kLevelNames) {
        levels += std::string(" var ") + level.name;
    }
    say(levels);
    say("option name Rules type combo default russian var russian var english");
    say("option name Threads type spin default 1 min 1 max " + std::to_string(strong::kMaxThreads));
    // Shows the current setting rather than a fixed default: after useBook(false) it announces
    // false.
    say(std::string("option name Book type check default ") + (book_ ? "true" : "false"));
    say("option name Contempt type spin default " +
        std::to_string(levelContempt(Level::Grandmaster)) + " min " +
        std::to_string(-strong::kMaxContempt) + " max " + std::to_string(strong::kMaxContempt));
    say("ok");
}

void EngineSession::setOption(const std::vector<std::string>& words) {
    // Exactly four words, so a value cannot hold a space. The option's name matches in any case,
    // the words name and value only as written.
    if (words.size() != 4 || words[0] != "name" || words[2] != "value") {
        error("setoption needs: name NAME value VALUE");
        return;
    }
    const std::string option = lowerCase(words[1]);
    const std::string& value = words[3];
    if (option == "hash") {
        long long megabytes = 0;
        if (!parseInteger(value, 1, kMaxHashMegabytes, megabytes)) {
            error("bad Hash " + quotedWord(value) + " (megabytes, 1 to " +
                  std::to_string(kMaxHashMegabytes) + ")");
            return;
        }
        if (megabytes == hashMegabytes_) {
            return;
        }
        try {
            // The old table goes before the new one is allocated, so the two never need memory
            // together: from 64 to 128 megabytes takes about 128, not 192. If the allocation
            // throws, search_ is null and hashMegabytes_ still holds the old size, being assigned
            // last. The handler rebuilds from that size, because newGame() and go() dereference
            // search_ unchecked.
            search_.reset();
            search_ = std::make_unique<strong::Search>(static_cast<std::size_t>(megabytes));
            hashMegabytes_ = static_cast<int>(megabytes);
        } catch (const std::bad_alloc&) {
            search_ = std::make_unique<strong::Search>(static_cast<std::size_t>(hashMegabytes_));
            error("no memory for a Hash of " + std::to_string(megabytes) + " megabytes");
        }
    } else if (option == "level") {
        for (const LevelName& level : kLevelNames) {
            if (lowerCase(value) == lowerCase(level.name)) {
                level_ = level.level;
                // Choosing a level overwrites an earlier Contempt, so a client that wants both
                // sends Level first.
                contempt_ = levelContempt(level_);
                return;
            }
        }
        error("bad Level " + quotedWord(value) + " (Grandmaster, Champion or Search)");
    } else if (option == "rules") {
        // Same path as the rules command, so a change made here also resets the game.
        setRules({value});
    } else if (option == "threads") {
        long long threads = 0;
        if (!parseInteger(value, 1, strong::kMaxThreads, threads)) {
            error("bad Threads " + quotedWord(value) + " (1 to " +
                  std::to_string(strong::kMaxThreads) + ")");
            return;
        }
        threads_ = static_cast<int>(threads);
    } else if (option == "book") {
        if (lowerCase(value) != "true" && lowerCase(value) != "false") {
            error("bad Book " + quotedWord(value) + " (true or false)");
            return;
        }
        book_ = lowerCase(value) == "true";
    } else if (option == "contempt") {
        long long contempt = 0;
        if (!parseInteger(value, -strong::kMaxContempt, strong::kMaxContempt, contempt)) {
            error("bad Contempt " + quotedWord(value) + " (hundredths of a man, " +
                  std::to_string(-strong::kMaxContempt) + " to " +
                  std::to_string(strong::kMaxContempt) + ")");
            return;
        }
        contempt_ = static_cast<int>(contempt);
    } else {
        error("unknown option " + quotedWord(words[1]) +
              " (Hash, Level, Rules, Threads, Book or Contempt)");
    }
}

void EngineSession::setRules(const std::vector<std::string>& words) {
    if (words.size() != 1 || (words[0] != "russian" && words[0] != "english")) {
        error("rules needs russian or english");
        return;
    }
    const strong::Rules rules =
        words[0] == "russian" ? strong::Rules::Russian : strong::Rules::English;
    // Naming the rules already in force keeps the game. A real change drops it, since its position
    // and history were built under the old rules, and clears the search for the same reason.
    if (rules != rules_) {
        rules_ = rules;
        game_ = GamePosition{};
        search_->clear();
    }
}

void EngineSession::newGame() {
    game_ = GamePosition{};
    search_->clear();
}

void EngineSession::position(const std::vector<std::string>& words) {
    std::string reason;
    // On an error game_ keeps its last good value, and a following go searches that one.
    if (!readGamePosition(words, rules_, layoutOf(rules_), game_, reason)) {
        error(reason);
    }
}

void EngineSession::go(const std::vector<std::string>& words) {
    SearchJob job;
    strong::SearchRequest& request = job.request;
    // -1 means not given. Accepted numbers start at 1, so 0 or more marks a word already seen,
    // which the repeat check and the choices below rely on.
    long long moveTime = -1;
    long long depth = -1;
    long long nodes = -1;
    bool infinite = false;
    struct Limit {
        const char* word;
        long long max;
        const char* what;
        long long* into;
    };
    // One row for each word that takes a number. The largest time and depth must fit an int, as
    // both are cast to one below.
    const Limit limits[] = {
        {"movetime", kMaxMoveTimeMs, "milliseconds", &moveTime},
        {"depth", strong::kMaxPly - 8, "plies", &depth},
        {"nodes", kMaxNodes, "nodes", &nodes},
    };
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string& word = words[k];
        if (word == "infinite") {
            if (infinite) {
                error("go: infinite given twice");
                return;
            }
            infinite = true;
            continue;
        }
        const Limit* limit = nullptr;
        for (const Limit& candidate : limits) {
            limit = word == candidate.word ? &candidate : limit;
        }
        if (limit == nullptr) {
            error("go: unknown word " + quotedWord(word) +
                  " (movetime MS, depth PLIES, nodes N or infinite)");
            return;
        }
        if (*limit->into >= 0) {
            error(std::string("go: ") + limit->word + " given twice");
            return;
        }
        long long number = 0;
        // The test for a missing word comes first, so words[k + 1] is read only when it exists.
        if (k + 1 >= words.size() || !parseInteger(words[k + 1], 1, limit->max, number)) {
            error(std::string("go: ") + limit->word + " needs " + limit->what + ", 1 to " +
                  std::to_string(limit->max));
            return;
        }
        *limit->into = number;
        // Skips the number just read: in "go depth 8 nodes 5000", k moves from 0 to 1 here and to
        // 2 in the loop's step, where nodes is read.
        ++k;
    }
    // infinite may be joined by depth or nodes, but not by a time. If such a limit ends the search
    // early, the best move is still held back until stop.
    if (infinite && moveTime >= 0) {
        error("go: infinite and movetime together");
        return;
    }
    // Without a clock of its own a depth or node limit alone bounds the search.
    if (moveTime >= 0) {
        request.timeMs = static_cast<int>(moveTime);
    } else if (infinite || depth >= 0 || nodes >= 0) {
        request.timeMs = 0;
    } else {
        request.timeMs = levelBudgetMs(level_);
    }
    if (depth >= 0) {
        request.maxDepth = static_cast<int>(depth);
    }
    if (nodes >= 0) {
        request.maxNodes = static_cast<std::uint64_t>(nodes);
    }
    request.position = game_.current;
    request.history = game_.history;
    request.rules = rules_;
    // The evaluation the levels play with in the game.
    request.learned = strong::levelEvaluation(rules_);
    // Random at construction, then counted up, so successive searches of a session get different
    // seeds.
    request.seed = seed_++;
    request.threads = threads_;
    request.contempt = contempt_;
    // The bare search runs without variety, book or endgame probe; the Threads and Contempt
    // settings still apply to it.
    const bool bare = level_ == Level::Search;
    if (bare) {
        request.varietyPlies = 0;
    }
    request.learned = strong::levelEvaluation(rules_);
    // A go with a depth, a node count or no end asks for a search: the book
    // answers the others, as a game would ask.
    const bool searchAsked = infinite || depth >= 0 || nodes >= 0;
    // With Book on and Level Champion, "go" and "go movetime 1000" get the book, while "go depth
    // 8" gets null.
    request.book = book_ && !bare && !searchAsked ? book::installedBook(rules_) : nullptr;
    // The probe is set on the Search object, not in the request, so each go sets it anew, null
    // included; otherwise a change of Level would keep the previous one. It must come before
    // start(), after which the object is the worker's.
    search_->setProbe(bare ? nullptr : &endgame::Probe::installed());
    job.layout = layoutOf(rules_);
    job.untilStopped = infinite;
    thread_.start(*search_, job, [this](const std::string& line) { say(line); });
}

void EngineSession::show() {
    say("fen " + toFen(game_.current, layoutOf(rules_)));
}
