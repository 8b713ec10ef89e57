// Game > Problems: a window of its own beside the main window, not modal,
// that shows the problem on the board (its level, the side to move, how the
// person's moves stand against the solution) and goes to the next, the
// previous or a chosen one. Closing it ends problem mode.
#ifndef CHECKERS_UI_FLTK_PROBLEMS_WINDOW_H
#define CHECKERS_UI_FLTK_PROBLEMS_WINDOW_H

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Item.H>

#include <memory>
#include <string>
#include <vector>

#include "controller/problem_session.h"

class Fl_Board;

class ProblemsWindow {
  public:
    ProblemsWindow() = default;
    ~ProblemsWindow();
    ProblemsWindow(const ProblemsWindow&) = delete;
    ProblemsWindow& operator=(const ProblemsWindow&) = delete;

    // Takes up problem mode with the problems of the game's rules, at the
    // first not solved yet, and opens the window to the right of `beside`;
    // raises it when the mode is on already.
    void show(Fl_Board& board, Fl_Window* beside);
    // Follows a change of the game: the state of the problem, or the end of
    // the mode when another game has been taken up.
    void follow();
    bool active() const { return session_ != nullptr && session_->active(); }
    // What the window says of the problem now (for the tests).
    std::string status_text() const;
    const ProblemSession* session() const { return session_.get(); }

  private:
    void make();
    void fill();
    void go_to(int index);
    void close();
    static void cb_choice(Fl_Widget*, void* self);
    static void cb_previous(Fl_Widget*, void* self);
    static void cb_next(Fl_Widget*, void* self);
    static void cb_again(Fl_Widget*, void* self);
    static void cb_solution(Fl_Widget*, void* self);
    static void cb_close(Fl_Widget*, void* self);

    Fl_Board* board_ = nullptr;
    std::unique_ptr<ProblemSession> session_;
    Fl_Double_Window* window_ = nullptr;
    Fl_Choice* ch_problem_ = nullptr;
    Fl_Box* level_ = nullptr;
    Fl_Box* task_ = nullptr;
    Fl_Box* status_ = nullptr;
    Fl_Box* tally_ = nullptr;
    Fl_Button* bt_previous_ = nullptr;
    Fl_Button* bt_next_ = nullptr;
    Fl_Button* bt_again_ = nullptr;
    Fl_Button* bt_solution_ = nullptr;
    Fl_Button* bt_close_ = nullptr;
    std::string levelText_, taskText_, statusText_, tallyText_;
    std::vector<std::string> entryTexts_;
    std::vector<Fl_Menu_Item> entries_;
};

// ProblemsWindow::show for the main window's problems; whether they are
// on already.
void show_problems(Fl_Board& board, Fl_Window* beside);
bool problems_shown();

#endif
