// What the board shows beyond the pieces and the selection, worked out
// without a toolkit: where the selected piece can go, which pieces must move
// instead, the route entered so far, a hinted move and a line of advice.
#ifndef CHECKERS_UI_BOARD_MARKS_H
#define CHECKERS_UI_BOARD_MARKS_H

#include <string>
#include <vector>

#include "record/legal_moves.h"

extern const char* const kCaptureCompulsoryText;
extern const char* const kCannotMoveText;
extern const char* const kWhiteToMoveText;
extern const char* const kBlackToMoveText;
extern const char* const kChooseRouteText;

struct BoardMarks {
    // Squares the selected piece can reach: the ends of its moves, or while a
    // route is being entered the landing squares where its routes part.
    std::vector<int> targets;
    // The pieces that can move, shown when the selected one cannot.
    std::vector<int> movers;
    // The start and the landing squares of the route entered so far.
    std::vector<int> route;
    // The end already named for that route, or -1.
    int routeEnd = -1;
    // The hinted move: its start and each landing square.
    std::vector<int> hint;
    // The third line under the board; empty for none.
    std::string note;

    bool empty() const {
        return targets.empty() && movers.empty() && route.empty() && hint.empty() && note.empty();
    }
};

// The marks of a selection: moves are the legal moves of the side to move,
// ownPiece tells whether the selected square holds one of its pieces.
void mark_selection(const std::vector<LegalMove>& moves, int selected, bool ownPiece,
                    BoardMarks& marks);

// Adds a note to the third line, after what it already says.
void add_note(BoardMarks& marks, const std::string& note);

// The start and the landing squares of a move.
std::vector<int> squares_of(const LegalMove& move);

#endif
