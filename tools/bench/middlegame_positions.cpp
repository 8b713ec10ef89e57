#include "bench/middlegame_positions.h"

// Positions after 12 to 32 plies of games between the strong levels, eight to
// eleven pieces a side, none with a forced move.
const MiddlegamePosition kMiddlegamePositions[] = {
    {board::Rules::English, "B:W17,21,22,23,24,25,28,29,30,32:B1,2,3,4,5,6,8,10,14,15"},
    {board::Rules::English, "W:W17,19,21,22,23,25,29,30,32:B1,2,4,5,6,8,10,11,14"},
    {board::Rules::English, "B:W11,17,21,22,23,25,27,29,30:B1,2,4,6,8,9,10,14,15"},
    {board::Rules::English, "B:W18,21,22,23,24,27,29,30,31,32:B1,2,3,4,5,6,9,10,11,20"},
    {board::Rules::English, "B:W16,17,21,22,23,25,27,29,30:B1,2,4,5,6,8,10,14,15"},
    {board::Rules::Russian, "W:W17,19,21,22,24,26,28,29,30,31,32:B1,2,3,4,6,7,10,12,13,15,18"},
    {board::Rules::Russian, "B:W17,21,22,26,27,28,30,31,32:B1,2,3,4,6,7,10,12,13"},
    {board::Rules::Russian, "W:W17,21,22,23,24,26,30,31,32:B2,3,4,5,7,9,10,13,16"},
    {board::Rules::Russian, "B:W17,21,22,23,26,28,30,31:B2,4,5,8,9,10,13,16"},
    {board::Rules::Russian, "W:W17,21,22,23,26,28,30,31,32:B1,2,3,4,7,9,10,13,16"},
};

const std::size_t kMiddlegamePositionCount =
    sizeof kMiddlegamePositions / sizeof kMiddlegamePositions[0];
