// The rules-independent core of the draughts engine: the padded board, square
// numbering, the position text, the game-tree search and the move history.
// Everything that depends on the rule set is a pure virtual slot, filled in by
// RCheckers (Russian rules) and ECheckers (English rules).
//
// The public operations guard their arguments alike: a square number outside
// 0..31, a board index outside the board or on a border entry, a level that
// is no search depth, are refused (false, or nothing changes) and never used
// to read or write the board.
#ifndef CHECKERS_ENGINE_CHECKERS_H
#define CHECKERS_ENGINE_CHECKERS_H

#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"

class Checkers;

// The search protocol. A node's generators walk side 2's moves on the board
// and make the continuation call turn(resMax, flag) for each complete move,
// with the position after it on the board. resMax enters the generators as
// the node's value so far (the loss value, minus kLossPerPly per ply still to
// go, before any move); each jump of a capture lowers it by one before the
// continuation call and raises it again after, so that the call sees the
// move's captured pieces as the distance below that value. flag is true for
// a capture, whose jumped pieces still stand on the board as BLOCKED, and
// false for a plain move. Every change a generator makes is taken back
// before it returns.
//
// A MoveVisitor receives every move in place of the search's own
// continuation. While one is installed (Checkers::visitor), the continuation
// call hands the position on the board to visit() and does nothing else.
// visit() must leave the board exactly as it found it; it may change resMax.
class MoveVisitor {
  public:
    virtual ~MoveVisitor() = default;
    virtual void visit(Checkers& engine, int& resMax, bool capture) = 0;
};

class Checkers {
  public:
    // Fixed underlying type: every int is a valid value, whatever index2skill is given.
    enum GameSkill : int {
        BEGINNER = 2,
        NOVICE = 4,
        AVERAGE = 6,
        GOOD = 7,
        EXPERT = 8,
        MASTER = 9
    };
    enum Piece { BLOCKED = 0, MAN1 = 1, KING1 = 2, FREE = 3, KING2 = 4, MAN2 = 5 };
    enum Rules { ENGLISH = 21, RUSSIAN = 25 };

    static constexpr int kBoardSize = draughts::kBoardSize;
    static constexpr int kSquares = draughts::kSquares;
    // Playable squares and the border entries between them.
    static constexpr int kFirstIndex = draughts::kFirstIndex;
    static constexpr int kLastIndex = draughts::kLastIndex;
    // The playable squares away from the board's edge: a jumped piece has a
    // square on either side of it, so only these can hold one.
    static constexpr int kInteriorCount = 18;
    static const int kInterior[kInteriorCount];

    static bool isSide1(int code) { return code == MAN1 || code == KING1; }
    static bool isSide2(int code) { return code == MAN2 || code == KING2; }
    static bool isSquareNumber(int square) { return square >= 0 && square < kSquares; }
    // A board index of a playable square (not a border entry).
    static bool isPlayableIndex(int index);

    // The search depths setSkill accepts: every level, and the depths between
    // and above them that the tools offer.
    static constexpr int kMinDepth = 2;
    static constexpr int kMaxDepth = 12;

    Checkers();
    virtual ~Checkers();

    // The rule-dependent slots, in their fixed order.
    virtual bool go1(int from, int to) = 0;
    virtual bool go2_human(int from, int to) = 0;
    virtual int type() const = 0;
    virtual bool checkCapture1() const = 0;
    virtual bool checkCapture2() const = 0;
    virtual bool checkCapture1(int i) const = 0;
    virtual void kingMove2(int from, int& resMax) = 0;
    virtual bool manCapture2(int from, int& resMax) = 0;
    virtual bool kingCapture2(int from, int dir, int& resMax) = 0;
    virtual bool manCapture1(int from, int dir, bool& found) = 0;
    virtual bool kingCapture1(int from, int dir, bool& found) = 0;
    virtual bool manCapture2(int from, int dir, bool& found) = 0;
    virtual bool kingCapture2(int from, int dir, bool& found) = 0;

    // Board and position. internal() gives the board index of a square
    // number, -1 for a number that is none; item() the code on a square,
    // BLOCKED for a number that is none.
    int internal(int square) const;
    int item(int square) const;
    bool setup(int* codes);
    bool checkMove1() const;
    bool checkMove1(int index) const;
    bool checkMove2() const;
    std::string toString(bool turned) const;
    bool fromString(const std::string& text);
    // The reading of fromString without the board: the 32 codes of a
    // position text, or false (codes undefined) for a text that is none.
    static bool readPosition(const std::string& text, int (&codes)[kSquares]);

    // Game-tree search: plays side 2's move on the board.
    void go2();
    // The same move by the plain exhaustive search, kept as the reference.
    void go2Exhaustive();
    // One search node: generates every move of side 2 and returns its value.
    int turn();
    // The continuation call made for every generated move.
    void turn(int& resMax, bool flag);
    // The move generation of one node (compulsory captures, else plain moves),
    // each move handed to the continuation call.
    void generateMoves2(int& resMax);
    // The same, for a caller that already knows checkCapture2()'s answer.
    void generateMoves2(int& resMax, bool mustCapture);

    // Move history. undo() and redo() change nothing, history included, when
    // there is no entry or the entry is no position text.
    bool save_undo(const std::string& text);
    void undo();
    void redo();
    bool can_undo() const { return !undoList.empty(); }
    bool can_redo() const { return !redoList.empty(); }

    // Skill levels. setSkill refuses (false, depth unchanged) a depth outside
    // kMinDepth..kMaxDepth. index2skill gives BEGINNER for an index outside
    // 0..5; skill2index gives -1 for a value that is none of the six levels.
    bool setSkill(GameSkill level);
    static GameSkill index2skill(int index);
    static int skill2index(GameSkill level);

    int depth = 0;
    int maxDepth = 2;
    int target = 0;
    int board[kBoardSize];
    std::vector<std::string> undoList;
    std::vector<std::string> redoList;
    int bestBoard[kBoardSize] = {};
    int tieCount = 0;

    // Search nodes (calls of turn()) since the engine was built; for figures only.
    std::uint64_t nodes = 0;
    // The root node's value in the last go2 or go2Exhaustive; for figures only.
    int rootValue = 0;
    // When set, receives the generated moves instead of the search.
    MoveVisitor* visitor = nullptr;

    // The landing squares (board indices) of the capture being generated, in
    // order; the capture generators push each one as they place the piece.
    // Every jump blocks a piece on an interior square, so a route has at most
    // kInteriorCount landings.
    static constexpr int kMaxRoute = kInteriorCount;
    int route[kMaxRoute] = {};
    int routeLength = 0;
    void pushLanding(int index) { route[routeLength++] = index; }
    void popLanding() { --routeLength; }

  private:
    // The fast search (go2) folds its root moves through foldRootMove.
    friend class FastSearch;
    void foldRootMove(int& resMax, int value);
};

#endif
