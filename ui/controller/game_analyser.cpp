/*
 * Runs one analysis at a time on a worker and hands its result over by move. The request is filled
 * before the worker begins, and the result is touched again only once the worker has finished.
 */
#include "controller/game_analyser.h"

#include <utility>

#include "analysis/game_annotation.h"
#include "endgame/probe.h"
#include "strong/levels.h"

void GameAnalyser::start(const GameRecord& record, int timeMs, unsigned long gameNumber,
                         unsigned long revision) {
    // Must come first: a worker still running would use request_ and result_ while they are
    // refilled below.
    work_.stop();
    request_ = analysis::GameAnalysisRequest{};
    request_.game = analysis::gameLineOf(record);
    request_.timeMs = timeMs;
    request_.learned = strong::levelEvaluation(request_.game.rules);
    request_.probe = &endgame::Probe::installed();
    result_ = analysis::GameAnalysis{};
    done_.store(0);
    total_ = request_.game.plies();
    gameNumber_ = gameNumber;
    revision_ = revision;
    work_.start([this](const std::atomic<bool>& stop) {
        // The stop flag belongs to this run, so it goes into a copy and not into the member.
        analysis::GameAnalysisRequest request = request_;
        request.stop = &stop;
        result_ = analysis::analyseGame(
            request, [this](int done, int) { done_.store(done, std::memory_order_relaxed); });
    });
}

bool GameAnalyser::take(analysis::GameAnalysis& result) {
    if (!work_.finished()) {
        return false;
    }
    work_.collect();
    result = std::move(result_);
    return result.complete;
}
