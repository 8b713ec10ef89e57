// The rows of the move list: the moves numbered in pairs, the first colour's
// move and the second colour's on each row, and which of them came last.
#ifndef CHECKERS_UI_MOVE_LIST_TEXT_H
#define CHECKERS_UI_MOVE_LIST_TEXT_H

#include <string>
#include <vector>

#include "record/game_record.h"

struct MoveListRow {
    // "1." or, when the game starts with the second colour, "1..." on its first row.
    std::string number;
    std::string first;
    std::string second;
    // 1 or 2 when the first or the second move of the row is the last move
    // played, else 0.
    int last = 0;
    // The plies played up to and including each move of the row (a ply's
    // number from 1), 0 for none: what a click on the move shows.
    int firstPlies = 0;
    int secondPlies = 0;
    // The comments written after the row's moves in a game read, joined.
    std::string comment;
};

// How a finished game ended, as the game-over line and the move list say it:
// "Winner Computer", "You Win!", "Draw: <reason>" or "Nobody can move!".
std::string result_words(int result, board::DrawKind drawReason);

// The plies played, the colour that moves first by the rules (White under
// Russian rules, Black under English ones) in the first column.
std::vector<MoveListRow> move_list_rows(const GameRecord& record);
// The same with the move that ends the first `shownPlies` plies marked as last.
std::vector<MoveListRow> move_list_rows(const GameRecord& record, int shownPlies);

// The lines above the moves of a game read: its White, Black, Event, Date
// and Result as written ("White: Иванов"), then its comment before the
// first move. None for a game played here.
std::vector<std::string> move_list_header(const GameRecord& record);

#endif
