#include "fltk/move_list_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Double_Window.H>

#include <string>
#include <utility>
#include <vector>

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

// The browser takes '@' at the start of a cell as a format code, and "@."
// ends the codes. Moves never start with one, but the list should not
// depend on it.
std::string cell(const std::string& text, bool last) {
    std::string out = last ? "@B" + std::to_string(kLastMoveBackground) : "";
    if (!text.empty() && text[0] == '@') {
        out += "@.";
    }
    return out + text;
}

std::string end_of_game(const CheckersBoard& board) {
    if (!board.gameOver() || board.result() == CheckersBoard::kNoResult) {
        return "";
    }
    return result_words(board.result(), board.drawReason());
}

std::vector<std::string> lines_of(const CheckersBoard& board) {
    std::vector<std::string> lines;
    for (const MoveListRow& row : move_list_rows(board.record())) {
        lines.push_back(row.number + "\t" + cell(row.first, row.last == 1) + "\t" +
                        cell(row.second, row.last == 2));
    }
    const std::string end = end_of_game(board);
    if (!end.empty()) {
        lines.push_back("@." + end);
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
