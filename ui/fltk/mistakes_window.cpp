/*
 * Keeps the last game analysis handed to it, lists the mistakes found in it and lets the user try
 * each one again on the board. take_analysis stores the result; cb_your_mistakes builds the window
 * on first use, fills the list and shows it. try_again then starts a trial at the selected mistake
 * and routes the board's clicks to it, while a timer polls the trial and shows its verdict. The
 * result counts only while same_game finds the board's game number and revision unchanged.
 */
#include "fltk/mistakes_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>

#include <string>
#include <vector>

#include "controller/mistakes.h"
#include "controller/try_again.h"
#include "fltk/fl_board.h"
#include "fltk/person_name.h"
#include "i18n/translate.h"

namespace {

constexpr double kPollSeconds = 0.1;
constexpr int kWidth = kMistakesWindowWidth;
constexpr int kHeight = 270;
constexpr int kGap = 10;

struct Study {
    analysis::GameAnalysis result;
    unsigned long gameNumber = 0;
    unsigned long revision = 0;
    int timeMs = 1000;
    bool valid = false;
    std::vector<Mistake> mistakes;
    TryAgain trial;
};

// Static storage keeps the trial's address stable for the board, which is given a pointer to it as
// its click taker.
Study& study() {
    static Study kept;
    return kept;
}

// Null until build runs; closing only hides the window, so the widgets are reused afterwards.
Fl_Double_Window* window = nullptr;
Fl_Hold_Browser* list = nullptr;
Fl_Box* message = nullptr;
Fl_Button* bt_try = nullptr;
Fl_Button* bt_hint = nullptr;
Fl_Button* bt_next = nullptr;

// A result taken at revision 12 no longer matches once the document is at revision 13, even in the
// same game.
bool same_game() {
    const Study& s = study();
    return s.valid && brd != nullptr && brd->document().game_number() == s.gameNumber &&
           brd->document().revision() == s.revision;
}

// The verdict's colour tells it at a glance.
const Fl_Color kGoodColour = fl_rgb_color(200, 240, 200);
const Fl_Color kStillWrongColour = fl_rgb_color(250, 210, 210);

void say(const std::string& text, Fl_Color colour = FL_BACKGROUND2_COLOR) {
    // The label must be copied: callers pass temporary strings that are gone after the call.
    message->copy_label(text.c_str());
    message->color(colour);
    message->redraw();
}

// The board is reset even when no trial is active, so this can be called repeatedly.
void end_trial() {
    Study& s = study();
    if (s.trial.active()) {
        s.trial.end();
    }
    if (brd != nullptr) {
        brd->set_click_taker(nullptr);
        brd->selected = -1;
        brd->redraw();
    }
}

// Re-arms itself on each run; returning early for an inactive trial is what stops the timer.
void poll_judgement(void*) {
    Study& s = study();
    if (!s.trial.active()) {
        return;
    }
    if (s.trial.poll()) {
        std::string text = s.trial.message();
        if (s.trial.accepted() && list->value() < list->size()) {
            text += "\n" + std::string(_("Press Next for the next mistake."));
        }
        const bool judged = s.trial.state() == TryAgain::State::Judged;
        say(text, !judged                  ? FL_BACKGROUND2_COLOR
                  : s.trial.accepted_now() ? kGoodColour
                                           : kStillWrongColour);
        brd->redraw();
    }
    Fl::repeat_timeout(kPollSeconds, poll_judgement);
}

int chosen_index() {
    const int line = list->value();
    return line >= 1 && line <= static_cast<int>(study().mistakes.size()) ? line - 1 : -1;
}

void try_again(Fl_Widget* = nullptr, void* = nullptr) {
    Study& s = study();
    if (!same_game() || s.mistakes.empty() || brd == nullptr) {
        return;
    }
    if (chosen_index() < 0) {
        list->value(1);
    }
    const Mistake& mistake = s.mistakes[static_cast<std::size_t>(chosen_index())];
    end_trial();
    s.trial.begin(brd->record(), mistake, s.timeMs);
    brd->drop_animation();
    brd->browse_to(mistake.ply);
    brd->set_click_taker(&s.trial);
    say(s.trial.message());
    // Without the removal, each press would add another timer that keeps re-arming itself.
    Fl::remove_timeout(poll_judgement);
    Fl::add_timeout(kPollSeconds, poll_judgement);
    brd->redraw();
}

void hint(Fl_Widget*, void*) {
    Study& s = study();
    if (s.trial.active()) {
        say(s.trial.message() + "\n" + s.trial.hint());
    }
}

void next(Fl_Widget*, void*) {
    const int line = list->value();
    if (line < list->size()) {
        list->value(line + 1);
        try_again();
    }
}

void close_window(Fl_Widget*, void*) {
    Fl::remove_timeout(poll_judgement);
    end_trial();
    window->hide();
}

void build() {
    window = new Fl_Double_Window(kWidth, kHeight, _("Your mistakes"));
    list = new Fl_Hold_Browser(5, 5, kWidth - 10, 120);
    message = new Fl_Box(FL_DOWN_BOX, 5, 130, kWidth - 10, 100, "");
    message->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    const int buttonWidth = kMistakesButtonWidth;
    bt_try = new Fl_Button(5, 238, buttonWidth, 25, _("Try again"));
    bt_try->callback(try_again);
    bt_hint = new Fl_Button(10 + buttonWidth, 238, buttonWidth, 25, C_("mistakes", "Hint"));
    bt_hint->callback(hint);
    bt_next = new Fl_Button(15 + 2 * buttonWidth, 238, buttonWidth, 25, _("Next"));
    bt_next->callback(next);
    auto* close = new Fl_Button(20 + 3 * buttonWidth, 238, buttonWidth, 25, _("Close"));
    close->callback(close_window);
    window->callback(close_window);
    window->end();
}

// The lines are added in the order of s.mistakes, which chosen_index relies on.
void fill() {
    Study& s = study();
    list->clear();
    const MistakeSides sides =
        mistake_sides(!brd->twoPlayer, brd->record().header(), person_name());
    s.mistakes = find_mistakes(brd->record(), s.result, sides);
    for (const Mistake& mistake : s.mistakes) {
        // The "@." prefix ends the browser's format codes, so an @ in the text is shown as it is.
        list->add(("@." + mistake_line(mistake)).c_str());
    }
    const bool any = !s.mistakes.empty();
    if (any) {
        list->value(1);
        say(_("Choose a mistake and press Try again."));
    } else {
        say(_("No mistakes: well played."));
    }
    for (Fl_Button* button : {bt_try, bt_hint, bt_next}) {
        if (any) {
            button->activate();
        } else {
            button->deactivate();
        }
    }
}

}  // namespace

