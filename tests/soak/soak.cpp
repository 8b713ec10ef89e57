// checkers-soak: the computer plays itself through complete games under both
// rules and at every level, with undo and redo mixed in at random, and every
// step is checked against the invariants. Side 2 moves by go2(); side 1 either
// by the same search on the turned position or by a random legal move. Before
// every move all 32 x 32 player moves are tried, so refusals are exercised and
// the player's moves are compared with the search's. Computer moves up to a
// depth (Average by default) are also played by the exhaustive reference
// search, which must agree.
//
// Usage: checkers-soak [--seconds S | --minutes M] [--games N] [--seed N]
//                      [--max-level 0-5] [--max-moves N] [--slow-move S]
//                      [--compare-up-to DEPTH]
// It runs for 60 seconds by default (a time given must be above 0); --games alone plays exactly N
// games, and with a time as well it stops at whichever comes first. A level whose moves would take
// longer than --slow-move seconds (5) is left out. Exit status: 0 when every invariant held, 1 on
// the first broken one (with what is needed to replay it) or when standard output failed, 2 on bad
// arguments, each told in one line on stderr.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/option_reader.h"
#include "common/output_check.h"
#include "core/checkers.h"
#include "core/levels.h"
#include "rules/echeckers.h"
#include "rules/rcheckers.h"
#include "rules/rules.h"
#include "support/invariants.h"
#include "support/move_sets.h"
#include "support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;
using invariants::Step;
using testing_support::Board;

const char* levelName(int index) {
    return levelAt(index).statusName;
}

struct Options {
    double seconds = 60;  // 0: no time limit
    bool secondsGiven = false;
    long games = 0;  // 0: no limit on games
    unsigned seed = 0;
    bool seedGiven = false;
    int maxLevel = kLevelCount - 1;
    int maxMoves = 200;
    double slowMove = 5;
    // Computer moves up to this depth are compared with go2Exhaustive.
    int compareUpTo = Checkers::AVERAGE;
};

