#include "board/position.h"

namespace board {

Position initialPosition() {
    Position p;
    p.pieces[kSide2] = 0x00000fffu;
    p.pieces[kSide1] = 0xfff00000u;
    return p;
}

Mask turnedRound(Mask squares) {
    Mask out = 0;
    for (int s = 0; s < 32; ++s) {
        if (squares & bit(s)) {
            out |= bit(31 - s);
        }
    }
    return out;
}

Position turnedRound(const Position& p) {
    Position out;
    out.pieces[kSide1] = turnedRound(p.pieces[kSide2]);
    out.pieces[kSide2] = turnedRound(p.pieces[kSide1]);
    out.kings = turnedRound(p.kings);
    out.toMove = 1 - p.toMove;
    return out;
}

}  // namespace board
