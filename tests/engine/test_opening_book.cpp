// The opening book: its file read back as written and refused whole when
// damaged, the lookup's choice among equal moves, the search answering from
// it, and the shipped books' moves legal in their positions.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "board/movegen.h"
#include "book/book_file.h"
#include "book/installed_book.h"
#include "book/opening_book.h"
#include "strong/search.h"

namespace {

using board::Rules;

// The captured pieces go along with the two squares, so a capture is written into the book as the
// generator made it.
book::BookMove bookMove(const board::Move& move, int value) {
    return book::BookMove{move.from, move.to, move.captured, value};
}

// The initial position with its first three moves: two of equal value, one
// a little below them and one far below.
book::OpeningBook smallBook(Rules rules) {
    // The moves are taken by their place in the generator's list, which lets chosenFirstMoves name
    // them by index. The first four must exist, and the starting position has more than that under
    // either rule set.
    const board::Position start = board::initialPosition();
    board::MoveList legal;
    board::generateMoves(start, rules, legal);
    book::BookEntry entry{start,
                          {bookMove(legal.moves[0], 12), bookMove(legal.moves[1], 12),
                           bookMove(legal.moves[2], 10), bookMove(legal.moves[3], -40)}};
    // The second entry is the position after the first move alone. The positions after the other
    // first moves stay out of the book, which the search test relies on.
    const board::Position after = board::afterMove(start, legal.moves[0]);
    board::MoveList replies;
    board::generateMoves(after, rules, replies);
    book::BookEntry reply{after, {bookMove(replies.moves[1], -5)}};
    return book::OpeningBook(rules, {entry, reply});
}

// The indices among the legal first moves of those the book plays with
// seeds 0 to 199.
std::set<int> chosenFirstMoves(const book::OpeningBook& book, int margin) {
    board::MoveList legal;
    board::generateMoves(board::initialPosition(), book.rules(), legal);
    std::set<int> chosen;
    // Two hundred seeds are enough for each eligible move to turn up in practice, so the set shows
    // what the margin lets in and not what one seed happened to pick.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        book::BookChoice choice;
        EXPECT_TRUE(book.choose(board::initialPosition(), book.rules(), seed, margin, choice));
        for (int k = 0; k < legal.count; ++k) {
            // The move is built with value 0 while the book's carries its own value, so matches()
            // must not compare values.
            if (bookMove(legal.moves[k], 0).matches(choice.move)) {
                chosen.insert(k);
            }
        }
    }
    return chosen;
}

TEST(OpeningBook, FileReadsBackAsWritten) {
    for (Rules rules : {Rules::Russian, Rules::English}) {
        const book::OpeningBook written = smallBook(rules);
        book::OpeningBook read;
        std::string error;
        ASSERT_TRUE(book::decodeBook(book::encodeBook(written), rules, read, error)) << error;
        // The sizes are asserted first, since the loop indexes both books with the same k. Entries
        // and moves must also come back in the order in which they were written.
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t k = 0; k < read.size(); ++k) {
            EXPECT_EQ(read.entries()[k].position, written.entries()[k].position);
            ASSERT_EQ(read.entries()[k].moves.size(), written.entries()[k].moves.size());
            for (std::size_t m = 0; m < read.entries()[k].moves.size(); ++m) {
                EXPECT_EQ(read.entries()[k].moves[m].value, written.entries()[k].moves[m].value);
                EXPECT_EQ(read.entries()[k].moves[m].to, written.entries()[k].moves[m].to);
            }
        }
        // Encoding the book again must give the same bytes. This also covers what the loop does
        // not compare, such as the square a move starts from.
        EXPECT_EQ(book::encodeBook(read), book::encodeBook(written));
    }
}

