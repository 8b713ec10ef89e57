/*
 * Works out which legal move the player means when several fit the squares clicked. click()
 * gathers the candidates, or narrows them when it continues a pending route, and settle() then
 * reports a choice, a wait for another click or no move. Between clicks candidates_ holds the
 * moves still possible and shared_ the landings they have in common, so the next click is judged
 * at index shared_.size().
 */
#include "route_entry.h"

#include <algorithm>
#include <utility>

namespace {

bool contains(const std::vector<int>& squares, int square) {
    return std::find(squares.begin(), squares.end(), square) != squares.end();
}

std::vector<int> sorted(std::vector<int> squares) {
    std::sort(squares.begin(), squares.end());
    return squares;
}

// The longest start of the landing squares that every move shares.
std::vector<int> shared_landings(const std::vector<LegalMove>& moves) {
    // Needs at least one move, since front() of an empty vector is undefined.
    std::vector<int> shared = moves.front().path;
    for (const LegalMove& move : moves) {
        const auto parted =
            std::mismatch(shared.begin(), shared.end(), move.path.begin(), move.path.end());
        // Paths {18, 25, 32} and {18, 27} leave {18}; a shorter path cuts the result to its own
        // length.
        shared.erase(parted.first, shared.end());
    }
    return shared;
}

}  // namespace

bool same_effect(const LegalMove& a, const LegalMove& b) {
    // The order of capture does not count, so two routes that take the same pieces and leave the
    // same position are alike.
    return a.from == b.from && a.after == b.after && sorted(a.captured) == sorted(b.captured);
}

RouteEntry::Outcome RouteEntry::click(int from, int square, const std::vector<LegalMove>& moves) {
    if (waiting() && from == from_ && contains(next_squares(), square)) {
        const std::size_t at = shared_.size();
        std::vector<LegalMove> left;
        for (const LegalMove& move : candidates_) {
            // With shared_ at {18}, a click on 27 keeps the paths whose second landing is 27.
            // next_squares() contained the square, so at least one move remains for settle().
            if (move.path.size() > at && move.path[at] == square) {
                left.push_back(move);
            }
        }
        candidates_ = std::move(left);
        return settle();
    }
    // Any other click starts afresh and drops a half-entered route.
    clear();
    for (const LegalMove& move : moves) {
        // Either the end square or the first landing picks a move, so one click can match several.
        if (move.from == from && !move.path.empty() &&
            (move.to() == square || move.path.front() == square)) {
            candidates_.push_back(move);
        }
    }
    if (candidates_.empty()) {
        return Outcome::NoMove;
    }
    from_ = from;
    return settle();
}

RouteEntry::Outcome RouteEntry::settle() {
    const LegalMove& first = candidates_.front();
    const bool allAlike = std::all_of(candidates_.begin(), candidates_.end(),
                                      [&](const LegalMove& m) { return same_effect(m, first); });
    if (allAlike) {
        // first refers into candidates_, so it has to be copied before clear() empties that list.
        chosen_ = first;
        clear();
        return Outcome::Chosen;
    }
    // Must be updated before next_squares(), which looks at the landing just past shared_.
    shared_ = shared_landings(candidates_);
    if (next_squares().empty()) {
        // Routes that differ without parting on a landing square cannot be
        // told apart by clicks; no such pair exists under either rule set.
        clear();
        return Outcome::NoMove;
    }
    return Outcome::Waiting;
}

void RouteEntry::clear() {
    from_ = -1;
    candidates_.clear();
    shared_.clear();
}

std::vector<int> RouteEntry::route() const {
    if (!waiting()) {
        return {};
    }
    std::vector<int> squares{from_};
    squares.insert(squares.end(), shared_.begin(), shared_.end());
    return squares;
}

std::vector<int> RouteEntry::next_squares() const {
    std::vector<int> squares;
    const std::size_t at = shared_.size();
    for (const LegalMove& move : candidates_) {
        if (move.path.size() > at && !contains(squares, move.path[at])) {
            squares.push_back(move.path[at]);
        }
    }
    return squares;
}

// Also gives -1 when the remaining routes end on different squares.
int RouteEntry::common_end() const {
    if (!waiting()) {
        return -1;
    }
    const int end = candidates_.front().to();
    for (const LegalMove& move : candidates_) {
        if (move.to() != end) {
            return -1;
        }
    }
    return end;
}
