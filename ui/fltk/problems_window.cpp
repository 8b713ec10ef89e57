/*
 * Runs problem mode from a small window: show() loads the problems, makes a ProblemSession on the
 * board and enters it, and fill() copies the session's state into the controls. The buttons and
 * the list change the session and then call fill(); moves made on the board arrive through
 * follow(), which also saves progress. The window is built once and hidden on closing, while
 * show() makes a new session whenever the mode is not active. The callbacks get the ProblemsWindow
 * as their user data.
 */
#include "fltk/problems_window.h"

#include <FL/Fl.H>

#include "fltk/fl_board.h"
#include "fltk/game_files.h"
#include "fltk/main_window.h"
#include "fltk/message_box.h"
#include "fltk/problem_preferences.h"
#include "i18n/translate.h"

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 230;
constexpr int kMargin = 10;
constexpr int kLine = 24;
constexpr int kButtonWidth = 84;
constexpr int kButtonHeight = 28;
constexpr int kGap = 4;

// Hard is returned after the switch, so that the function gives a word on every path.
const char* level_word(analysis::ShotLevel level) {
    switch (level) {
        case analysis::ShotLevel::Easy:
            return C_("problems", "Easy");
        case analysis::ShotLevel::Medium:
            return C_("problems", "Medium");
        case analysis::ShotLevel::Hard:
            break;
    }
    return C_("problems", "Hard");
}

// While solving, right_moves() tells the opening prompt (0) from the one that follows a correct
// move. Off gives an empty text.
std::string status_of(const ProblemSession& session) {
    switch (session.state()) {
        case ProblemSession::State::Solving:
            return session.right_moves() == 0
                       ? C_("problems", "Your move.")
                       : C_("problems", "Right. The defence has replied: go on.");
        case ProblemSession::State::Solved:
            return session.missed() ? C_("problems", "Solved, but not at the first try.")
                                    : C_("problems", "Solved!");
        case ProblemSession::State::Wrong:
            return C_("problems",
                      "Not solved: that move does not win. Try again, or see the solution.");
        case ProblemSession::State::Shown:
            return C_("problems", "The solution: step through it with the arrow keys.");
        case ProblemSession::State::Off:
            break;
    }
    return {};
}

// The index of the first problem without a solved mark, matched by rules and name. With the first
// two of five solved it gives 2; with all solved it starts over at 0.
int first_unsolved(const ProblemProgress& progress,
                   const std::vector<analysis::Problem>& problems) {
    for (std::size_t k = 0; k < problems.size(); ++k) {
        if (!progress.solved(problems[k].rules, problems[k].name)) {
            return static_cast<int>(k);
        }
    }
    return 0;
}

}  // namespace

ProblemsWindow::~ProblemsWindow() {
    // The session is ended by hand here: as a member it would otherwise outlive the window, which
    // the next line deletes together with the controls in it.
    session_.reset();
    delete window_;
}

// Called once, by the first show(). The controls become children of the window because they are
// made between its constructor and end(). Going down, the list starts at 10, the level at 46, the
// task at 70, the status at 98 and the tally at 146, which ends at 170, above the buttons at 192.
void ProblemsWindow::make() {
    window_ = new Fl_Double_Window(kWidth, kHeight, C_("problems", "Problems"));
    int y = kMargin;
    ch_problem_ = new Fl_Choice(kMargin, y, kWidth - 2 * kMargin, kLine + 4);
    ch_problem_->callback(cb_choice, this);
    y += kLine + 12;
    level_ = new Fl_Box(kMargin, y, kWidth - 2 * kMargin, kLine);
    y += kLine;
    task_ = new Fl_Box(kMargin, y, kWidth - 2 * kMargin, kLine);
    task_->labelfont(FL_HELVETICA_BOLD);
    y += kLine + 4;
    status_ = new Fl_Box(kMargin, y, kWidth - 2 * kMargin, 2 * kLine);
    y += 2 * kLine;
    tally_ = new Fl_Box(kMargin, y, kWidth - 2 * kMargin, kLine);
    for (Fl_Box* box : {level_, task_, status_, tally_}) {
        box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    }
    const int buttonsY = kHeight - kMargin - kButtonHeight;
    int x = kMargin;
    // Places a button at x and moves x on by 88, so the order of the calls is the order on the
    // screen. The fifth button ends at 446, inside the right margin at 450.
    const auto button = [&](const char* label, Fl_Callback* callback) {
        Fl_Button* b = new Fl_Button(x, buttonsY, kButtonWidth, kButtonHeight, label);
        b->callback(callback, this);
        x += kButtonWidth + kGap;
        return b;
    };
    bt_previous_ = button(C_("problems", "Previous"), cb_previous);
    bt_next_ = button(C_("problems", "Next"), cb_next);
    bt_again_ = button(C_("problems", "Try again"), cb_again);
    bt_solution_ = button(C_("problems", "Solution"), cb_solution);
    bt_close_ = button(C_("problems", "Close"), cb_close);
    window_->callback(cb_close, this);
    window_->end();
}

