/*
 * Applies the draw rules to a position and its counts, and keeps the first draw of a game as plies
 * are added. GameDraws holds three vectors indexed by ply, with the start at 0, which must stay
 * equally long. push derives the new counts from the previous ply, then drawAt looks for a
 * repetition before it asks countedDraw about the move counts. countedDraw works from the counts
 * alone and needs no game history.
 */
#include "board/draw_rules.h"

#include "board/zobrist.h"

namespace board {

namespace {

struct KindWords {
    DrawKind kind;
    int moves;
    const char* english;
};

constexpr KindWords kKindWords[] = {
    {DrawKind::Repetition, 0, "threefold repetition"},
    {DrawKind::QuietMoves, 40, "40 moves without a man move or capture"},
    {DrawKind::KingMoves, 15, "15 moves with kings only"},
    {DrawKind::ThreeKingsAgainstOne, 15, "three kings against lone king not won in 15 moves"},
    {DrawKind::MainRoad, 5, "lone king on the long diagonal not won in 5 moves"},
    {DrawKind::TooLittleToWin, 5, "a lone king against too little to win in 5 moves"},
    {DrawKind::SmallKingEnding, 30, "30 moves in a 4 or 5 piece king ending"},
    {DrawKind::LargeKingEnding, 60, "60 moves in a 6 or 7 piece king ending"},
};

// None has no row, so it gives a null pointer, which the callers turn into 0 or an empty name.
const KindWords* wordsOf(DrawKind kind) {
    for (const KindWords& words : kKindWords) {
        if (words.kind == kind) {
            return &words;
        }
    }
    return nullptr;
}

}  // namespace

int drawMoves(DrawKind kind) {
    const KindWords* words = wordsOf(kind);
    return words != nullptr ? words->moves : 0;
}

const char* drawRuleName(DrawKind kind) {
    const KindWords* words = wordsOf(kind);
    return words != nullptr ? words->english : "";
}

DrawCounts startCounts(const Position& start, Rules rules, std::uint64_t key) {
    DrawCounts c;
    c.key = key;
    c.mainRoad = mainRoadCount(start, rules);
    return c;
}

DrawCounts countsAfter(const DrawCounts& before, const Position& from, const Position& to,
                       Rules rules, std::uint64_t key) {
    // The turn has already passed in to, so the side that moved is the other one. A crowning also
    // sets manMoved, since the man leaves the mover's men.
    const int mover = 1 - to.toMove;
    const bool capture = to.pieceCount() != from.pieceCount();
    const bool manMoved = from.men(mover) != to.men(mover);
    const bool crowned = countBits(to.kingsOf(mover)) > countBits(from.kingsOf(mover));
    return countsAfter(before, capture, manMoved, crowned, mainRoadCount(to, rules), key);
}

DrawKind countedDraw(const Position& p, Rules rules, const DrawCounts& c) {
    if (rules == Rules::English) {
        // The limits here are in plies, two to a move: 80 stands for 40 moves.
        return c.sinceIrreversible >= 80 ? DrawKind::QuietMoves : DrawKind::None;
    }
    if (c.sinceIrreversible >= 30) {
        return DrawKind::KingMoves;
    }
    // Every other count needs kings on both sides.
    if (p.kingsOf(kSide1) == 0 || p.kingsOf(kSide2) == 0) {
        return DrawKind::None;
    }
    for (int weak = 0; weak < 2; ++weak) {
        // Both sides have a king by now, so a side with one piece has exactly a king.
        if (countBits(p.pieces[weak]) != 1) {
            continue;
        }
        // A lone king against the other side's pieces.
        const int strong = 1 - weak;
        if (countBits(p.kingsOf(strong)) >= 3 && c.sinceMaterial >= 30) {
            return DrawKind::ThreeKingsAgainstOne;
        }
        if (c.onMainRoad >= 10) {
            return DrawKind::MainRoad;
        }
        if (countBits(p.pieces[strong]) <= 2 && c.sinceMaterial >= 10) {
            return DrawKind::TooLittleToWin;
        }
        // With one king each, the second pass would only repeat the same tests. Other lone-king
        // endings go on to the piece totals below.
        break;
    }
    const int total = p.pieceCount();
    if (total >= 4 && total <= 5 && c.sinceMaterial >= 60) {
        return DrawKind::SmallKingEnding;
    }
    if (total >= 6 && total <= 7 && c.sinceMaterial >= 120) {
        return DrawKind::LargeKingEnding;
    }
    return DrawKind::None;
}

GameDraws::GameDraws() {
    // Gives each vector its entry for the start, which push and plies rely on.
    reset(Rules::Russian, initialPosition());
}

void GameDraws::reset(Rules rules, const Position& start) {
    rules_ = rules;
    positions_.assign(1, start);
    counts_.assign(1, startCounts(start, rules, kZobrist.of(start)));
    first_.assign(1, DrawVerdict{});
}

void GameDraws::push(const Position& after) {
    // The counts must be added before the position, while positions_.back() is still the one the
    // ply came from.
    counts_.push_back(
        countsAfter(counts_.back(), positions_.back(), after, rules_, kZobrist.of(after)));
    positions_.push_back(after);
    const int ply = plies();
    DrawVerdict first = first_.back();
    if (!first.found()) {
        const DrawKind kind = drawAt(ply);
        if (kind != DrawKind::None) {
            // Once found, a draw is copied to every later ply and not replaced, so firstWithin
            // needs a single lookup.
            first = {ply, kind};
        }
    }
    first_.push_back(first);
}

void GameDraws::truncate(int plies) {
    if (plies < 0 || plies >= static_cast<int>(positions_.size())) {
        return;
    }
    // One more than the plies, for the start position. Each verdict covers only the plies up to
    // its own, so the kept ones remain right.
    positions_.resize(plies + 1);
    counts_.resize(plies + 1);
    first_.resize(plies + 1);
}

DrawVerdict GameDraws::firstWithin(int plies) const {
    if (plies < 0) {
        return {};
    }
    const int last = static_cast<int>(first_.size()) - 1;
    return first_[plies < last ? plies : last];
}

DrawKind GameDraws::drawAt(int ply) const {
    // No position comes back across a man move or a capture: the look back
    // for the two earlier occurrences stops there.
    const DrawCounts& c = counts_[ply];
    const Position& now = positions_[ply];
    int seen = 1;
    for (int back = 1; back <= c.sinceIrreversible; ++back) {
        const int earlier = ply - back;
        // The key rules out most positions cheaply, and the full comparison guards against two
        // positions sharing a key. If plies 0, 4 and 8 are alike, ply 8 reaches 2 at back = 4 and
        // 3 at back = 8.
        if (counts_[earlier].key == c.key && positions_[earlier] == now && ++seen == 3) {
            return DrawKind::Repetition;
        }
    }
    return countedDraw(now, rules_, c);
}

}  // namespace board
