/*
 * Breaks moves, comments and the result into lines that fit the given widths. move_list_lines()
 * measures each row: a pair that fits becomes one line of three cells, and otherwise each move
 * goes through add_move_lines() on lines of its own. Both that path and the plain lines rely on
 * wrap_text(), which takes one piece at a time from fitting_length(). Widths are in whatever unit
 * the measure returns, so the columns must use the same one.
 */
#include "controller/move_list_layout.h"

#include "controller/engine_texts.h"
#include "core/checkers.h"
#include "i18n/translate.h"

namespace {

bool breaks_after(char c) {
    return c == ' ' || c == '-' || c == 'x' || c == ':';
}

// The longest start of text (from `at`) that fits, ending after a break
// character where there is one; at least one character.
std::size_t fitting_length(const std::string& text, std::size_t at, int width,
                           const TextWidth& measure) {
    // Both are lengths in bytes from `at`: the longest start that fits, and the longest that also
    // ends after a break character.
    std::size_t fits = 0;
    std::size_t lastBreak = 0;
    for (std::size_t n = 1; at + n <= text.size(); ++n) {
        // Whole UTF-8 characters only.
        if (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) {
            continue;
        }
        // The first length that is too wide ends the search; longer ones are not tried.
        if (measure(text.substr(at, n)) > width) {
            break;
        }
        fits = n;
        if (breaks_after(text[at + n - 1])) {
            lastBreak = n;
        }
    }
    // When all the rest fits it is taken whole, before lastBreak is looked at. Otherwise "c3-d4"
    // would be cut after the hyphen even in a wide cell. With room for four characters, fits is 4
    // and lastBreak 3, which gives "c3-" and then "d4".
    if (at + fits == text.size()) {
        return fits;
    }
    if (lastBreak > 0) {
        return lastBreak;
    }
    if (fits > 0) {
        return fits;
    }
    // Not even one character fits, so one is taken whole and runs over the width. A length of 0
    // would keep wrap_text() in its loop for ever.
    std::size_t one = 1;
    while (at + one < text.size() && (static_cast<unsigned char>(text[at + one]) & 0xC0) == 0x80) {
        ++one;
    }
    return one;
}

void add_move_lines(std::vector<MoveListLine>& lines, const std::string& number,
                    const std::string& move, bool last, int plies, int width,
                    const TextWidth& measure) {
    bool first = true;
    for (const std::string& piece : wrap_text(move, width, measure)) {
        MoveListLine line;
        // The number stands on the first piece only, but each piece carries the ply count and the
        // highlight, so a broken move acts as one move. Cell 1 is the move's cell.
        line.cells = {first ? number : "", piece};
        line.plies = {0, plies};
        line.highlighted = last ? 1 : -1;
        lines.push_back(line);
        first = false;
    }
}

}  // namespace

std::vector<std::string> wrap_text(const std::string& text, int width, const TextWidth& measure) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = fitting_length(text, at, width, measure);
        std::string piece = text.substr(at, length);
        while (!piece.empty() && piece.back() == ' ') {
            piece.pop_back();
        }
        pieces.push_back(piece);
        at += length;
        // Spaces at the break are dropped on both sides: the piece loses those at its end, and the
        // next piece does not start with any.
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
    }
    // An empty text still gives one empty piece, so its caller gets a line for it.
    if (pieces.empty()) {
        pieces.push_back("");
    }
    return pieces;
}

std::string result_line(GameResult result, const Layout& layout, board::DrawKind drawReason) {
    const bool russian = layout.rules == board::Rules::Russian;
    switch (result) {
        case GameResult::Draw:
            return std::string(russian ? "1-1" : "1/2-1/2") + " " + _("Draw") +
                   (drawReason == board::DrawKind::None ? "" : ": " + draw_reason_text(drawReason));
        case GameResult::Side1Won:
        case GameResult::Side2Won: {
            // Side 1's win is White's when side 1 is White, and side 2's win is White's when side
            // 1 is not: Side2Won with side1IsWhite false compares false with false, so White won.
            const bool whiteWon = (result == GameResult::Side1Won) == layout.side1IsWhite;
            const std::string token =
                whiteWon ? (russian ? "2-0" : "1-0") : (russian ? "0-2" : "0-1");
            return token + " " + (whiteWon ? _("White wins") : _("Black wins"));
        }
        // With any other result the text is empty, and move_list_lines() adds no line for an empty
        // end.
        default:
            return "";
    }
}

std::vector<MoveListLine> move_list_lines(const std::vector<MoveListRow>& rows,
                                          const std::string& end, const MoveListColumns& columns,
                                          const TextWidth& measure,
                                          const std::vector<std::string>& header) {
    std::vector<MoveListLine> lines;
    const auto add_plain = [&](const std::string& text) {
        for (const std::string& piece : wrap_text(text, columns.total, measure)) {
            MoveListLine line;
            line.cells = {piece};
            line.plies = {0};
            line.plain = true;
            lines.push_back(line);
        }
    };
    for (const std::string& text : header) {
        add_plain(text);
    }
    // With a total of 200, a number cell of 30 and a first cell of 80, the second move has 90, and
    // a move on its own line has 170.
    const int second = columns.total - columns.number - columns.first;
    const int moves = columns.total - columns.number;
    for (const MoveListRow& row : rows) {
        // Both moves must fit. If either is too wide, both leave the shared line, so that they
        // stay in order one below the other.
        if (measure(row.first) <= columns.first && measure(row.second) <= second) {
            MoveListLine line;
            line.cells = {row.number, row.first, row.second};
            line.plies = {0, row.firstPlies, row.secondPlies};
            // row.last counts the moves from 1, which is also the index of the move's cell, since
            // cell 0 holds the number.
            line.highlighted = row.last == 1 ? 1 : row.last == 2 ? 2 : -1;
            lines.push_back(line);
        } else {
            // Each move on lines of its own, over both move cells.
            if (!row.first.empty()) {
                add_move_lines(lines, row.number, row.first, row.last == 1, row.firstPlies, moves,
                               measure);
            }
            if (!row.second.empty()) {
                // The number goes to the second move when the row has no first one; otherwise it
                // already stands above.
                add_move_lines(lines, row.first.empty() ? row.number : "", row.second,
                               row.last == 2, row.secondPlies, moves, measure);
            }
        }
        if (!row.comment.empty()) {
            add_plain("{" + row.comment + "}");
        }
    }
    if (!end.empty()) {
        add_plain(end);
    }
    return lines;
}
