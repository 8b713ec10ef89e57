/*
 * Plays the engine against itself and gathers training positions. Worker threads take game numbers
 * from a shared counter, and each has its own GamePlayer, whose search, position and history no
 * other thread touches. For every game openGame sets up the start, then play alternates searching,
 * recording and moving until a loss or a draw, and last writes the result into the recorded
 * positions. playGames stores games by number and joins them in that order.
 */
#include "train/self_play.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "strong/board_names.h"
#include "strong/search.h"

namespace train {

namespace {

constexpr int kRandomPlies = 4;
constexpr int kOpeningTries = 64;
// A start a search of this depth finds further from equal is drawn again.
constexpr int kBalanceDepth = 8;
// Values from -25 to 25 pass as balanced; 26 is drawn again.
constexpr int kBalanceMargin = 25;
constexpr int kVarietyPlies = 16;
constexpr int kVarietyMargin = 6;
// A game counted drawn: this long, or this many plies without a capture or a
// man's move, or a position seen three times.
constexpr int kPlyCap = 300;
constexpr int kQuietPlyCap = 60;
// Held by each player, so 8 jobs take 128 megabytes of tables.
constexpr std::size_t kTableMegabytes = 16;

// The state moves by a fixed odd step, with unsigned wrap-around, and the result is mixed from a
// copy of it. The whole sequence thus follows from the starting state, and no state returns before
// all 2^64 have been used.
std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

struct Game {
    std::vector<TrainingPosition> positions;
    int result = 0;
};

// Plays one game after another with the same search object. The options are held by reference and
// must outlive the player.
class GamePlayer {
  public:
    explicit GamePlayer(const SelfPlayOptions& options)
        : options_(options), search_(kTableMegabytes) {}

    Game play(int number);

  private:
    // Random plies from the initial position until a balanced start is found.
    void openGame(std::uint64_t& rng);
    strong::SearchResult searchMove(int maxDepth, std::uint64_t maxNodes, std::uint64_t seed);
    bool drawn() const;

