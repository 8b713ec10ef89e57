// The draw rules of both federations, as counts kept ply by ply: the search
// keeps them along its path, the game record along the game.
//
// A "move" is a pair of plies; a count of N moves is met after 2N plies. Every
// count below starts at the ply after which its condition first holds (or at
// the start position if it already holds there), is reset by whatever the
// rule excludes, and the draw is declared on the ply that completes it.
//
// Both rules: the same position with the same side to move for the third time
// (the start position counts as the first occurrence); declared on the ply
// that produces the third occurrence.
//
// English: 40 moves (80 plies) in a row by each side in which no man moved
// and nothing was captured. Any man move or capture resets the count to zero.
//
// Russian (article 7.2 of the federation's rules of 64-square draughts):
// - 15 moves (30 plies) in which both sides moved only kings, with no man
//   moved and no capture; a man move or a capture resets it.
// - three or more kings against a lone king: not won within 15 moves (30
//   plies) from the ply on which that material arose; any change of material
//   (a capture or a crowning) starts the count of the new material afresh.
// - kings on both sides, no capture and no crowning, with 4 or 5 pieces on the
//   board: 30 moves (60 plies); 6 or 7 pieces: 60 moves (120 plies); a capture
//   or a crowning restarts it (for the piece count then on the board); a man
//   move without crowning does not.
// - three kings, two kings and a man, or a king and two men against a lone
//   king standing on the long diagonal a1-h8: 5 moves (10 plies) for as long
//   as the lone king stays on it; leaving it ends the count.
// - two kings, a king and a man, or a king against a lone king: 5 moves (10
//   plies).
// The material counts start on the ply on which the material on the board
// first has that form and restart whenever it changes. When two counts
// complete on the same ply, the first in this list is given.
#ifndef CHECKERS_ENGINE_BOARD_DRAW_RULES_H
#define CHECKERS_ENGINE_BOARD_DRAW_RULES_H

#include <cstdint>
#include <vector>

#include "board/position.h"
#include "board/steps.h"

namespace board {

// Which rule declares a draw, in the order of the list above.
enum class DrawKind : std::uint8_t {
    None,
    Repetition,            // the same position for the third time
    QuietMoves,            // English: 40 moves without a man move or capture
    KingMoves,             // Russian: 15 moves with kings only
    ThreeKingsAgainstOne,  // Russian: three kings against a lone king, 15 moves
    MainRoad,              // Russian: a lone king on the long diagonal, 5 moves
    TooLittleToWin,        // Russian: a lone king against too little, 5 moves
    SmallKingEnding,       // Russian: 4 or 5 pieces, 30 moves
    LargeKingEnding,       // Russian: 6 or 7 pieces, 60 moves
};

// The moves a kind of draw counts (a move is two plies); 0 for a repetition.
int drawMoves(DrawKind kind);
// The rule in English words, for the tools' reports and the logs; the
// program's windows word it through their catalogue.
const char* drawRuleName(DrawKind kind);

// A draw found in a game: the number of plies played when it is declared
// (1 = after the first ply) and the rule; ply 0 and None when there is none.
struct DrawVerdict {
    int ply = 0;
    DrawKind kind = DrawKind::None;
    bool found() const { return kind != DrawKind::None; }
};

// The counts of one position of a game or of a search path.
struct DrawCounts {
    std::uint64_t key = 0;      // the position's key (zobrist.h), for repetitions
    int sinceIrreversible = 0;  // plies since a man moved or a piece was taken
    int sinceMaterial = 0;      // plies since a capture or a crowning
    int onMainRoad = 0;         // plies a lone king has held the main road against three
    bool mainRoad = false;      // a lone king holds it now (mainRoadCount)
};

// The long diagonal a1-h8, the only one of eight squares.
constexpr Mask kLongDiagonal = bit(28) | steps::kGeometry.ray[28][1];

// Russian: three pieces (three kings, two kings and a man, a king and two
// men) against a lone king standing on the long diagonal.
inline bool mainRoadCount(const Position& p, Rules rules) {
    if (rules != Rules::Russian || p.kings == 0 || p.pieceCount() != 4) {
        return false;
    }
    for (int weak = 0; weak < 2; ++weak) {
        if (p.pieces[weak] != p.kingsOf(weak) || countBits(p.pieces[weak]) != 1) {
            continue;
        }
        if ((p.pieces[weak] & kLongDiagonal) == 0) {
            return false;
        }
        return countBits(p.pieces[1 - weak]) == 3 && p.kingsOf(1 - weak) != 0;
    }
    return false;
}

// The counts of the first position of a game.
DrawCounts startCounts(const Position& start, Rules rules, std::uint64_t key);

// The counts after a ply, from what it changed. Every material count
// restarts with the material, so one count since the last capture or
// crowning serves them all; the main road's count also ends when the lone
// king leaves the diagonal.
inline DrawCounts countsAfter(const DrawCounts& before, bool capture, bool manMoved, bool crowned,
                              bool mainRoadAfter, std::uint64_t key) {
    DrawCounts next;
    next.key = key;
    next.sinceIrreversible = capture || manMoved ? 0 : before.sinceIrreversible + 1;
    next.sinceMaterial = capture || crowned ? 0 : before.sinceMaterial + 1;
    next.onMainRoad = mainRoadAfter && before.mainRoad && !crowned ? before.onMainRoad + 1 : 0;
    next.mainRoad = mainRoadAfter;
    return next;
}

// The same between two positions of a game: `to` follows `from` by one ply
// of the side that does not move in `to`.
DrawCounts countsAfter(const DrawCounts& before, const Position& from, const Position& to,
                       Rules rules, std::uint64_t key);

// The move count that ends the game in this position, the first in the
// order of the list above; None when no count is complete.
DrawKind countedDraw(const Position& p, Rules rules, const DrawCounts& c);

// The draw rules over a game, kept ply by ply: a new ply costs its own
// counts and a look back over the plies since the last man move or
// capture, never a pass over the game.
class GameDraws {
  public:
    GameDraws();
    // A game from `start` (whose side to move moves first), no plies.
    void reset(Rules rules, const Position& start);
    // The position after the next ply; its side to move moves next.
    void push(const Position& after);
    // Keeps the first `plies` plies.
    void truncate(int plies);
    int plies() const { return static_cast<int>(positions_.size()) - 1; }
    // The first draw within the first `plies` plies.
    DrawVerdict firstWithin(int plies) const;

  private:
    DrawKind drawAt(int ply) const;

    Rules rules_ = Rules::Russian;
    std::vector<Position> positions_;  // the start, then after each ply
    std::vector<DrawCounts> counts_;
    std::vector<DrawVerdict> first_;  // by ply: the first draw up to it
};

}  // namespace board

#endif
