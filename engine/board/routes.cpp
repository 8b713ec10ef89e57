/*
 * Lists the legal moves of a position with their full paths and the positions they lead to.
 * RouteFinder works on a view in which the mover's men always travel toward square 31: the board
 * is turned round for side 1, and squares are turned back when a Route is built. captures() runs
 * first, and plainMoves() only if it found nothing. Within a capture, land and leave keep path_
 * and taken_ balanced around each recursion, and add() drops repeats and fills in the position
 * after the move.
 */
#include "board/routes.h"

#include <algorithm>

#include "board/steps.h"

namespace board {

namespace {

using steps::kGeometry;

constexpr int kUpLeft = 0;
constexpr int kUpRight = 1;
constexpr int kDownLeft = 2;
constexpr Mask kBottomRow = 0xf0000000u;

constexpr int opposite(int d) {
    return 3 - d;
}

// The two diagonals that cross the one a jump went along, in the order they are tried.
struct Crossing {
    int first;
    int second;
};
constexpr Crossing across(int d) {
    // Directions 0 and 3 lie on one diagonal, so the crossing ones are 1 and 2, and the other way
    // round.
    return d == 0 || d == 3 ? Crossing{1, 2} : Crossing{0, 3};
}

// The order of landings counts, so two ways round the same loop stay separate routes even where
// they lead to the same position. crowns and after are not compared because they follow from the
// other fields.
bool sameRoute(const Route& a, const Route& b) {
    return a.from == b.from && a.path == b.path && a.captured == b.captured;
}

// The routes worked out on the board as the mover sees it when it moves
// down the board (side 2's view: the board turned round for side 1).
class RouteFinder {
  public:
    RouteFinder(const Position& p, Rules rules, std::vector<Route>& out)
        : position_(p), rules_(rules), turned_(p.toMove == kSide1), out_(out) {
        // From here on a man's forward directions are 2 and 3 and its crowning row is squares 28
        // to 31, whichever side moves.
        own_ = viewed(p.pieces[p.toMove]);
        foes_ = viewed(p.pieces[1 - p.toMove]);
        kings_ = viewed(p.kings);
    }

    // The captures, in order; false when there is none.
    bool captures() {
        // Squares are scanned in the view's order, so for side 1 the real squares run from 31 down
        // to 0.
        for (int s = 0; s < 32; ++s) {
            if ((own_ & bit(s)) == 0) {
                continue;
            }
            begin(s);
            if (kings_ & bit(s)) {
                for (int d = 0; d < 4; ++d) {
                    kingCapture(s, d);
                }
            } else {
                manCapture(s);
            }
        }
        // out_ has to be empty when the search starts, or old entries would count as captures.
        return !out_.empty();
    }

    void plainMoves() {
        // begin left occupied_ without the last piece it was given, so the full board is put back
        // before plain steps are tested.
        occupied_ = own_ | foes_;
        for (int s = 0; s < 32; ++s) {
            if ((own_ & bit(s)) == 0) {
                continue;
            }
            if ((kings_ & bit(s)) == 0) {
                for (int d = kDownLeft; d < 4; ++d) {
                    const int t = kGeometry.step[s][d];
                    if (free(t)) {
                        addPlain(s, t, (kBottomRow & bit(t)) != 0);
                    }
                }
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                for (int t = kGeometry.step[s][d]; free(t); t = kGeometry.step[t][d]) {
                    addPlain(s, t, false);
                    if (rules_ == Rules::English) {
                        break;
                    }
                }
            }
        }
    }

  private:
    Mask viewed(Mask m) const { return turned_ ? turnedRound(m) : m; }
    int square(int s) const { return turned_ ? 31 - s : s; }
    bool free(int s) const { return s >= 0 && (occupied_ & bit(s)) == 0; }
    // A piece jumped stays on the board, in the way, until the move is complete.
    bool takeable(int s) const { return s >= 0 && (foes_ & ~jumped_ & bit(s)) != 0; }

    void begin(int s) {
        from_ = s;
        // The starting square is free during the capture, so a route may cross it or end on it.
        // path_ and taken_ need no clearing, since every land is matched by a leave.
        occupied_ = (own_ | foes_) & ~bit(s);
        jumped_ = 0;
        crowned_ = false;
    }
    void land(int landing, int over) {
        path_.push_back(landing);
        taken_.push_back(over);
    }
    void leave() {
        path_.pop_back();
        taken_.pop_back();
    }

    // True when at least one jump was made from f. The state is put back after each direction, and
    // emit has to come before leave and the reset of crowned_, since it reads both the path and
    // that flag.
    bool manCapture(int f) {
        bool any = false;
        // English men capture forward only.
        for (int d = rules_ == Rules::Russian ? 0 : kDownLeft; d < 4; ++d) {
            const int over = kGeometry.step[f][d];
            if (!takeable(over)) {
                continue;
            }
            const int landing = kGeometry.step[over][d];
            if (!free(landing)) {
                continue;
            }
            jumped_ |= bit(over);
            land(landing, over);
            bool wentOn = false;
            if (kBottomRow & bit(landing)) {
                // Crowned: a Russian king goes on along the one diagonal that
                // does not lead back; an English one stops.
                crowned_ = true;
                wentOn = rules_ == Rules::Russian &&
                         kingCapture(landing, d == kDownLeft ? kUpLeft : kUpRight);
            } else {
                wentOn = manCapture(landing);
            }
            if (!wentOn) {
                emit();
            }
            crowned_ = false;
            leave();
            jumped_ &= ~bit(over);
            any = true;
        }
        return any;
    }

