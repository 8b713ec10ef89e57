#include "fltk/move_list_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "analysis/game_annotation.h"
#include "controller/game_text.h"
#include "controller/move_list_layout.h"
#include "controller/move_list_text.h"
#include "fltk/analysis_pane.h"
#include "fltk/eval_graph.h"
#include "fltk/fl_board.h"
#include "fltk/main_window.h"
#include "fltk/menu.h"
#include "i18n/translate.h"

namespace {

constexpr int kWidth = 230;
constexpr int kHeight = 480;
constexpr int kGap = 10;
// The row of browsing buttons under the list.
constexpr int kButtonHeight = 25;
constexpr int kListHeight = kHeight - kButtonHeight;
constexpr int kStepButtonWidth = 25;
// The analysis pane under the buttons, while it is on: room for three
// lines, each wrapped once or twice.
constexpr int kPaneHeight = 170;
// The evaluation graph, between the list and the buttons once the game has
// values (an analysis, or value comments read).
constexpr int kGraphHeight = 110;
// Number, first colour's move, second colour's move. A plain browser: a row
// the user picks never stands out like the last move does.
const int kColumns[] = {50, 80, 80, 0};
// The last move's cell stands out on this background.
constexpr Fl_Color kLastMoveBackground = FL_YELLOW;

// Home, Left, Right and End browse the game, as in the main window.
bool browse_key(int event) {
    if (event != FL_KEYBOARD && event != FL_SHORTCUT) {
        return false;
    }
    const int key = Fl::event_key();
    const int step = key == FL_Home    ? kBrowseStart
                     : key == FL_Left  ? kBrowseBack
                     : key == FL_Right ? kBrowseForward
                     : key == FL_End   ? kBrowseEnd
                                       : -1;
    if (step < 0 || Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META) != 0) {
        return false;
    }
    cb_browse(nullptr, reinterpret_cast<void*>(static_cast<long>(step)));
    return true;
}

}  // namespace

// A click on a move shows the position after it.
class MoveBrowser : public Fl_Browser {
  public:
    using Fl_Browser::Fl_Browser;
    // The plies up to each cell's move, line by line as the list shows them.
    std::vector<std::vector<int>>& shown_plies() { return shownPlies_; }
    int handle(int event) override {
        if (browse_key(event)) {
            return 1;
        }
        if (event == FL_PUSH && Fl::event_button() == FL_LEFT_MOUSE &&
            Fl::event_x() < x() + w() - Fl::scrollbar_size()) {
            void* item = find_item(Fl::event_y());
            const int line = item != nullptr ? lineno(item) : 0;
            if (line > 0 && line <= static_cast<int>(shownPlies_.size())) {
                const int plies = plies_at(shownPlies_[static_cast<std::size_t>(line - 1)]);
                if (plies > 0 && brd != nullptr) {
                    brd->drop_animation();
                    brd->browse_to(plies);
                }
            }
            take_focus();
            return 1;
        }
        return Fl_Browser::handle(event);
    }

  private:
    // The cell under the pointer; the number cell stands for the row's first move.
    int plies_at(const std::vector<int>& cells) const {
        const int at = Fl::event_x() - x() - Fl::box_dx(box());
        std::size_t cell = 0;
        for (int edge = 0; cell + 1 < cells.size(); ++cell) {
            edge += kColumns[cell];
            if (at < edge) {
                break;
            }
        }
        if (cell == 0 && cells.size() > 1) {
            cell = 1;
        }
        return cell < cells.size() ? cells[cell] : 0;
    }

    std::vector<std::vector<int>> shownPlies_;
};

