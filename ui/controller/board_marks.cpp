/*
 * Works out the marks for a selected piece from the list of legal moves: its own targets if it has
 * some, otherwise the pieces that can move and a note with the reason.
 */
#include "controller/board_marks.h"

#include <algorithm>

#include "i18n/translate.h"

// N_ only marks these texts for translation; gettext looks them up when they are shown.
const char* const kCaptureCompulsoryText = N_("A capture is compulsory.");
const char* const kCannotMoveText = N_("This piece cannot move.");
const char* const kWhiteToMoveText = N_("White to move");
const char* const kBlackToMoveText = N_("Black to move");
const char* const kChooseRouteText = N_("Choose the route: click a marked square.");

namespace {

// Several routes can share an end or a start, which is to be marked once. The order of first
// appearance is kept.
void add_once(std::vector<int>& squares, int square) {
    if (std::find(squares.begin(), squares.end(), square) == squares.end()) {
        squares.push_back(square);
    }
}

}  // namespace

void mark_selection(const std::vector<LegalMove>& moves, int selected, bool ownPiece,
                    BoardMarks& marks) {
    if (!ownPiece) {
        return;
    }
    for (const LegalMove& move : moves) {
        if (move.from == selected) {
            add_once(marks.targets, move.to());
        }
    }
    if (!marks.targets.empty()) {
        return;
    }
    for (const LegalMove& move : moves) {
        add_once(marks.movers, move.from);
    }
    // Captures come alone in the list when they are compulsory.
    const bool mustCapture = !moves.empty() && moves.front().isCapture();
    add_note(marks, gettext(mustCapture ? kCaptureCompulsoryText : kCannotMoveText));
}

void add_note(BoardMarks& marks, const std::string& note) {
    // "A" followed by "B" reads "A  -  B".
    marks.note += marks.note.empty() ? note : "  -  " + note;
}

std::vector<int> squares_of(const LegalMove& move) {
    std::vector<int> squares{move.from};
    squares.insert(squares.end(), move.path.begin(), move.path.end());
    return squares;
}
