// The strong search: legal moves only, the winning shots of composed
// positions, won king endings converted within the rules' limits, and a stop
// asked from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/board_adapter.h"
#include "record/board_move.h"
#include "record/fen.h"
#include "record/game_record.h"
#include "record/legal_moves.h"
#include "record/notation.h"
#include "rules/rules.h"
#include "strong/levels.h"
#include "strong/search.h"
#include "support/random_positions.h"

namespace {

using board::Position;
using board::Rules;

std::vector<LegalMove> referenceMoves(const Position& p, Rules rules) {
    auto engine = makeEngine(rules);
    EXPECT_TRUE(board::toEngine(p, *engine));
    return legalMoves(*engine, p.toMove == board::kSide1);
}

// The entry of the legal-move list with the same route as the search's move.
int findRoute(const std::vector<LegalMove>& all, const Position& p, const board::Move& move) {
    const LegalMove wanted = toLegalMove(p, move);
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k].from == wanted.from && all[k].path == wanted.path &&
            all[k].captured == wanted.captured && all[k].after == wanted.after) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

strong::SearchRequest fixedDepth(const Position& p, Rules rules, int depth) {
    strong::SearchRequest request;
    request.position = p;
    request.rules = rules;
    request.timeMs = 0;
    request.maxDepth = depth;
    request.varietyPlies = 0;
    return request;
}

Position readFen(const std::string& fen, Rules rules) {
    Position p;
    std::string error;
    EXPECT_TRUE(fromFen(fen, layoutFor(rules, true), p, error)) << fen << ": " << error;
    return p;
}

TEST(StrongSearch, PlaysOnlyLegalMovesOnRandomPositions) {
    std::mt19937 rng(11);
    strong::Search search(8);
    for (Rules rules : {Rules::Russian, Rules::English}) {
        for (int k = 0; k < 150; ++k) {
            const Position p = k % 2 == 0 ? random_positions::scattered(rng, 10, 30)
                                          : random_positions::played(rng, rules, k % 60);
            const std::vector<LegalMove> all = referenceMoves(p, rules);
            strong::SearchRequest request = fixedDepth(p, rules, 20);
            request.maxNodes = 3000;
            request.varietyPlies = 8;  // the random choice at the root too
            request.seed = static_cast<std::uint64_t>(k);
            const strong::SearchResult result = search.run(request);
            ASSERT_EQ(result.hasMove, !all.empty()) << board::toText(p);
            if (result.hasMove) {
                EXPECT_GE(findRoute(all, p, result.move), 0) << board::toText(p);
            }
        }
    }
}

struct Shot {
    const char* name;
    Rules rules;
    const char* fen;   // PDN numbers, seen from White
    const char* move;  // the winning move as the game record writes it
};

// Composed positions, each with a sacrifice that the opponent must take and
// that wins material back with interest.
const Shot kShots[] = {
    {"english two for one", Rules::English, "W:W22,23,25,29:B2,4,14,15", "22-18"},
    {"russian sacrifice on d2", Rules::Russian, "B:W24,30,32:B1,21,23", "e3-d2"},
    {"russian sacrifice on e3", Rules::Russian, "W:W10,17,18,22,26:B2,3,4,12,19", "d2-e3"},
    {"russian sacrifice on c7", Rules::Russian, "W:W5,9,13,21,31:B1,2,7,12,22", "b6-c7"},
};

