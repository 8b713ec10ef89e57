/*
 * Turns a change of the board into a recorded ply, and moves the record's cursor by whole turns of
 * side 1. The move is recognised by its result: the legal moves from the old position are searched
 * for one whose position text equals the engine's.
 */
#include "controller/ply_record.h"

#include <vector>

#include "record/legal_moves.h"

bool record_ply(GameRecord& record, Checkers& engine, bool side1, const std::string& before) {
    const std::string after = engine.toString(false);
    if (!engine.fromString(before)) {
        return false;
    }
    const std::vector<LegalMove> moves = legalMoves(engine, side1);
    // Put back before the search, so that both exits below leave the engine where it was.
    engine.fromString(after);
    for (const LegalMove& move : moves) {
        if (move.after == after) {
            record.add(move, side1, moves);
            return true;
        }
    }
    return false;
}

void undo_person_move(GameRecord& record) {
    while (record.canUndo()) {
        const bool side1 = record.lastPly()->side1;
        record.undo();
        if (side1) {
            return;
        }
    }
}

void redo_person_move(GameRecord& record) {
    bool side1Replayed = false;
    while (record.canRedo()) {
        const bool side1 = record.plies()[static_cast<std::size_t>(record.cursor())].side1;
        // The next ply of side 1 stops the loop unplayed: of the plies 1, 2, 2, 1 the first three
        // are replayed.
        if (side1 && side1Replayed) {
            return;
        }
        record.redo();
        side1Replayed = side1Replayed || side1;
    }
}
