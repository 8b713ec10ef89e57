// A game record seen from the other side: side 1 and side 2 change places,
// so that the computer, which always plays side 2, can take either colour.
#ifndef CHECKERS_UI_CONTROLLER_TURNED_RECORD_H
#define CHECKERS_UI_CONTROLLER_TURNED_RECORD_H

#include "record/game_record.h"

// The same game up to the cursor, the board turned (square k is square
// 31 - k) and the colours kept: the moves and their notation stay as they were.
GameRecord turned_record(const GameRecord& record);

#endif
