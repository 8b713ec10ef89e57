/*
 * Runs problem mode on the ordinary board: `load` puts up a problem as a PDN game, the board asks
 * `defence` for replies, and `follow` judges the record after a change. Both compare move texts
 * with the solution through `matching_plies`. The game number kept by `load` tells the session's
 * own game from another one, and `loading_` silences `follow` while the session itself changes the
 * board.
 */
#include "controller/problem_session.h"

#include <algorithm>

#include "record/fen.h"
#include "record/notation.h"

namespace {

// The problem's position alone, as a game to load.
std::string start_pdn(const analysis::Problem& problem) {
    const Layout layout = layoutFor(problem.rules, true);
    const int gameType = problem.rules == board::Rules::Russian ? 25 : 21;
    return "[GameType \"" + std::to_string(gameType) + "\"]\n[SetUp \"1\"]\n[FEN \"" +
           toFen(problem.start, layout) + "\"]\n\n*\n";
}

}  // namespace

ProblemSession::ProblemSession(CheckersBoard& board) : board_(board) {}

ProblemSession::~ProblemSession() {
    // The reply source holds `this`, so it must go before the session does; the board has to
    // outlive the session.
    board_.set_reply_source({});
}

bool ProblemSession::enter(std::vector<analysis::Problem> problems, int index) {
    if (problems.empty()) {
        return false;
    }
    problems_ = std::move(problems);
    board_.set_reply_source(
        [this](const GameRecord& record) { return active() ? defence(record) : std::nullopt; });
    state_ = State::Solving;
    go_to(index);
    return true;
}

void ProblemSession::leave() {
    if (!active()) {
        return;
    }
    state_ = State::Off;
    board_.set_reply_source({});
    loading_ = true;
    board_.new_game(false);
    loading_ = false;
}

void ProblemSession::load(const std::string& pdn, bool againstComputer) {
    loading_ = true;
    ReadingError error;
    if (board_.load_game(pdn, error) && againstComputer) {
        board_.play_on(true, true);
    }
    gameNumber_ = board_.document().game_number();
    loading_ = false;
}

void ProblemSession::go_to(int index) {
    if (problems_.empty()) {
        return;
    }
    // The check above matters here: with no problems the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    index_ = std::clamp(index, 0, count() - 1);
    state_ = State::Solving;
    rightMoves_ = 0;
    missed_ = false;
    load(start_pdn(problem()), true);
}

void ProblemSession::show_solution() {
    if (!active()) {
        return;
    }
    state_ = State::Shown;
    load(problem().pdn, false);
    // `load` has lowered the flag again, so it is raised anew for the step back to the start.
    loading_ = true;
    board_.browse_to(0);
    loading_ = false;
}

int ProblemSession::matching_plies(const GameRecord& record) const {
    const std::vector<std::string>& texts = problem().texts;
    const int cursor = std::min<int>(record.cursor(), static_cast<int>(record.plies().size()));
    int k = 0;
    while (k < cursor && k < static_cast<int>(texts.size()) &&
           record.plies()[static_cast<std::size_t>(k)].text == texts[static_cast<std::size_t>(k)]) {
        ++k;
    }
    return k;
}

std::optional<LegalMove> ProblemSession::defence(const GameRecord& record) const {
    if (state_ == State::Shown || problems_.empty()) {
        return std::nullopt;
    }
    const int plies = matching_plies(record);
    const std::vector<std::string>& texts = problem().texts;
    // The solver has the even indexes: after 0 or 2 plies no reply is due, after 1 the defence
    // plays texts[1]. A record off the line, or at its end, gets none.
    if (plies != record.cursor() || plies % 2 == 0 || plies >= static_cast<int>(texts.size())) {
        return std::nullopt;
    }
    const std::vector<LegalMove> all = legalMoves(record.position(), record.layout().rules);
    const int found = findMove(texts[static_cast<std::size_t>(plies)], all, record.layout());
    if (found < 0) {
        return std::nullopt;
    }
    return all[static_cast<std::size_t>(found)];
}

bool ProblemSession::follow() {
    if (!active() || loading_) {
        return false;
    }
    if (board_.document().game_number() != gameNumber_) {
        // New, Open, Paste or a set-up position: the person has left the problem.
        state_ = State::Off;
        board_.set_reply_source({});
        return false;
    }
    if (state_ == State::Shown) {
        return false;
    }
    const GameRecord& record = board_.record();
    const int plies = matching_plies(record);
    const int solution = static_cast<int>(problem().texts.size());
    // Three plies matched make (3 + 1) / 2 = 2 solver's moves, and four still make 2.
    rightMoves_ = (plies + 1) / 2;
    // Taking the wrong move back returns the state to Solving, but `missed_` stays until `go_to`,
    // so that solution is not recorded.
    if (plies < record.cursor()) {
        state_ = State::Wrong;
        missed_ = true;
        return false;
    }
    if (plies < solution) {
        state_ = State::Solving;
        return false;
    }
    state_ = State::Solved;
    return !missed_ && progress_.mark_solved(problem().rules, problem().name);
}
