#include "controller/last_move_squares.h"

std::vector<int> last_move_squares(const GameRecord& record) {
    const Ply* ply = record.lastPly();
    if (ply == nullptr) {
        return {};
    }
    std::vector<int> squares{ply->move.from};
    squares.insert(squares.end(), ply->move.path.begin(), ply->move.path.end());
    return squares;
}
