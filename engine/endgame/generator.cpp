/*
 * Computes endgame slices by working backwards from decided positions, and checks stored ones
 * against their own moves. generate() goes through the materials by rising conversion rank and
 * shares the slices of one rank among threads, each solving a Group. A Group first values
 * positions by their captures and crownings, looked up in slices of lower rank, then passes
 * results back through quiet moves one distance at a time; what remains undecided is a draw.
 * Finished values are put into the database, where the next rank reads them. verifySlice()
 * recomputes each position's value from its successors.
 */
#include "endgame/generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace endgame {

namespace {

using board::Move;
using board::MoveList;

// A count of quiet successors not yet known to be won for the other side; a
// position that can reach a draw by a capture or crowning can never be lost.
constexpr std::uint8_t kCannotLose = 0xff;

// Working state of one slice, one entry per index. In `values` a draw also stands for undecided
// until solving ends; `pending` has meaning only while the value is still a draw.
struct Part {
    const SliceIndex* index = nullptr;
    std::vector<Value> values;
    std::vector<std::uint8_t> pending;
};

// One slice, or a slice and its mirror; the predecessors of a position of
// one part lie in the other (in the part itself when the slice is its own
// mirror).
class Group {
  public:
    Group(const Database& db, const Material& material)
        : db_(db), rules_(db.rules()), own_(material), mirror_(material.swapped()) {
        // A slice with the same material on both sides is its own mirror and is solved as one
        // part; otherwise the two lead into each other by quiet moves and must be solved together.
        parts_ = own_ == mirror_ ? 1 : 2;
        part_[0].index = &ownIndex_;
        part_[1].index = &mirrorIndex_;
    }

    void solve() {
        // All parts are initialised before anything is propagated, because a position's
        // predecessors may lie in the other part and need their counts ready.
        for (int p = 0; p < parts_; ++p) {
            initialise(p);
        }
        for (std::size_t level = 0; level < levels_.size(); ++level) {
            // Entries of a level are appended to the next one only.
            for (std::size_t i = 0; i < levels_[level].size(); ++i) {
                // The entry is passed by value and the vectors are indexed afresh each time, since
                // decide() may resize levels_ during the call. Taking levels in rising order makes
                // the first win found the shortest.
                propagate(levels_[level][i], static_cast<int>(level));
            }
            levels_[level].clear();
            levels_[level].shrink_to_fit();
        }
    }

    int parts() const { return parts_; }
    const Material& material(int p) const { return p == 0 ? own_ : mirror_; }
    std::vector<Value>& values(int p) { return part_[p].values; }

  private:
    // The part goes above bit 47 and the index below it, so an index must be under 2^48. Part 1,
    // index 5 packs to 2^48 + 5, and propagate() takes the two apart again.
    static std::uint64_t packed(int part, std::uint64_t index) {
        return (static_cast<std::uint64_t>(part) << 48) | index;
    }

    void decide(int part, std::uint64_t index, bool win, int level) {
        // Checked before anything is stored. The exception leaves solve(), is caught in the worker
        // and comes out of generate().
        if (level > kMaxDistance) {
            throw DistanceOverflow("distance to conversion above " + std::to_string(kMaxDistance) +
                                   " in " + material(part).name());
        }
        part_[part].values[index] = win ? winIn(level) : lossIn(level);
        // Levels are created when first needed: deciding at level 3 with two levels present grows
        // the list to four, leaving level 2 empty.
        if (levels_.size() <= static_cast<std::size_t>(level)) {
            levels_.resize(level + 1);
        }
        levels_[level].push_back(packed(part, index));
    }

    void initialise(int p) {
        Part& part = part_[p];
        const std::uint64_t size = part.index->size();
        part.values.assign(size, kDraw);
        part.pending.assign(size, 0);
        MoveList moves;
        for (std::uint64_t i = 0; i < size; ++i) {
            const Position position = part.index->positionAt(i);
            board::generateMoves(position, rules_, moves);
            // A side that cannot move has lost, at distance 0; these positions are a starting
            // point for the propagation.
            if (moves.count == 0) {
                decide(p, i, false, 0);
                continue;
            }
            int quiet = 0;
            bool winningExit = false;
            bool drawingExit = false;
            for (const Move& move : moves) {
                // Quiet moves stay within the group, whose values are not known yet, so they are
                // only counted. Captures and crownings lead to slices of lower rank, already in
                // the database.
                if (!move.isCapture() && move.crowns == 0) {
                    ++quiet;
                    continue;
                }
                Value theirs = kDraw;
                if (!db_.lookup(board::afterMove(position, move), theirs)) {
                    throw std::logic_error("a slice is missing below " + material(p).name());
                }
                winningExit = winningExit || isLoss(theirs);
                drawingExit = drawingExit || theirs == kDraw;
            }
            // A winning conversion settles the position at distance 1, whatever its other moves
            // give.
            if (winningExit) {
                decide(p, i, true, 1);
            } else if (quiet == 0 && !drawingExit) {
                decide(p, i, false, 1);
            } else {
                // The count is at least 1 here unless a drawing exit sets the marker, so it cannot
                // wrap below zero later. A real count must stay under 255 to differ from the
                // marker.
                part.pending[i] = drawingExit ? kCannotLose : static_cast<std::uint8_t>(quiet);
            }
        }
    }

