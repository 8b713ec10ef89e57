#include "bench/suite_positions.h"

// Squares 0 to 31, one board row of four squares per group; 1 man and 2 king
// of side 1, 3 free, 4 king and 5 man of side 2. The midgames come from
// engine-against-engine games; the endgames are quiet (no capture for either
// side) unless their name says otherwise.
const SuitePosition kSuitePositions[] = {
    {board::Rules::Russian, "initial",
     "5 5 5 5  5 5 5 5  5 5 5 5  3 3 3 3  3 3 3 3  1 1 1 1  1 1 1 1  1 1 1 1"},
    {board::Rules::Russian, "midgame 9v9",
     "5 5 5 5  5 3 3 3  5 3 3 5  5 3 3 5  3 3 3 3  1 1 1 3  1 3 1 1  1 1 1 3"},
    {board::Rules::Russian, "midgame capture",
     "5 5 3 5  5 3 3 5  5 3 3 5  5 3 3 5  1 3 3 3  1 3 1 3  1 3 1 1  1 1 1 3"},
    {board::Rules::Russian, "midgame 8+K v 8+K",
     "5 5 2 5  5 5 3 5  3 3 3 5  1 3 5 3  1 3 3 3  1 3 3 1  3 4 1 1  1 3 1 3"},
    {board::Rules::Russian, "kings 3v3",
     "3 4 3 3  3 3 4 3  3 3 3 3  4 3 3 3  3 3 3 2  3 3 3 3  3 2 3 3  3 3 2 3"},
    {board::Rules::Russian, "kings 4+2 v 4+2",
     "4 3 4 3  3 4 3 4  5 3 3 5  3 3 3 3  3 3 3 3  3 1 1 3  2 3 3 3  2 3 2 2"},
    {board::Rules::English, "initial",
     "5 5 5 5  5 5 5 5  5 5 5 5  3 3 3 3  3 3 3 3  1 1 1 1  1 1 1 1  1 1 1 1"},
    {board::Rules::English, "midgame 9v9",
     "5 5 5 5  5 3 3 3  3 3 5 5  3 3 5 3  3 5 3 1  3 1 3 1  1 1 1 3  1 3 1 1"},
    {board::Rules::English, "midgame capture",
     "5 5 5 5  5 3 3 3  5 3 5 5  3 1 5 3  3 3 3 1  3 1 3 1  1 3 1 3  1 1 1 1"},
    {board::Rules::English, "midgame 5+K v 5+K",
     "3 3 2 5  3 3 3 5  5 3 5 5  3 3 3 3  1 3 3 1  3 1 4 1  1 3 3 3  3 3 3 3"},
    {board::Rules::English, "kings 3v3",
     "3 4 3 3  3 3 4 3  3 3 3 3  4 3 3 3  3 3 3 2  3 3 3 3  3 2 3 3  3 3 2 3"},
    {board::Rules::English, "kings 4+1 v 2+3",
     "4 3 4 3  3 3 3 5  3 4 3 3  3 3 4 3  3 3 3 3  2 3 3 1  3 3 1 1  2 3 3 3"},
};

const std::size_t kSuitePositionCount = sizeof kSuitePositions / sizeof kSuitePositions[0];
