/*
 * Plays a match between two players and reports score, Elo difference and, if asked, a sequential
 * test. runMatch settles options and evaluations, finds balanced openings and starts worker
 * threads; each worker builds its own two Players and takes game numbers from a shared counter.
 * playGame plays one game and returns a GameOutcome, which MatchProgress counts under a lock. A
 * fault or a decided test sets the ended flag, which running games look at before each move. The
 * totals and the PDN file are written after the workers have been joined.
 */
#include "bench/match.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "bench/command_line.h"
#include "bench/engine_player.h"
#include "bench/match_options.h"
#include "bench/sprt.h"
#include "bench/strong_play.h"
#include "bench/train_commands.h"
#include "book/installed_book.h"
#include "core/board_adapter.h"
#include "endgame/probe.h"
#include "record/game_record.h"
#include "rules/rules.h"
#include "strong/levels.h"
#include "strong/search.h"

namespace {

// A game still going after this many plies is counted apart as unfinished.
constexpr int kPlyCap = 300;
// The openings kept: three plies from the initial position that a fixed
// search finds within this many hundredths of a man of equal.
constexpr int kOpeningDepth = 9;
// The margin is inclusive and counts for both sides: values of 20 and -20 are kept, 21 is not.
constexpr int kOpeningMargin = 20;
// playGame starts its ply count here too, so the opening counts towards kPlyCap and leaves at most
// 297 moves to the players.
constexpr int kOpeningPlies = 3;

struct Opening {
    std::vector<board::Move> moves;
};

// Walks the move tree depth first, with `line` as the path to p; each push is undone by its pop,
// so the caller gets the line back unchanged. A full line is copied to `out`. A path that runs out
// of moves earlier adds nothing, and two move orders reaching the same position are both kept.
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
        // Replays the opening to get the position to judge. The history receives the position
        // before each move, so after three plies it holds three positions and not the current one.
        for (const board::Move& m : opening.moves) {
            request.history.push_back(request.position);
            request.position = board::afterMove(request.position, m);
        }
        // The search is bounded by depth and not by time, so the speed of the machine does not
        // change which openings are kept.
        request.timeMs = 0;
        request.maxDepth = kOpeningDepth;
        request.varietyPlies = 0;
        const strong::SearchResult result = search.run(request);
        // The absolute value makes it irrelevant for which side the score is meant. An opening
        // without a move to play is dropped.
        if (result.hasMove && std::abs(result.value) <= kOpeningMargin) {
            kept.push_back(opening);
        }
    }
    return kept;
}

// One side of the board in a game, with its own search or engine.
class Player {
  public:
    // Builds the strong search or the classic engine, depending on the level. timeMs scales the
    // level's budget in thousandths: a budget of 500 ms with timeMs 200 becomes 100 ms, and timeMs
    // 0 leaves it alone. A budget of 3 with timeMs 100 would round down to 0, so the result is
    // raised to at least 1.
    Player(const PlayerLevel& level, board::Rules rules, int timeMs,
           const strong::LearnedEvaluation* learned, int threads, const book::OpeningBook* book)
        : level_(level), rules_(rules), learned_(learned), threads_(threads), book_(book) {
        if (level.strong) {
            search_ = std::make_unique<strong::Search>();
            search_->setProbe(&endgame::Probe::installed());
            budgetMs_ = timeMs > 0 ? level.budgetMs * timeMs / 1000 : level.budgetMs;
            budgetMs_ = std::max(budgetMs_, 1);
        } else {
            engine_ = makeEngine(rules);
        }
    }

    // Plays through an engine program instead; false with the reason.
    bool connect(const MatchOptions& options, std::string& error) {
        // Once remote_ is set, choose turns to it first, and the search or engine built by the
        // constructor no longer picks moves.
        remote_ = std::make_unique<EnginePlayer>();
        moveTimeMs_ = engineMoveTimeMs(options);
        return remote_->open(options.engine, options.rules == board::Rules::Russian,
                             engineTimeoutMs(options), error);
    }

    // Why the engine cannot go on; empty while it can.
    const std::string& fault() const { return fault_; }