void ProblemsWindow::show(Fl_Board& board, Fl_Window* beside) {
    if (window_ == nullptr) {
        make();
    }
    // The problems are loaded before anything is given up: when that fails, the game on the board,
    // its file and the old session stay as they were.
    if (!active()) {
        std::vector<analysis::Problem> problems;
        std::string error;
        const board::Rules rules = board.record().layout().rules;
        if (!analysis::loadShippedProblems(rules, problems, error)) {
            show_message(
                format_text(C_("problems", "The problems cannot be read: %s"), error.c_str()));
            return;
        }
        // The game on the board goes, and with it its file.
        forget_game_file();
        board_ = &board;
        session_ = std::make_unique<ProblemSession>(board);
        session_->progress() = load_problem_progress();
        board.drop_animation();
        // The starting index needs the stored progress and the list, so it is worked out before
        // enter() takes the list over by move.
        const int start = first_unsolved(session_->progress(), problems);
        session_->enter(std::move(problems), start);
    }
    // Placed only while hidden, so a window already open stays where the person put it. Its top is
    // set so that its lower edge is level with that of `beside`.
    if (!window_->shown() && beside != nullptr) {
        window_->position(beside->x() + beside->w() + 12, beside->y() + beside->h() - kHeight);
    }
    fill();
    window_->show();
}

// Rebuilds every text from the session, so it must run after each change of it. FLTK's label() and
// menu() keep the pointers they are given and copy nothing; that is why the texts and entries are
// members and not locals.
void ProblemsWindow::fill() {
    if (window_ == nullptr || !active()) {
        return;
    }
    const ProblemSession& session = *session_;
    // The list's entries are kept here: labels of their own, not menu paths.
    entryTexts_.clear();
    for (int k = 0; k < session.count(); ++k) {
        const analysis::Problem& problem = session.problems()[static_cast<std::size_t>(k)];
        const char* level = level_word(problem.level);
        entryTexts_.push_back(session.progress().solved(problem.rules, problem.name)
                                  ? format_text(C_("problems", "Problem %d of %d: %s, solved"),
                                                k + 1, session.count(), level)
                                  : format_text(C_("problems", "Problem %d of %d: %s"), k + 1,
                                                session.count(), level));
    }
    // The extra entry has no text and ends the menu, as FLTK requires. The pointers are taken only
    // now that entryTexts_ is complete, since a growing vector moves its strings and would leave
    // earlier pointers dangling.
    entries_.assign(entryTexts_.size() + 1, Fl_Menu_Item{});
    for (std::size_t k = 0; k < entryTexts_.size(); ++k) {
        entries_[k].text = entryTexts_[k].c_str();
    }
    ch_problem_->menu(entries_.data());
    ch_problem_->value(session.index());
    const analysis::Problem& problem = session.problem();
    levelText_ = format_text(C_("problems", "Level: %s"), level_word(problem.level));
    taskText_ = problem.whiteToMove() ? C_("problems", "White to move: find the winning move")
                                      : C_("problems", "Black to move: find the winning move");
    statusText_ = status_of(session);
    int solved = 0;
    for (const analysis::Problem& each : session.problems()) {
        solved += session.progress().solved(each.rules, each.name) ? 1 : 0;
    }
    tallyText_ = format_text(C_("problems", "Solved %d of %d"), solved, session.count());
    level_->label(levelText_.c_str());
    task_->label(taskText_.c_str());
    status_->label(statusText_.c_str());
    tally_->label(tallyText_.c_str());
    // An inactive button takes no clicks, which keeps cb_previous from asking for index -1 and
    // cb_next from asking for one past the last.
    if (session.index() > 0) {
        bt_previous_->activate();
    } else {
        bt_previous_->deactivate();
    }
    if (session.index() + 1 < session.count()) {
        bt_next_->activate();
    } else {
        bt_next_->deactivate();
    }
    window_->redraw();
}

