/*
 * Turns what the search reports about a line into the strings of the analysis pane. line_start
 * works out the position, the move number and the colour to move; line_value and line_moves_text
 * both read that start, and value_text words the ShownValue that line_value returns.
 */
#include "controller/analysis_text.h"

#include "i18n/translate.h"
#include "record/board_move.h"
#include "record/legal_moves.h"

LineStart line_start(const board::Position& position, const Layout& layout, int plies,
                     bool startsWithFirstColour) {
    // Counted as if the first colour had made a ply before a game that
    // the other colour begins.
    const int counted = plies + (startsWithFirstColour ? 0 : 1);
    LineStart start;
    start.position = position;
    start.layout = layout;
    // After 7 plies begun by the first colour this is move 4 with the second colour to move; begun
    // by the other, `counted` is 8, which gives move 5 and the first colour.
    start.moveNumber = counted / 2 + 1;
    start.firstColourToMove = counted % 2 == 0;
    return start;
}

std::string value_text(const analysis::ShownValue& shown) {
    using Kind = analysis::ShownValue::Kind;
    switch (shown.kind) {
        case Kind::WhiteWins:
            return format_text(C_("analysis pane", "White wins in %d"), shown.moves);
        case Kind::BlackWins:
            return format_text(C_("analysis pane", "Black wins in %d"), shown.moves);
        case Kind::Draw:
            return C_("analysis pane", "draw");
        case Kind::Men:
            break;
    }
    return analysis::menText(shown.centimen);
}

analysis::ShownValue line_value(int value, bool provenDraw, const LineStart& start) {
    // The side to move is White when it is side 1 and side 1 is White, or when neither holds.
    const bool side1ToMove = start.position.toMove == board::kSide1;
    return analysis::shownValue(value, side1ToMove == start.layout.side1IsWhite, provenDraw);
}

std::string line_moves_text(const std::vector<board::Move>& pv, const LineStart& start) {
    std::string text;
    board::Position at = start.position;
    int number = start.moveNumber;
    bool first = start.firstColourToMove;
    for (std::size_t k = 0; k < pv.size(); ++k) {
        // The list is made anew for each position along the line, since a move's text is worked
        // out against all the moves there.
        const std::vector<LegalMove> all = legalMoves(at, start.layout.rules);
        const int index = findRecordMove(all, at, pv[k]);
        if (index < 0) {
            break;
        }
        const LegalMove& move = all[static_cast<std::size_t>(index)];
        if (!text.empty()) {
            text += ' ';
        }
        if (first) {
            text += std::to_string(number) + ". ";
        } else if (k == 0) {
            text += std::to_string(number) + "... ";
        }
        text += moveText(move, all, start.layout);
        at = move.after;
        // Goes up after the second colour's move, so both moves of a pair share it.
        if (!first) {
            ++number;
        }
        first = !first;
    }
    return text;
}

std::string depth_text(int depth) {
    return format_text(C_("analysis pane", "depth %d"), depth);
}

std::string speed_text(std::uint64_t nodes, double seconds) {
    if (seconds < 0.1) {
        return "";
    }
    return format_text(C_("analysis pane", "%.1f M nodes/s"),
                       static_cast<double>(nodes) / seconds / 1e6);
}