    // A Player serves all the games its worker takes, so what the search holds from the last game
    // is cleared. An engine program with a fault is sent nothing more.
    void newGame() {
        if (search_) {
            search_->clear();
        }
        if (remote_ && fault_.empty()) {
            remote_->newGame(fault_);
        }
    }

    // The index in `all` of the move chosen, -1 if the search found none of
    // them or the engine failed. `texts`: the game's moves in notation.
    int choose(const board::Position& p, const std::vector<board::Position>& history,
               std::uint64_t seed, const std::vector<LegalMove>& all,
               const std::vector<std::string>& texts, const Layout& layout) {
        if (remote_) {
            std::string text;
            if (!fault_.empty() || !remote_->bestMove(texts, moveTimeMs_, text, fault_)) {
                return -1;
            }
            // The text is matched against the legal moves, so a reply outside them never reaches
            // the board. It becomes a fault, which ends the whole match; a -1 from the built-in
            // players leaves just the one game unfinished.
            const int index = findMove(text, all, layout);
            if (index < 0) {
                fault_ = "the engine played '" + text + "', not a legal move";
            }
            return index;
        }
        if (search_) {
            strong::SearchRequest request;
            request.position = p;
            request.rules = rules_;
            request.history = history;
            request.timeMs = budgetMs_;
            request.seed = seed;
            request.learned = learned_;
            request.threads = threads_;
            request.book = book_;
            request.contempt = level_.contempt;
            const strong::SearchResult result = search_->run(request);
            // The search returns a move of its own type; the game goes on with an index into
            // `all`, so the move is looked up there.
            return result.hasMove ? findRecordMove(all, p, result.move) : -1;
        }
        // The engine plays side 2, as in the window: side 1's position is
        // handed over turned and the answer turned back.
        const bool side1 = p.toMove == board::kSide1;
        engine_->fromString(board::toText(p));
        engine_->fromString(engine_->toString(side1));
        engine_->setSkill(static_cast<Checkers::GameSkill>(level_.depth));
        engine_->go2();
        // The engine leaves a changed board and not a move. It is read with side 1 to move, since
        // side 2 has just replied, and turned back if the player was really side 1.
        const board::Position played = board::fromEngine(*engine_, board::kSide1);
        const board::Position after = side1 ? board::turnedRound(played) : played;
        // Finds the move by the position it leads to. Should two moves lead to the same one, the
        // first in the list is taken.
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
    // The constructor sets either search_ or engine_; remote_ is added by connect and takes
    // precedence over both.
    std::unique_ptr<strong::Search> search_;
    std::unique_ptr<Checkers> engine_;
    std::unique_ptr<EnginePlayer> remote_;
    int budgetMs_ = 0;
    int moveTimeMs_ = 0;
    // Not cleared once set: a player whose engine has failed stays out of use for the rest of the
    // match.
    std::string fault_;
    // Borrowed, like book_: runMatch keeps the evaluations alive until the workers have been
    // joined.
    const strong::LearnedEvaluation* learned_ = nullptr;
    int threads_ = 1;
    const book::OpeningBook* book_ = nullptr;
};

// Abandoned: not played to its end because the match ended (a fault, or the
// test decided); not counted.
enum class Outcome { AWins, Draw, BWins, Unfinished, Abandoned };

struct GameOutcome {
    // Abandoned by default, so playGame can return early without setting it, and a slot of
    // MatchProgress that was never filled reads as not played.
    Outcome outcome = Outcome::Abandoned;
    std::string pdn;
    std::string fault;  // why an engine could not go on
};

// Plays the opening and then lets the players move in turn until a win, a draw, the ply cap or a
// stop. The early returns leave the outcome Abandoned and the PDN empty; the other ways out pass
// through the end, where both are filled in.
GameOutcome playGame(int number, const Opening& opening, bool aIsSide1, Player& a, Player& b,
                     const MatchOptions& options, const std::atomic<bool>& ended) {
    const board::Rules rules = options.rules;
    const Layout layout = layoutFor(options.rules, true);
    GameRecord record(layout);
    board::Position p = board::initialPosition();
    std::vector<board::Position> history;
    std::vector<std::string> played;
    GameOutcome result;
    a.newGame();
    b.newGame();
    // Just b is ever connected to an engine program, so a needs no such check.
    if (!b.fault().empty()) {
        result.fault = b.fault();
        return result;
    }
    // Plays one move for openings and players alike. The notation, the record and the history all
    // need the position before the move, so p is replaced last.
    auto play = [&](const std::vector<LegalMove>& all, int index) {
        const LegalMove& move = all[static_cast<std::size_t>(index)];
        played.push_back(moveText(move, all, layout));
        record.add(move, p.toMove == board::kSide1, all);
        history.push_back(p);
        p = move.after;
    };
    // The opening goes through the same recorder, so its moves appear in the PDN, in the history
    // and in the texts sent to an engine program.
    for (const board::Move& m : opening.moves) {
        const std::vector<LegalMove> all = recordMoves(p, rules);
        play(all, findRecordMove(all, p, m));
    }
    board::DrawKind reason = board::DrawKind::None;
    GameResult recorded = GameResult::None;
    for (int ply = kOpeningPlies; ply < kPlyCap; ++ply) {
        // Looked at once per ply, so a game stops after the move being thought about and not in
        // the middle of it.
        if (ended.load()) {
            return result;
        }
        const std::vector<LegalMove> all = recordMoves(p, rules);
        const bool side1 = p.toMove == board::kSide1;
        // A side without a move has lost, whether it has no pieces left or they are blocked.
        if (all.empty()) {
            recorded = side1 ? GameResult::Side2Won : GameResult::Side1Won;
            break;
        }
        // A moves when both flags agree. With A as side 2 and side 2 to move both are false, so a
        // is chosen.
        Player& mover = side1 == aIsSide1 ? a : b;
        // Depends on the match seed, the game number and the ply, not on the worker that plays the
        // game. Seed 1, game 4, ply 3 give 1000003 + 8 + 3 = 1000014.
        const std::uint64_t seed =
            options.seed * 1000003u + static_cast<std::uint64_t>(number) * 2 + ply;
        const int index = mover.choose(p, history, seed, all, played, layout);
        if (!mover.fault().empty()) {
            result.fault = mover.fault();
            return result;
        }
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
    // No result was recorded: the ply cap was reached or a player found no move.
    if (recorded == GameResult::None) {
        result.outcome = Outcome::Unfinished;
    } else if (recorded == GameResult::Draw) {
        result.outcome = Outcome::Draw;
    } else {
        const bool side1Won = recorded == GameResult::Side1Won;
        // Turns a win by side into a win by player: if side 2 won and A was side 2, both flags are
        // false and A wins.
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
    // The layout decides which side has the white pieces, so the names are sorted by side first
    // and by colour here.
    tags.white = layout.side1IsWhite ? side1Name : side2Name;
    tags.black = layout.side1IsWhite ? side2Name : side1Name;
    result.pdn = record.toPdn(tags);
    return result;
}

// Counts from player A's view. Three wins, two draws, one loss and one unfinished game are 7 games
// and 3 + 0.5 * 3 = 4.5 points, which leaves 2.5 for B.
struct Tally {
    int wins = 0;
    int draws = 0;
    int losses = 0;
    int unfinished = 0;
    int games() const { return wins + draws + losses + unfinished; }
    // Unfinished games score as draws.
    double points() const { return wins + 0.5 * (draws + unfinished); }
};

// The logistic Elo formula: 0.5 gives 0 and 0.75 about +191. The clamp keeps a score of 0 or 1
// from dividing by zero or taking the logarithm of zero, and limits the result to about 1600
// either way.
double eloOf(double score) {
    score = std::clamp(score, 1e-4, 1 - 1e-4);
    return -400.0 * std::log10(1.0 / score - 1.0);
}

// The running figures of a match, kept by whichever worker finished a game.
struct MatchProgress {
    explicit MatchProgress(int games) : outcomes(static_cast<std::size_t>(games)) {}

    // One slot per game, indexed by its number within this run, without options.first. The size is
    // fixed at the start, and count fills the slots in whatever order games finish.
    std::vector<GameOutcome> outcomes;
    Tally tally;
    // Pairs of games of one opening, by player A's points in the pair (0,
    // 1/2, ... 2) in halves, for the test.
    std::array<int, 5> pairs{};
    SprtDecision decision = SprtDecision::Continue;
    double llr = 0;
    std::string fault;

    // Counts a game; false when it was abandoned.
    bool count(int game, GameOutcome outcome) {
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
            case Outcome::Abandoned:
                // The first fault is kept; those of games that fail later do not replace it.
                if (fault.empty() && !outcome.fault.empty()) {
                    fault = "game " + std::to_string(game + 1) + ": " + outcome.fault;
                }
                return false;
        }
        outcomes[static_cast<std::size_t>(game)] = std::move(outcome);
        // Flipping the lowest bit pairs 6 with 7. The game's own slot is filled before the
        // partner's is looked at, so the pair is counted once, by whichever game finishes second.
        // A win and a draw give 2 + 1 = 3 and raise pairs[3]. With an odd number of games the last
        // has no partner and stays out.
        const int partner = game ^ 1;
        if (partner < static_cast<int>(outcomes.size()) &&
            outcomes[static_cast<std::size_t>(partner)].outcome != Outcome::Abandoned) {
            ++pairs[static_cast<std::size_t>(halfPoints(game) + halfPoints(partner))];
        }
        return true;
    }

    // Player A's points in a counted game, in halves; unfinished as a draw.
    int halfPoints(int game) const {
        // Meant for counted games: an Abandoned slot would read as 1, like a draw.
        const Outcome outcome = outcomes[static_cast<std::size_t>(game)].outcome;
        return outcome == Outcome::AWins ? 2 : outcome == Outcome::BWins ? 0 : 1;
    }
};

// The weights of a file for one side, when one is given; false (said on
// stderr) when it cannot be read.
bool readOwnWeights(const std::string& path, board::Rules rules,
                    std::unique_ptr<strong::LearnedEvaluation>& own,
                    const strong::LearnedEvaluation*& learned) {
    // No file given: `learned` keeps the evaluation it came with. Otherwise `own` holds the new
    // one and `learned` just points to it, so `own` has to live as long as the players.
    if (path.empty()) {
        return true;
    }
    strong::PatternWeights weights;
    std::string error;
    if (!strong::readWeightsFile(path, rules, weights, error)) {
        refuse(error);
        return false;
    }
    own = std::make_unique<strong::LearnedEvaluation>(weights);
    learned = own.get();
    return true;
}

// The side's learned evaluation with the network of `path` in place of its own.
bool readOwnNetwork(const std::string& path, board::Rules rules,
                    std::unique_ptr<strong::LearnedEvaluation>& own,
                    const strong::LearnedEvaluation*& learned) {
    if (path.empty()) {
        return true;
    }
    strong::NetworkWeights network;
    std::string error;
    if (!strong::readNetworkFile(path, rules, network, error)) {
        refuse(error);
        return false;
    }
    if (learned == nullptr) {
        refuse("a network needs the pattern weights, which cannot be read");
        return false;
    }
    // Works on a copy because `learned` may point to the level's evaluation, which the other side
    // can be using too. It may also point into `own`; the copy is complete before the assignment
    // frees the old object, and `learned` is moved to the new one afterwards.
    own = std::make_unique<strong::LearnedEvaluation>(*learned);
    own->addNetwork(network);
    learned = own.get();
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
            "                            [--pdn FILE] [--seed N] [--first N]\n"
            "                            [--eval-a hand|learned] [--eval-b hand|learned]\n"
            "                            [--threads N] [--threads-a N] [--threads-b N] "
            "[--no-book]\n"
            "                            [--weights-a FILE] [--weights-b FILE]\n"
            "                            [--contempt-a N] [--contempt-b N]\n"
            "                            [--sprt ELO0 ELO1 [--alpha A] [--beta B]]\n"
            "       checkers-bench match RULES LEVEL --engine COMMAND [--engine-timeout MS] ...\n",
            stdout);
        return 0;
    }
    std::FILE* pdn = nullptr;
    if (!options.pdn.empty()) {
        // Opened before any game, so that a path that cannot be written is refused at once and not
        // after a long match. Mode "w" also empties an existing file at this point.
        pdn = std::fopen(options.pdn.c_str(), "w");
        if (pdn == nullptr) {
            return refuse("cannot write " + options.pdn);
        }
    }
    if (options.seeded) {
        std::srand(static_cast<unsigned>(options.seed));
    }
    const board::Rules rules = options.rules;
    const strong::LearnedEvaluation* learnedA = nullptr;
    const strong::LearnedEvaluation* learnedB = nullptr;
    // Both sides start from the level's evaluation. The steps below may then replace it for one
    // side: first the choice of --eval, then a weights file, then a network.
    learnedA = strong::levelEvaluation(rules);
    learnedB = learnedA;
    if ((!options.evalA.empty() && !parseEvaluation(options.evalA, rules, learnedA)) ||
        (!options.evalB.empty() && !parseEvaluation(options.evalB, rules, learnedB))) {
        return refuse("the learned evaluation cannot be read");
    }
    std::unique_ptr<strong::LearnedEvaluation> ownA;
    std::unique_ptr<strong::LearnedEvaluation> ownB;
    // The weights are read before the networks because a network is added to a copy of the side's
    // evaluation as it stands by then.
    if (!readOwnWeights(options.weightsA, rules, ownA, learnedA) ||
        !readOwnWeights(options.weightsB, rules, ownB, learnedB) ||
        !readOwnNetwork(options.networkA, rules, ownA, learnedA) ||
        !readOwnNetwork(options.networkB, rules, ownB, learnedB)) {
        return kBadArguments;
    }
    if (!options.engine.empty()) {
        // A dead engine must end the match with a report, not by the signal.
        std::signal(SIGPIPE, SIG_IGN);
        // A trial start, made before the openings are searched, to report an engine that cannot
        // run and to learn its name. It ends with this block, before the workers start engines of
        // their own.
        EnginePlayer first;
        std::string error;
        if (!first.open(options.engine, options.rules == board::Rules::Russian,
                        engineTimeoutMs(options), error)) {
            std::fprintf(stderr, "checkers-bench: engine '%s': %s\n", options.engine.c_str(),
                         error.c_str());
            if (pdn != nullptr) {
                std::fclose(pdn);
            }
            return 1;
        }
        options.b.name = first.name();
    }
    const book::OpeningBook* openingBook = options.book ? book::installedBook(rules) : nullptr;
    const std::vector<Opening> openings = balancedOpenings(rules);
    // By default each opening is played twice, once with either player as side 1: 40 openings make
    // 80 games.
    const int games = options.games > 0 ? options.games : 2 * static_cast<int>(openings.size());
    std::fprintf(stderr, "%d openings, %d games\n", static_cast<int>(openings.size()), games);
    const SprtBounds bounds = sprtBounds(options.alpha, options.beta);

