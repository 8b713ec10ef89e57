// Arbitrary bytes read as an opening book of either rule set: refused with a
// reason, or read into a book whose every entry answers a lookup with one of
// its legal moves (or nothing) and whose bytes written back read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/movegen.h"
#include "book/book_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (board::Rules rules : {board::Rules::Russian, board::Rules::English}) {
        book::OpeningBook book;
        std::string error;
        if (!book::decodeBook(bytes, rules, book, error)) {
            if (error.empty()) {
                std::fprintf(stderr, "fuzz_book_reader: a refusal without a reason\n");
                std::abort();
            }
            continue;
        }
        for (const book::BookEntry& entry : book.entries()) {
            book::BookChoice choice;
            if (!book.choose(entry.position, rules, size, 4, choice)) {
                continue;
            }
            board::MoveList legal;
            board::generateMoves(entry.position, rules, legal);
            bool found = false;
            for (const board::Move& move : legal) {
                found = found || (move.from == choice.move.from && move.to == choice.move.to &&
                                  move.captured == choice.move.captured);
            }
            if (!found) {
                std::fprintf(stderr, "fuzz_book_reader: the book chose an illegal move\n");
                std::abort();
            }
        }
        // Written back (a position given twice has kept one entry), it reads
        // again with as many entries.
        book::OpeningBook again;
        if (!book::decodeBook(book::encodeBook(book), rules, again, error) ||
            again.size() != book.size()) {
            std::fprintf(stderr, "fuzz_book_reader: a book read does not read back\n");
            std::abort();
        }
    }
    return 0;
}
