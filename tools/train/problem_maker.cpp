/*
 * Turns self-play games into a list of problems and its text. makeProblems plays the games,
 * narrows their positions to distinct candidates and lets worker threads search these, each result
 * going into the slot of its candidate. Only after all threads have joined are repeated shots
 * dropped and the rest picked, in candidate order, so the order in which threads finish has no
 * effect. problemCollection then numbers the shots as they come.
 */
#include "train/problem_maker.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "analysis/problem_set.h"
#include "train/self_play.h"

namespace train {

namespace {

// The candidates in game order, each position once.
std::vector<strong::Position> candidatesOf(const std::vector<TrainingPosition>& positions,
                                           strong::Rules rules) {
    std::vector<strong::Position> candidates;
    for (const TrainingPosition& t : positions) {
        if (!analysis::offersSacrifice(t.position, rules)) {
            continue;
        }
        // A linear scan of the candidates kept so far; the cost grows with the square of their
        // number. The first occurrence stays, which fixes the game order.
        const bool seen = std::any_of(candidates.begin(), candidates.end(),
                                      [&](const strong::Position& p) { return p == t.position; });
        if (!seen) {
            candidates.push_back(t.position);
        }
    }
    return candidates;
}

// A shot's line ends in a position the next shot may start from; a shot
// whose start another kept shot's line passes through is the same shot.
bool insideLine(const analysis::Shot& kept, const strong::Position& start) {
    strong::Position at = kept.position;
    for (const strong::Move& move : kept.line) {
        // The move is played before the comparison, so the kept shot's own start is not tested.
        // That case cannot arise here, as candidatesOf has already made the starts distinct.
        at = strong::afterMove(at, move);
        if (at == start) {
            return true;
        }
    }
    return false;
}

// Up to a third of the count of each level in game order, then the rest of
// the count from what is left, in game order.
std::vector<analysis::Shot> pick(const std::vector<analysis::Shot>& found, int count) {
    // Rounded up, so that three shares cover the count: 30 gives 10 each, and 10 gives 4 each,
    // with `kept` stopping the loop at 10. A count of 0 or less picks nothing.
    const int share = (count + 2) / 3;
    std::vector<bool> taken(found.size(), false);
    int kept = 0;
    // Indexed by the level's own number, which must stay within 0 to 3.
    int perLevel[4] = {0, 0, 0, 0};
    for (std::size_t k = 0; k < found.size() && kept < count; ++k) {
        int& n = perLevel[static_cast<int>(found[k].level)];
        if (n < share) {
            ++n;
            ++kept;
            taken[k] = true;
        }
    }
    // Fills up when a level falls short. For 30 with 20 easy, 20 medium and 4 hard shots, the
    // first pass keeps 10 + 10 + 4 = 24, and this one adds the first 6 left over, whatever their
    // level.
    for (std::size_t k = 0; k < found.size() && kept < count; ++k) {
        if (!taken[k]) {
            taken[k] = true;
            ++kept;
        }
    }
    std::vector<analysis::Shot> picked;
    for (analysis::ShotLevel level :
         {analysis::ShotLevel::Easy, analysis::ShotLevel::Medium, analysis::ShotLevel::Hard}) {
        for (std::size_t k = 0; k < found.size(); ++k) {
            if (taken[k] && found[k].level == level) {
                picked.push_back(found[k]);
            }
        }
    }
    return picked;
}

}  // namespace

std::vector<analysis::Shot> makeProblems(const ProblemOptions& options, ProblemTally& tally,
                                         const std::function<void(int done, int of)>& progress) {
    SelfPlayOptions play;
    play.rules = options.rules;
    play.games = options.games;
    play.nodes = options.nodes;
    play.seed = options.seed;
    play.jobs = options.jobs;
    play.learned = options.learned;
    SelfPlayTally results;
    const std::vector<TrainingPosition> positions = playGames(play, results);
    const std::vector<strong::Position> candidates = candidatesOf(positions, options.rules);
    tally = ProblemTally{};
    tally.positions = static_cast<int>(positions.size());
    tally.candidates = static_cast<int>(candidates.size());

    // One slot for each candidate, allocated before the threads start: they write different
    // elements and need no lock for that. A slot left empty means no shot.
    std::vector<std::optional<analysis::Shot>> shots(candidates.size());
    std::atomic<std::size_t> next{0};
    std::mutex report;
    int done = 0;
    auto worker = [&]() {
        analysis::ShotFinder finder(options.shot, options.learned);
        for (std::size_t k = next++; k < candidates.size(); k = next++) {
            shots[k] = finder.find(candidates[k], options.rules);
            // The lock covers the count and the callback together, so `done` reaches `progress` in
            // rising order. A slow callback holds up the other threads.
            std::lock_guard<std::mutex> lock(report);
            ++done;
            if (progress) {
                progress(done, static_cast<int>(candidates.size()));
            }
        }
    };
    std::vector<std::thread> threads;
    // No more threads than candidates, but at least one; without candidates that one thread ends
    // at once.
    const int jobs = std::max(1, std::min<int>(options.jobs, static_cast<int>(candidates.size())));
    for (int k = 0; k < jobs; ++k) {
        threads.emplace_back(worker);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    std::vector<analysis::Shot> found;
    for (const std::optional<analysis::Shot>& shot : shots) {
        if (!shot) {
            continue;
        }
        // Only shots kept earlier are asked, so the outcome depends on the order of the
        // candidates.
        const bool repeated = std::any_of(found.begin(), found.end(), [&](const analysis::Shot& s) {
            return insideLine(s, shot->position);
        });
        if (!repeated) {
            found.push_back(*shot);
        }
    }
    // Counted after repeats are dropped and before pick cuts the list to the count.
    tally.shots = static_cast<int>(found.size());
    return pick(found, options.count);
}

std::string problemCollection(const std::vector<analysis::Shot>& shots, strong::Rules rules) {
    const std::string prefix = rules == strong::Rules::Russian ? "Russian" : "English";
    std::string text;
    for (std::size_t k = 0; k < shots.size(); ++k) {
        if (k > 0) {
            text += "\n";
        }
        text += analysis::problemPdn(shots[k], prefix + " problem " + std::to_string(k + 1));
    }
    return text;
}

}  // namespace train
