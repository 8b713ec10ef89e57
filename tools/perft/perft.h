// Move-tree counting (perft) through the engine's own search-move generators:
// every move comes from Checkers::generateMoves2 and reaches the counter
// through the continuation call, so the counts check exactly the moves the
// search sees.
#ifndef CHECKERS_TOOLS_PERFT_H
#define CHECKERS_TOOLS_PERFT_H

#include <cstdint>
#include <vector>

#include "core/checkers.h"

struct PerftCount {
    // Continuation calls at the counted depth: two capture routes that reach
    // the same position count twice, as the search counts them.
    std::uint64_t calls = 0;
    // Moves at the counted depth when, at every node, the moves that lead to
    // the same position are counted as one (and searched once).
    std::uint64_t distinct = 0;
};

class PerftCounter : private MoveVisitor {
  public:
    static constexpr int kMaxDepth = 16;
    // Distinct positions the captures of one node may reach; far above what
    // real positions have.
    static constexpr int kMaxChildren = 1024;

    explicit PerftCounter(Checkers& engine);

    // Counts the tree of side 2's moves on the engine's board, `depth` plies
    // deep (1..kMaxDepth), the sides taking turns through the turned position.
    // The board is left exactly as it was. False when the depth is out of
    // range or a node had more than kMaxChildren distinct moves.
    bool count(int depth, PerftCount& result);

  private:
    // A position packed three bits a board entry: an exact key, not a hash.
    struct Key {
        std::uint64_t low;
        std::uint64_t high;
        bool operator==(const Key& other) const { return low == other.low && high == other.high; }
    };
    struct Child {
        Key key;
        std::uint64_t calls;
    };
    // The moves seen so far at the node being expanded on one ply.
    struct Node {
        Child* children;
        int childCount;
        PerftCount total;
    };

    PerftCount expand(int ply);
    void visit(Checkers& engine, int& resMax, bool capture) override;
    PerftCount countChild(bool capture);
    Key keyOfBoard() const;

    Checkers& engine_;
    std::vector<Child> childStore_;
    Node nodes_[kMaxDepth];
    int ply_ = 0;
    int depth_ = 0;
    bool overflow_ = false;
};

#endif
