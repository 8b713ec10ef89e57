// The strong search on a position without a time limit, on a thread of its
// own, for the analysis pane: the best line, or the best two or three (the
// position searched again with the earlier lines' first moves left out,
// line after line at each depth). Every completed depth replaces the lines
// to be taken; the owner's thread takes them when it looks. stop() sets the
// stop flag, joins the thread and drops what it had not taken: nothing
// comes from a search once it has been stopped.
#ifndef CHECKERS_UI_CONTROLLER_ANALYSIS_RUNNER_H
#define CHECKERS_UI_CONTROLLER_ANALYSIS_RUNNER_H

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "strong/search.h"

struct AnalysisLine {
    // The line's moves from the position searched, its first move first.
    std::vector<board::Move> pv;
    // For the side to move where the search began, in the search's units; a
    // win the databases prove is a win at the distance they know.
    int value = 0;
    // The databases prove the line a draw.
    bool provenDraw = false;
    int depth = 0;
};

struct AnalysisUpdate {
    // The best first, at most the number of lines asked.
    std::vector<AnalysisLine> lines;
    std::uint64_t nodes = 0;  // since the search began
    double seconds = 0;
};

class AnalysisRunner {
  public:
    // `probe` serves the search and the verdicts on its lines; may be null.
    explicit AnalysisRunner(strong::EndgameProbe* probe, std::size_t tableMegabytes = 64);
    ~AnalysisRunner();
    AnalysisRunner(const AnalysisRunner&) = delete;
    AnalysisRunner& operator=(const AnalysisRunner&) = delete;

    // Searches the request's position (its time and depth limits are
    // ignored) for `lineCount` lines, stopping any search before.
    void start(const strong::SearchRequest& request, int lineCount);
    void stop();
    // A search started and not stopped; it may have ended by itself (the
    // position solved to its end).
    bool running() const { return worker_.joinable(); }
    // The lines of the last completed depth, when there are any that have
    // not been taken.
    bool take(AnalysisUpdate& update);
    // How many searches have begun, for the tests of restarts.
    int starts() const { return starts_; }

  private:
    void search_one_line();
    void search_lines();
    AnalysisLine line_of(const strong::SearchResult& result) const;
    void publish(AnalysisUpdate update);
    double elapsed() const;

    strong::Search search_;
    strong::EndgameProbe* probe_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    int starts_ = 0;
    // The worker's own while it runs.
    strong::SearchRequest request_;
    int lineCount_ = 1;
    std::chrono::steady_clock::time_point began_;
    // Shared with the owner's thread.
    std::mutex mutex_;
    AnalysisUpdate latest_;
    bool fresh_ = false;
};

// The verdict of the databases on a line from `root`: the first position
// along it that they hold decides (a draw when the line's value is 0, a win
// or a loss as far as they tell); the line unchanged when none does.
void prove_line(AnalysisLine& line, const board::Position& root, board::Rules rules,
                strong::EndgameProbe& probe);

#endif
