// The analysis pane under the move list: the rows of the live analysis
// (each line's value, depth and speed, then its moves), wrapped to the
// pane's width. While it is shown, a timer takes what the analysis has
// found; hidden, it takes nothing.
#ifndef CHECKERS_UI_FLTK_ANALYSIS_PANE_H
#define CHECKERS_UI_FLTK_ANALYSIS_PANE_H

// Before the toolkit's headers, whose X11 headers define None.
#include "controller/checkers_board.h"
// clang-format off
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
// clang-format on

#include <string>
#include <vector>

class AnalysisPane : public Fl_Text_Display {
  public:
    AnalysisPane(int x, int y, int w, int h);
    ~AnalysisPane() override;
    AnalysisPane(const AnalysisPane&) = delete;
    AnalysisPane& operator=(const AnalysisPane&) = delete;

    // Follows `board`'s analysis from the event loop until stop_following.
    void follow(CheckersBoard& board);
    void stop_following();
    // The text shown, the rows one a line.
    std::string shown_text() const;

  private:
    static void poll(void* pane);
    void show_rows(const std::vector<std::string>& rows);

    Fl_Text_Buffer buffer_;
    CheckersBoard* board_ = nullptr;
    std::vector<std::string> shownRows_;
};

#endif
