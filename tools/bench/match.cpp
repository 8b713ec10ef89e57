#include "bench/match.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "bench/command_line.h"
#include "bench/strong_play.h"
#include "common/option_reader.h"
#include "core/board_adapter.h"
#include "endgame/probe.h"
#include "record/game_record.h"
#include "rules/rules.h"

namespace {

// A game still going after this many plies is counted apart as unfinished.
constexpr int kPlyCap = 300;
// The openings kept: three plies from the initial position that a fixed
// search finds within this many hundredths of a man of equal.
constexpr int kOpeningDepth = 9;
constexpr int kOpeningMargin = 20;
constexpr int kOpeningPlies = 3;

struct MatchOptions {
    board::Rules rules = board::Rules::Russian;
    PlayerLevel a;
    PlayerLevel b;
    int games = 0;   // 0: every opening twice
    int timeMs = 0;  // 0: the levels' own budgets
    int jobs = 1;
    std::string pdn;
    bool seeded = false;
    std::uint64_t seed = 0;
};

struct Opening {
    std::vector<board::Move> moves;
};

void collectOpenings(const board::Position& p, board::Rules rules, std::vector<board::Move>& line,
                     std::vector<Opening>& out) {
    if (static_cast<int>(line.size()) == kOpeningPlies) {
        out.push_back({line});
        return;
    }
    board::MoveList list;
    board::generateMoves(p, rules, list);
    for (const board::Move& m : list) {
        line.push_back(m);
        collectOpenings(board::afterMove(p, m), rules, line, out);
        line.pop_back();
    }
}

// Every three-ply start that a fixed-depth search judges balanced, in
// generation order, so that the set is the same on every run.
std::vector<Opening> balancedOpenings(board::Rules rules) {
    std::vector<Opening> all;
    std::vector<board::Move> line;
    collectOpenings(board::initialPosition(), rules, line, all);
    std::vector<Opening> kept;
    strong::Search search(16);
    for (const Opening& opening : all) {
        strong::SearchRequest request;
        request.rules = rules;
        request.position = board::initialPosition();
        for (const board::Move& m : opening.moves) {
            request.history.push_back(request.position);
            request.position = board::afterMove(request.position, m);
        }
        request.timeMs = 0;
        request.maxDepth = kOpeningDepth;
        request.varietyPlies = 0;
        const strong::SearchResult result = search.run(request);
        if (result.hasMove && std::abs(result.value) <= kOpeningMargin) {
            kept.push_back(opening);
        }
    }
    return kept;
}

// One side of the board in a game, with its own search or engine.
class Player {
  public:
    Player(const PlayerLevel& level, board::Rules rules, int timeMs)
        : level_(level), rules_(rules) {
        if (level.strong) {
            search_ = std::make_unique<strong::Search>();
            search_->setProbe(&endgame::Probe::installed());
            budgetMs_ = timeMs > 0 ? level.budgetMs * timeMs / 1000 : level.budgetMs;
            budgetMs_ = std::max(budgetMs_, 1);
        } else {
            engine_ = makeEngine(rules);
        }
    }

    void newGame() {
        if (search_) {
            search_->clear();
        }
    }

    // The index in `all` of the move chosen, -1 if the search found none of them.
    int choose(const board::Position& p, const std::vector<board::Position>& history,
               std::uint64_t seed, const std::vector<LegalMove>& all) {
        if (search_) {
            strong::SearchRequest request;
            request.position = p;
            request.rules = rules_;
            request.history = history;
            request.timeMs = budgetMs_;
            request.seed = seed;
            const strong::SearchResult result = search_->run(request);
            return result.hasMove ? findRecordMove(all, p, result.move) : -1;
        }
        // The engine plays side 2, as in the window: side 1's position is
        // handed over turned and the answer turned back.
        const bool side1 = p.toMove == board::kSide1;
        engine_->fromString(board::toText(p));
        engine_->fromString(engine_->toString(side1));
        engine_->setSkill(static_cast<Checkers::GameSkill>(level_.depth));
        engine_->go2();
        const board::Position played = board::fromEngine(*engine_, board::kSide1);
        const board::Position after = side1 ? board::turnedRound(played) : played;
        for (std::size_t k = 0; k < all.size(); ++k) {
            if (all[k].after == after) {
                return static_cast<int>(k);
            }
        }
        return -1;
    }

