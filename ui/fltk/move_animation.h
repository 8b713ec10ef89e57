// What the board shows while moves slide: the moving piece between squares
// along its route, a capture through each landing, the rest of the position
// as it was before the move (the captured pieces go at its end). Worked out
// from the time since the start, without the toolkit.
#ifndef CHECKERS_UI_MOVE_ANIMATION_H
#define CHECKERS_UI_MOVE_ANIMATION_H

#include <array>
#include <optional>
#include <vector>

#include "board/position.h"
#include "record/game_record.h"
#include "record/legal_moves.h"

struct AnimatedPly {
    board::Position before;  // the position it was played from
    LegalMove move;
    bool side1 = true;
};

struct AnimationFrame {
    // The piece codes of the 32 squares, the moving piece taken off its start.
    std::array<int, 32> codes{};
    int moverCode = 0;
    // The top-left corner of the square the moving piece is drawn in, in
    // 100 % pixels from the board's top-left corner; between two squares
    // while it slides.
    double x = 0;
    double y = 0;
};

// The plies of a record from index first (counted from 0) up to its cursor.
std::vector<AnimatedPly> plies_since(const GameRecord& record, int first);

class MoveAnimation {
  public:
    static constexpr double kSecondsPerMove = 0.3;

    // Shows the plies one after the other; none clears it.
    void start(std::vector<AnimatedPly> plies) { plies_ = std::move(plies); }
    void clear() { plies_.clear(); }
    bool empty() const { return plies_.empty(); }
    double duration() const { return kSecondsPerMove * static_cast<double>(plies_.size()); }
    // The position after the last ply, which the game must still show for
    // the animation to stand.
    board::Position final_position() const;

    // The picture at a time since the start; nothing once every ply has been
    // shown or for a ply without a route.
    std::optional<AnimationFrame> frame(double seconds) const;

  private:
    std::vector<AnimatedPly> plies_;
};

#endif
