// Analyse game in the window: every move of the game searched on a worker
// (analysis/game_analysis.h), its progress for the progress bar, and a stop
// that ends it at once. The analysis holds for the game as it was when it
// began: the owner gives that game's number and revision, to be compared
// before the result is written into the game.
#ifndef CHECKERS_UI_CONTROLLER_GAME_ANALYSER_H
#define CHECKERS_UI_CONTROLLER_GAME_ANALYSER_H

#include <atomic>

#include "analysis/game_analysis.h"
#include "controller/background_work.h"
#include "record/game_record.h"

class GameAnalyser {
  public:
    // The times a move that the window offers, in ms, and the one chosen at first.
    static constexpr int kTimeChoices[] = {250, 500, 1000, 2000, 5000, 10000};
    static constexpr int kDefaultTimeMs = 1000;

    // Analyses the plies played of `record` (up to its cursor), `timeMs` a
    // move; stops an analysis before.
    void start(const GameRecord& record, int timeMs, unsigned long gameNumber,
               unsigned long revision);
    void cancel() { work_.stop(); }
    bool running() const { return work_.busy(); }
    bool finished() const { return work_.finished(); }
    // The plies done and in all, for the progress bar.
    int done() const { return done_.load(std::memory_order_relaxed); }
    int total() const { return total_; }
    // The finished analysis; false while it runs and after a cancel.
    bool take(analysis::GameAnalysis& result);
    // The game it was begun for.
    unsigned long game_number() const { return gameNumber_; }
    unsigned long revision() const { return revision_; }

  private:
    BackgroundWork work_;
    analysis::GameAnalysisRequest request_;  // read by the worker while it runs
    analysis::GameAnalysis result_;          // written by the worker
    std::atomic<int> done_{0};
    int total_ = 0;
    unsigned long gameNumber_ = 0;
    unsigned long revision_ = 0;
};

#endif