struct Totals {
    long games = 0;
    long russianGames = 0;
    long side1Wins = 0;
    long side2Wins = 0;
    long cut = 0;
    long stopped = 0;
    long moves = 0;
    long side1SearchMoves = 0;
    long side1RandomMoves = 0;
    long computerMoves = 0;
    long undos = 0;
    long redos = 0;
    long playerTries = 0;
    long searchMovesNotEnterable = 0;
    long comparedMoves = 0;
    long gamesAtLevel[kLevelCount] = {};
    double slowestAtLevel[kLevelCount] = {};
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const char kUsage[] =
    "usage: checkers-soak [--seconds S | --minutes M] [--games N] [--seed N]\n"
    "                     [--max-level 0-5] [--max-moves N] [--slow-move S]\n"
    "                     [--compare-up-to DEPTH]\n"
    "Plays the engine against itself, checking it at every step; 60 s by default\n"
    "(a time given must be above 0).\n"
    "Exit status: 0 every check held, 1 a check broke (or standard output failed),\n"
    "2 bad arguments.\n";

bool refuse(const std::string& message) {
    std::fprintf(stderr, "checkers-soak: %s\n", message.c_str());
    return false;
}

// The option's integer value within [min, max], when it was given.
bool integerOption(const ParsedArguments& parsed, const std::string& name, long long min,
                   long long max, long long& value) {
    if (!parsed.has(name)) {
        return true;
    }
    const std::string& text = parsed.value(name);
    if (parseInteger(text, min, max, value)) {
        return true;
    }
    return refuse("bad " + name + " '" + text + "' (a whole number from " + std::to_string(min) +
                  " to " + std::to_string(max) + ")");
}

bool durationOption(const ParsedArguments& parsed, const std::string& name, double max,
                    double& value) {
    if (!parsed.has(name)) {
        return true;
    }
    const std::string& text = parsed.value(name);
    if (parseDecimal(text, 0, max, value)) {
        return true;
    }
    return refuse("bad " + name + " '" + text + "' (a number from 0 to " +
                  std::to_string(static_cast<long>(max)) + ")");
}

// A run's time: 0 (also written -0, or too small to be told from 0) would be
// no time at all, not "no limit".
bool runTimeOption(const ParsedArguments& parsed, const std::string& name, double max,
                   double& value) {
    if (!durationOption(parsed, name, max, value)) {
        return false;
    }
    if (parsed.has(name) && !(value > 0)) {
        return refuse("bad " + name + " '" + parsed.value(name) +
                      "' (no time: give a number above 0)");
    }
    return true;
}

enum class Parsed { Run, Help, Bad };

Parsed parseOptions(int argc, char** argv, Options& options) {
    const OptionReader reader({{"--seconds", true},
                               {"--minutes", true},
                               {"--games", true},
                               {"--seed", true},
                               {"--max-level", true},
                               {"--max-moves", true},
                               {"--slow-move", true},
                               {"--compare-up-to", true}});
    ParsedArguments parsed;
    std::string error;
    if (!reader.read(std::vector<std::string>(argv + 1, argv + argc), parsed, error)) {
        refuse(error);
        return Parsed::Bad;
    }
    if (parsed.helpAsked) {
        return Parsed::Help;
    }
    if (!parsed.plain.empty()) {
        refuse("unexpected argument '" + parsed.plain.front() + "'");
        return Parsed::Bad;
    }
    if (parsed.has("--seconds") && parsed.has("--minutes")) {
        refuse("--seconds and --minutes both given");
        return Parsed::Bad;
    }
    // A week at most: a time limit, not a way round it.
    constexpr double kMaxSeconds = 7 * 24 * 3600;
    double minutes = 0;
    long long games = 0;
    long long seed = 0;
    long long maxLevel = options.maxLevel;
    long long maxMoves = options.maxMoves;
    long long compareUpTo = options.compareUpTo;
    const bool valid = runTimeOption(parsed, "--seconds", kMaxSeconds, options.seconds) &&
                       runTimeOption(parsed, "--minutes", kMaxSeconds / 60, minutes) &&
                       integerOption(parsed, "--games", 1, 1000000000, games) &&
                       integerOption(parsed, "--seed", 0, 4294967295LL, seed) &&
                       integerOption(parsed, "--max-level", 0, kLevelCount - 1, maxLevel) &&
                       integerOption(parsed, "--max-moves", 1, 1000000, maxMoves) &&
                       integerOption(parsed, "--compare-up-to", 0, Checkers::MASTER, compareUpTo) &&
                       durationOption(parsed, "--slow-move", kMaxSeconds, options.slowMove);
    if (!valid) {
        return Parsed::Bad;
    }
    if (parsed.has("--minutes")) {
        options.seconds = minutes * 60;
    }
    options.secondsGiven = parsed.has("--seconds") || parsed.has("--minutes");
    options.games = static_cast<long>(games);
    options.seedGiven = parsed.has("--seed");
    options.seed = static_cast<unsigned>(seed);
    options.maxLevel = static_cast<int>(maxLevel);
    options.maxMoves = static_cast<int>(maxMoves);
    options.compareUpTo = static_cast<int>(compareUpTo);
    // A number of games alone is played to the end, however long it takes.
    if (options.games > 0 && !options.secondsGiven) {
        options.seconds = 0;
    }
    return Parsed::Run;
}

enum class Outcome { Side1Won, Side2Won, Cut, Stopped };

class Soak {
  public:
    Soak(const Options& options, Totals& totals)
        : options_(options), totals_(totals), rng_(options.seed) {}

    // Plays game number `game`; returns false when an invariant broke.
    bool play(long game, Outcome& outcome);
    bool timeIsUp() const {
        return options_.seconds > 0 && secondsSince(start_) >= options_.seconds;
    }
    // The highest level that has not been found too slow.
    int maxLevel() const { return maxLevel_; }

