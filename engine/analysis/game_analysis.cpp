/*
 * Searches each position of a game and compares the best move found with the move played, to give
 * a value, a loss, a mark and a refutation. The per-ply work is in PlySearch::analyse: it matches
 * the played move, searches the whole position, then spends the rest of the time on a second
 * search over a chosen subset of the moves. analyseGame runs it ply by ply with one shared search
 * object, and judgeMove runs it once for a position and move given apart from the game. The stop
 * flag is polled between searches and handed to each of them.
 */
#include "analysis/game_analysis.h"

#include <algorithm>

#include "strong/endgame_probe.h"
#include "strong/search.h"

namespace analysis {

namespace {

bool whiteToMove(const board::Position& position, bool side1IsWhite) {
    // Compares two truths: with side 2 to move and side 1 playing Black, both are false, so the
    // result is true and White moves.
    return (position.toMove == board::kSide1) == side1IsWhite;
}

// The search's move that leads from `before` to `after`; false when none does.
bool moveBetween(const board::Position& before, const board::Position& after, board::Rules rules,
                 board::MoveList& all, board::Move& found) {
    board::generateMoves(before, rules, all);
    for (int k = 0; k < all.count; ++k) {
        // Moves are matched by the position they lead to, so two capture routes with the same
        // result count as one move and the first generated is returned.
        if (board::afterMove(before, all.moves[k]) == after) {
            found = all.moves[k];
            return true;
        }
    }
    return false;
}

bool sameMove(const board::Position& before, const board::Move& a, const board::Move& b) {
    return board::afterMove(before, a) == board::afterMove(before, b);
}

bool provenDrawn(strong::EndgameProbe* probe, const board::Position& position, board::Rules rules) {
    // False means only that no draw was proven: a missing probe, too many pieces and a failed
    // lookup all end here.
    if (probe == nullptr || position.pieceCount() > probe->maxPieces())
        return false;
    strong::ProbeResult result;
    return probe->probe(position, rules, result) &&
           result.outcome == strong::ProbeResult::Outcome::Draw;
}

// Built with brace initialisers, so the order of the fields matters: timeMs and maxDepth are both
// int and a swap would still compile. The search and the line are references and must outlive it.
struct PlySearch {
    strong::Search& search;
    const GameLine& line;
    int timeMs;
    int maxDepth;
    const strong::LearnedEvaluation* learned;
    strong::EndgameProbe* probe;
    const std::atomic<bool>* stop;

    strong::SearchRequest request(int ply, int budgetMs) const {
        strong::SearchRequest r;
        r.rules = line.rules;
        r.position = line.positions[static_cast<std::size_t>(ply)];
        // The history stops short of the position searched: for ply 3 it holds positions 0, 1 and
        // 2.
        r.history.assign(line.positions.begin(), line.positions.begin() + ply);
        // The split of a tiny budget can give 0 (1 ms * 2 / 3), which is raised to 1.
        r.timeMs = std::max(1, budgetMs);
        if (maxDepth > 0)
            r.maxDepth = maxDepth;
        r.varietyPlies = 0;
        r.learned = learned;
        r.stop = stop;
        return r;
    }

    bool stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }

    // False when a stop cut the searches short.
    bool analyse(int ply, const board::Position& after, MoveAnalysis& out) {
        const board::Position& before = line.positions[static_cast<std::size_t>(ply)];
        board::MoveList all;
        out.whiteMoved = whiteToMove(before, line.side1IsWhite);
        // An illegal move also returns false, before any search is spent on it.
        if (!moveBetween(before, after, line.rules, all, out.played))
            return false;
        out.provenDraw = provenDrawn(probe, after, line.rules);
        const bool choice = all.count > 1;
        // Of 1000 ms the first search gets 666 and the second 334. A forced move needs no second
        // search, so its only search gets the full time.
        const int firstBudget = choice ? timeMs * 2 / 3 : timeMs;
        const strong::SearchResult best = search.run(request(ply, firstBudget));
        // Both must hold: a search that reports itself stopped while the flag is clear still has
        // its result used.
        if (best.stopped && stopped())
            return false;
        out.hasBest = best.hasMove;
        out.best = best.move;
        out.bestValue = best.value;
        out.bestLine = best.pv;
        out.depth = best.depth;
        if (!choice) {
            out.playedValue = best.value;
            return true;
        }
        // The second search: the move played alone when it was not the best,
        // else every move but the best, to tell an only move.
        strong::SearchRequest second = request(ply, timeMs - firstBudget);
        const bool playedBest = sameMove(before, best.move, out.played);
        for (int k = 0; k < all.count; ++k) {
            const bool isPlayed = sameMove(before, all.moves[k], out.played);
            // With moves A (best), B and C: if A was played, A is excluded and B and C are
            // searched; if B was played, A and C are excluded and B is searched alone.
            if (playedBest ? isPlayed : !isPlayed)
                second.excludedRootMoves.push_back(all.moves[k]);
        }
        const strong::SearchResult other = search.run(second);
        if (other.stopped && stopped())
            return false;
        if (playedBest) {
            out.playedValue = best.value;
            // There may be no other move to compare with, when all the moves lead to the same
            // position and were excluded together.
            if (other.hasMove && onlyMove(best.value, other.value))
                out.mark = MoveMark::Good;
            return true;
        }
        out.playedValue = other.value;
        // The shorter search may see further for this one move.
        if (out.playedValue > out.bestValue) {
            out.bestValue = out.playedValue;
        }
        // The loss is taken from the full values, the mark from values held within four men: 900
        // against 500, neither being a win, loses 400 but gets no mark.
        out.loss = valueLost(out.bestValue, out.playedValue);
        out.mark = markOfMove(out.bestValue, out.playedValue);
        // The played move was the only root move, so it heads the line; the refutation starts with
        // the reply to it.
        if (other.pv.size() > 1)
            out.refutation.assign(other.pv.begin() + 1, other.pv.end());
        return true;
    }
};

}  // namespace

ShownValue MoveAnalysis::shown() const {
    return shownValue(playedValue, whiteMoved, provenDraw);
}

GameAnalysis analyseGame(const GameAnalysisRequest& request, const AnalysisProgress& progress) {
    GameAnalysis result;
    strong::Search search(request.tableMegabytes);
    search.setProbe(request.probe);
    PlySearch plies{search,          request.game,  request.timeMs, request.maxDepth,
                    request.learned, request.probe, request.stop};
    const int total = request.game.plies();
    for (int ply = 0; ply < total; ++ply) {
        if (plies.stopped())
            return result;
        MoveAnalysis move;
        // An unfinished ply is dropped, so moves[i] is the analysis of ply i and complete stays
        // false.
        if (!plies.analyse(ply, request.game.positions[static_cast<std::size_t>(ply) + 1], move))
            return result;
        result.moves.push_back(std::move(move));
        if (progress)
            progress(ply + 1, total);
    }
    result.complete = true;
    return result;
}

MoveJudgement judgeMove(const GameLine& line, int ply, const board::Position& after, int timeMs,
                        const strong::LearnedEvaluation* learned, strong::EndgameProbe* probe,
                        const std::atomic<bool>* stop) {
    MoveJudgement judgement;
    // The last position is allowed here, since the position after the move comes from the caller:
    // five positions accept plies 0 to 4.
    if (ply < 0 || ply >= static_cast<int>(line.positions.size()))
        return judgement;
    strong::Search search(16);
    search.setProbe(probe);
    PlySearch plies{search, line, timeMs, 0, learned, probe, stop};
    judgement.legal = plies.analyse(ply, after, judgement.analysis);
    return judgement;
}

}  // namespace analysis
