/*
 * Converts positions between the bit-mask form (one mask of pieces per side plus one of kings) and
 * the engine's 32 piece codes in square order. Both engine boards and position texts pass through
 * an array of 32 codes, which fromCodes and toCodes translate. Codes do not carry the side to
 * move, so the caller supplies it on the way in and it is dropped on the way out.
 */
#include "core/board_adapter.h"

#include <sstream>

namespace board {

Rules rulesOf(int checkersRules) {
    return checkersRules == Checkers::RUSSIAN ? Rules::Russian : Rules::English;
}

int checkersRulesOf(Rules rules) {
    return rules == Rules::Russian ? Checkers::RUSSIAN : Checkers::ENGLISH;
}

Position fromCodes(const int codes[Checkers::kSquares], int toMove) {
    // The loop below only adds bits, so it depends on a new Position having empty masks.
    Position p;
    p.toMove = toMove;
    for (int s = 0; s < Checkers::kSquares; ++s) {
        switch (codes[s]) {
            case Checkers::MAN1:
                p.pieces[kSide1] |= bit(s);
                break;
            case Checkers::KING1:
                // A king is entered twice, in its side's mask and in kings; toCodes and codeAt
                // need both bits to give the king's code back.
                p.pieces[kSide1] |= bit(s);
                p.kings |= bit(s);
                break;
            case Checkers::MAN2:
                p.pieces[kSide2] |= bit(s);
                break;
            case Checkers::KING2:
                p.pieces[kSide2] |= bit(s);
                p.kings |= bit(s);
                break;
            default:
                break;
        }
    }
    return p;
}

void toCodes(const Position& p, int codes[Checkers::kSquares]) {
    for (int s = 0; s < Checkers::kSquares; ++s) {
        const bool king = (p.kings & bit(s)) != 0;
        if (p.pieces[kSide1] & bit(s)) {
            codes[s] = king ? Checkers::KING1 : Checkers::MAN1;
        } else if (p.pieces[kSide2] & bit(s)) {
            codes[s] = king ? Checkers::KING2 : Checkers::MAN2;
        } else {
            codes[s] = Checkers::FREE;
        }
    }
}

int codeAt(const Position& p, int square) {
    const Mask b = bit(square);
    const bool king = (p.kings & b) != 0;
    if (p.pieces[kSide1] & b) {
        return king ? Checkers::KING1 : Checkers::MAN1;
    }
    if (p.pieces[kSide2] & b) {
        return king ? Checkers::KING2 : Checkers::MAN2;
    }
    return Checkers::FREE;
}

void setCode(Position& p, int square, int code) {
    const Mask b = bit(square);
    // All three masks are cleared first: otherwise a square could belong to both sides, or a man
    // put where a king stood would still read as a king.
    p.pieces[kSide1] &= ~b;
    p.pieces[kSide2] &= ~b;
    p.kings &= ~b;
    if (code == Checkers::MAN1 || code == Checkers::KING1) {
        p.pieces[kSide1] |= b;
    } else if (code == Checkers::MAN2 || code == Checkers::KING2) {
        p.pieces[kSide2] |= b;
    }
    if (code == Checkers::KING1 || code == Checkers::KING2) {
        p.kings |= b;
    }
}

Position fromEngine(const Checkers& engine, int toMove) {
    int codes[Checkers::kSquares];
    for (int s = 0; s < Checkers::kSquares; ++s) {
        // A piece jumped but not yet lifted reads BLOCKED here, which fromCodes takes as an empty
        // square.
        codes[s] = engine.item(s);
    }
    return fromCodes(codes, toMove);
}

bool toEngine(const Position& position, Checkers& engine) {
    int codes[Checkers::kSquares];
    toCodes(position, codes);
    return engine.setup(codes);
}

std::string toText(const Position& position) {
    int codes[Checkers::kSquares];
    toCodes(position, codes);
    std::string text;
    text.reserve(2 * Checkers::kSquares);
    for (int code : codes) {
        text += static_cast<char>('0' + code);
        text += '\t';
    }
    return text;
}

bool fromText(const std::string& text, int toMove, Position& out) {
    std::istringstream in(text);
    int codes[Checkers::kSquares];
    for (int& code : codes) {
        // FREE (3) lies inside the range 1 to 5, while BLOCKED (0) is refused.
        if (!(in >> code) || code < Checkers::MAN1 || code > Checkers::MAN2) {
            return false;
        }
    }
    in >> std::ws;
    // A 33rd number or any other trailing character keeps the stream short of its end, so the text
    // is refused.
    if (!in.eof()) {
        return false;
    }
    out = fromCodes(codes, toMove);
    return true;
}

}  // namespace board