    // Passes a decided position's value to the positions whose quiet move
    // leads to it.
    void propagate(std::uint64_t entry, int level) {
        const int p = static_cast<int>(entry >> 48);
        const std::uint64_t index = entry & ((std::uint64_t{1} << 48) - 1);
        const Value value = part_[p].values[index];
        const int q = parts_ == 1 ? 0 : 1 - p;
        Part& before = part_[q];
        const Position position = part_[p].index->positionAt(index);
        forEachPredecessor(position, [&](const Position& predecessor) {
            const std::uint64_t i = before.index->indexOf(predecessor);
            // The first decision stands. As levels rise, a later route to the same position could
            // only give a longer win.
            if (before.values[i] != kDraw) {
                return;
            }
            // The value belongs to the opponent of the predecessor's mover: one move into a lost
            // position is enough to win.
            if (isLoss(value)) {
                decide(q, i, true, level + 1);
            } else if (before.pending[i] != kCannotLose && --before.pending[i] == 0) {
                decide(q, i, false, level + 1);
            }
        });
    }

    // The positions (side 1 to move, turned) from which side 2 of `position`
    // reached it by a quiet move: its men one step back, its kings back along
    // a diagonal (any free distance under Russian rules), where side 2 had no
    // capture instead.
    template <typename Visit>
    void forEachPredecessor(const Position& position, Visit visit) const {
        const Mask empty = position.empty();
        const auto tryFrom = [&](int from, int to, bool king) {
            Position before = position;
            const Mask change = board::bit(from) | board::bit(to);
            // Exactly one of the two squares is occupied, so flipping both bits moves the piece
            // back from `to` to `from`.
            before.pieces[1] ^= change;
            if (king) {
                before.kings ^= change;
            }
            before.toMove = board::kSide2;
            // Captures are compulsory, so where side 2 could capture, the quiet move was not
            // allowed and the position is no predecessor. Turning it round makes side 2 the side
            // to move in the slice's own layout.
            if (!board::hasCapture(before, rules_)) {
                visit(board::turnedRound(before));
            }
        };
        // Each round clears the lowest set bit, and the loop ends at zero, for which __builtin_ctz
        // has no defined result.
        for (Mask men = position.men(1); men != 0; men &= men - 1) {
            const int to = __builtin_ctz(men);
            for (int d = 0; d < 2; ++d) {
                const int from = board::neighbour(to, d);
                if (from >= 0 && (empty & board::bit(from)) != 0) {
                    tryFrom(from, to, false);
                }
            }
        }
        const bool flying = rules_ == Rules::Russian;
        // Kings are taken back only as kings. A crowning is a conversion and was already counted
        // by initialise() in the slice it leaves.
        for (Mask kings = position.kingsOf(1); kings != 0; kings &= kings - 1) {
            const int to = __builtin_ctz(kings);
            for (int d = 0; d < 4; ++d) {
                for (int from = board::neighbour(to, d);
                     from >= 0 && (empty & board::bit(from)) != 0;
                     from = board::neighbour(from, d)) {
                    tryFrom(from, to, true);
                    // A king that moves one square stops after the nearest square; a flying king
                    // goes on back until the board's edge or an occupied square.
                    if (!flying) {
                        break;
                    }
                }
            }
        }
    }

    const Database& db_;
    Rules rules_;
    Material own_;
    Material mirror_;
    // Built from the materials declared just above; members are initialised in declaration order,
    // so these must stay below own_ and mirror_.
    SliceIndex ownIndex_{own_};
    SliceIndex mirrorIndex_{mirror_};
    int parts_ = 1;
    Part part_[2];
    // Packed positions by the distance at which they were decided. Each list is emptied and its
    // memory given back once propagated.
    std::vector<std::vector<std::uint64_t>> levels_;
};

SliceReport counted(const Material& material, const std::vector<Value>& values) {
    SliceReport r;
    r.material = material;
    r.positions = values.size();
    for (const Value v : values) {
        if (isWin(v)) {
            ++r.wins;
            r.longestWin = std::max(r.longestWin, distanceOf(v));
        } else if (isLoss(v)) {
            ++r.losses;
        } else {
            ++r.draws;
        }
    }
    return r;
}

}  // namespace

