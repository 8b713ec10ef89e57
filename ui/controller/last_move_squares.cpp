/*
 * Puts a ply's start square before its path; the record overload forwards the last ply, and null
 * gives an empty list.
 */
#include "controller/last_move_squares.h"

std::vector<int> last_move_squares(const GameRecord& record) {
    return last_move_squares(record.lastPly());
}

std::vector<int> last_move_squares(const Ply* ply) {
    if (ply == nullptr) {
        return {};
    }
    std::vector<int> squares{ply->move.from};
    squares.insert(squares.end(), ply->move.path.begin(), ply->move.path.end());
    return squares;
}
