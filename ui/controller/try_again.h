// Try again: the position before one of the person's mistakes, a move
// entered there by clicks, and the search's judgement of it, worked out on
// a worker: "Good" when it loses less than a mistake's worth against the
// best move, else "Still a mistake" with the value it loses and the line
// that refutes it. A hint names the square the better move starts from.
#ifndef CHECKERS_UI_CONTROLLER_TRY_AGAIN_H
#define CHECKERS_UI_CONTROLLER_TRY_AGAIN_H

#include <string>
#include <vector>

#include "analysis/game_analysis.h"
#include "controller/background_work.h"
#include "controller/click_taker.h"
#include "controller/mistakes.h"
#include "controller/route_entry.h"
#include "record/game_record.h"

class TryAgain : public ClickTaker {
  public:
    enum class State { Idle, Asking, Judging, Judged };

    // Asks for a better move than `mistake` of `record`; the answer is
    // searched for `timeMs`.
    void begin(const GameRecord& record, const Mistake& mistake, int timeMs);
    // Ends it, a judgement still searched dropped.
    void end();
    State state() const { return state_; }
    bool active() const { return state_ != State::Idle; }
    // The plies before the position asked about.
    int ply() const { return mistake_.ply; }
    const Mistake& mistake() const { return mistake_; }

    // What to say now: the question, "Judging...", the verdict.
    std::string message() const;
    // The square the better move starts from, as a hint.
    std::string hint() const;
    // True once an answer was judged good enough.
    bool accepted() const { return accepted_; }
    // Whether the last answer judged was.
    bool accepted_now() const { return lastGood_; }
    // Takes the judgement once the worker has it; true when the state changed.
    bool poll();

    bool take_click(int square, int shownPlies, int& selected) override;
    bool take_marks(int shownPlies, int selected, BoardMarks& marks) const override;

    // The judgement of a move on the caller's thread (for the tests and poll).
    static std::string verdict_of(const analysis::MoveAnalysis& answer, const std::string& moveText,
                                  const Layout& layout, const board::Position& before, bool& good);

  private:
    void judge(const LegalMove& move);

    State state_ = State::Idle;
    analysis::GameLine line_;
    Layout layout_;
    Mistake mistake_;
    int timeMs_ = 1000;
    std::vector<LegalMove> moves_;
    RouteEntry entry_;
    std::string answerText_;
    std::string verdict_;
    bool accepted_ = false;
    bool lastGood_ = false;
    BackgroundWork work_;
    analysis::MoveJudgement judgement_;  // written by the worker
};

#endif
