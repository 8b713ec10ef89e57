#include "fltk/move_list_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <string>
#include <utility>
#include <vector>

#include "controller/game_text.h"
#include "controller/move_list_layout.h"
#include "controller/move_list_text.h"
#include "i18n/translate.h"

namespace {

constexpr int kWidth = 230;
constexpr int kHeight = 480;
constexpr int kGap = 10;
// Number, first colour's move, second colour's move. A plain browser: a row
// the user picks never stands out like the last move does.
const int kColumns[] = {50, 80, 80, 0};
// The last move's cell stands out on this background.
constexpr Fl_Color kLastMoveBackground = FL_YELLOW;

Fl_Double_Window* window = nullptr;
Fl_Browser* list = nullptr;
// The lines on show, so that a redraw of the board refills the list only
// when it changed.
std::vector<std::string> shownLines;
bool refreshPending = false;

// The browser takes '@' at the start of a cell as a format code, a code
// with a number runs into a text that starts with a digit ("@B3" and
// "21-17"), and "@." ends the codes: every cell ends them.
std::string cell(const std::string& text, bool highlighted) {
    return (highlighted ? "@B" + std::to_string(kLastMoveBackground) : std::string()) + "@." + text;
}

// Room around the text of a cell.
constexpr int kCellMargin = 8;

int text_width(const std::string& text) {
    fl_font(list->textfont(), list->textsize());
    return static_cast<int>(fl_width(text.c_str())) + kCellMargin;
}

std::string end_of_game(const CheckersBoard& board) {
    if (!board.gameOver() || board.result() == CheckersBoard::kNoResult) {
        return "";
    }
    return result_line(board.record().decidedResult(), board.record().layout(), board.drawReason());
}

std::vector<std::string> lines_of(const CheckersBoard& board) {
    MoveListColumns columns;
    columns.number = kColumns[0];
    columns.first = kColumns[1];
    columns.total = list->w() - Fl::box_dw(list->box()) - Fl::scrollbar_size();
    std::vector<std::string> lines;
    for (const MoveListLine& line :
         move_list_lines(move_list_rows(board.record()), end_of_game(board), columns, text_width,
                         move_list_header(board.record()))) {
        std::string text;
        for (std::size_t k = 0; k < line.cells.size(); ++k) {
            text +=
                (k > 0 ? "\t" : "") + cell(line.cells[k], static_cast<int>(k) == line.highlighted);
        }
        lines.push_back(text);
    }
    return lines;
}

void fill(std::vector<std::string> lines) {
    list->clear();
    for (const std::string& line : lines) {
        list->add(line.c_str());
    }
    if (list->size() > 0) {
        list->bottomline(list->size());
    }
    shownLines = std::move(lines);
}

// Filled from the event loop rather than inside the board's drawing: a
// window damaged while another one draws would wait for the next event.
void refresh_shown_list(void* board) {
    refreshPending = false;
    if (window != nullptr && window->shown()) {
        fill(lines_of(*static_cast<const CheckersBoard*>(board)));
    }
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

}  // namespace

void show_move_list(const CheckersBoard& board, Fl_Window* beside) {
    if (window == nullptr) {
        window = new Fl_Double_Window(kWidth, kHeight, _("Move list"));
        list = new Fl_Browser(0, 0, kWidth, kHeight);
        list->column_widths(kColumns);
        list->column_char('\t');
        // Every line is wrapped to the list's width.
        list->has_scrollbar(Fl_Browser_::VERTICAL);
        window->resizable(list);
        window->end();
    }
    if (!window->shown() && beside != nullptr) {
        window->position(list_x(*beside), beside->y());
    }
    fill(lines_of(board));
    window->show();
}

void follow_move_list(const CheckersBoard& board) {
    if (window == nullptr || !window->shown() || refreshPending) {
        return;
    }
    if (lines_of(board) != shownLines) {
        refreshPending = true;
        Fl::add_timeout(0.0, refresh_shown_list,
                        const_cast<void*>(static_cast<const void*>(&board)));
    }
}
