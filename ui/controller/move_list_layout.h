// The move list laid out for a list of a given width: moves numbered in
// pairs on rows of three cells, a move too wide for its cell on lines of its
// own, broken after its separators, and the result and its words broken
// between words. Free of any toolkit: the width of a text comes from a
// measure the front end gives.
#ifndef CHECKERS_UI_MOVE_LIST_LAYOUT_H
#define CHECKERS_UI_MOVE_LIST_LAYOUT_H

#include <functional>
#include <string>
#include <vector>

#include "controller/move_list_text.h"
#include "record/game_record.h"

using TextWidth = std::function<int(const std::string&)>;

struct MoveListColumns {
    int number;  // widths of the number cell and the first move's cell;
    int first;   // the second move's cell takes the rest
    int total;   // of the whole line
};

// One line of the list: the cells from the left; a line with one cell beyond
// the number uses the width of both move cells. `highlighted` is the cell of
// the last move played, -1 for none; `plain` lines hold the result.
struct MoveListLine {
    std::vector<std::string> cells;
    int highlighted = -1;
    bool plain = false;
    // For each cell, the plies up to its move (see MoveListRow), 0 for none.
    std::vector<int> plies;
};

// Breaks a text into pieces no wider than `width`: after a space (which goes)
// or after a move's separator ('-', 'x', ':'), else where the width ends.
std::vector<std::string> wrap_text(const std::string& text, int width, const TextWidth& measure);

// The result as the record writes it, under the game's rules (1-0, 0-1,
// 1/2-1/2 under English rules; 2-0, 0-2, 1-1 under Russian ones), followed by
// "White wins", "Black wins" or "Draw: " and the reason.
std::string result_line(GameResult result, const Layout& layout, board::DrawKind drawReason);

// The lines of the list; `end` is the result line, empty while the game goes
// on. The `header` lines stand above the moves and a row's comment below
// it, all plain and wrapped.
std::vector<MoveListLine> move_list_lines(const std::vector<MoveListRow>& rows,
                                          const std::string& end, const MoveListColumns& columns,
                                          const TextWidth& measure,
                                          const std::vector<std::string>& header = {});

#endif