    // `next` hands out game numbers without a lock and may run past `games`. `ended` is read by
    // playGame while other workers set it. While the workers run, `progress` is touched under
    // progressLock.
    std::atomic<int> next{0};
    std::atomic<bool> ended{false};
    std::mutex progressLock;
    MatchProgress progress(games);
    const Tally& tally = progress.tally;
    // Players are built per worker because they keep state from move to move; no search or engine
    // program is shared between threads.
    auto worker = [&]() {
        Player a(options.a, rules, options.timeMs, learnedA, options.threadsA, openingBook);
        Player b(options.b, rules, options.timeMs, learnedB, options.threadsB, openingBook);
        std::string error;
        if (!options.engine.empty() && !b.connect(options, error)) {
            std::lock_guard<std::mutex> lock(progressLock);
            progress.fault = progress.fault.empty() ? error : progress.fault;
            ended.store(true);
            return;
        }
        for (int k = next++; k < games && !ended.load(); k = next++) {
            const int game = options.first + k;
            // Games 6 and 7 both use opening 3, with A as side 1 in the even game. When the
            // openings run out they start again from the first.
            const Opening& opening = openings[static_cast<std::size_t>(game / 2) % openings.size()];
            GameOutcome outcome = playGame(game, opening, game % 2 == 0, a, b, options, ended);
            std::lock_guard<std::mutex> lock(progressLock);
            // Read before the outcome is moved into count, after which its text may be gone.
            const bool faulty = !outcome.fault.empty();
            if (!progress.count(k, std::move(outcome))) {
                // A game dropped because the match had already ended leaves the flag as it is; one
                // with a fault sets it.
                ended.store(ended.load() || faulty);
                continue;
            }
            std::string test;
            if (options.sprt) {
                // Worked out anew from all pairs so far, so a game whose partner is still missing
                // does not change it.
                progress.llr = pentanomialLlr(progress.pairs, options.elo0, options.elo1);
                progress.decision = sprtDecision(progress.llr, bounds);
                char text[96];
                std::snprintf(text, sizeof text, ", LLR %.2f (%.2f, %.2f)", progress.llr,
                              bounds.lower, bounds.upper);
                test = text;
                if (progress.decision != SprtDecision::Continue) {
                    ended.store(true);
                }
            }
            // Still under the lock, so the figures belong together and lines of different workers
            // do not mix.
            std::fprintf(stderr, "games %d of %d: %s %.1f - %.1f %s%s\n", tally.games(), games,
                         options.a.name.c_str(), tally.points(), tally.games() - tally.points(),
                         options.b.name.c_str(), test.c_str());
        }
    };
    std::vector<std::thread> threads;
    // No more workers than games, since each would build its players and start an engine with
    // nothing to play.
    const int jobs = std::min(options.jobs, games);
    for (int k = 0; k < jobs; ++k) {
        threads.emplace_back(worker);
    }
    // After the joins no other thread touches `progress`, so the report reads it without the lock.
    for (std::thread& t : threads) {
        t.join();
    }