TEST(OpeningBook, DamagedFilesAreRefusedWithTheReason) {
    const std::string good = book::encodeBook(smallBook(Rules::Russian));
    // The exclusive or changes the byte whatever it held, where writing a fixed value might leave
    // it as it was.
    auto flipped = [&](std::size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
        return bytes;
    };
    std::string extended = good;
    // The last four bytes are the checksum, so the extra bytes go in front of them. The file still
    // ends in its old checksum, which no longer fits the contents.
    extended.insert(good.size() - 4, "xx");
    struct Case {
        const char* what;
        std::string bytes;
        Rules rules;
        const char* reason;
    };
    // The expected reasons also fix which check speaks first: a changed version or count is named
    // as such and not reported as a bad checksum.
    const Case cases[] = {
        {"empty", "", Rules::Russian, "not an opening book"},
        {"wrong magic", "CKPW" + good.substr(4), Rules::Russian, "not an opening book"},
        {"header only", good.substr(0, 12), Rules::Russian, "truncated"},
        {"cut in the entries", good.substr(0, good.size() - 20), Rules::Russian, "checksum"},
        {"checksum missing", good.substr(0, good.size() - 4), Rules::Russian, "checksum"},
        {"a byte changed", flipped(30), Rules::Russian, "checksum"},
        {"bytes added", extended, Rules::Russian, "checksum"},
        {"other version", flipped(4), Rules::Russian, "version"},
        {"other rules", good, Rules::English, "other rules"},
        {"count too large", flipped(14), Rules::Russian, "truncated or damaged"},
    };
    for (const Case& c : cases) {
        // Starts out as a filled book, so decoding is tried on an object already in use and not
        // only on an empty one.
        book::OpeningBook out = smallBook(Rules::Russian);
        std::string error;
        EXPECT_FALSE(book::decodeBook(c.bytes, c.rules, out, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    book::OpeningBook out;
    std::string error;
    EXPECT_FALSE(book::readBookFile("/nonexistent/russian.book", Rules::Russian, out, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(OpeningBook, AFileIsWrittenWholeAndReadBack) {
    const std::string path = testing::TempDir() + "opening_book_test.book";
    std::string error;
    ASSERT_TRUE(book::writeBookFile(path, smallBook(Rules::English), error)) << error;
    book::OpeningBook read;
    EXPECT_TRUE(book::readBookFile(path, Rules::English, read, error)) << error;
    EXPECT_EQ(read.size(), 2u);
    {
        // The braces close the stream before the file is read again; otherwise the bytes might
        // still be in its buffer.
        std::ofstream cut(path, std::ios::binary | std::ios::trunc);
        cut << book::encodeBook(smallBook(Rules::English)).substr(0, 40);
    }
    EXPECT_FALSE(book::readBookFile(path, Rules::English, read, error));
    // A position of 0 means the message begins with the path, so the reader learns which file was
    // refused.
    EXPECT_EQ(error.find(path), 0u) << error;
    std::remove(path.c_str());
}

TEST(OpeningBook, ChoosesAmongEqualMovesBySeed) {
    const book::OpeningBook book = smallBook(Rules::Russian);
    // Within 0 only the two best; within 2 the third as well; never the bad one.
    EXPECT_EQ(chosenFirstMoves(book, 0), (std::set<int>{0, 1}));
    // The margin is inclusive: the best value is 12, so a margin of 2 admits the move worth 10.
    // The one worth -40 is 52 below the best and stays out.
    EXPECT_EQ(chosenFirstMoves(book, 2), (std::set<int>{0, 1, 2}));
    // The same seed must give the same choice, so a game can be repeated. With a margin of 4 three
    // moves are open, so agreement does not come from having a single candidate.
    for (std::uint64_t seed : {1u, 7u, 123456u}) {
        book::BookChoice once;
        book::BookChoice again;
        ASSERT_TRUE(book.choose(board::initialPosition(), Rules::Russian, seed, 4, once));
        ASSERT_TRUE(book.choose(board::initialPosition(), Rules::Russian, seed, 4, again));
        EXPECT_EQ(once.move.from, again.move.from);
        EXPECT_EQ(once.move.to, again.move.to);
        EXPECT_EQ(once.value, again.value);
    }
}

TEST(OpeningBook, AnswersOnlyPositionsOfItsRulesThatItHolds) {
    const book::OpeningBook book = smallBook(Rules::Russian);
    book::BookChoice choice;
    // The position is in the book, but under the other rules its moves and values do not hold, so
    // the book stays silent.
    EXPECT_FALSE(book.choose(board::initialPosition(), Rules::English, 0, 4, choice));
    board::Position elsewhere = board::initialPosition();
    // The pieces are unchanged and only the side to move differs, which already makes it another
    // position for the lookup.
    elsewhere.toMove = board::kSide2;
    EXPECT_FALSE(book.choose(elsewhere, Rules::Russian, 0, 4, choice));
    // A book move that is not legal in its position is never played.
    book::BookEntry wrong{board::initialPosition(), {book::BookMove{0, 31, 0, 50}}};
    EXPECT_FALSE(book::OpeningBook(Rules::Russian, {wrong})
                     .choose(board::initialPosition(), Rules::Russian, 0, 4, choice));
}

TEST(OpeningBook, TheSearchAnswersFromTheBookAtOnce) {
    const book::OpeningBook book = smallBook(Rules::English);
    strong::SearchRequest request;
    request.position = board::initialPosition();
    request.rules = Rules::English;
    request.timeMs = 0;
    request.maxDepth = 4;
    // The request holds only a pointer, so the book has to live until the last run below is over.
    request.book = &book;
    // With a margin of 0 only the two moves worth 12 can be chosen. The value below is therefore
    // 12 whichever of them is played.
    request.varietyMargin = 0;
    strong::Search search(4);
    strong::SearchResult result = search.run(request);
    EXPECT_TRUE(result.fromBook);
    // No node visited shows that the answer came from the book without any search beside it.
    EXPECT_EQ(result.nodes, 0u);
    EXPECT_EQ(result.value, 12);
    // Out of the book the search searches.
    board::MoveList legal;
    board::generateMoves(board::initialPosition(), Rules::English, legal);
    // The small book holds a reply to legal.moves[0] only, so after legal.moves[2] the same
    // request finds nothing and has to search down to depth 4.
    request.position = board::afterMove(board::initialPosition(), legal.moves[2]);
    result = search.run(request);
    EXPECT_FALSE(result.fromBook);
    EXPECT_EQ(result.depth, 4);
}

TEST(OpeningBook, ShippedBooksHoldLegalMovesOnly) {
    for (Rules rules : {Rules::Russian, Rules::English}) {
        const book::OpeningBook* book = book::installedBook(rules);
        // Stops here if the book is not found, naming the file that was looked for, because the
        // pointer is used in the next lines.
        ASSERT_NE(book, nullptr) << book::bookFileName(rules);
        EXPECT_GT(book->size(), 100u);
        EXPECT_NE(book->find(board::initialPosition()), nullptr);
        for (const book::BookEntry& entry : book->entries()) {
            board::MoveList legal;
            board::generateMoves(entry.position, rules, legal);
            // An entry without moves would pass the loop below without a single check, so it is
            // refused first.
            ASSERT_FALSE(entry.moves.empty());
            for (const book::BookMove& move : entry.moves) {
                int matching = 0;
                for (const board::Move& candidate : legal) {
                    matching += move.matches(candidate) ? 1 : 0;
                }
                // At least one match is asked for, not exactly one, so several generated moves may
                // fit one book move.
                EXPECT_GE(matching, 1) << "entry of " << book::bookFileName(rules) << ": move "
                                       << int(move.from) << "-" << int(move.to);
            }
        }
    }
}

}  // namespace
