#include "controller/strong_request.h"

#include "core/board_adapter.h"
#include "strong/levels.h"

namespace {

board::Position strong_position(const Position& position, bool side1ToMove) {
    return board::fromRecordPosition(position, side1ToMove ? board::kSide1 : board::kSide2);
}

}  // namespace

strong::SearchRequest strong_request(const GameRecord& record, bool side1, int budgetMs) {
    strong::SearchRequest request;
    request.rules = record.layout().rules;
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
