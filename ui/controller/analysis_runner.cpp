/*
 * Analyses a position on a worker thread while another thread polls for results. start ends any
 * earlier search before it launches the next; the worker publishes an update for each depth, and
 * take hands over the newest one. The mutex guards the latest update and its fresh flag, while the
 * atomic stop flag ends the search. Each line is also checked against the endgame probe, when
 * there is one, to replace the search's estimate with a proven result.
 */
#include "controller/analysis_runner.h"

#include <algorithm>
#include <utility>

namespace {

// The databases' distance is what EndgameProbe reports less the term the
// installed probe adds for the material, 128 plies a rank.
constexpr int kDistanceRank = 128;

// The captured pieces count too, as two captures can join the same squares by different routes.
bool same_move(const board::Move& a, const board::Move& b) {
    return a.from == b.from && a.to == b.to && a.captured == b.captured;
}

int root_move_count(const board::Position& position, board::Rules rules) {
    board::MoveList moves;
    board::generateMoves(position, rules, moves);
    return moves.count;
}

}  // namespace

AnalysisRunner::AnalysisRunner(strong::EndgameProbe* probe, std::size_t tableMegabytes)
    : search_(tableMegabytes), probe_(probe) {
    search_.setProbe(probe);
}

AnalysisRunner::~AnalysisRunner() {
    // Destroying a std::thread that is still joinable would end the program.
    stop();
}

void AnalysisRunner::start(const strong::SearchRequest& request, int lineCount) {
    // The worker reads request_ and lineCount_ without a lock, so the old one must be gone before
    // they change.
    stop();
    request_ = request;
    request_.stop = &stop_;
    request_.timeMs = 0;
    request_.maxNodes = 0;
    request_.maxDepth = strong::kMaxPly - 8;
    // The best move, not one of several nearly as good.
    request_.varietyPlies = 0;
    request_.excludedRootMoves.clear();
    lineCount_ = std::clamp(lineCount, 1, 3);
    // Cleared only after the old worker has been joined, and before the new one starts, or publish
    // would drop its updates.
    stop_.store(false);
    ++starts_;
    began_ = std::chrono::steady_clock::now();
    worker_ = std::thread([this] {
        if (lineCount_ == 1) {
            search_one_line();
        } else {
            search_lines();
        }
    });
}

void AnalysisRunner::stop() {
    stop_.store(true);
    if (worker_.joinable()) {
        worker_.join();
    }
    // The worker has ended by now, so nothing can refill this: a later take gets no update of the
    // old position.
    const std::lock_guard<std::mutex> lock(mutex_);
    latest_ = AnalysisUpdate{};
    fresh_ = false;
}

// Hands out each update at most once. An update not taken in time is overwritten by the next.
bool AnalysisRunner::take(AnalysisUpdate& update) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!fresh_) {
        return false;
    }
    update = latest_;
    fresh_ = false;
    return true;
}

double AnalysisRunner::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
}

void AnalysisRunner::publish(AnalysisUpdate update) {
    update.seconds = elapsed();
    const std::lock_guard<std::mutex> lock(mutex_);
    // Keeps a late result from the reader while stop waits for the worker to end.
    if (stop_.load()) {
        return;
    }
    latest_ = std::move(update);
    fresh_ = true;
}

AnalysisLine AnalysisRunner::line_of(const strong::SearchResult& result) const {
    AnalysisLine line;
    line.pv = result.pv;
    // The line must begin with the move it stands for; otherwise it is cut to that move alone.
    if (line.pv.empty() || !same_move(line.pv.front(), result.move)) {
        line.pv.assign(1, result.move);
    }
    line.value = result.value;
    line.depth = result.depth;
    if (probe_ != nullptr) {
        prove_line(line, request_.position, request_.rules, *probe_);
    }
    return line;
}

// One line: one search deepening without end, each depth reported.
void AnalysisRunner::search_one_line() {
    search_.run(request_, [this](const strong::SearchProgress& progress) {
        strong::SearchResult reached;
        reached.move = progress.best;
        reached.value = progress.value;
        reached.depth = progress.depth;
        reached.pv = progress.pv;
        AnalysisUpdate update;
        update.lines.push_back(line_of(reached));
        update.nodes = progress.nodes;
        publish(std::move(update));
    });
}

// Several lines: at each depth the best line, then the best without its
// first move, and so on; the table keeps what the earlier depths found.
void AnalysisRunner::search_lines() {
    // With two legal moves and three lines asked there are two lines; with no legal move the loop
    // does not run and nothing is published.
    const int lines = std::min(lineCount_, root_move_count(request_.position, request_.rules));
    std::uint64_t nodes = 0;
    for (int depth = 1; depth <= strong::kMaxPly - 8 && lines > 0; ++depth) {
        AnalysisUpdate update;
        // A fresh copy at each depth, so the moves excluded for the later lines do not carry over.
        strong::SearchRequest asked = request_;
        asked.maxDepth = depth;
        bool deeper = false;
        for (int k = 0; k < lines; ++k) {
            const strong::SearchResult result = search_.run(asked);
            // A depth cut off midway is thrown away whole, so a published update has all its lines
            // at one asked depth.
            if (stop_.load() || !result.hasMove) {
                return;
            }
            nodes += result.nodes;
            update.lines.push_back(line_of(result));
            asked.excludedRootMoves.push_back(result.move);
            // A search that ends before the depth asked has seen its end.
            deeper = deeper || result.depth >= depth;
        }
        update.nodes = nodes;
        publish(std::move(update));
        if (!deeper) {
            return;
        }
    }
}

// Plays the line out from the root and lets the first position that the probe answers decide. If
// none does, the line stays as the search left it.
void prove_line(AnalysisLine& line, const board::Position& root, board::Rules rules,
                strong::EndgameProbe& probe) {
    if (line.pv.empty()) {
        return;
    }
    board::Position at = root;
    for (std::size_t ply = 0; ply < line.pv.size(); ++ply) {
        at = board::afterMove(at, line.pv[ply]);
        // Later moves may capture more pieces, so the walk goes on instead of giving up.
        if (at.pieceCount() > probe.maxPieces() || at.pieces[0] == 0 || at.pieces[1] == 0) {
            continue;
        }
        strong::ProbeResult probed;
        if (!probe.probe(at, rules, probed)) {
            continue;
        }
        using Outcome = strong::ProbeResult::Outcome;
        if (probed.outcome == Outcome::Draw) {
            // The draw counts as proven only when the search's value agrees with it.
            line.provenDraw = line.value == 0;
            return;
        }
        // Won for the side to move at the root when the side to move there wins.
        const bool rootWins = (probed.outcome == Outcome::Win) == (at.toMove == root.toMove);
        // Without a known distance, or when the search sees the other side winning, its value is
        // kept.
        if (probed.plies < 0 || (line.value > 0) != rootWins) {
            return;
        }
        // Counts the moves from the root to this position and adds the distance without the
        // material term. At ply 4 with 266 reported, 266 % 128 = 10, so the total is 4 + 1 + 10 =
        // 15 and a root win is worth kWin - 15.
        const int plies = static_cast<int>(ply) + 1 + probed.plies % kDistanceRank;
        line.value = rootWins ? strong::kWin - plies : -(strong::kWin - plies);
        return;
    }
}