TEST(StrongSearch, FindsTheWinningShot) {
    strong::Search search(16);
    for (const Shot& shot : kShots) {
        const Position p = readFen(shot.fen, shot.rules);
        const strong::SearchResult result = search.run(fixedDepth(p, shot.rules, 12));
        ASSERT_TRUE(result.hasMove) << shot.name;
        const std::vector<LegalMove> all = referenceMoves(p, shot.rules);
        const int index = findRoute(all, p, result.move);
        ASSERT_GE(index, 0) << shot.name;
        const Layout layout = layoutFor(shot.rules, true);
        EXPECT_EQ(moveText(all[static_cast<std::size_t>(index)], all, layout), shot.move)
            << shot.name;
        EXPECT_GE(result.value, 150) << shot.name;
        // A shot: the opponent must capture what it is given.
        EXPECT_TRUE(board::hasCapture(board::afterMove(p, result.move), shot.rules)) << shot.name;

        // The second line: the shot left out, another move, and a worse one.
        strong::SearchRequest second = fixedDepth(p, shot.rules, 12);
        second.excludedRootMoves = {result.move};
        const strong::SearchResult other = search.run(second);
        ASSERT_TRUE(other.hasMove) << shot.name;
        EXPECT_NE(findRoute(all, p, other.move), index) << shot.name;
        EXPECT_LT(other.value, result.value) << shot.name;
        board::MoveList every;
        board::generateMoves(p, shot.rules, every);
        second.excludedRootMoves.assign(every.begin(), every.end());
        EXPECT_FALSE(search.run(second).hasMove) << shot.name;
    }
}

struct Ending {
    const char* name;
    Rules rules;
    const char* fen;
    int depth;
    int maxPlies;  // the rules' limit for this material
};

// The side with the kings to spare wins, the weak side having no move left,
// within the rules' count and without a draw by the record's rules.
const Ending kEndings[] = {
    {"english two kings against one", Rules::English, "W:WK14,K18:BK1", 12, 80},
    {"russian three kings against one off the main road", Rules::Russian, "W:WK15,K22,K23:BK21", 14,
     30},
};

TEST(StrongSearch, ConvertsWonKingEndings) {
    for (const Ending& ending : kEndings) {
        strong::Search search(16);
        const Layout layout = layoutFor(ending.rules, true);
        Position p = readFen(ending.fen, ending.rules);
        const int winner = p.toMove;
        GameRecord record(layout, p, p.toMove == board::kSide1);
        std::vector<Position> history;
        int plies = 0;
        for (; plies <= ending.maxPlies; ++plies) {
            const std::vector<LegalMove> all = referenceMoves(p, ending.rules);
            if (all.empty()) {
                break;
            }
            strong::SearchRequest request = fixedDepth(p, ending.rules, ending.depth);
            request.history = history;
            const strong::SearchResult result = search.run(request);
            const int index = findRoute(all, p, result.move);
            ASSERT_GE(index, 0) << ending.name;
            record.add(all[static_cast<std::size_t>(index)], p.toMove == board::kSide1, all);
            ASSERT_FALSE(record.draw().found())
                << ending.name << ": " << board::drawRuleName(record.draw().kind);
            history.push_back(p);
            p = board::afterMove(p, result.move);
        }
        EXPECT_LE(plies, ending.maxPlies) << ending.name;
        EXPECT_NE(p.toMove, winner) << ending.name << ": the weak side is left without a move";
    }
}

// Runs the request on another thread and stops it from this one once a
// depth is completed.
strong::SearchResult stoppedAtDepth(strong::Search& search, const strong::SearchRequest& request,
                                    int depth) {
    std::atomic<int> depthReached{0};
    strong::SearchResult result;
    std::thread searching([&] {
        result = search.run(request, [&](const strong::SearchProgress& progress) {
            depthReached.store(progress.depth);
        });
    });
    while (depthReached.load() < depth) {
        std::this_thread::yield();
    }
    search.stop();
    searching.join();
    return result;
}

TEST(StrongSearch, StopsWhenAskedFromAnotherThread) {
    strong::Search search(16);
    strong::SearchRequest request;
    request.position = board::initialPosition();
    request.rules = Rules::Russian;
    request.timeMs = 0;  // no budget: only the stop ends it
    const strong::SearchResult result = stoppedAtDepth(search, request, 4);
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.hasMove);
    EXPECT_GE(result.depth, 4);
    EXPECT_GE(
        findRoute(referenceMoves(request.position, Rules::Russian), request.position, result.move),
        0);

    // The request's own flag works alike, and a set flag stops the next search at once.
    std::atomic<bool> flag{true};
    request.stop = &flag;
    const strong::SearchResult stopped = search.run(request);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(stopped.hasMove);
}

