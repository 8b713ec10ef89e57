// What the strong search is asked in a game: the record's position, with the
// positions before it for the draw rules.
#ifndef CHECKERS_UI_CONTROLLER_STRONG_REQUEST_H
#define CHECKERS_UI_CONTROLLER_STRONG_REQUEST_H

#include "record/game_record.h"
#include "strong/search.h"

// The position the record has reached (its cursor), with `side1` to move,
// and every position before it since the record's start.
strong::SearchRequest strong_request(const GameRecord& record, bool side1, int budgetMs);

#endif
