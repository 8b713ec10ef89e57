#include "controller/strong_request.h"

#include "strong/levels.h"

namespace {

strong::Position strong_position(const Position& position, bool side1ToMove) {
    int codes[Checkers::kSquares];
    for (int square = 0; square < Checkers::kSquares; ++square) {
        codes[square] = position[square];
    }
    return strong::fromCodes(codes, side1ToMove ? strong::kSide1 : strong::kSide2);
}

}  // namespace

strong::SearchRequest strong_request(const GameRecord& record, bool side1, int budgetMs) {
    strong::SearchRequest request;
    request.rules = strong::rulesOf(record.layout().rules);
    request.timeMs = budgetMs;
    request.learned = strong::levelEvaluation(request.rules);
    request.history.push_back(strong_position(record.start(), record.side1First()));
    for (int ply = 0; ply < record.cursor(); ++ply) {
        const Ply& played = record.plies()[static_cast<std::size_t>(ply)];
        request.history.push_back(strong_position(played.move.after, !played.side1));
    }
    request.history.pop_back();
    request.position = strong_position(record.position(), side1);
    return request;
}
