// Where a game stands at one moment: which game, the plies played, whose turn
// it is and the position on the board. Work begun at one moment (a move's
// follow-up, a reply searched elsewhere, a route half entered, a hint) holds
// only while the game is still there. The board alone does not tell: Undo may
// reach the same board at another ply, the other side to move.
#ifndef CHECKERS_UI_CONTROLLER_GAME_MOMENT_H
#define CHECKERS_UI_CONTROLLER_GAME_MOMENT_H

#include "board/position.h"

struct GameMoment {
    unsigned long gameNumber;
    int plies;
    bool side1ToMove;
    board::Position position;
    bool operator==(const GameMoment& other) const {
        return gameNumber == other.gameNumber && plies == other.plies &&
               side1ToMove == other.side1ToMove && position == other.position;
    }
};

#endif
