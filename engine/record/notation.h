// Square names and move texts as game records write them. The board is always
// drawn with side 1 at the bottom; which colour that is decides where a1 and
// square 1 are.
#ifndef CHECKERS_ENGINE_NOTATION_H
#define CHECKERS_ENGINE_NOTATION_H

#include <string>
#include <vector>

#include "board/position.h"
#include "record/legal_moves.h"

struct Layout {
    board::Rules rules;
    bool side1IsWhite;  // side 1 (drawn at the bottom) plays White
};

// Russian: White moves first; English: Black moves first. The person is side 1.
Layout layoutFor(board::Rules rules, bool humanFirst);

// Whether side 1 makes the first move of a game from the initial position.
bool side1MovesFirst(const Layout& layout);

// The square number as seen from White (0 = b8 ... 31 = g1), for either layout;
// the same mapping turns it back.
int whiteView(int square, const Layout& layout);

// Russian "c3", English "11" (PDN numbers: 1 = b8, 32 = g1 seen from White).
std::string squareName(int square, const Layout& layout);
// The PDN number 1..32 of a square under either rules.
int squareNumber(int square, const Layout& layout);

// The square a name or number stands for ("c3", "C3", "11"; numbers also in
// Russian games), or -1 when it names no dark square.
int parseSquare(const std::string& name, const Layout& layout);

// The move as written in a game record; `all` is the legal-move list of the
// position it was played from.
std::string moveText(const LegalMove& move, const std::vector<LegalMove>& all,
                     const Layout& layout);

// The legal move a text names (index into all), or -1 when none or ambiguous.
// Accepts '-', 'x', ':', a plain move written with x, partial or full capture
// paths, numeric squares also in Russian games. Routes that lead to the same
// position count as one.
int findMove(const std::string& text, const std::vector<LegalMove>& all, const Layout& layout);

#endif