namespace {

class MoveListWindow : public Fl_Double_Window {
  public:
    using Fl_Double_Window::Fl_Double_Window;
    int handle(int event) override {
        return browse_key(event) ? 1 : Fl_Double_Window::handle(event);
    }
};

// The browser takes '@' at the start of a cell as a format code, a code
// with a number runs into a text that starts with a digit ("@B3" and
// "21-17"), and "@." ends the codes: every cell ends them.
std::string cell(const std::string& text, bool highlighted) {
    return (highlighted ? "@B" + std::to_string(kLastMoveBackground) : std::string()) + "@." + text;
}

// Room around the text of a cell.
constexpr int kCellMargin = 8;

int text_width(const Fl_Browser& list, const std::string& text) {
    fl_font(list.textfont(), list.textsize());
    return static_cast<int>(fl_width(text.c_str())) + kCellMargin;
}

std::string end_of_game(const CheckersBoard& board) {
    if (!board.gameOver() || board.result() == CheckersBoard::kNoResult) {
        return "";
    }
    return result_line(board.record().decidedResult(), board.record().layout(), board.drawReason());
}

// To the right of the main window, or to its left when the screen ends first.
int list_x(const Fl_Window& beside) {
    const int right = beside.x() + beside.w() + kGap;
    if (right + kWidth <= Fl::x() + Fl::w()) {
        return right;
    }
    const int left = beside.x() - kGap - kWidth;
    return left >= Fl::x() ? left : right;
}

void add_step_button(int x, const char* label, long step) {
    auto* button = new Fl_Button(x, kListHeight, kStepButtonWidth, kButtonHeight, label);
    button->callback(cb_browse, reinterpret_cast<void*>(step));
    button->clear_visible_focus();
}

void add_browse_buttons() {
    add_step_button(0, "@|<", kBrowseStart);
    add_step_button(kStepButtonWidth, "@<", kBrowseBack);
    add_step_button(2 * kStepButtonWidth, "@>", kBrowseForward);
    add_step_button(3 * kStepButtonWidth, "@>|", kBrowseEnd);
    const int left = 4 * kStepButtonWidth;
    auto* play =
        new Fl_Button(left, kListHeight, kWidth - left, kButtonHeight, _("Play from here"));
    play->callback(cb_play_from_here);
    play->clear_visible_focus();
}

}  // namespace

MoveList::~MoveList() {
    Fl::remove_timeout(refresh, this);
}

std::vector<std::string> MoveList::lines_of(const CheckersBoard& board,
                                            std::vector<std::vector<int>>* plies) const {
    MoveListColumns columns;
    columns.number = kColumns[0];
    columns.first = kColumns[1];
    columns.total = list_->w() - Fl::box_dw(list_->box()) - Fl::scrollbar_size();
    const auto width = [this](const std::string& text) { return text_width(*list_, text); };
    std::vector<std::string> lines;
    for (const MoveListLine& line :
         move_list_lines(move_list_rows(board.record(), board.shown_plies()), end_of_game(board),
                         columns, width, move_list_header(board.record()))) {
        std::string text;
        for (std::size_t k = 0; k < line.cells.size(); ++k) {
            text +=
                (k > 0 ? "\t" : "") + cell(line.cells[k], static_cast<int>(k) == line.highlighted);
        }
        lines.push_back(text);
        if (plies != nullptr) {
            plies->push_back(line.plies);
        }
    }
    return lines;
}

// The graph shows when the game has values; the list takes its room otherwise.
void MoveList::follow_graph(const CheckersBoard& board) {
    graph_->show_notes(analysis::notesOf(board.record().header(), board.record().cursor()),
                       board.shown_plies());
    const bool shown = graph_->has_values();
    if (shown == (graph_->visible() != 0)) {
        return;
    }
    // The buttons stand under the list and the graph, the analysis pane under them.
    const int bottom = window_->h() - kButtonHeight - (pane_->visible() ? kPaneHeight : 0);
    const int listHeight = bottom - (shown ? kGraphHeight : 0);
    list_->resize(0, 0, window_->w(), listHeight);
    graph_->resize(0, listHeight, window_->w(), kGraphHeight);
    if (shown) {
        graph_->show();
    } else {
        graph_->hide();
    }
    window_->init_sizes();
    window_->redraw();
}

