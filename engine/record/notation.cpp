/*
 * Turns squares and moves into text and back. Squares are numbered as the board is drawn, and
 * whiteView maps that numbering to White's view and back again. moveText writes the two end
 * squares of a capture, or each landing when needsFullPath finds that the ends do not single out
 * the route. findMove splits a text into squares, keeps the routes they fit and gives up when
 * those lead to different positions, unless one matches the text in full.
 */
#include "record/notation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/square_geometry.h"
#include "rules/rules.h"

namespace {

using draughts::Cell;
using draughts::cellOf;

bool isRussian(const Layout& layout) {
    return layout.rules == board::Rules::Russian;
}

bool isSeparator(char c) {
    return c == '-' || c == 'x' || c == 'X' || c == ':';
}

// The squares a move text names, in order; empty when a part names no square.
std::vector<int> squaresOf(const std::string& text, const Layout& layout) {
    std::string body = text;
    // Judgements and stray marks at the end are cut off, or the last square would not parse:
    // "c3-d4!?" is read as "c3-d4".
    while (!body.empty() && std::string("!?+#*. \t\r\n").find(body.back()) != std::string::npos) {
        body.pop_back();
    }
    std::vector<int> squares;
    std::string part;
    // Goes one step past the end so that the last part is closed as well; an empty part, as in
    // "c3--d4", voids the whole text.
    for (std::size_t k = 0; k <= body.size(); ++k) {
        if (k == body.size() || isSeparator(body[k])) {
            const int square = parseSquare(part, layout);
            if (square < 0) {
                return {};
            }
            squares.push_back(square);
            part.clear();
        } else {
            part += body[k];
        }
    }
    return squares;
}

// Whether the middle squares of a text fit the route in order: each one a
// landing square, or for a flying king that goes on along the same line,
// another square it could have landed on between the two pieces.
bool fitsRoute(const std::vector<int>& squares, const LegalMove& move) {
    // k is the next landing that may match. Landings the text leaves out are passed over, but the
    // last one is kept for the end square; with just two squares given the loop does not run and
    // the route fits.
    std::size_t k = 0;
    for (std::size_t m = 1; m + 1 < squares.size(); ++m) {
        while (k + 1 < move.path.size()) {
            const bool straightOn =
                k + 1 < move.captured.size() &&
                draughts::between(squares[m], move.captured[k], move.captured[k + 1]);
            if (squares[m] == move.path[k] || straightOn) {
                break;
            }
            ++k;
        }
        if (k + 1 >= move.path.size()) {
            return false;
        }
        ++k;
    }
    return true;
}

// Sorted, so that the same pieces taken in another order count as the same capture.
std::vector<int> sortedCaptures(const LegalMove& move) {
    std::vector<int> taken = move.captured;
    std::sort(taken.begin(), taken.end());
    return taken;
}

// Whether the start and end squares alone do not name the route: a circular
// capture, or another route between them that leads elsewhere (in Russian
// games other pieces taken, or a crowning on the way) or, in English games,
// any other route.
bool needsFullPath(const LegalMove& move, const std::vector<LegalMove>& all, const Layout& layout) {
    if (move.from == move.to()) {
        return true;
    }
    for (const LegalMove& other : all) {
        if (&other == &move || other.from != move.from || other.to() != move.to()) {
            continue;
        }
        if (other.after != move.after) {
            return true;
        }
        if (isRussian(layout) ? sortedCaptures(other) != sortedCaptures(move)
                              : other.path != move.path || other.captured != move.captured) {
            return true;
        }
    }
    return false;
}

}  // namespace

Layout layoutFor(board::Rules rules, bool humanFirst) {
    // Under Russian rules a human who begins gets White, under English rules Black.
    return {rules, whiteMovesFirst(rules) == humanFirst};
}

bool side1MovesFirst(const Layout& layout) {
    return layout.side1IsWhite == whiteMovesFirst(layout.rules);
}

int whiteView(int square, const Layout& layout) {
    // Turning the board round reverses the numbering: 0 becomes 31 and 20 becomes 11, and a second
    // turn restores them.
    return layout.side1IsWhite ? square : Checkers::kSquares - 1 - square;
}

int squareNumber(int square, const Layout& layout) {
    return whiteView(square, layout) + 1;
}

std::string squareName(int square, const Layout& layout) {
    if (!Checkers::isSquareNumber(square)) {
        return "?";
    }
    const int w = whiteView(square, layout);
    if (!isRussian(layout)) {
        return std::to_string(w + 1);
    }
    const Cell cell = cellOf(w);
    // Rows count from the top, so row 0 is rank 8; column 2 and row 5 give "c3".
    return std::string(1, static_cast<char>('a' + cell.column)) +
           static_cast<char>('0' + (8 - cell.row));
}

int parseSquare(const std::string& name, const Layout& layout) {
    if (name.size() == 2 && std::isalpha(static_cast<unsigned char>(name[0])) &&
        std::isdigit(static_cast<unsigned char>(name[1]))) {
        const int col = std::tolower(static_cast<unsigned char>(name[0])) - 'a';
        const int row = 8 - (name[1] - '0');
        const int square = draughts::squareAt(row, col);
        return square < 0 ? -1 : whiteView(square, layout);
    }
    // At most two digits reach stoi, so it cannot overflow. "11" gives 10 when side 1 is White and
    // 21 when it is Black.
    if (name.empty() || name.size() > 2 || !std::all_of(name.begin(), name.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        })) {
        return -1;
    }
    const int number = std::stoi(name);
    if (number < 1 || number > Checkers::kSquares) {
        return -1;
    }
    return whiteView(number - 1, layout);
}

std::string moveText(const LegalMove& move, const std::vector<LegalMove>& all,
                     const Layout& layout) {
    if (move.path.empty()) {
        return "?";
    }
    const std::string from = squareName(move.from, layout);
    if (!move.isCapture()) {
        return from + "-" + squareName(move.to(), layout);
    }
    const char* separator = isRussian(layout) ? ":" : "x";
    std::string text = from;
    if (needsFullPath(move, all, layout)) {
        for (int landing : move.path) {
            text += separator + squareName(landing, layout);
        }
    } else {
        text += separator + squareName(move.to(), layout);
    }
    return text;
}

int findMove(const std::string& text, const std::vector<LegalMove>& all, const Layout& layout) {
    const std::vector<int> squares = squaresOf(text, layout);
    if (squares.size() < 2) {
        return -1;
    }
    std::vector<int> fitting;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const LegalMove& m = all[k];
        if (!m.path.empty() && m.from == squares.front() && m.to() == squares.back() &&
            fitsRoute(squares, m)) {
            fitting.push_back(static_cast<int>(k));
        }
    }
    if (fitting.empty()) {
        return -1;
    }
    // A full path written out names its route even among others.
    const std::vector<int> written(squares.begin() + 1, squares.end());
    for (int k : fitting) {
        if (all[k].path == written) {
            return k;
        }
    }
    // Several routes may remain when the text is partial; they count as one move while their
    // resulting positions agree, and the first in the list is taken.
    for (int k : fitting) {
        if (all[k].after != all[fitting.front()].after) {
            return -1;
        }
    }
    return fitting.front();
}
