// A position's value in one byte, for the side to move: a draw, or a win or a
// loss with its distance to conversion.
//
// Distance to conversion (DTC): the number of plies, with the winner playing
// the quickest and the loser the slowest way, to the first move that leaves
// the position's material slice (a capture, or a man crowned) into a
// position still won for the winner; a loss by having no move left (no piece,
// or every piece blocked) is a conversion too. A position whose side to move
// has no move is a loss at distance 0; a capture that wins is a win at
// distance 1. In a slice where the only conversion is the last capture (three
// kings against one, say) the distance is the distance to the win itself.
#ifndef CHECKERS_ENGINE_ENDGAME_VALUE_H
#define CHECKERS_ENGINE_ENDGAME_VALUE_H

#include <cstdint>

namespace endgame {

// 0 draw; 1-127 a win in that many plies; 128 + n a loss in n plies.
using Value = std::uint8_t;

constexpr Value kDraw = 0;
constexpr int kMaxDistance = 127;

constexpr Value winIn(int plies) {
    return static_cast<Value>(plies);
}
constexpr Value lossIn(int plies) {
    return static_cast<Value>(128 + plies);
}
constexpr bool isWin(Value v) {
    return v != kDraw && v < 128;
}
constexpr bool isLoss(Value v) {
    return v >= 128;
}
constexpr int distanceOf(Value v) {
    return v >= 128 ? v - 128 : v;
}

}  // namespace endgame

#endif
