// One move of a game as the record keeps it.
#ifndef CHECKERS_ENGINE_PLY_H
#define CHECKERS_ENGINE_PLY_H

#include <string>

#include "record/legal_moves.h"

struct Ply {
    LegalMove move;     // move.after is the position after the ply
    std::string text;   // the move in notation
    bool side1 = true;  // which side made it
};

#endif
