// The opening book: positions of the opening with the moves the program's own
// deep searches found best there, each with its value. Positions are found by
// their key and compared whole, so that a key shared by chance answers
// nothing. Built by `checkers-bench book`; its file format is book_file.h.
#ifndef CHECKERS_ENGINE_BOOK_OPENING_BOOK_H
#define CHECKERS_ENGINE_BOOK_OPENING_BOOK_H

#include <cstdint>
#include <vector>

#include "board/movegen.h"
#include "board/position.h"

namespace book {

// A move as the book keeps it: enough to tell it among the legal moves.
struct BookMove {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    board::Mask captured = 0;
    int value = 0;  // hundredths of a man, for the side to move

    bool matches(const board::Move& move) const {
        return move.from == from && move.to == to && move.captured == captured;
    }
};

struct BookEntry {
    board::Position position;
    std::vector<BookMove> moves;
};

// The move the book plays in a position.
struct BookChoice {
    board::Move move;
    int value = 0;
};

class OpeningBook {
  public:
    OpeningBook() = default;
    // Entries of one rule set; a position given twice keeps its first entry.
    OpeningBook(board::Rules rules, std::vector<BookEntry> entries);

    board::Rules rules() const { return rules_; }
    std::size_t size() const { return entries_.size(); }
    // Sorted by key; the order the file writes them in.
    const std::vector<BookEntry>& entries() const { return entries_; }

    // The entry of a position, or null.
    const BookEntry* find(const board::Position& position) const;

    // A book move of the position under `rules`, chosen at random (from
    // `seed`) among the legal book moves within `margin` of the best one;
    // false when the position is not in the book, the rules differ or none of
    // its moves is legal there.
    bool choose(const board::Position& position, board::Rules rules, std::uint64_t seed, int margin,
                BookChoice& out) const;

  private:
    board::Rules rules_ = board::Rules::Russian;
    std::vector<BookEntry> entries_;
    std::vector<std::uint64_t> keys_;  // entries_'s keys, for the binary search
};

}  // namespace book

#endif