void take_analysis(const analysis::GameAnalysis& result, unsigned long gameNumber,
                   unsigned long revision, int timeMs) {
    // The open list and trial belong to the previous result, so they are closed before it is
    // replaced.
    if (window != nullptr && window->shown()) {
        close_window(nullptr, nullptr);
    }
    Study& s = study();
    s.result = result;
    s.gameNumber = gameNumber;
    s.revision = revision;
    s.timeMs = timeMs;
    s.valid = true;
}

bool mistakes_offered() {
    return same_game();
}

void mistakes_follow_game() {
    if (study().valid && !same_game() && window != nullptr) {
        close_window(nullptr, nullptr);
    }
}

void cb_your_mistakes(Fl_Widget*, void*) {
    if (!same_game()) {
        return;
    }
    if (window == nullptr) {
        build();
    }
    // A running trial is ended before fill replaces the mistakes it was started from.
    end_trial();
    fill();
    if (!window->shown()) {
        if (Fl_Window* main = brd->window()) {
            // Right of the move list, which opens beside the main window.
            const int right = main->x() + main->w() + kGap + 230 + kGap;
            // A main window at x 100 and 600 wide gives 950; if the window would pass the screen's
            // right edge there, it lines up with the main window's left edge instead.
            window->position(right + kWidth <= Fl::x() + Fl::w() ? right : main->x(), main->y());
        }
    }
    window->show();
}
