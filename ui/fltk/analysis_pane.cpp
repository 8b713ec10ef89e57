/*
 * Shows the rows of a board's live analysis, refreshed by a repeating timeout between follow and
 * stop_following. The pane only borrows the board, so the board must stay alive until following
 * stops.
 */
#include "fltk/analysis_pane.h"

#include <FL/Fl.H>

#include <cstdlib>

namespace {

// How often the analysis is looked at, in seconds.
constexpr double kPoll = 0.1;

}  // namespace

AnalysisPane::AnalysisPane(int x, int y, int w, int h) : Fl_Text_Display(x, y, w, h) {
    buffer(&buffer_);
    textsize(12);
    wrap_mode(WRAP_AT_BOUNDS, 0);
    // The text is read, not edited: no cursor.
    show_cursor(0);
    clear_visible_focus();
}

AnalysisPane::~AnalysisPane() {
    // The pending timeout holds a bare pointer to this pane and would otherwise fire on a
    // destroyed object.
    Fl::remove_timeout(poll, this);
    // The display lets go of the buffer before the buffer goes.
    buffer(nullptr);
}

void AnalysisPane::follow(CheckersBoard& board) {
    board_ = &board;
    show_rows(board.analysis().rows());
    // follow may be called again, for instance with another board; a second timeout would double
    // the polling.
    if (!Fl::has_timeout(poll, this)) {
        Fl::add_timeout(kPoll, poll, this);
    }
}

void AnalysisPane::stop_following() {
    Fl::remove_timeout(poll, this);
    board_ = nullptr;
    show_rows({});
}

std::string AnalysisPane::shown_text() const {
    char* text = buffer_.text();
    std::string copy = text != nullptr ? text : "";
    // FLTK returns a copy allocated with malloc, which the caller has to free.
    std::free(text);
    return copy;
}

void AnalysisPane::poll(void* pane) {
    AnalysisPane& self = *static_cast<AnalysisPane*>(pane);
    if (self.board_ == nullptr) {
        return;
    }
    self.board_->analysis().poll();
    self.show_rows(self.board_->analysis().rows());
    Fl::repeat_timeout(kPoll, poll, pane);
}

void AnalysisPane::show_rows(const std::vector<std::string>& rows) {
    // Unchanged rows leave the buffer alone, so the display is not laid out again on every tick.
    if (rows == shownRows_) {
        return;
    }
    shownRows_ = rows;
    std::string text;
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    buffer_.text(text.c_str());
}