TEST(StrongSearch, ThreadedSearchesFindTheSameShots) {
    for (const int threads : {2, 4}) {
        strong::Search search(16);
        for (const Shot& shot : kShots) {
            SCOPED_TRACE(std::string(shot.name) + ", threads " + std::to_string(threads));
            const Position p = readFen(shot.fen, shot.rules);
            strong::SearchRequest request = fixedDepth(p, shot.rules, 12);
            request.threads = threads;
            const strong::SearchResult result = search.run(request);
            ASSERT_TRUE(result.hasMove);
            const std::vector<LegalMove> all = referenceMoves(p, shot.rules);
            const int index = findRoute(all, p, result.move);
            ASSERT_GE(index, 0);
            EXPECT_EQ(
                moveText(all[static_cast<std::size_t>(index)], all, layoutFor(shot.rules, true)),
                shot.move);
            EXPECT_GE(result.value, 150);
            EXPECT_EQ(result.depth, 12);
        }
        // The start is about level under both rules.
        for (Rules rules : {Rules::Russian, Rules::English}) {
            strong::SearchRequest request = fixedDepth(board::initialPosition(), rules, 12);
            request.threads = threads;
            const strong::SearchResult result = search.run(request);
            ASSERT_TRUE(result.hasMove);
            EXPECT_GE(
                findRoute(referenceMoves(request.position, rules), request.position, result.move),
                0);
            EXPECT_LE(std::abs(result.value), 60) << threads << " threads";
        }
    }
}

TEST(StrongSearch, AStopEndsEveryThread) {
    strong::Search search(16);
    strong::SearchRequest request;
    request.position = board::initialPosition();
    request.rules = Rules::English;
    request.timeMs = 0;  // only the stop ends it
    request.threads = 4;
    for (int round = 0; round < 2; ++round) {
        const strong::SearchResult result = stoppedAtDepth(search, request, 6);
        EXPECT_TRUE(result.stopped);
        EXPECT_TRUE(result.hasMove);
        EXPECT_GE(findRoute(referenceMoves(request.position, Rules::English), request.position,
                            result.move),
                  0);
    }
    std::atomic<bool> flag{true};
    request.stop = &flag;
    const strong::SearchResult stopped = search.run(request);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(stopped.hasMove);
}

TEST(StrongSearch, ANodeLimitCountsTheNodesOfEveryThread) {
    strong::Search search(16);
    constexpr std::uint64_t kLimit = 200000;
    for (const int threads : {1, 3}) {
        strong::SearchRequest request = fixedDepth(board::initialPosition(), Rules::Russian, 60);
        request.maxNodes = kLimit;
        request.threads = threads;
        const strong::SearchResult result = search.run(request);
        EXPECT_TRUE(result.hasMove);
        // Each thread adds its count every 1024 nodes and looks at the stop
        // as often.
        EXPECT_GE(result.nodes, kLimit) << threads;
        EXPECT_LE(result.nodes, kLimit + 3u * 1024u * static_cast<unsigned>(threads)) << threads;
    }
}

TEST(StrongSearch, SeesTheRulesDrawComing) {
    // English: two kings against one win, but 79 plies without a man move or
    // a capture are behind: the next quiet ply ends the game drawn.
    const Rules rules = Rules::English;
    const Position p = readFen("W:WK14,K18:BK1", rules);
    const int strongSide = p.toMove;
    std::vector<Position> history;
    // Other squares for the two kings on every ply, so that no position
    // repeats: only the count applies.
    for (int a = 0; a < 32 && history.size() < 79; ++a) {
        for (int b = a + 1; b < 32 && history.size() < 79; ++b) {
            const board::Mask kings = board::bit(a) | board::bit(b);
            if ((kings & p.pieces[1 - strongSide]) != 0 || kings == p.pieces[strongSide]) {
                continue;
            }
            Position step = p;
            step.kings = kings | p.pieces[1 - strongSide];
            step.pieces[strongSide] = kings;
            step.toMove = history.size() % 2 == 1 ? p.toMove : 1 - p.toMove;
            history.push_back(step);
        }
    }
    strong::SearchRequest request = fixedDepth(p, rules, 10);
    const strong::SearchResult free = strong::Search(8).run(request);
    EXPECT_GT(free.value, 100);
    request.history = history;
    const strong::SearchResult late = strong::Search(8).run(request);
    EXPECT_EQ(late.value, 0);
    // The draw is worth the contempt less to the side to move, whichever way.
    for (const int contempt : {25, -25}) {
        request.contempt = contempt;
        EXPECT_EQ(strong::Search(8).run(request).value, -contempt) << contempt;
    }
}

