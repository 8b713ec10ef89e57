/*
 * Checks the engine's fast search against its exhaustive one and times both. runSuite makes sure
 * that the suite's positions can be read, then runPosition takes each through the levels of
 * kLevels, calling search() for both forms on one engine and comparing the boards and root values
 * they leave. CostEstimate learns from the exhaustive runs and tells when the next would take too
 * long. One Tally runs through all positions and decides the final result.
 */
#include "bench/suite.h"

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/suite_positions.h"
#include "core/levels.h"
#include "rules/rules.h"

namespace {

// Both searches of one table cell draw their tie-breaks from the same sequence.
constexpr unsigned kSeed = 1;

// The board and the value are what the two searches must agree on; nodes and ms are only measured.
struct SearchResult {
    std::string board;
    int value = 0;
    std::uint64_t nodes = 0;
    double ms = 0;
};

// One engine serves all searches of a position, and each leaves its move on the board, so
// position, level and random seed are set anew every time. The result of fromString is not looked
// at because positionsReadable has already tried each text.
SearchResult search(Checkers& engine, const char* position, int level, bool exhaustive) {
    engine.fromString(position);
    engine.setSkill(static_cast<Checkers::GameSkill>(level));
    std::srand(kSeed);
    // The engine's counter is not reset here, so the nodes of this search are the difference
    // between two readings.
    const std::uint64_t nodesBefore = engine.nodes;
    const auto start = std::chrono::steady_clock::now();
    if (exhaustive) {
        engine.go2Exhaustive();
    } else {
        engine.go2();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    SearchResult result;
    result.ms = std::chrono::duration<double, std::milli>(elapsed).count();
    result.nodes = engine.nodes - nodesBefore;
    result.board = engine.toString(false);
    result.value = engine.rootValue;
    return result;
}

// Predicts the exhaustive search's time at a deeper level from the last
// measured time and the growth of the node count per ply seen so far.
class CostEstimate {
  public:
    // Keeps the last two measurements, which is all that the growth needs. Levels are expected in
    // rising order.
    void add(int level, std::uint64_t nodes, double ms) {
        previous_ = last_;
        last_ = {level, static_cast<double>(nodes), ms, true};
    }

    // Before the first measurement the answer is 0, so a limit of 0 or more lets the first level
    // run. Otherwise the last time grows once per ply: 200 ms at level 4 with a growth of 3
    // predicts 200 * 3 * 3 = 1800 ms for level 6.
    double predictMs(int level) const {
        if (!last_.valid) {
            return 0;
        }
        return last_.ms * std::pow(growthPerPly(), level - last_.level);
    }

  private:
    struct Point {
        int level = 0;
        double nodes = 0;
        double ms = 0;
        bool valid = false;
    };

    double growthPerPly() const {
        // The level must have risen, or the exponent below would divide by zero. With 100 nodes at
        // level 2 and 900 at level 4, the growth is the square root of 9, so 3 per ply.
        if (previous_.valid && previous_.nodes > 0 && last_.level > previous_.level) {
            return std::pow(last_.nodes / previous_.nodes, 1.0 / (last_.level - previous_.level));
        }
        // One level seen: about b^(level-1) nodes for b moves a node.
        return last_.level > 1 ? std::pow(last_.nodes, 1.0 / (last_.level - 1)) : last_.nodes;
    }

    Point previous_;
    Point last_;
};

struct Tally {
    int compared = 0;
    int mismatches = 0;
    int skipped = 0;
};

void printHeader() {
    std::printf("%-8s %-22s %5s %14s %10s %14s %10s %8s %8s\n", "rules", "position", "level",
                "exh nodes", "exh ms", "fast nodes", "fast ms", "nodes x", "time x");
}

// A null exhaustive means that this search was skipped; its columns say so and the ratios become
// dashes. The ratios also need a fast result above zero, as they divide by it.
void printRow(const SuitePosition& position, int level, const SearchResult* exhaustive,
              const SearchResult& fast, bool mismatch) {
    std::printf("%-8s %-22s %5d ", rulesName(position.rules), position.name, level);
    if (exhaustive != nullptr) {
        std::printf("%14" PRIu64 " %10.2f ", exhaustive->nodes, exhaustive->ms);
    } else {
        std::printf("%14s %10s ", "skipped", "skipped");
    }
    std::printf("%14" PRIu64 " %10.2f ", fast.nodes, fast.ms);
    if (exhaustive != nullptr && fast.nodes > 0 && fast.ms > 0) {
        std::printf("%8.2f %8.2f", static_cast<double>(exhaustive->nodes) / fast.nodes,
                    exhaustive->ms / fast.ms);
    } else {
        std::printf("%8s %8s", "-", "-");
    }
    std::printf("%s\n", mismatch ? "  MISMATCH" : "");
    // Shows the row at once, since the next level may take much longer.
    std::fflush(stdout);
}

void reportMismatch(const SuitePosition& position, int level, const SearchResult& exhaustive,
                    const SearchResult& fast) {
    std::fprintf(stderr,
                 "*** MISMATCH %s %s level %d: exhaustive value %d board %s | fast value %d "
                 "board %s\n",
                 rulesName(position.rules), position.name, level, exhaustive.value,
                 exhaustive.board.c_str(), fast.value, fast.board.c_str());
}

void runPosition(const SuitePosition& position, long maxExhaustiveMs, Tally& tally) {
    std::unique_ptr<Checkers> engine = makeEngine(position.rules);
    CostEstimate estimate;
    bool exhaustiveTooSlow = false;
    for (const Level& entry : kLevels) {
        const int level = entry.skill;
        // Once a level is judged too slow, the deeper ones are skipped as well, without a new
        // estimate. The fast search still runs.
        exhaustiveTooSlow = exhaustiveTooSlow || estimate.predictMs(level) > maxExhaustiveMs;
        SearchResult exhaustive;
        if (!exhaustiveTooSlow) {
            exhaustive = search(*engine, position.text, level, true);
            estimate.add(level, exhaustive.nodes, exhaustive.ms);
        }
        const SearchResult fast = search(*engine, position.text, level, false);
        bool mismatch = false;
        // A skipped search left the exhaustive result empty, so it must not be compared.
        if (exhaustiveTooSlow) {
            ++tally.skipped;
        } else {
            ++tally.compared;
            mismatch = exhaustive.board != fast.board || exhaustive.value != fast.value;
            if (mismatch) {
                ++tally.mismatches;
                reportMismatch(position, level, exhaustive, fast);
            }
        }
        printRow(position, level, exhaustiveTooSlow ? nullptr : &exhaustive, fast, mismatch);
    }
}

// Tries all texts before the table starts, so a malformed one ends the run before any time is
// spent on searching.
bool positionsReadable() {
    for (std::size_t k = 0; k < kSuitePositionCount; ++k) {
        const SuitePosition& position = kSuitePositions[k];
        if (!makeEngine(position.rules)->fromString(position.text)) {
            std::fprintf(stderr, "checkers-bench: suite position %s %s is malformed\n",
                         rulesName(position.rules), position.name);
            return false;
        }
    }
    return true;
}

}  // namespace

bool runSuite(long maxExhaustiveMs) {
    if (!positionsReadable()) {
        return false;
    }
    printHeader();
    Tally tally;
    for (std::size_t k = 0; k < kSuitePositionCount; ++k) {
        runPosition(kSuitePositions[k], maxExhaustiveMs, tally);
    }
    std::printf("\nexh: the exhaustive reference search (go2Exhaustive); fast: go2.\n");
    std::printf("nodes x, time x: exhaustive divided by fast.\n");
    if (tally.skipped > 0) {
        std::printf(
            "skipped: %d exhaustive searches were estimated (last level's time times the node\n"
            "growth per ply seen so far) to take more than %ld ms; those fast results are not\n"
            "cross-checked.\n",
            tally.skipped, maxExhaustiveMs);
    }
    // Only a mismatch makes the suite fail; skipped searches are reported but do not count against
    // it.
    if (tally.mismatches > 0) {
        std::printf("*** %d of %d compared searches left a different board or root value ***\n",
                    tally.mismatches, tally.compared);
        return false;
    }
    std::printf("All %d compared searches left the same board and root value.\n", tally.compared);
    return true;
}
