/*
 * Gathers the board's state into PDN and FEN. Side 1 is the person and side 2 the computer, unless
 * two people play; the record's layout decides which of them is White.
 */
#include "controller/game_text.h"

#include "core/levels.h"
#include "record/fen.h"
#include "strong/levels.h"

std::string computer_name(const CheckersBoard& board) {
    // Asked before the skill, so a strong level wins whatever the skill holds. A skill found in no
    // level gives plain "Computer".
    if (board.strong_level()) {
        return std::string("Computer (") +
               strong::kStrongLevels[board.computer().strong_level()].statusName + ")";
    }
    for (const Level& level : kLevels) {
        if (level.skill == board.skill) {
            return std::string("Computer (") + level.statusName + ")";
        }
    }
    return "Computer";
}

std::string game_as_pdn(const CheckersBoard& board, const std::string& date,
                        const std::string& person) {
    const GameRecord& record = board.record();
    PdnTags tags;
    tags.date = date;
    // An empty name is written as "?", the usual mark for an unknown player.
    const std::string side1 = board.twoPlayer ? "Player 1" : person.empty() ? "?" : person;
    const std::string side2 = board.twoPlayer ? "Player 2" : computer_name(board);
    const bool side1IsWhite = record.layout().side1IsWhite;
    tags.white = side1IsWhite ? side1 : side2;
    tags.black = side1IsWhite ? side2 : side1;
    return record.toPdn(tags);
}

std::string position_as_fen(const CheckersBoard& board) {
    const GameRecord& record = board.record();
    // The pieces come from the engine, the turn and layout from the record, so both must stand at
    // the same ply.
    return toFen(board.game->toString(false), record.side1ToMove(), record.layout());
}
