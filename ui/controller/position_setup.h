// A position being set up by hand: the pieces on the board, whose turn it
// is, its FEN both ways, and why it cannot be played, if it cannot. Free of
// any toolkit.
#ifndef CHECKERS_UI_CONTROLLER_POSITION_SETUP_H
#define CHECKERS_UI_CONTROLLER_POSITION_SETUP_H

#include <string>

#include "board/position.h"
#include "record/notation.h"

struct PositionSetup {
    // Side 1 at the bottom, as the layout places the colours.
    Layout layout;
    board::Position board;
    bool whiteToMove = true;

    // The piece that a click puts in place of `code`: empty, White's man,
    // White's king, Black's man, Black's king, then empty again; `back` goes
    // the other way.
    int next_piece(int code, bool back = false) const;
    void click(int square, bool back = false);
    void clear();
    void initial();

    std::string fen() const;
    // Takes the position of a FEN; false with the reason, nothing changed,
    // when it cannot be read or no game reaches it.
    bool read_fen(const std::string& fen, std::string& error);
    // Why no game can go on from the position, in the user's language; empty
    // when it can: the FEN reader's checks (more than 12 pieces a side, a man
    // on its crowning row), the side not to move without pieces, the side to
    // move without a move.
    std::string refusal() const;
};

#endif