    const std::vector<GameOutcome>& outcomes = progress.outcomes;
    if (!progress.fault.empty()) {
        std::fprintf(stderr, "checkers-bench: engine '%s': %s; the match ends\n",
                     options.engine.c_str(), progress.fault.c_str());
    }
    // A fault makes the status 1, but the games counted before it are still reported and saved.
    const int status = progress.fault.empty() ? 0 : 1;
    if (options.sprt) {
        const char* verdict = progress.decision == SprtDecision::AcceptH1   ? "H1 accepted"
                              : progress.decision == SprtDecision::AcceptH0 ? "H0 accepted"
                                                                            : "undecided";
        std::printf("sprt: elo0 %g, elo1 %g, alpha %g, beta %g: LLR %.2f (%.2f, %.2f), %s\n",
                    options.elo0, options.elo1, options.alpha, options.beta, progress.llr,
                    bounds.lower, bounds.upper, verdict);
    }
    // Without a counted game the divisions by n below would have no meaning.
    if (tally.games() == 0) {
        std::printf("%s vs %s, %s rules: no game finished\n", options.a.name.c_str(),
                    options.b.name.c_str(), rulesName(options.rules));
        if (pdn != nullptr) {
            std::fclose(pdn);
        }
        return status;
    }
    const double n = tally.games();
    const double score = tally.points() / n;
    // The error of the mean score per game, 95 % (1.96 standard errors).
    double variance = 0;
    variance += tally.wins * (1 - score) * (1 - score);
    variance += (tally.draws + tally.unfinished) * (0.5 - score) * (0.5 - score);
    variance += tally.losses * score * score;
    // The sum of squared deviations is divided by n for the variance and once more for that of the
    // mean. Six wins, two draws and two losses score 0.7; the sum is 0.54 + 0.08 + 0.98 = 1.6, so
    // the error is 1.96 * sqrt(0.016), about 0.25.
    const double error = 1.96 * std::sqrt(variance / n / n);
    const double elo = eloOf(score);
    // The Elo curve is not straight, so the error is half the distance between its values at both
    // ends of the interval. For the score of 0.7 above that gives about 147 +- 269.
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
            // Going through the slots writes the games in number order, not in the order they
            // finished; those not played to an end have no text.
            if (outcome.outcome == Outcome::Abandoned) {
                continue;
            }
            written =
                std::fputs(outcome.pdn.c_str(), pdn) >= 0 && std::fputs("\n", pdn) >= 0 && written;
        }
        // fclose stands first so that the file is closed even after a failed write. Its result
        // counts too, because buffered text may fail to reach the disk just then.
        written = std::fclose(pdn) == 0 && written;
        if (!written) {
            std::fprintf(stderr, "checkers-bench: cannot write %s\n", options.pdn.c_str());
            return 1;
        }
    }
    return status;
}
