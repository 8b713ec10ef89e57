// The opening book's builder on small books: the same book whatever the
// number of threads, a resumed build equal to one made in one go, and every
// entry's moves legal and within the margin of the best.
#include <gtest/gtest.h>

#include <algorithm>

#include "bench/book_builder.h"
#include "board/movegen.h"
#include "book/book_file.h"

namespace {

// Builds small books through `buildBook` and compares them as encoded bytes, so that a difference
// in what the encoding holds fails a test. Both tests start from these options, change only the
// thread or position count, and pass them to `builtBytes`, which keeps the last book handed to the
// save callback.
BookBuildOptions smallOptions(board::Rules rules) {
    BookBuildOptions options;
    options.rules = rules;
    options.plies = 5;
    options.wide = 1;
    options.depth = 4;
    options.positions = 40;
    return options;
}

// `known` is the book the build starts from: an empty one for a fresh build, an earlier part for a
// resumed one. Each save overwrites `bytes`, so the last one is returned.
std::string builtBytes(const BookBuildOptions& options, const book::OpeningBook& known) {
    std::string bytes;
    int saves = 0;
    EXPECT_TRUE(buildBook(options, known, [&](const book::OpeningBook& book, int) {
        bytes = book::encodeBook(book);
        ++saves;
        return true;
    }));
    EXPECT_GE(saves, 2);
    return bytes;
}

TEST(BookBuilder, BuildsTheSameBookOnAnyNumberOfThreads) {
    for (board::Rules rules : {board::Rules::Russian, board::Rules::English}) {
        BookBuildOptions options = smallOptions(rules);
        const std::string one = builtBytes(options, book::OpeningBook(rules, {}));
        options.jobs = 3;
        EXPECT_EQ(builtBytes(options, book::OpeningBook(rules, {})), one);
        book::OpeningBook book;
        std::string error;
        ASSERT_TRUE(book::decodeBook(one, rules, book, error)) << error;
        EXPECT_EQ(book.size(), 40u);
        for (const book::BookEntry& entry : book.entries()) {
            board::MoveList legal;
            board::generateMoves(entry.position, rules, legal);
            ASSERT_FALSE(entry.moves.empty());
            for (const book::BookMove& move : entry.moves) {
                EXPECT_TRUE(std::any_of(legal.begin(), legal.end(),
                                        [&](const board::Move& m) { return move.matches(m); }));
                // The first move's value serves as the best: with a first value of 30 and a margin
                // of 10, values from 20 up would pass.
                EXPECT_GE(move.value, entry.moves.front().value - options.margin);
            }
        }
    }
}

TEST(BookBuilder, AResumedBuildEqualsOneMadeInOneGo) {
    const BookBuildOptions options = smallOptions(board::Rules::Russian);
    const std::string whole = builtBytes(options, book::OpeningBook(board::Rules::Russian, {}));
    BookBuildOptions part = options;
    part.positions = 17;
    book::OpeningBook started;
    std::string error;
    // The part is encoded and decoded again, so the build resumes from what a saved book holds.
    ASSERT_TRUE(book::decodeBook(builtBytes(part, book::OpeningBook(board::Rules::Russian, {})),
                                 board::Rules::Russian, started, error))
        << error;
    EXPECT_EQ(builtBytes(options, started), whole);
}

}  // namespace
