// Every move of a game searched by the strong search: the best move of the
// position before it with its value and line, the move played with its value,
// the value it lost and its mark, and for a fault the line that answers it.
#ifndef CHECKERS_ENGINE_ANALYSIS_GAME_ANALYSIS_H
#define CHECKERS_ENGINE_ANALYSIS_GAME_ANALYSIS_H

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

#include "analysis/move_marks.h"
#include "analysis/shown_value.h"
#include "board/movegen.h"
#include "board/position.h"

namespace strong {
class EndgameProbe;
class LearnedEvaluation;
}  // namespace strong

namespace analysis {

// The game to analyse: its start and the position after each ply, each
// with its side to move.
struct GameLine {
    board::Rules rules = board::Rules::Russian;
    bool side1IsWhite = true;
    std::vector<board::Position> positions;  // positions[0] the start
    int plies() const { return positions.empty() ? 0 : static_cast<int>(positions.size()) - 1; }
};

// Values are the search's, for the side that made the move.
struct MoveAnalysis {
    bool whiteMoved = true;
    board::Move played;
    int playedValue = 0;
    bool hasBest = false;  // false only when the position had no move to search
    board::Move best;
    int bestValue = 0;
    std::vector<board::Move> bestLine;    // from the position before, the best move first
    std::vector<board::Move> refutation;  // after the move played, for a fault
    int loss = 0;
    MoveMark mark = MoveMark::NoMark;
    bool provenDraw = false;  // the endgame databases hold the position after it drawn
    int depth = 0;

    // The value of the position after the move as a player reads it.
    ShownValue shown() const;
};

struct GameAnalysisRequest {
    GameLine game;
    int timeMs = 1000;  // a move
    int maxDepth = 0;  // above 0, a depth that ends each search first, for results any load repeats
    const strong::LearnedEvaluation* learned = nullptr;
    strong::EndgameProbe* probe = nullptr;
    const std::atomic<bool>* stop = nullptr;
    std::size_t tableMegabytes = 64;
};

struct GameAnalysis {
    std::vector<MoveAnalysis> moves;  // ply by ply, from the first
    bool complete = false;            // false when stopped before the last ply
};

// Called after each ply analysed with the plies done and the plies in all.
using AnalysisProgress = std::function<void(int done, int total)>;

// Searches every ply of the game on the calling thread. A ply whose move is
// not a legal move of the position before it ends the analysis there.
GameAnalysis analyseGame(const GameAnalysisRequest& request, const AnalysisProgress& progress = {});

// The judgement of one move in one position, as Try again asks it: the
// position, the positions before it and the move to judge.
struct MoveJudgement {
    bool legal = false;
    MoveAnalysis analysis;
};
MoveJudgement judgeMove(const GameLine& line, int ply, const board::Position& after, int timeMs,
                        const strong::LearnedEvaluation* learned, strong::EndgameProbe* probe,
                        const std::atomic<bool>* stop = nullptr);

}  // namespace analysis

#endif
