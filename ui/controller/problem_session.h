// Problem mode: the board shows a problem of the shipped collection, the
// person plays the solver's side against the computer, whose replies are
// the solution's defence, and the moves made are judged against the
// solution line. It works through the board's own game machinery (a game
// loaded from the problem's position, the reply source of CheckersBoard);
// any other game taken up on the board ends the mode.
#ifndef CHECKERS_UI_CONTROLLER_PROBLEM_SESSION_H
#define CHECKERS_UI_CONTROLLER_PROBLEM_SESSION_H

#include <optional>
#include <string>
#include <vector>

#include "analysis/problem_set.h"
#include "controller/checkers_board.h"
#include "controller/problem_progress.h"

class ProblemSession {
  public:
    enum class State {
        Off,      // normal play
        Solving,  // the moves so far are the solution's
        Solved,   // the whole line played
        Wrong,    // a move off the solution
        Shown     // the solution on the board, to step through
    };

    explicit ProblemSession(CheckersBoard& board);
    ~ProblemSession();
    ProblemSession(const ProblemSession&) = delete;
    ProblemSession& operator=(const ProblemSession&) = delete;

    // Takes up problem mode with a collection (of the board's rules) at
    // problem `index`; false, nothing changed, for an empty one.
    bool enter(std::vector<analysis::Problem> problems, int index);
    // Back to normal play: a new game against the computer.
    void leave();
    bool active() const { return state_ != State::Off; }

    // Shows problem `index` (clamped) from its start.
    void go_to(int index);
    void restart() { go_to(index_); }
    // The whole solution on the board, from the start, to be stepped through.
    void show_solution();

    // Follows a change of the game; true when it solved the problem for the
    // first time (the progress has changed). Ends the mode when the board
    // has taken up another game.
    bool follow();

    State state() const { return state_; }
    int index() const { return index_; }
    int count() const { return static_cast<int>(problems_.size()); }
    const analysis::Problem& problem() const { return problems_[static_cast<std::size_t>(index_)]; }
    const std::vector<analysis::Problem>& problems() const { return problems_; }
    // The solver's moves made right so far.
    int right_moves() const { return rightMoves_; }
    // A wrong move was made since the problem was shown last.
    bool missed() const { return missed_; }

    ProblemProgress& progress() { return progress_; }
    const ProblemProgress& progress() const { return progress_; }

  private:
    // The defence's reply where the record stands, when the moves so far are
    // the solution's.
    std::optional<LegalMove> defence(const GameRecord& record) const;
    // How many plies of the record, from its start, are the solution's.
    int matching_plies(const GameRecord& record) const;
    void load(const std::string& pdn, bool againstComputer);

    CheckersBoard& board_;
    std::vector<analysis::Problem> problems_;
    ProblemProgress progress_;
    int index_ = 0;
    State state_ = State::Off;
    unsigned long gameNumber_ = 0;
    int rightMoves_ = 0;
    bool missed_ = false;
    // While the session itself loads a game, its changes are its own.
    bool loading_ = false;
};

#endif
