/*
 * Runs a question-and-answer cycle over one position of a game: begin asks, take_click collects a
 * move, judge hands it to a worker and poll turns the worker's result into a verdict. state_
 * decides which step may act, so clicks are refused while a judgement is being searched. The
 * worker writes judgement_, and poll reads it only once the work has finished and been collected.
 * A judged answer leaves the position open, so another move can be tried until end is called.
 */
#include "controller/try_again.h"

#include <cstdlib>

#include "analysis/game_annotation.h"
#include "analysis/shown_value.h"
#include "controller/value_words.h"
#include "endgame/probe.h"
#include "i18n/translate.h"
#include "record/notation.h"
#include "strong/levels.h"

namespace {

bool good_enough(analysis::MoveMark mark) {
    return mark != analysis::MoveMark::Mistake && mark != analysis::MoveMark::Blunder;
}

}  // namespace

void TryAgain::begin(const GameRecord& record, const Mistake& mistake, int timeMs) {
    // Stops a search still running from an earlier question before the fields it was started from
    // are replaced.
    end();
    line_ = analysis::gameLineOf(record);
    layout_ = record.layout();
    mistake_ = mistake;
    timeMs_ = timeMs;
    // The ply has to index a move of the line, from 0 to plies() - 1; for any other value the
    // object stays Idle and takes no clicks.
    if (mistake.ply < 0 || mistake.ply >= line_.plies()) {
        return;
    }
    moves_ = legalMoves(line_.positions[static_cast<std::size_t>(mistake.ply)], layout_.rules);
    state_ = State::Asking;
}

void TryAgain::end() {
    work_.stop();
    entry_.clear();
    state_ = State::Idle;
    verdict_.clear();
    answerText_.clear();
    accepted_ = false;
    lastGood_ = false;
}

std::string TryAgain::message() const {
    switch (state_) {
        case State::Idle:
            return "";
        case State::Asking:
            return format_text(mistake_.white ? _("Find a better move for White than %s %s.")
                                              : _("Find a better move for Black than %s %s."),
                               mistake_.number.c_str(), mistake_.played.c_str());
        case State::Judging:
            return format_text(_("Judging %s..."), answerText_.c_str());
        case State::Judged:
            break;
    }
    return verdict_;
}

std::string TryAgain::hint() const {
    // The better move is stored as text, so it is matched against the legal moves to find its
    // start square; without a match there is no hint.
    const int found = findMove(mistake_.better, moves_, layout_);
    if (found < 0) {
        return "";
    }
    return format_text(_("Hint: the better move starts from %s."),
                       squareName(moves_[static_cast<std::size_t>(found)].from, layout_).c_str());
}

std::string TryAgain::verdict_of(const analysis::MoveAnalysis& answer, const std::string& moveText,
                                 const Layout& layout, const board::Position& before, bool& good) {
    good = good_enough(answer.mark);
    if (good) {
        return format_text(_("Good: %s (%s)."), moveText.c_str(),
                           value_words(answer.shown()).c_str());
    }
    // A value in men can be worded as a loss, while a forced win or a draw has no such number and
    // is named by value_words instead. The substr(1) drops the sign that menText puts in front, so
    // "+1.50" reads "loses 1.50".
    const analysis::ShownValue shown = answer.shown();
    std::string text =
        shown.kind == analysis::ShownValue::Kind::Men
            ? format_text(_("Still a mistake: %s loses %s against the best move."),
                          moveText.c_str(), analysis::menText(answer.loss).substr(1).c_str())
            : format_text(_("Still a mistake: after %s, %s."), moveText.c_str(),
                          value_words(shown).c_str());
    // The refutation begins with the opponent's reply, so its moves are written out from the
    // position after the answer, not from the one asked about.
    const std::string refutation = analysis::lineText(board::afterMove(before, answer.played),
                                                      layout.rules, answer.refutation, layout);
    if (!refutation.empty()) {
        text += " " + format_text(_("It is refuted by %s."), refutation.c_str());
    }
    return text;
}

bool TryAgain::poll() {
    if (state_ != State::Judging || !work_.finished()) {
        return false;
    }
    work_.collect();
    const board::Position& before = line_.positions[static_cast<std::size_t>(mistake_.ply)];
    // A move the judgement does not accept as legal gives no verdict: the question is asked again,
    // and true is returned because the state has changed.
    if (!judgement_.legal) {
        state_ = State::Asking;
        return true;
    }
    bool good = false;
    verdict_ = verdict_of(judgement_.analysis, answerText_, layout_, before, good);
    // accepted_ stays true once one answer was good, even if a later try is worse; lastGood_
    // follows the latest answer.
    accepted_ = accepted_ || good;
    lastGood_ = good;
    state_ = State::Judged;
    return true;
}

void TryAgain::judge(const LegalMove& move) {
    answerText_ = moveText(move, moves_, layout_);
    state_ = State::Judging;
    // The worker gets its own copies of the line, ply, position and time, so it does not read
    // those members while this thread may change them. Only judgement_ is shared, and it is reset
    // before the work starts.
    const analysis::GameLine line = line_;
    const int ply = mistake_.ply;
    const board::Position after = move.after;
    const int timeMs = timeMs_;
    judgement_ = analysis::MoveJudgement{};
    work_.start([this, line, ply, after, timeMs](const std::atomic<bool>& stop) {
        judgement_ =
            analysis::judgeMove(line, ply, after, timeMs, strong::levelEvaluation(line.rules),
                                &endgame::Probe::installed(), &stop);
    });
}

bool TryAgain::take_click(int square, int shownPlies, int& selected) {
    // The squares clicked mean something here only while the board shows the position asked about,
    // so a click on another ply is left to the caller.
    if ((state_ != State::Asking && state_ != State::Judged) || shownPlies != mistake_.ply) {
        return false;
    }
    switch (entry_.click(selected, square, moves_)) {
        case RouteEntry::Outcome::Chosen:
            selected = -1;
            judge(entry_.chosen());
            return true;
        case RouteEntry::Outcome::Waiting:
            return true;
        case RouteEntry::Outcome::NoMove:
            break;
    }
    // The click fits no move, so its square becomes the new start, and the click still counts as
    // taken.
    entry_.clear();
    selected = square;
    return true;
}

bool TryAgain::take_marks(int shownPlies, int selected, BoardMarks& marks) const {
    if (state_ == State::Idle || shownPlies != mistake_.ply) {
        return false;
    }
    if (entry_.waiting()) {
        marks.targets = entry_.next_squares();
        marks.route = entry_.route();
        // While a judgement runs no selection is marked, as clicks are not taken then; only the
        // note below is added.
        marks.routeEnd = entry_.common_end();
    } else if (state_ != State::Judging && selected >= 0 && selected < Checkers::kSquares) {
        bool own = false;
        for (const LegalMove& move : moves_) {
            own = own || move.from == selected;
        }
        const board::Position& at = line_.positions[static_cast<std::size_t>(mistake_.ply)];
        // A piece of the side to move counts as its own even when it has no legal move, which the
        // loop over moves_ alone would miss.
        own = own || (at.pieces[at.toMove] & board::bit(selected)) != 0;
        mark_selection(moves_, selected, own, marks);
    }
    add_note(marks, state_ == State::Asking    ? _("Try again: your move")
                    : state_ == State::Judging ? _("Judging...")
                    : lastGood_                ? C_("mistakes", "Good")
                                               : _("Still a mistake"));
    return true;
}