  private:
    PlayerLevel level_;
    board::Rules rules_;
    std::unique_ptr<strong::Search> search_;
    std::unique_ptr<Checkers> engine_;
    int budgetMs_ = 0;
};

enum class Outcome { AWins, Draw, BWins, Unfinished };

struct GameOutcome {
    Outcome outcome = Outcome::Unfinished;
    std::string pdn;
};

GameOutcome playGame(int number, const Opening& opening, bool aIsSide1, Player& a, Player& b,
                     const MatchOptions& options) {
    const board::Rules rules = options.rules;
    const Layout layout = layoutFor(options.rules, true);
    GameRecord record(layout);
    board::Position p = board::initialPosition();
    std::vector<board::Position> history;
    a.newGame();
    b.newGame();
    auto play = [&](const std::vector<LegalMove>& all, int index) {
        const LegalMove& move = all[static_cast<std::size_t>(index)];
        record.add(move, p.toMove == board::kSide1, all);
        history.push_back(p);
        p = move.after;
    };
    for (const board::Move& m : opening.moves) {
        const std::vector<LegalMove> all = recordMoves(p, rules);
        play(all, findRecordMove(all, p, m));
    }
    GameOutcome result;
    board::DrawKind reason = board::DrawKind::None;
    GameResult recorded = GameResult::None;
    for (int ply = kOpeningPlies; ply < kPlyCap; ++ply) {
        const std::vector<LegalMove> all = recordMoves(p, rules);
        const bool side1 = p.toMove == board::kSide1;
        if (all.empty()) {
            recorded = side1 ? GameResult::Side2Won : GameResult::Side1Won;
            break;
        }
        Player& mover = side1 == aIsSide1 ? a : b;
        const std::uint64_t seed =
            options.seed * 1000003u + static_cast<std::uint64_t>(number) * 2 + ply;
        const int index = mover.choose(p, history, seed, all);
        if (index < 0) {
            std::fprintf(stderr, "checkers-bench: game %d: a player found no legal move\n", number);
            break;
        }
        play(all, index);
        const DrawVerdict draw = record.draw();
        if (draw.found()) {
            recorded = GameResult::Draw;
            reason = draw.kind;
            break;
        }
    }
    if (recorded == GameResult::None) {
        result.outcome = Outcome::Unfinished;
    } else if (recorded == GameResult::Draw) {
        result.outcome = Outcome::Draw;
    } else {
        const bool side1Won = recorded == GameResult::Side1Won;
        result.outcome = side1Won == aIsSide1 ? Outcome::AWins : Outcome::BWins;
        record.setResult(recorded, reason);
    }
    if (recorded == GameResult::Draw) {
        record.setResult(recorded, reason);
    }
    PdnTags tags;
    tags.event = "checkers-bench match, game " + std::to_string(number + 1);
    const std::string side1Name = aIsSide1 ? options.a.name : options.b.name;
    const std::string side2Name = aIsSide1 ? options.b.name : options.a.name;
    tags.white = layout.side1IsWhite ? side1Name : side2Name;
    tags.black = layout.side1IsWhite ? side2Name : side1Name;
    result.pdn = record.toPdn(tags);
    return result;
}

struct Tally {
    int wins = 0;
    int draws = 0;
    int losses = 0;
    int unfinished = 0;
    int games() const { return wins + draws + losses + unfinished; }
    // Unfinished games score as draws.
    double points() const { return wins + 0.5 * (draws + unfinished); }
};

double eloOf(double score) {
    score = std::clamp(score, 1e-4, 1 - 1e-4);
    return -400.0 * std::log10(1.0 / score - 1.0);
}

bool parseMatch(const std::vector<std::string>& args, MatchOptions& options, bool& help) {
    const OptionReader reader(
        {{"--games", true}, {"--time", true}, {"--jobs", true}, {"--pdn", true}, {"--seed", true}},
        "match");
    ParsedArguments parsed;
    std::string error;
    if (!reader.read(args, parsed, error)) {
        refuse(error);
        return false;
    }
    help = parsed.helpAsked;
    if (help) {
        return true;
    }
    if (parsed.plain.size() < 3) {
        refuse("match needs RULES, LEVEL_A and LEVEL_B");
        return false;
    }
    if (parsed.plain.size() > 3) {
        refuse("unexpected argument '" + parsed.plain[3] + "'");
        return false;
    }
    if (!parseRules(parsed.plain[0], options.rules)) {
        refuse("unknown rules '" + parsed.plain[0] + "' (russian or english)");
        return false;
    }
    for (int k = 0; k < 2; ++k) {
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
    const Limit limits[] = {
        {"--games", 1, 100000, "a number of games, 1 to 100000", &options.games},
        {"--time", 1, 3600000, "milliseconds a Grandmaster move, 1 to 3600000", &options.timeMs},
        {"--jobs", 1, 64, "games at once, 1 to 64", &options.jobs},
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
        options.seeded = true;
        options.seed = static_cast<std::uint64_t>(number);
    }
    if (parsed.has("--pdn")) {
        options.pdn = parsed.value("--pdn");
    }
    return true;
}

}  // namespace

int runMatch(const std::vector<std::string>& args) {
    MatchOptions options;
    bool help = false;
    if (!parseMatch(args, options, help)) {
        return kBadArguments;
    }
    if (help) {
        std::fputs(
            "usage: checkers-bench match RULES LEVEL_A LEVEL_B [--games N] [--time MS] [--jobs N]\n"
            "                            [--pdn FILE] [--seed N]\n",
            stdout);
        return 0;
    }
    std::FILE* pdn = nullptr;
    if (!options.pdn.empty()) {
        pdn = std::fopen(options.pdn.c_str(), "w");
        if (pdn == nullptr) {
            return refuse("cannot write " + options.pdn);
        }
    }
    if (options.seeded) {
        std::srand(static_cast<unsigned>(options.seed));
    }
    const board::Rules rules = options.rules;
    const std::vector<Opening> openings = balancedOpenings(rules);
    const int games = options.games > 0 ? options.games : 2 * static_cast<int>(openings.size());
    std::fprintf(stderr, "%d openings, %d games\n", static_cast<int>(openings.size()), games);

    std::vector<GameOutcome> outcomes(static_cast<std::size_t>(games));
    std::atomic<int> next{0};
    std::mutex progress;
    Tally tally;
    auto worker = [&]() {
        Player a(options.a, rules, options.timeMs);
        Player b(options.b, rules, options.timeMs);
        for (int game = next++; game < games; game = next++) {
            const Opening& opening = openings[static_cast<std::size_t>(game / 2) % openings.size()];
            GameOutcome outcome = playGame(game, opening, game % 2 == 0, a, b, options);
            std::lock_guard<std::mutex> lock(progress);
            switch (outcome.outcome) {
                case Outcome::AWins:
                    ++tally.wins;
                    break;
                case Outcome::Draw:
                    ++tally.draws;
                    break;
                case Outcome::BWins:
                    ++tally.losses;
                    break;
                case Outcome::Unfinished:
                    ++tally.unfinished;
                    break;
            }
            outcomes[static_cast<std::size_t>(game)] = std::move(outcome);
            std::fprintf(stderr, "games %d of %d: %s %.1f - %.1f %s\n", tally.games(), games,
                         options.a.name.c_str(), tally.points(), tally.games() - tally.points(),
                         options.b.name.c_str());
        }
    };
    std::vector<std::thread> threads;
    const int jobs = std::min(options.jobs, games);
    for (int k = 0; k < jobs; ++k) {
        threads.emplace_back(worker);
    }
    for (std::thread& t : threads) {
        t.join();
    }

    const double n = tally.games();
    const double score = tally.points() / n;
    // The error of the mean score per game, 95 % (1.96 standard errors).
    double variance = 0;
    variance += tally.wins * (1 - score) * (1 - score);
    variance += (tally.draws + tally.unfinished) * (0.5 - score) * (0.5 - score);
    variance += tally.losses * score * score;
    const double error = 1.96 * std::sqrt(variance / n / n);
    const double elo = eloOf(score);
    const double eloError = (eloOf(score + error) - eloOf(score - error)) / 2;
    std::printf("%s vs %s, %s rules, %d games\n", options.a.name.c_str(), options.b.name.c_str(),
                rulesName(options.rules), tally.games());
    std::printf("W/D/L: %d/%d/%d (%s's wins, draws, losses), unfinished: %d\n", tally.wins,
                tally.draws, tally.losses, options.a.name.c_str(), tally.unfinished);
    std::printf("score: %.1f of %d (%.1f %%)\n", tally.points(), tally.games(), 100.0 * score);
    if (error > 0) {
        std::printf("elo: %+.0f +- %.0f (95 %%)\n", elo, eloError);
    } else {
        // Every game won, or every game lost: no spread to measure, so the
        // bound of the rule of three (a score beyond 1 - 3/n is excluded at 95 %).
        const double bound = eloOf(std::max(0.5, 1.0 - 3.0 / n)) + 0.0;
        std::printf("elo: %s %+.0f (95 %%)\n", score >= 0.5 ? "more than" : "less than",
                    score >= 0.5 ? bound : 0.0 - bound);
    }
    if (pdn != nullptr) {
        bool written = true;
        for (const GameOutcome& outcome : outcomes) {
            written =
                std::fputs(outcome.pdn.c_str(), pdn) >= 0 && std::fputs("\n", pdn) >= 0 && written;
        }
        written = std::fclose(pdn) == 0 && written;
        if (!written) {
            std::fprintf(stderr, "checkers-bench: cannot write %s\n", options.pdn.c_str());
            return 1;
        }
    }
    return 0;
}