bool verifyPosition(const Database& db, const Position& position, std::string& reason) {
    Value value = kDraw;
    // The stored value is compared with one worked out from the successors' stored values, so the
    // slices its moves lead to must be held as well.
    if (!db.lookup(position, value)) {
        reason = "not held";
        return false;
    }
    MoveList moves;
    board::generateMoves(position, db.rules(), moves);
    // The best value the moves give, by the database.
    bool anyWin = false;
    bool anyDraw = false;
    int shortestWin = kMaxDistance + 1;
    int longestLoss = -1;
    for (const Move& move : moves) {
        Value v = kDraw;
        if (!moveValue(db, position, move, v)) {
            reason = "a successor is not held";
            return false;
        }
        if (isWin(v)) {
            anyWin = true;
            shortestWin = std::min(shortestWin, distanceOf(v));
        } else if (isLoss(v)) {
            longestLoss = std::max(longestLoss, distanceOf(v));
        } else {
            anyDraw = true;
        }
    }
    // Wins take the shortest distance and losses the longest. Moves giving losses in 2 and 6 make
    // a loss in 6; one drawing move among them makes a draw.
    Value expected = kDraw;
    if (moves.count == 0) {
        expected = lossIn(0);
    } else if (anyWin) {
        expected = winIn(shortestWin);
    } else if (!anyDraw) {
        expected = lossIn(longestLoss);
    }
    if (expected != value) {
        reason = "holds " + std::to_string(value) + ", its moves give " + std::to_string(expected);
        return false;
    }
    return true;
}

bool verifySlice(const Database& db, const Material& material, std::string& reason) {
    // Fetching the index pins the slice, so it stays in memory for the whole walk.
    const SliceIndex* index = db.index(material);
    if (index == nullptr) {
        reason = material.name() + " is not held";
        return false;
    }
    for (std::uint64_t i = 0; i < index->size(); ++i) {
        if (!verifyPosition(db, index->positionAt(i), reason)) {
            reason = material.name() + " index " + std::to_string(i) + ": " + reason;
            return false;
        }
    }
    return true;
}

SliceReport countSlice(const Database& db, const Material& material) {
    const std::vector<Value>* values = db.values(material);
    return values == nullptr ? SliceReport{material} : counted(material, *values);
}

void generate(Database& db, int pieces, int jobs,
              const std::function<void(const SliceReport&)>& report,
              const std::vector<Material>& extra) {
    std::vector<Material> order;
    for (const Material& m : materialsUpTo(kMaxPieces)) {
        // Slices above the piece limit are added when one of the extra materials can lead to them,
        // since solving those materials looks them up.
        const bool needed = std::any_of(extra.begin(), extra.end(),
                                        [&](const Material& e) { return reachable(e, m); });
        if (m.pieces() <= pieces || needed) {
            order.push_back(m);
        }
    }
    std::size_t next = 0;
    while (next < order.size()) {
        // The groups of one rank read only slices of smaller ranks and can be
        // solved side by side.
        const int rank = conversionRank(order[next]);
        std::vector<Material> todo;
        for (; next < order.size() && conversionRank(order[next]) == rank; ++next) {
            const Material& m = order[next];
            // A group solves a slice and its mirror together, so listing both would do the work
            // twice.
            const bool mirrorListed =
                std::find(todo.begin(), todo.end(), m.swapped()) != todo.end();
            if (!db.holds(m) && !mirrorListed) {
                todo.push_back(m);
            }
        }
        std::atomic<std::size_t> taken{0};
        std::mutex mutex;
        std::vector<SliceReport> reports;
        std::exception_ptr failure;
        const auto work = [&] {
            // The shared counter gives each group to one thread, and a thread that finishes early
            // simply takes the next.
            for (std::size_t t = taken++; t < todo.size(); t = taken++) {
                try {
                    const auto start = std::chrono::steady_clock::now();
                    Group group(db, todo[t]);
                    group.solve();
                    const double seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                            .count();
                    std::lock_guard<std::mutex> lock(mutex);
                    for (int p = 0; p < group.parts(); ++p) {
                        // Counting comes before put(), which moves the values out of the group.
                        SliceReport r = counted(group.material(p), group.values(p));
                        r.seconds = seconds / group.parts();
                        reports.push_back(r);
                        db.put(group.material(p), std::move(group.values(p)));
                    }
                } catch (...) {
                    // An exception must not leave a thread's function, which would end the
                    // program. It is kept for the caller, and pushing the counter to the end stops
                    // further groups from being started.
                    std::lock_guard<std::mutex> lock(mutex);
                    failure = std::current_exception();
                    taken = todo.size();
                }
            }
        };
        std::vector<std::thread> threads;
        // The calling thread works too, hence one less: 4 jobs and 3 groups give 2 helpers. With
        // no groups the result is -1 and no thread is started.
        const int helpers = std::min<int>(std::max(jobs, 1), static_cast<int>(todo.size())) - 1;
        for (int i = 0; i < helpers; ++i) {
            threads.emplace_back(work);
        }
        work();
        for (std::thread& t : threads) {
            t.join();
        }
        // Rethrown only after the joins, since destroying a joinable thread ends the program.
        // Joining here also means a rank is complete before the next one reads it.
        if (failure) {
            std::rethrow_exception(failure);
        }
        if (report) {
            // Reports are delivered from the calling thread once the rank is done, in the order
            // the groups finished, so the callback needs no locking against the workers.
            for (const SliceReport& r : reports) {
                report(r);
            }
        }
    }
}

}  // namespace endgame
