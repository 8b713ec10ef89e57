#include "controller/game_text.h"

#include "record/fen.h"

std::string game_as_pdn(const CheckersBoard& board, const std::string& date) {
    const GameRecord& record = board.record();
    PdnTags tags;
    tags.date = date;
    const std::string side1 = board.twoPlayer ? "Player 1" : "Human";
    const std::string side2 = board.twoPlayer ? "Player 2" : "Computer";
    const bool side1IsWhite = record.layout().side1IsWhite;
    tags.white = side1IsWhite ? side1 : side2;
    tags.black = side1IsWhite ? side2 : side1;
    return record.toPdn(tags);
}

std::string position_as_fen(const CheckersBoard& board) {
    const GameRecord& record = board.record();
    return toFen(board.game->toString(false), record.side1ToMove(), record.layout());
}