// The text set by the last fill(), not worked out anew.
std::string ProblemsWindow::status_text() const {
    return active() ? statusText_ : std::string();
}

void ProblemsWindow::follow() {
    if (session_ == nullptr || !session_->active()) {
        return;
    }
    // A true result means progress to keep. It is saved before the mode is looked at again,
    // because the same call may have ended the mode and the return below would skip the saving.
    if (session_->follow()) {
        save_problem_progress(session_->progress());
    }
    if (!session_->active()) {
        if (window_ != nullptr) {
            window_->hide();
        }
        return;
    }
    fill();
}

// The common path of the list and of Previous, Next and Try again. The running animation is
// dropped before the session changes the problem.
void ProblemsWindow::go_to(int index) {
    if (!active()) {
        return;
    }
    board_->drop_animation();
    session_->go_to(index);
    fill();
}

// Also called when the mode is off, where it just hides the window. The window and the session
// object are kept; the next show() reuses the first and replaces the second.
void ProblemsWindow::close() {
    if (window_ != nullptr) {
        window_->hide();
    }
    if (active()) {
        board_->drop_animation();
        session_->leave();
    }
}

void ProblemsWindow::cb_choice(Fl_Widget*, void* self) {
    ProblemsWindow& window = *static_cast<ProblemsWindow*>(self);
    // fill() adds the entries in the order of the problems, so the entry's place is the problem's
    // index.
    window.go_to(window.ch_problem_->value());
}

void ProblemsWindow::cb_previous(Fl_Widget*, void* self) {
    ProblemsWindow& window = *static_cast<ProblemsWindow*>(self);
    if (window.active()) {
        window.go_to(window.session_->index() - 1);
    }
}

void ProblemsWindow::cb_next(Fl_Widget*, void* self) {
    ProblemsWindow& window = *static_cast<ProblemsWindow*>(self);
    if (window.active()) {
        window.go_to(window.session_->index() + 1);
    }
}

void ProblemsWindow::cb_again(Fl_Widget*, void* self) {
    ProblemsWindow& window = *static_cast<ProblemsWindow*>(self);
    if (window.active()) {
        // Going to the index already in use takes the problem up again.
        window.go_to(window.session_->index());
    }
}

// Does not pass through go_to(), so it drops the animation and refills the window itself.
void ProblemsWindow::cb_solution(Fl_Widget*, void* self) {
    ProblemsWindow& window = *static_cast<ProblemsWindow*>(self);
    if (window.active()) {
        window.board_->drop_animation();
        window.session_->show_solution();
        window.fill();
    }
}

void ProblemsWindow::cb_close(Fl_Widget*, void* self) {
    static_cast<ProblemsWindow*>(self)->close();
}

// Tells whether problem mode is on, not whether the window can be seen; false before the main
// window exists.
bool problems_shown() {
    MainWindow* window = main_window();
    return window != nullptr && window->problems().active();
}

void show_problems(Fl_Board& board, Fl_Window* beside) {
    if (MainWindow* window = main_window()) {
        window->problems().show(board, beside);
    }
}
