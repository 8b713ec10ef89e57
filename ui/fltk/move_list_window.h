// The move list: a window of its own beside the main window, not modal, that
// shows the game's moves in notation and follows the game as it goes.
#ifndef CHECKERS_UI_MOVE_LIST_WINDOW_H
#define CHECKERS_UI_MOVE_LIST_WINDOW_H

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Window.H>

#include <string>
#include <vector>

#include "controller/checkers_board.h"

class AnalysisPane;
class EvalGraph;
class MoveBrowser;

// The window and what it shows; made at its first showing.
class MoveList {
  public:
    MoveList() = default;
    ~MoveList();
    MoveList(const MoveList&) = delete;
    MoveList& operator=(const MoveList&) = delete;

    // Opens the window, or raises it, to the right of `beside`.
    void show(const CheckersBoard& board, Fl_Window* beside);
    // Brings the shown list up to date after a change of the game, from the
    // event loop.
    void follow(const CheckersBoard& board);
    // Shows the analysis pane under the list, the window grown by its
    // height (opened first when it is not shown), or takes it away.
    void show_analysis(CheckersBoard& board, bool on, Fl_Window* beside);
    // The pane, once made; null before.
    const AnalysisPane* analysis_pane() const { return pane_; }

  private:
    void make();
    std::vector<std::string> lines_of(const CheckersBoard& board,
                                      std::vector<std::vector<int>>* plies = nullptr) const;
    void fill(const CheckersBoard& board);
    void follow_graph(const CheckersBoard& board);
    static void refresh(void* moveList);
    static void closed(Fl_Widget* window, void* moveList);
    // Makes the window taller or shorter at its foot, where the pane is.
    void grow(int by);

    Fl_Double_Window* window_ = nullptr;
    MoveBrowser* list_ = nullptr;
    AnalysisPane* pane_ = nullptr;
    EvalGraph* graph_ = nullptr;
    // The board whose game a refresh waits to show.
    const CheckersBoard* pending_ = nullptr;
    // The lines on show, so that a refresh fills the list again only when
    // they changed.
    std::vector<std::string> shownLines_;
};

// MoveList::show for the main window's move list.
void show_move_list(const CheckersBoard& board, Fl_Window* beside);

#endif