  private:
    int chooseLevel(long game);
    bool fail(const std::string& broken);
    bool checked(const invariants::EngineState& before, Step step);
    bool historyStep(bool back);
    bool side1Move(bool bySearch);
    void playReference(unsigned seed);
    bool computerMove();
    void log(const std::string& action);

    const Options& options_;
    Totals& totals_;
    std::mt19937 rng_;
    Clock::time_point start_ = Clock::now();
    int maxLevel_ = options_.maxLevel;

    long game_ = 0;
    int level_ = 0;
    std::unique_ptr<Checkers> engine_;
    std::unique_ptr<Checkers> mirror_;
    std::vector<std::string> actions_;
    std::vector<move_sets::Move> moves_;
    std::vector<move_sets::Move> generated_;
    int referenceDraw_ = 0;
};

// Positions are logged with blanks for tabs: easier to read, and fromString
// reads them all the same.
void Soak::log(const std::string& action) {
    std::string line = action;
    std::replace(line.begin(), line.end(), '\t', ' ');
    actions_.push_back(line);
}

bool Soak::fail(const std::string& broken) {
    std::fprintf(stderr, "checkers-soak: invariant broken in game %ld (%s rules, level %s)\n%s\n",
                 game_, engine_->type() == Checkers::RUSSIAN ? "Russian" : "English",
                 levelName(level_), broken.c_str());
    std::fprintf(stderr, "actions of this game, oldest first:\n");
    for (const std::string& action : actions_) {
        std::fprintf(stderr, "  %s\n", action.c_str());
    }
    std::fprintf(stderr, "replay with: checkers-soak --seed %u --games %ld --max-level %d\n",
                 options_.seed, game_ + 1, maxLevel_);
    return false;
}

bool Soak::checked(const invariants::EngineState& before, Step step) {
    const std::string broken = invariants::checkStep(before, *engine_, step);
    return broken.empty() || fail(broken);
}

bool Soak::historyStep(bool back) {
    const auto before = invariants::capture(*engine_);
    if (back) {
        engine_->undo();
        ++totals_.undos;
    } else {
        engine_->redo();
        ++totals_.redos;
    }
    log(std::string(back ? "undo" : "redo") + " -> " + engine_->toString(false));
    return checked(before, back ? Step::Undo : Step::Redo);
}

bool Soak::side1Move(bool bySearch) {
    const move_sets::Move* chosen = &moves_[rng_() % moves_.size()];
    if (bySearch) {
        mirror_->fromString(engine_->toString(true));
        mirror_->go2();
        const Board searched = move_sets::turned(testing_support::snapshot(*mirror_));
        const move_sets::Move* entered = nullptr;
        for (const auto& m : moves_) {
            if (m.after == searched) {
                entered = &m;
            }
        }
        // Two capture routes of one piece to one square are entered alike;
        // only the first is played, so the search's may be out of reach.
        if (entered != nullptr) {
            chosen = entered;
            ++totals_.side1SearchMoves;
        } else {
            ++totals_.searchMovesNotEnterable;
            ++totals_.side1RandomMoves;
        }
    } else {
        ++totals_.side1RandomMoves;
    }
    const auto before = invariants::capture(*engine_);
    const int from = chosen->from;
    const int to = chosen->to;
    const Board expected = chosen->after;
    log("go1(" + std::to_string(from) + ", " + std::to_string(to) + ") on " +
        engine_->toString(false));
    if (!engine_->go1(from, to)) {
        return fail("go1 refused a move it had accepted on the same position");
    }
    if (testing_support::snapshot(*engine_) != expected) {
        return fail("go1 played a different move than on the same position before");
    }
    return checked(before, Step::Side1Move);
}

// The reference search on a copy of the position, with the seed the real
// search is about to get: it must play the same move, find the same value and
// draw rand() as often.
void Soak::playReference(unsigned seed) {
    mirror_->fromString(engine_->toString(false));
    std::srand(seed);
    mirror_->go2Exhaustive();
    referenceDraw_ = std::rand();
    ++totals_.comparedMoves;
}

bool Soak::computerMove() {
    const auto before = invariants::capture(*engine_);
    log("go2() on " + engine_->toString(false));
    const unsigned seed = rng_();
    const bool compared = Checkers::index2skill(level_) <= options_.compareUpTo;
    if (compared) {
        playReference(seed);
    }
    std::srand(seed);
    const auto started = Clock::now();
    engine_->go2();
    const double took = secondsSince(started);
    const int draw = std::rand();
    double& slowest = totals_.slowestAtLevel[level_];
    if (took > slowest) {
        slowest = took;
    }
    if (options_.slowMove > 0 && took > options_.slowMove && level_ <= maxLevel_) {
        maxLevel_ = level_ - 1;
        std::printf("checkers-soak: a %s move took %.1f s; it and higher levels are left out\n",
                    levelName(level_), took);
        std::fflush(stdout);
    }
    ++totals_.computerMoves;
    if (!checked(before, Step::ComputerMove)) {
        return false;
    }
    if (compared) {
        if (testing_support::snapshot(*engine_) != testing_support::snapshot(*mirror_)) {
            return fail("go2 and go2Exhaustive played different moves with the same seed");
        }
        if (engine_->rootValue != mirror_->rootValue) {
            return fail("go2 found the value " + std::to_string(engine_->rootValue) +
                        ", go2Exhaustive " + std::to_string(mirror_->rootValue));
        }
        if (draw != referenceDraw_) {
            return fail("go2 and go2Exhaustive drew rand() a different number of times");
        }
    }
    const Board now = testing_support::snapshot(*engine_);
    if (std::none_of(generated_.begin(), generated_.end(),
                     [&](const move_sets::Move& m) { return m.after == now; })) {
        return fail("go2 played a position that the move generators do not produce");
    }
    return true;
}

// Levels take turns, lowest first, each under both rules. A search costs some
// ten times more per extra ply, so a level is left out once the slowest move
// one level lower predicts that it would take longer than --slow-move.
int Soak::chooseLevel(long game) {
    constexpr double kCostPerPly = 12;
    int level = static_cast<int>((game / 2) % (maxLevel_ + 1));
    for (int k = 1; k <= level; ++k) {
        const int plies = Checkers::index2skill(k) - Checkers::index2skill(k - 1);
        const double predicted = totals_.slowestAtLevel[k - 1] * std::pow(kCostPerPly, plies);
        if (options_.slowMove > 0 && predicted > options_.slowMove) {
            maxLevel_ = k - 1;
            std::printf("checkers-soak: a %s move took %.3f s; %s and above are left out\n",
                        levelName(k - 1), totals_.slowestAtLevel[k - 1], levelName(k));
            std::fflush(stdout);
            return static_cast<int>((game / 2) % (maxLevel_ + 1));
        }
    }
    return level;
}

bool Soak::play(long game, Outcome& outcome) {
    game_ = game;
    actions_.clear();
    const bool russian = game % 2 == 0;
    level_ = chooseLevel(game);
    const bool side1BySearch = rng_() % 2 == 0;
    engine_ = makeEngine(russian ? board::Rules::Russian : board::Rules::English);
    mirror_ = makeEngine(russian ? board::Rules::Russian : board::Rules::English);
    // Building an engine reseeds rand(); reseed it from the soak's own seed so
    // that a game can be replayed.
    std::srand(options_.seed + static_cast<unsigned>(game));
    const auto skill = Checkers::index2skill(level_);
    engine_->setSkill(skill);
    mirror_->setSkill(skill);
    const invariants::EngineState none{};
    log(std::string("new game, side 1 by ") + (side1BySearch ? "search" : "random moves"));
    if (!checked(none, Step::NewGame)) {
        return false;
    }
    ++totals_.games;
    totals_.russianGames += russian;
    ++totals_.gamesAtLevel[level_];

    for (int plies = 0;;) {
        if (timeIsUp()) {
            outcome = Outcome::Stopped;
            return true;
        }
        if (plies >= options_.maxMoves) {
            outcome = Outcome::Cut;
            return true;
        }
        const std::string broken = move_sets::checkAgreement(*engine_, 1, moves_, generated_);
        totals_.playerTries += Checkers::kSquares * Checkers::kSquares;
        if (!broken.empty()) {
            return fail(broken);
        }
        if (moves_.empty()) {
            outcome = Outcome::Side2Won;
            return true;
        }
        // Mostly an undo now and then, often followed by a redo.
        const bool redo = engine_->can_redo() && rng_() % 2 == 0;
        if (redo || (engine_->can_undo() && rng_() % 100 < 8)) {
            if (!historyStep(!redo)) {
                return false;
            }
            continue;
        }
        if (!side1Move(side1BySearch)) {
            return false;
        }
        ++plies;
        ++totals_.moves;
        const std::string broken2 = move_sets::checkAgreement(*engine_, 2, moves_, generated_);
        totals_.playerTries += Checkers::kSquares * Checkers::kSquares;
        if (!broken2.empty()) {
            return fail(broken2);
        }
        if (moves_.empty()) {
            outcome = Outcome::Side1Won;
            return true;
        }
        if (!computerMove()) {
            return false;
        }
        ++plies;
        ++totals_.moves;
    }
}

void report(const Options& options, const Totals& t, double seconds, int maxLevel) {
    std::printf(
        "checkers-soak: seed %u, %.1f s: %ld games (%ld Russian, %ld English): %ld won by side "
        "1, %ld by side 2, %ld cut at %d moves, %ld stopped by the time limit\n",
        options.seed, seconds, t.games, t.russianGames, t.games - t.russianGames, t.side1Wins,
        t.side2Wins, t.cut, options.maxMoves, t.stopped);
    std::printf(
        "  %ld moves: side 1 %ld by search and %ld at random, computer %ld; %ld undo, %ld "
        "redo; %ld player moves tried; %ld searched side-1 moves not enterable by their "
        "squares; %ld computer moves matched with go2Exhaustive\n",
        t.moves, t.side1SearchMoves, t.side1RandomMoves, t.computerMoves, t.undos, t.redos,
        t.playerTries, t.searchMovesNotEnterable, t.comparedMoves);
    std::printf("  games by level:");
    for (int k = 0; k < kLevelCount; ++k) {
        std::printf(" %s %ld (slowest move %.3f s)%s", levelName(k), t.gamesAtLevel[k],
                    t.slowestAtLevel[k], k + 1 < kLevelCount ? "," : "\n");
    }
    if (maxLevel < options.maxLevel) {
        std::printf("  levels above %s were left out as too slow\n", levelName(maxLevel));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    switch (parseOptions(argc, argv, options)) {
        case Parsed::Bad:
            return 2;
        case Parsed::Help:
            std::fputs(kUsage, stdout);
            return finishOutput("checkers-soak", 0);
        case Parsed::Run:
            break;
    }
    if (!options.seedGiven) {
        options.seed = static_cast<unsigned>(std::time(nullptr));
    }
    Totals totals;
    Soak soak(options, totals);
    const auto start = Clock::now();
    for (long game = 0; options.games == 0 || game < options.games; ++game) {
        if (soak.timeIsUp() || soak.maxLevel() < 0) {
            break;
        }
        Outcome outcome = Outcome::Cut;
        if (!soak.play(game, outcome)) {
            report(options, totals, secondsSince(start), soak.maxLevel());
            return finishOutput("checkers-soak", 1);
        }
        totals.side1Wins += outcome == Outcome::Side1Won;
        totals.side2Wins += outcome == Outcome::Side2Won;
        totals.cut += outcome == Outcome::Cut;
        totals.stopped += outcome == Outcome::Stopped;
    }
    report(options, totals, secondsSince(start), soak.maxLevel());
    return finishOutput("checkers-soak", 0);
}
