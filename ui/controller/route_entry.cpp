#include "controller/route_entry.h"

#include <algorithm>
#include <utility>

#include "core/square_geometry.h"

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
    std::vector<int> shared = moves.front().path;
    for (const LegalMove& move : moves) {
        const auto parted =
            std::mismatch(shared.begin(), shared.end(), move.path.begin(), move.path.end());
        shared.erase(parted.first, shared.end());
    }
    return shared;
}

// Whether a click on square names the move's landing square at step k. A king
// that goes on straight over the next piece is listed on the last square
// before it, but may be shown any square it passes between the two pieces.
bool lands_on(const LegalMove& move, std::size_t k, int square) {
    if (k >= move.path.size()) {
        return false;
    }
    if (move.path[k] == square) {
        return true;
    }
    return k + 1 < move.path.size() && k + 1 < move.captured.size() &&
           draughts::between(move.path[k], move.captured[k], move.captured[k + 1]) &&
           draughts::between(square, move.captured[k], move.captured[k + 1]);
}

}  // namespace

bool same_effect(const LegalMove& a, const LegalMove& b) {
    return a.from == b.from && a.after == b.after && sorted(a.captured) == sorted(b.captured);
}

RouteEntry::Outcome RouteEntry::click(int from, int square, const std::vector<LegalMove>& moves) {
    if (waiting() && from == from_) {
        // A landing square that every route left shares, drawn ahead or
        // not, goes on with the entry.
        for (std::size_t k = 0; k < shared_.size(); ++k) {
            if (lands_on(candidates_.front(), k, square)) {
                return Outcome::Waiting;
            }
        }
        const std::size_t at = shared_.size();
        std::vector<LegalMove> left;
        for (const LegalMove& move : candidates_) {
            if (lands_on(move, at, square)) {
                left.push_back(move);
            }
        }
        if (!left.empty()) {
            candidates_ = std::move(left);
            return settle();
        }
    }
    clear();
    for (const LegalMove& move : moves) {
        if (move.from == from && !move.path.empty() &&
            (move.to() == square || lands_on(move, 0, square))) {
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
        chosen_ = first;
        clear();
        return Outcome::Chosen;
    }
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
