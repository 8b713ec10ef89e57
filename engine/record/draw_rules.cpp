#include "record/draw_rules.h"

#include <map>
#include <utility>

namespace {

struct Material {
    int men1 = 0, kings1 = 0, men2 = 0, kings2 = 0;
    int loneKingSquare = -1;  // the lone king's square when one side has only that
    int key() const { return ((men1 * 16 + kings1) * 16 + men2) * 16 + kings2; }
    int total() const { return men1 + kings1 + men2 + kings2; }
};

void readCodes(const Position& position, int (&codes)[Checkers::kSquares]) {
    for (int s = 0; s < Checkers::kSquares; ++s) {
        codes[s] = position[s];
    }
}

Material materialOf(const int (&codes)[Checkers::kSquares]) {
    Material m;
    int king1 = -1;
    int king2 = -1;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        switch (codes[s]) {
            case Checkers::MAN1:
                ++m.men1;
                break;
            case Checkers::KING1:
                ++m.kings1;
                king1 = s;
                break;
            case Checkers::MAN2:
                ++m.men2;
                break;
            case Checkers::KING2:
                ++m.kings2;
                king2 = s;
                break;
            default:
                break;
        }
    }
    if (m.men1 == 0 && m.kings1 == 1) {
        m.loneKingSquare = king1;
    } else if (m.men2 == 0 && m.kings2 == 1) {
        m.loneKingSquare = king2;
    }
    return m;
}

// The stronger side's pieces when the other has a lone king: {kings, men}, or
// {-1, -1} when neither side is down to a lone king.
std::pair<int, int> againstLoneKing(const Material& m) {
    const bool lone1 = m.men1 == 0 && m.kings1 == 1;
    const bool lone2 = m.men2 == 0 && m.kings2 == 1;
    if (lone1 && !lone2) {
        return {m.kings2, m.men2};
    }
    if (lone2 && !lone1) {
        return {m.kings1, m.men1};
    }
    if (lone1 && lone2) {
        return {1, 0};
    }
    return {-1, -1};
}

bool onLongDiagonal(int square, const Layout& layout) {
    if (square < 0) {
        return false;
    }
    const int w = whiteView(square, layout);
    return w == 3 || w == 7 || w == 10 || w == 14 || w == 17 || w == 21 || w == 24 || w == 28;
}

// A count of plies that runs while its condition holds with the same key and
// starts again at a reset.
class Streak {
  public:
    // Returns true when the count has reached `limit` plies.
    bool update(int ply, bool holds, int key, bool reset, int limit) {
        if (!holds) {
            start_ = -1;
            return false;
        }
        if (start_ < 0 || key != key_ || reset) {
            start_ = ply;
            key_ = key;
        }
        return ply - start_ >= limit;
    }

  private:
    int start_ = -1;
    int key_ = 0;
};

struct PlyFacts {
    bool manMoved = false;
    bool capture = false;
    bool crowning = false;
};

class DrawWatch {
  public:
    explicit DrawWatch(const Layout& layout) : layout_(layout) {}

    // The reason of a draw declared at this ply, or nullptr.
    const char* step(int ply, const int (&codes)[Checkers::kSquares], const PlyFacts& facts) {
        const Material m = materialOf(codes);
        const bool quiet = !facts.manMoved && !facts.capture;
        if (layout_.rules != board::Rules::Russian) {
            return quietMoves_.update(ply, true, 0, !quiet, 80)
                       ? "40 moves without a man move or capture"
                       : nullptr;
        }
        const std::pair<int, int> strong = againstLoneKing(m);
        const int kings = strong.first;
        const int men = strong.second;
        const bool big = kings >= 3;
        const bool mainRoad =
            onLongDiagonal(m.loneKingSquare, layout_) &&
            ((kings == 3 && men == 0) || (kings == 2 && men == 1) || (kings == 1 && men == 2));
        const bool small = (kings == 2 && men == 0) || (kings == 1 && men <= 1);
        const bool bothKings = m.kings1 > 0 && m.kings2 > 0;
        const int pieces = m.total();
        const int bucket = pieces >= 4 && pieces <= 5 ? 1 : pieces >= 6 && pieces <= 7 ? 2 : 0;
        const bool changed = facts.capture || facts.crowning;
        const char* reason = nullptr;
        // Every count is brought up to date at every ply, whichever fires.
        auto check = [&](Streak& streak, bool holds, int key, bool reset, int limit,
                         const char* text) {
            if (streak.update(ply, holds, key, reset, limit) && reason == nullptr) {
                reason = text;
            }
        };
        check(kingMoves_, true, 0, !quiet, 30, "15 moves with kings only");
        check(lone_, big, m.key(), false, 30, "three kings against lone king not won in 15 moves");
        check(mainRoad_, mainRoad, m.key(), false, 10,
              "lone king on the long diagonal not won in 5 moves");
        check(smallEnding_, small, m.key(), false, 10,
              "a lone king against too little to win in 5 moves");
        check(kingsEnding_, bothKings && bucket > 0, bucket, changed, bucket == 1 ? 60 : 120,
              bucket == 1 ? "30 moves in a 4 or 5 piece king ending"
                          : "60 moves in a 6 or 7 piece king ending");
        return reason;
    }

  private:
    Layout layout_;
    Streak quietMoves_, kingMoves_, lone_, mainRoad_, smallEnding_, kingsEnding_;
};

}  // namespace

DrawVerdict findDraw(const Layout& layout, const Position& start, bool side1First,
                     const std::vector<Ply>& plies, int count) {
    const int n = count < 0 || count > static_cast<int>(plies.size())
                      ? static_cast<int>(plies.size())
                      : count;
    int codes[Checkers::kSquares];
    readCodes(start, codes);
    DrawWatch watch(layout);
    std::map<std::pair<Position, bool>, int> seen;
    ++seen[{start, side1First}];
    watch.step(0, codes, {});
    for (int p = 1; p <= n; ++p) {
        const Ply& ply = plies[p - 1];
        const int mover = Checkers::isSquareNumber(ply.move.from) ? codes[ply.move.from] : 0;
        const PlyFacts facts{mover == Checkers::MAN1 || mover == Checkers::MAN2,
                             ply.move.isCapture(), ply.move.crowns};
        readCodes(ply.move.after, codes);
        if (++seen[{ply.move.after, !ply.side1}] == 3) {
            return {p, "threefold repetition"};
        }
        if (const char* reason = watch.step(p, codes, facts)) {
            return {p, reason};
        }
    }
    return {};
}
