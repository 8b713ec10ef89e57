// checkers-bench book: the opening book made from the program's own deep
// searches. From the initial position, breadth-first, every legal move of a
// book position is searched to a fixed depth; the moves within a margin of the
// best are kept and followed, ply by ply, until the plies or the positions
// run out. In the first `wide` plies every move is followed, so that any
// opening the opponent plays there finds the book.
#ifndef CHECKERS_TOOLS_BENCH_BOOK_BUILDER_H
#define CHECKERS_TOOLS_BENCH_BOOK_BUILDER_H

#include <functional>
#include <string>
#include <vector>

#include "book/opening_book.h"

struct BookBuildOptions {
    board::Rules rules = board::Rules::Russian;
    int plies = 12;        // positions up to this many plies from the start
    int wide = 2;          // plies in which every move is followed
    int depth = 16;        // the search of a move, in plies from the book position
    int timeMs = 0;        // instead of the depth when set (not repeatable)
    int margin = 10;       // hundredths of a man below the best that are kept
    int positions = 2000;  // at most this many entries
    int jobs = 1;
};

// Builds the book; `known` gives entries already searched (a resumed build),
// which are taken as they are. `save` is called with the book so far after
// every few positions and at the end; false from it ends the build.
bool buildBook(const BookBuildOptions& options, const book::OpeningBook& known,
               const std::function<bool(const book::OpeningBook&, int ply)>& save);

int runBook(const std::vector<std::string>& args);

#endif
