/*
 * Turns a game record into the texts of the move list: rows of paired moves, the header lines
 * above them and the words for a result. The record's header keeps NAGs and comments under the
 * number of plies played, so the move at index i finds its own under i + 1, and key 0 holds the
 * comment before the first move. move_list_rows() takes the first and move_list_header() the
 * second, so neither comment is shown twice.
 */
#include "controller/move_list_text.h"

#include <string>

#include "controller/checkers_board.h"
#include "controller/engine_texts.h"
#include "controller/value_words.h"
#include "i18n/translate.h"
#include "record/move_nag.h"
#include "record/notation.h"

std::string result_words(int result, board::DrawKind drawReason) {
    switch (result) {
        case 1:
            return _("Winner Computer");
        case 2:
            return _("You Win!");
        case CheckersBoard::kDraw:
            return format_text(_("Draw: %s"), draw_reason_text(drawReason).c_str());
        default:
            return _("Nobody can move!");
    }
}

namespace {

// The first move mark among a move's NAGs, as a suffix ("??"); empty for none.
std::string move_mark(const GameHeader& header, int plies) {
    const auto nags = header.nags.find(plies);
    if (nags != header.nags.end()) {
        // NAGs without a suffix are passed over, and the first one that has a suffix decides.
        for (int nag : nags->second) {
            if (!suffixOfNag(nag).empty()) {
                return std::string(suffixOfNag(nag));
            }
        }
    }
    return "";
}

}  // namespace

std::vector<MoveListRow> move_list_rows(const GameRecord& record) {
    return move_list_rows(record, record.cursor());
}

std::vector<MoveListRow> move_list_rows(const GameRecord& record, int shownPlies) {
    const bool side1IsFirstColour = side1MovesFirst(record.layout());
    std::vector<MoveListRow> rows;
    const std::vector<Ply>& plies = record.plies();
    // The loop runs to the record's cursor whatever shownPlies is: looking back at an earlier
    // position moves the mark and keeps the later moves listed. With shownPlies 0 no move is
    // marked.
    for (int i = 0; i < record.cursor(); ++i) {
        const Ply& ply = plies[static_cast<std::size_t>(i)];
        const bool firstColour = ply.side1 == side1IsFirstColour;
        // A row is opened for each move of the first colour, and for a move of the second colour
        // when there is no row yet or its cell is taken. A game begun by the second colour thus
        // gets "1..." with an empty first cell, and the next move opens "2.".
        if (firstColour || rows.empty() || !rows.back().second.empty()) {
            MoveListRow row;
            row.number = std::to_string(rows.size() + 1) + (firstColour ? "." : "...");
            rows.push_back(row);
        }
        MoveListRow& row = rows.back();
        (firstColour ? row.first : row.second) = ply.text + move_mark(record.header(), i + 1);
        (firstColour ? row.firstPlies : row.secondPlies) = i + 1;
        if (i + 1 == shownPlies) {
            row.last = firstColour ? 1 : 2;
        }
        const auto comment = record.header().comments.find(i + 1);
        if (comment != record.header().comments.end()) {
            // Both moves of a row may have a comment; the second is added after a space.
            row.comment += (row.comment.empty() ? "" : " ") + shown_comment(comment->second);
        }
    }
    return rows;
}

std::vector<std::string> move_list_header(const GameRecord& record) {
    const GameHeader& header = record.header();
    std::vector<std::string> lines;
    // The table is built on each call, so its labels are translated at that time and not once for
    // the whole run.
    const struct {
        const char* tag;
        const char* shown;
    } shownTags[] = {
        {"White", _("White: %s")}, {"Black", _("Black: %s")},   {"Event", _("Event: %s")},
        {"Date", _("Date: %s")},   {"Result", _("Result: %s")},
    };
    for (const auto& shown : shownTags) {
        const std::string value = header.tag(shown.tag);
        // A tag with an empty value gets no line.
        if (!value.empty()) {
            lines.push_back(format_text(shown.shown, value.c_str()));
        }
    }
    const auto opening = header.comments.find(0);
    if (opening != header.comments.end()) {
        lines.push_back("{" + opening->second + "}");
    }
    return lines;
}