    bool kingCapture(int f, int d) {
        return rules_ == Rules::Russian ? flyingCapture(f, d) : shortCapture(f, d);
    }

    bool flyingCapture(int f, int d) {
        int over = kGeometry.step[f][d];
        while (free(over)) {
            over = kGeometry.step[over][d];
        }
        if (!takeable(over)) {
            return false;
        }
        const int first = kGeometry.step[over][d];
        if (!free(first)) {
            return false;
        }
        jumped_ |= bit(over);
        const Crossing a = across(d);
        bool more = false;
        int farthest = first;
        // Every continuation is generated: both crossings at every landing square.
        for (int landing = first; free(landing); landing = kGeometry.step[landing][d]) {
            land(landing, over);
            // Both results are stored before they are combined; calls placed inside the || would
            // be skipped once more is true, and their routes lost.
            const bool one = kingCapture(landing, a.first);
            const bool two = kingCapture(landing, a.second);
            more = more || one || two;
            leave();
            farthest = landing;
        }
        // Straight on finds the same next piece from every landing square.
        land(farthest, over);
        if (kingCapture(farthest, d)) {
            more = true;
        }
        leave();
        // A king that can jump on from some landing square must.
        if (!more) {
            for (int s = farthest; s != over; s = kGeometry.step[s][opposite(d)]) {
                land(s, over);
                emit();
                leave();
            }
        }
        jumped_ &= ~bit(over);
        return true;
    }

    bool shortCapture(int f, int d) {
        const int over = kGeometry.step[f][d];
        if (!takeable(over)) {
            return false;
        }
        const int landing = kGeometry.step[over][d];
        if (!free(landing)) {
            return false;
        }
        jumped_ |= bit(over);
        land(landing, over);
        const Crossing a = across(d);
        // All three directions are searched before the test, because each emits its own routes;
        // the way back is blocked by the piece just jumped.
        const bool one = kingCapture(landing, a.first);
        const bool two = kingCapture(landing, a.second);
        const bool straight = kingCapture(landing, d);
        if (!one && !two && !straight) {
            emit();
        }
        leave();
        jumped_ &= ~bit(over);
        return true;
    }

    // path_ and taken_ hold squares of the view, and square() turns them back: for side 1, 28
    // becomes 31 - 28 = 3.
    void emit() {
        Route route;
        route.from = square(from_);
        for (int s : path_) {
            route.path.push_back(square(s));
        }
        for (int s : taken_) {
            route.captured.push_back(square(s));
        }
        route.crowns = crowned_;
        add(std::move(route));
    }

    void addPlain(int from, int to, bool crowns) {
        Route route;
        route.from = square(from);
        route.path.push_back(square(to));
        route.crowns = crowns;
        add(std::move(route));
    }

    void add(Route route) {
        const bool seen = std::any_of(out_.begin(), out_.end(),
                                      [&](const Route& r) { return sameRoute(r, route); });
        if (seen) {
            return;
        }
        route.after = positionAfter(route);
        out_.push_back(std::move(route));
    }

    Position positionAfter(const Route& route) const {
        // Starts from the position as given, not the view, because the route's squares are already
        // turned back.
        const Position& p = position_;
        const int side = p.toMove;
        Mask taken = 0;
        for (int s : route.captured) {
            taken |= bit(s);
        }
        const Mask fromBit = bit(route.from);
        const Mask toBit = bit(route.to());
        const bool king = (p.kings & fromBit) != 0 || route.crowns;
        Position next;
        // The start is cleared before the landing is set, so a piece that ends a circular capture
        // on its own square is not lost.
        next.pieces[side] = (p.pieces[side] & ~fromBit) | toBit;
        next.pieces[1 - side] = p.pieces[1 - side] & ~taken;
        next.kings = (p.kings & ~fromBit & ~taken) | (king ? toBit : 0);
        next.toMove = 1 - side;
        return next;
    }

    // position_ and out_ are references, so both must outlive the finder.
    const Position& position_;
    Rules rules_;
    bool turned_;
    std::vector<Route>& out_;
    Mask own_ = 0;
    Mask foes_ = 0;
    Mask kings_ = 0;
    Mask occupied_ = 0;
    Mask jumped_ = 0;
    int from_ = -1;
    bool crowned_ = false;
    std::vector<int> path_;
    std::vector<int> taken_;
};

}  // namespace

std::vector<Route> routes(const Position& position, Rules rules) {
    std::vector<Route> out;
    RouteFinder finder(position, rules, out);
    if (!finder.captures()) {
        finder.plainMoves();
    }
    return out;
}

}  // namespace board
