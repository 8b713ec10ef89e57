/*
 * Works out the picture of the board at a time while moves slide. plies_since collects played
 * moves with the position before each; MoveAnimation finds the ply a time falls in, and ply_frame
 * places its piece along the route. No state is carried from frame to frame, so times can be asked
 * for in any order.
 */
#include "fltk/move_animation.h"

#include <cstdlib>

#include "core/board_adapter.h"
#include "core/checkers.h"

namespace {

struct Corner {
    double x;
    double y;
};

int row_of(int square) {
    return square / 4;
}

Corner corner_of(int square) {
    const int row = row_of(square);
    // Dark squares start at column 1 on even rows and at column 0 on odd ones: square 5 is row 1,
    // column 2, so its corner is (100, 50).
    const int column = 2 * (square % 4) + (row % 2 == 0 ? 1 : 0);
    return {50.0 * column, 50.0 * row};
}

bool on_far_row(int square, bool side1) {
    return side1 ? row_of(square) == 0 : row_of(square) == 7;
}

int crowned(int code) {
    if (code == Checkers::MAN1) {
        return Checkers::KING1;
    }
    if (code == Checkers::MAN2) {
        return Checkers::KING2;
    }
    return code;
}

// One ply at a share of its time from 0 to 1.
std::optional<AnimationFrame> ply_frame(const AnimatedPly& ply, double share) {
    AnimationFrame frame;
    const LegalMove& move = ply.move;
    if (move.from < 0 || move.from >= 32 || move.path.empty()) {
        return std::nullopt;
    }
    for (int square = 0; square < 32; ++square) {
        frame.codes[square] = board::codeAt(ply.before, square);
    }
    frame.moverCode = frame.codes[move.from];
    frame.codes[move.from] = Checkers::FREE;

    // Each leg takes as long as the squares it crosses.
    std::vector<int> stops{move.from};
    stops.insert(stops.end(), move.path.begin(), move.path.end());
    // Moves are diagonal, so rows crossed count the squares. A double capture has 2 + 2 steps; at
    // share 0.75, 3 are travelled: the first leg takes 2 and the piece is halfway along the
    // second.
    int totalSteps = 0;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        totalSteps += std::abs(row_of(stops[i]) - row_of(stops[i - 1]));
    }
    double travelled = share * totalSteps;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const int steps = std::abs(row_of(stops[i]) - row_of(stops[i - 1]));
        const Corner a = corner_of(stops[i - 1]);
        const Corner b = corner_of(stops[i]);
        // The last leg takes whatever is left, so rounding cannot carry the piece past its end.
        if (travelled <= steps || i + 1 == stops.size()) {
            const double t = steps > 0 ? std::min(1.0, travelled / steps) : 1.0;
            frame.x = a.x + (b.x - a.x) * t;
            frame.y = a.y + (b.y - a.y) * t;
            return frame;
        }
        travelled -= steps;
        // A man that lands on the far row in a capture goes on as a king.
        if (move.crowns && on_far_row(stops[i], ply.side1)) {
            frame.moverCode = crowned(frame.moverCode);
        }
    }
    return frame;
}

}  // namespace

std::vector<AnimatedPly> plies_since(const GameRecord& record, int first) {
    std::vector<AnimatedPly> plies;
    const std::vector<Ply>& all = record.plies();
    for (int i = first < 0 ? 0 : first; i < record.cursor(); ++i) {
        // The position before a ply is the one after its predecessor; only ply 0 needs the
        // record's start.
        const board::Position& before = i == 0 ? record.start() : all[i - 1].move.after;
        plies.push_back({before, all[i].move, all[i].side1});
    }
    return plies;
}

board::Position MoveAnimation::final_position() const {
    return plies_.empty() ? board::initialPosition() : plies_.back().move.after;
}

std::optional<AnimationFrame> MoveAnimation::frame(double seconds) const {
    if (seconds < 0) {
        seconds = 0;
    }
    // At 0.75 s the index is 2 and the share 0.5: the third ply is half done.
    const auto index = static_cast<std::size_t>(seconds / kSecondsPerMove);
    if (index >= plies_.size()) {
        return std::nullopt;
    }
    const double share = (seconds - kSecondsPerMove * static_cast<double>(index)) / kSecondsPerMove;
    return ply_frame(plies_[index], share);
}
