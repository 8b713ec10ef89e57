#include "perft/perft.h"

#include "core/reply_view.h"

PerftCounter::PerftCounter(Checkers& engine)
    : engine_(engine), childStore_(static_cast<std::size_t>(kMaxDepth) * kMaxChildren) {
    for (int ply = 0; ply < kMaxDepth; ++ply) {
        nodes_[ply] = {childStore_.data() + static_cast<std::size_t>(ply) * kMaxChildren, 0, {}};
    }
}

bool PerftCounter::count(int depth, PerftCount& result) {
    if (depth < 1 || depth > kMaxDepth) {
        return false;
    }
    MoveVisitor* const previous = engine_.visitor;
    engine_.visitor = this;
    depth_ = depth;
    overflow_ = false;
    result = expand(0);
    engine_.visitor = previous;
    return !overflow_;
}

PerftCount PerftCounter::expand(int ply) {
    Node& node = nodes_[ply];
    node.childCount = 0;
    node.total = {};
    const int savedPly = ply_;
    ply_ = ply;
    int resMax = 0;
    engine_.generateMoves2(resMax);
    ply_ = savedPly;
    return node.total;
}

// One move of the node on ply_: the position after it is on the board, the
// pieces it jumped still standing there as BLOCKED.
void PerftCounter::visit(Checkers& /*engine*/, int& /*resMax*/, bool capture) {
    if (overflow_) {
        return;
    }
    Node& node = nodes_[ply_];
    if (!capture) {
        // Plain moves differ in their start or landing square, so no two of
        // them reach the same position; a generator that hands one move over
        // twice shows in both counts.
        const PerftCount sub = countChild(false);
        node.total.calls += sub.calls;
        node.total.distinct += sub.distinct;
        return;
    }
    const Key key = keyOfBoard();
    for (int k = 0; k < node.childCount; ++k) {
        if (node.children[k].key == key) {
            node.total.calls += node.children[k].calls;
            return;
        }
    }
    if (node.childCount == kMaxChildren) {
        overflow_ = true;
        return;
    }
    const PerftCount sub = countChild(true);
    node.children[node.childCount++] = {key, sub.calls};
    node.total.calls += sub.calls;
    node.total.distinct += sub.distinct;
}

// Counts the subtree under the position on the board: the opponent's replies
// are side 2's moves on the turned position, with the jumped pieces gone.
PerftCount PerftCounter::countChild(bool capture) {
    if (ply_ + 1 == depth_) {
        return {1, 1};
    }
    ReplyView reply(engine_.board, capture);
    return expand(ply_ + 1);
}

// A jumped piece (BLOCKED) counts as already gone: the key is the position
// the opponent will see. Board indices 6 to 47 in two runs of 21 entries, three
// bits each; the border entries among them (always BLOCKED) add the same bits
// to every key.
PerftCounter::Key PerftCounter::keyOfBoard() const {
    constexpr int kHalfRun = (Checkers::kLastIndex - Checkers::kFirstIndex + 1) / 2;
    const int* const board = engine_.board + Checkers::kFirstIndex;
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    for (int i = 0; i < kHalfRun; ++i) {
        const auto a = static_cast<std::uint64_t>(board[i]);
        const auto b = static_cast<std::uint64_t>(board[i + kHalfRun]);
        low = low << 3 | (a + 3 * (a == Checkers::BLOCKED));
        high = high << 3 | (b + 3 * (b == Checkers::BLOCKED));
    }
    return {low, high};
}
