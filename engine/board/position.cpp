/*
 * Sets twelve men a side, leaving squares 12 to 19 empty.
 */
#include "board/position.h"

namespace board {

Position initialPosition() {
    Position p;
    p.pieces[kSide2] = 0x00000fffu;
    p.pieces[kSide1] = 0xfff00000u;
    return p;
}

}  // namespace board
