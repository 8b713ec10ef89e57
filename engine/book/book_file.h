// The opening book's file: "CKOB", then as little-endian 32-bit numbers the
// version, the rules (0 Russian, 1 English) and the number of entries; then
// each entry: side 1's squares, side 2's squares and the kings (32-bit
// masks), the side to move and the number of its moves (a byte each), and
// each move's start and end squares (a byte each), the squares it takes (a
// 32-bit mask) and its value (a 16-bit signed number); then the FNV-1a hash
// of all the bytes before it (32 bits). Anything else is refused.
#ifndef CHECKERS_ENGINE_BOOK_BOOK_FILE_H
#define CHECKERS_ENGINE_BOOK_BOOK_FILE_H

#include <string>

#include "book/opening_book.h"

namespace book {

std::string encodeBook(const OpeningBook& book);
// False with the reason in `error` for bytes that are not a whole, undamaged
// book of `rules`.
bool decodeBook(const std::string& bytes, board::Rules rules, OpeningBook& out, std::string& error);
// The same for a file; the reason names the file.
bool readBookFile(const std::string& path, board::Rules rules, OpeningBook& out,
                  std::string& error);
// Writes the whole file or, on failure, leaves what was there (a temporary
// file renamed over it); false with the reason.
bool writeBookFile(const std::string& path, const OpeningBook& book, std::string& error);

}  // namespace book

#endif