TEST(StrongSearch, WithContemptPlaysOnRatherThanRepeat) {
    // English: White's lone king against a king and a man, the kings having
    // gone to and fro: 18-22 brings back the game's first position, a draw,
    // and every other move leaves White a man down, about a man worse.
    const Rules rules = Rules::English;
    std::vector<Position> history;
    for (const char* fen : {"B:WK22:BK7,1", "W:WK22:BK3,1", "B:WK18:BK3,1"}) {
        history.push_back(readFen(fen, rules));
    }
    const Position p = readFen("W:WK18:BK7,1", rules);
    const Position repeated = history.front();
    strong::SearchRequest request = fixedDepth(p, rules, 10);
    request.history = history;
    strong::Search search(8);
    const strong::SearchResult drawing = search.run(request);
    EXPECT_EQ(board::afterMove(p, drawing.move), repeated);
    EXPECT_EQ(drawing.value, 0);

    strong::SearchRequest others = request;
    others.excludedRootMoves = {drawing.move};
    search.clear();
    const strong::SearchResult other = search.run(others);
    ASSERT_LT(other.value, 0);

    // A draw worth less than the man: the best other move, at its own value.
    request.contempt = 200;
    search.clear();
    const strong::SearchResult playing = search.run(request);
    EXPECT_NE(board::afterMove(p, playing.move), repeated);
    EXPECT_EQ(playing.value, other.value);
}

// A database that knows every position of up to three pieces as drawn.
class AllDrawn : public strong::EndgameProbe {
  public:
    int maxPieces() const override { return 3; }
    bool probe(const Position&, Rules, strong::ProbeResult& result) override {
        ++asked;
        result.outcome = strong::ProbeResult::Outcome::Draw;
        return true;
    }
    int asked = 0;
};

TEST(StrongSearch, TakesTheEndgameProbesVerdict) {
    const Position p = readFen("W:WK14,K18:BK1", Rules::English);
    strong::Search search(8);
    EXPECT_GT(search.run(fixedDepth(p, Rules::English, 10)).value, 100);
    AllDrawn probe;
    search.setProbe(&probe);
    search.clear();
    const strong::SearchResult drawn = search.run(fixedDepth(p, Rules::English, 10));
    EXPECT_GT(probe.asked, 0);
    EXPECT_EQ(drawn.value, 0);
    EXPECT_TRUE(drawn.hasMove);
    strong::SearchRequest contempt = fixedDepth(p, Rules::English, 10);
    contempt.contempt = 40;
    search.clear();
    EXPECT_EQ(search.run(contempt).value, -40);
}

TEST(StrongSearch, LevelsByName) {
    ASSERT_NE(strong::findStrongLevel("grandmaster"), nullptr);
    EXPECT_EQ(strong::findStrongLevel("GrandMaster")->budgetMs, 1000);
    EXPECT_EQ(strong::findStrongLevel("champion")->budgetMs, 10000);
    EXPECT_EQ(strong::findStrongLevel("master"), nullptr);
    // Champion plays on for a win where Grandmaster takes the draw.
    EXPECT_EQ(strong::findStrongLevel("grandmaster")->contempt, 0);
    EXPECT_GT(strong::findStrongLevel("champion")->contempt, 0);
}

}  // namespace
