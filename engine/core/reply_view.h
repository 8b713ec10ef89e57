// Scope guards that show the search's generators another position and put
// the board back when the scope ends, whatever way it ends.
#ifndef CHECKERS_ENGINE_REPLY_VIEW_H
#define CHECKERS_ENGINE_REPLY_VIEW_H

#include <cstdint>

#include "core/board.h"
#include "core/checkers.h"

namespace draughts {

// The colour swap as a table over the three low bits of a code, the way the
// reply views read it. After a capture the jumped pieces read FREE: the
// opponent sees them gone.
struct ColourSwap {
    std::uint8_t code[8];
    constexpr explicit ColourSwap(bool afterCapture) : code() {
        for (int c = 0; c < 8; ++c) {
            code[c] = static_cast<std::uint8_t>(c <= 6 ? swapColour(c) : 0);
        }
        if (afterCapture) {
            code[Checkers::BLOCKED] = Checkers::FREE;
        }
    }
};
constexpr ColourSwap kSwap(false);
constexpr ColourSwap kSwapAfterCapture(true);

inline const std::uint8_t* colourSwap(bool afterCapture) {
    return afterCapture ? kSwapAfterCapture.code : kSwap.code;
}

}  // namespace draughts

// Keeps the 32 playable squares of a board and writes them back on leaving.
class SavedSquares {
  public:
    explicit SavedSquares(int* board) : board_(board) {
        for (int row = 0; row < draughts::kRows; ++row) {
            const int* from = board_ + draughts::kRowStart[row];
            int* to = square_ + draughts::kSquaresPerRow * row;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = from[3];
        }
    }
    ~SavedSquares() {
        for (int row = 0; row < draughts::kRows; ++row) {
            int* to = board_ + draughts::kRowStart[row];
            const int* from = square_ + draughts::kSquaresPerRow * row;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = from[3];
        }
    }
    SavedSquares(const SavedSquares&) = delete;
    SavedSquares& operator=(const SavedSquares&) = delete;

  protected:
    int* const board_;
    // Square number order.
    int square_[draughts::kSquares];
};

// The position the move on the board leaves to the opponent, for one scope:
// the board turned, so that square s holds the colour swap of square 31 - s,
// and after a capture the jumped pieces gone. Side 2 is again the side to
// move, so the same generators produce the reply.
class ReplyView : private SavedSquares {
  public:
    ReplyView(int* board, bool capture) : SavedSquares(board) {
        const std::uint8_t* swap = draughts::colourSwap(capture);
        for (int row = 0; row < draughts::kRows; ++row) {
            int* to = board_ + draughts::kRowStart[row];
            const int* from = square_ + draughts::kSquaresPerRow * (draughts::kRows - 1 - row);
            to[0] = swap[from[3] & 7];
            to[1] = swap[from[2] & 7];
            to[2] = swap[from[1] & 7];
            to[3] = swap[from[0] & 7];
        }
    }
};

// Takes the pieces a capture jumped (BLOCKED until the move is complete) off
// the board for one scope.
class JumpedPiecesLifted {
  public:
    JumpedPiecesLifted(int* board, bool capture) : board_(board) {
        if (!capture) {
            return;
        }
        for (int i : Checkers::kInterior) {
            if (board_[i] == Checkers::BLOCKED) {
                lifted_[count_++] = i;
                board_[i] = Checkers::FREE;
            }
        }
    }
    ~JumpedPiecesLifted() {
        for (int k = 0; k < count_; ++k) {
            board_[lifted_[k]] = Checkers::BLOCKED;
        }
    }
    JumpedPiecesLifted(const JumpedPiecesLifted&) = delete;
    JumpedPiecesLifted& operator=(const JumpedPiecesLifted&) = delete;

  private:
    int* const board_;
    int lifted_[Checkers::kInteriorCount];
    int count_ = 0;
};

#endif
