// A position as a value: the piece code of each of the 32 squares, square 0
// first, as the engine's board holds them between moves. The program passes
// positions around in this form; the engine's position text is only its
// form at the edges (the tool, FEN, the engine's own history).
#ifndef CHECKERS_ENGINE_POSITION_H
#define CHECKERS_ENGINE_POSITION_H

#include <array>
#include <cstdint>
#include <string>

#include "core/board.h"

class Checkers;

class Position {
  public:
    // The initial position, the same under both rules: twelve men of side 2
    // on squares 0 to 11, twelve of side 1 on squares 20 to 31.
    Position();
    static Position initial() { return Position(); }

    // The engine's board, a piece jumped but not yet taken off read as free.
    static Position of(const Checkers& engine);
    // Reads a position text as Checkers::fromString accepts it; false, out
    // unchanged, for anything else.
    static bool fromText(const std::string& text, Position& out);
    // The text Checkers::toString(false) writes for this position.
    std::string text() const;
    // The board turned for the other side: square k becomes square 31 - k and
    // every piece changes colour, as Checkers::toString(true) writes it.
    Position turned() const;
    // Puts the position on the engine's board; nothing else of it changes.
    void placeOn(Checkers& engine) const;

    int operator[](int square) const { return squares_[static_cast<std::size_t>(square)]; }
    void set(int square, int code) {
        squares_[static_cast<std::size_t>(square)] = static_cast<std::int8_t>(code);
    }

    bool operator==(const Position& other) const { return squares_ == other.squares_; }
    bool operator!=(const Position& other) const { return squares_ != other.squares_; }
    bool operator<(const Position& other) const { return squares_ < other.squares_; }

  private:
    std::array<std::int8_t, draughts::kSquares> squares_;
};

#endif
