// Live analysis: the strong search on the position the board shows, without
// a time limit, on a worker of its own, and the pane's text from what it
// has found. It follows the game (each change of the position shown starts
// it again), waits while the computer thinks of its reply, and is stopped
// before the commands that stop the computer's thinking. Once stopped,
// nothing of that search reaches the pane.
#ifndef CHECKERS_UI_CONTROLLER_LIVE_ANALYSIS_H
#define CHECKERS_UI_CONTROLLER_LIVE_ANALYSIS_H

#include <memory>
#include <string>
#include <vector>

#include "controller/analysis_runner.h"
#include "controller/analysis_text.h"
#include "record/game_record.h"
#include "strong/search.h"

class LiveAnalysis {
  public:
    // The lines a pane may show.
    static constexpr int kMaxLines = 3;

    // `probe` for the search; null for the installed databases.
    explicit LiveAnalysis(strong::EndgameProbe* probe = nullptr);
    ~LiveAnalysis();
    LiveAnalysis(const LiveAnalysis&) = delete;
    LiveAnalysis& operator=(const LiveAnalysis&) = delete;

    bool enabled() const { return enabled_; }
    // Switched off, the search stops and the pane is empty.
    void set_enabled(bool on);
    int line_count() const { return lineCount_; }
    // 1 to 3; the search starts again for them.
    void set_line_count(int lines);

    // Searches the position after the first `shownPlies` plies of `record`
    // unless that search runs already; none while the computer thinks.
    void follow(const GameRecord& record, int shownPlies, bool computerThinking);
    // Stops the search; follow() starts it again.
    void stop();

    // Takes what the search has found since the last look; true when the
    // pane's text has changed.
    bool poll();
    // The pane's rows: for each line its value, depth and speed, then its moves.
    const std::vector<std::string>& rows() const { return rows_; }

    // For the tests: a search runs (or has ended by itself), and how many
    // have begun.
    bool searching() const { return active_; }
    int starts() const { return runner_ ? runner_->starts() : 0; }
    const board::Position& position() const { return target_.start.position; }

  private:
    struct Target {
        strong::SearchRequest request;
        LineStart start;
        bool hasMove = false;
        bool same_as(const Target& other) const;
    };
    static Target target_of(const GameRecord& record, int shownPlies);
    void begin(const Target& target);
    void set_rows(std::vector<std::string> rows);
    std::vector<std::string> rows_of(const AnalysisUpdate& update) const;

    strong::EndgameProbe* probe_;
    // Made at the first search: its table is large.
    std::unique_ptr<AnalysisRunner> runner_;
    bool enabled_ = false;
    int lineCount_ = 1;
    bool active_ = false;
    bool paused_ = false;
    Target target_;
    std::vector<std::string> rows_;
};

#endif