    const SelfPlayOptions& options_;
    strong::Search search_;
    strong::Position position_;
    std::vector<strong::Position> history_;
    int quietPlies_ = 0;
};

strong::SearchResult GamePlayer::searchMove(int maxDepth, std::uint64_t maxNodes,
                                            std::uint64_t seed) {
    strong::SearchRequest request;
    request.position = position_;
    request.rules = options_.rules;
    request.history = history_;
    // Depth and nodes bound the search; a clock would let the machine's speed change the moves.
    request.timeMs = 0;
    request.maxDepth = maxDepth;
    request.maxNodes = maxNodes;
    request.varietyPlies = kVarietyPlies;
    request.varietyMargin = kVarietyMargin;
    request.seed = seed;
    request.learned = options_.learned;
    return search_.run(request);
}

void GamePlayer::openGame(std::uint64_t& rng) {
    for (int tries = 0;; ++tries) {
        position_ = strong::initialPosition();
        history_.clear();
        for (int ply = 0; ply < kRandomPlies; ++ply) {
            strong::MoveList list;
            strong::generateMoves(position_, options_.rules, list);
            if (list.count == 0) {
                break;
            }
            // The history holds the positions before the current one, so the push must come before
            // the move. play keeps the same order.
            history_.push_back(position_);
            position_ = strong::afterMove(position_, list.moves[nextRandom(rng) % list.count]);
        }
        // The last try is taken without a balance search, so the loop ends even if no start
        // passes.
        if (tries + 1 == kOpeningTries) {
            return;
        }
        search_.clear();
        // The options' learned evaluation is not passed on here, so the choice of start does not
        // depend on it.
        strong::SearchRequest request;
        request.position = position_;
        request.rules = options_.rules;
        request.history = history_;
        request.timeMs = 0;
        request.maxDepth = kBalanceDepth;
        request.varietyPlies = 0;
        const strong::SearchResult result = search_.run(request);
        if (result.hasMove && std::abs(result.value) <= kBalanceMargin) {
            return;
        }
    }
}

bool GamePlayer::drawn() const {
    if (quietPlies_ >= kQuietPlyCap) {
        return true;
    }
    // The history does not contain the current position, so the count starts at 1 and two equal
    // earlier ones make three.
    int seen = 1;
    for (const strong::Position& earlier : history_) {
        seen += earlier == position_;
    }
    return seen >= 3;
}

Game GamePlayer::play(int number) {
    std::uint64_t rng = options_.seed * 0x9e3779b97f4a7c15ull + static_cast<std::uint64_t>(number);
    nextRandom(rng);
    openGame(rng);
    // Entries left by the balance search or by this player's earlier games could change the moves,
    // and the game would then depend on which games its thread had played before.
    search_.clear();
    quietPlies_ = 0;
    Game game;
    // The random opening plies count towards the cap: after 4 of them at most 296 searched moves
    // follow.
    for (int ply = static_cast<int>(history_.size()); ply < kPlyCap; ++ply) {
        if (drawn()) {
            break;
        }
        const strong::SearchResult found =
            searchMove(strong::kMaxPly, options_.nodes, nextRandom(rng));
        if (!found.hasMove) {
            // The side without a move has lost. Draws and the ply cap leave the result at 0.
            game.result = position_.toMove == strong::kSide1 ? -1 : 1;
            break;
        }
        const bool menOnBoth = position_.men(0) != 0 && position_.men(1) != 0;
        if (menOnBoth && !strong::hasCapture(position_, options_.rules)) {
            TrainingPosition t;
            t.position = position_;
            // The search's value is for the side to move, while a training position keeps side 1's
            // view, like the result: 40 with side 2 to move is stored as -40.
            t.value = position_.toMove == strong::kSide1 ? found.value : -found.value;
            game.positions.push_back(t);
        }
        // Read from the position before the move, where the moving piece still stands on `from`; a
        // man crowned by this move still counts as a man's move.
        const bool manMoved = (position_.kings & strong::bit(found.move.from)) == 0;
        quietPlies_ = found.move.isCapture() || manMoved ? 0 : quietPlies_ + 1;
        history_.push_back(position_);
        position_ = strong::afterMove(position_, found.move);
    }
    // The result is known only now, so it is filled in for all recorded positions at once.
    for (TrainingPosition& t : game.positions) {
        t.result = game.result;
    }
    return game;
}

}  // namespace

std::vector<TrainingPosition> playGames(const SelfPlayOptions& options, SelfPlayTally& tally,
                                        const std::function<void(int done)>& progress) {
    std::vector<Game> games(static_cast<std::size_t>(std::max(options.games, 0)));
    std::atomic<int> next{0};
    std::mutex report;
    int done = 0;
    auto worker = [&]() {
        GamePlayer player(options);
        for (int k = next++; k < options.games; k = next++) {
            games[static_cast<std::size_t>(k)] = player.play(options.first + k);
            std::lock_guard<std::mutex> lock(report);
            ++done;
            if (progress) {
                progress(done);
            }
        }
    };
    std::vector<std::thread> threads;
    // At least one thread runs even for no games; it finds the counter past the end and returns.
    const int jobs = std::max(1, std::min(options.jobs, options.games));
    for (int k = 0; k < jobs; ++k) {
        threads.emplace_back(worker);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    std::vector<TrainingPosition> positions;
    tally = SelfPlayTally{};
    for (const Game& game : games) {
        // Each comparison adds 0 or 1, so every game falls under exactly one heading, even one
        // that recorded no position.
        tally.side1Wins += game.result > 0;
        tally.draws += game.result == 0;
        tally.side2Wins += game.result < 0;
        positions.insert(positions.end(), game.positions.begin(), game.positions.end());
    }
    return positions;
}

}  // namespace train
