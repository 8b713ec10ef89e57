/*
 * Turns a game record into a search request by replaying the positions from its start up to the
 * cursor, each with its side to move set.
 */
#include "controller/strong_request.h"

#include "strong/levels.h"

namespace {

board::Position strong_position(board::Position position, bool side1ToMove) {
    position.toMove = side1ToMove ? board::kSide1 : board::kSide2;
    return position;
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
    // The last position pushed is the one reached, which goes into request.position instead; at
    // cursor 0 this leaves the history empty.
    request.history.pop_back();
    request.position = strong_position(record.position(), side1);
    return request;
}