void MoveList::fill(const CheckersBoard& board) {
    follow_graph(board);
    std::vector<std::vector<int>>& shownPlies = list_->shown_plies();
    shownPlies.clear();
    std::vector<std::string> lines = lines_of(board, &shownPlies);
    list_->clear();
    for (const std::string& line : lines) {
        list_->add(line.c_str());
    }
    if (list_->size() > 0) {
        list_->bottomline(list_->size());
    }
    // A browsed move stays in sight.
    for (std::size_t k = 0; board.browsing() && k < shownPlies.size(); ++k) {
        const std::vector<int>& cells = shownPlies[k];
        if (std::find(cells.begin(), cells.end(), board.shown_plies()) != cells.end()) {
            list_->middleline(static_cast<int>(k) + 1);
            break;
        }
    }
    shownLines_ = std::move(lines);
}

// Filled from the event loop rather than inside the change of the game: the
// game may change again before the loop runs (a move and its reply), and a
// window damaged while another one draws would wait for the next event. The
// list is filled again only when its lines changed, so that it keeps its
// scrolling otherwise.
void MoveList::refresh(void* moveList) {
    MoveList& self = *static_cast<MoveList*>(moveList);
    const CheckersBoard* board = self.pending_;
    self.pending_ = nullptr;
    if (board == nullptr || self.window_ == nullptr || !self.window_->shown()) {
        return;
    }
    if (self.lines_of(*board) != self.shownLines_) {
        self.fill(*board);
    } else {
        self.follow_graph(*board);
    }
}

void MoveList::make() {
    window_ = new MoveListWindow(kWidth, kHeight, _("Move list"));
    list_ = new MoveBrowser(0, 0, kWidth, kListHeight);
    list_->column_widths(kColumns);
    list_->column_char('\t');
    // Every line is wrapped to the list's width.
    list_->has_scrollbar(Fl_Browser_::VERTICAL);
    graph_ = new EvalGraph(0, kListHeight - kGraphHeight, kWidth, kGraphHeight);
    graph_->hide();
    add_browse_buttons();
    pane_ = new AnalysisPane(0, kHeight, kWidth, kPaneHeight);
    pane_->hide();
    window_->resizable(list_);
    window_->callback(closed, this);
    window_->end();
}

// Closing the window switches the analysis off with its pane.
void MoveList::closed(Fl_Widget* window, void* moveList) {
    const MoveList& self = *static_cast<MoveList*>(moveList);
    if (self.pane_->visible()) {
        set_live_analysis(false);
    }
    window->hide();
}

void MoveList::grow(int by) {
    // Without a resizable widget the toolkit leaves the children where they are.
    Fl_Widget* resizable = window_->resizable();
    window_->resizable(nullptr);
    window_->size(window_->w(), window_->h() + by);
    pane_->resize(0, window_->h() - kPaneHeight, window_->w(), kPaneHeight);
    window_->init_sizes();
    window_->resizable(resizable);
}

void MoveList::show_analysis(CheckersBoard& board, bool on, Fl_Window* beside) {
    if (on) {
        show(board, beside);
        if (!pane_->visible()) {
            grow(kPaneHeight);
            pane_->show();
        }
        pane_->follow(board);
        return;
    }
    if (pane_ != nullptr && pane_->visible()) {
        pane_->stop_following();
        pane_->hide();
        grow(-kPaneHeight);
    }
}

void MoveList::show(const CheckersBoard& board, Fl_Window* beside) {
    if (window_ == nullptr) {
        make();
    }
    if (!window_->shown() && beside != nullptr) {
        window_->position(list_x(*beside), beside->y());
    }
    fill(board);
    window_->show();
}

void MoveList::follow(const CheckersBoard& board) {
    if (window_ == nullptr || !window_->shown() || pending_ != nullptr) {
        return;
    }
    pending_ = &board;
    Fl::add_timeout(0.0, refresh, this);
}

void show_move_list(const CheckersBoard& board, Fl_Window* beside) {
    if (MainWindow* window = main_window()) {
        window->move_list().show(board, beside);
    }
}
