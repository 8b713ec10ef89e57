/*
 * Carries positions between the engine's board, the position text and a value of 32 codes. of()
 * and placeOn() go by square number, so border entries are neither read nor written, while
 * fromText() and text() convert from and to the text form.
 */
#include "core/position.h"

#include "core/checkers.h"

Position::Position() {
    for (int s = 0; s < draughts::kSquares; ++s) {
        set(s, s < 12 ? Checkers::MAN2 : s < 20 ? Checkers::FREE : Checkers::MAN1);
    }
}

Position Position::of(const Checkers& engine) {
    Position position;
    for (int s = 0; s < draughts::kSquares; ++s) {
        const int code = engine.item(s);
        // A jumped piece still reads 0, a code the text reader would refuse.
        position.set(s, code == Checkers::BLOCKED ? Checkers::FREE : code);
    }
    return position;
}

bool Position::fromText(const std::string& text, Position& out) {
    // The engine's own reader decides what a position text is.
    int codes[draughts::kSquares];
    if (!Checkers::readPosition(text, codes)) {
        return false;
    }
    for (int s = 0; s < draughts::kSquares; ++s) {
        out.set(s, codes[s]);
    }
    return true;
}

std::string Position::text() const {
    std::string out;
    // One digit and one tab for each square, 64 characters in all.
    out.reserve(2 * draughts::kSquares);
    for (int s = 0; s < draughts::kSquares; ++s) {
        out += static_cast<char>('0' + (*this)[s]);
        out += '\t';
    }
    return out;
}

Position Position::turned() const {
    Position out;
    for (int s = 0; s < draughts::kSquares; ++s) {
        // A MAN1 on square 20 becomes a MAN2 on square 11.
        out.set(draughts::kSquares - 1 - s, draughts::swapColour((*this)[s]));
    }
    return out;
}

void Position::placeOn(Checkers& engine) const {
    int codes[draughts::kSquares];
    for (int s = 0; s < draughts::kSquares; ++s) {
        codes[s] = (*this)[s];
    }
    engine.setup(codes);
}
