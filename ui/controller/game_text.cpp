#include "controller/game_text.h"

#include "record/fen.h"

GameResult game_result(const CheckersBoard& board) {
    if (!board.gameOver) {
        return GameResult::None;
    }
    switch (board.result) {
        case CheckersBoard::kComputerWon:
            return GameResult::Side2Won;
        case CheckersBoard::kPersonWon:
            return GameResult::Side1Won;
        case CheckersBoard::kDraw:
            return GameResult::Draw;
        case CheckersBoard::kNobodyCanMove:
            // Neither side can move: the side to move has lost.
            return board.record().side1ToMove() ? GameResult::Side2Won : GameResult::Side1Won;
        default:
            return GameResult::None;
    }
}

std::string game_as_pdn(const CheckersBoard& board, const std::string& date) {
    GameRecord record = board.record();
    record.setResult(game_result(board), board.drawReason);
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
