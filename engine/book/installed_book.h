// The books the program ships: found like the learned weights, in the build
// tree when the program runs from it, then beside the program, then in the
// installed data folder.
#ifndef CHECKERS_ENGINE_BOOK_INSTALLED_BOOK_H
#define CHECKERS_ENGINE_BOOK_INSTALLED_BOOK_H

#include <string>
#include <vector>

#include "book/opening_book.h"

namespace book {

// "russian.book" or "english.book".
std::string bookFileName(board::Rules rules);
// The folders looked in, first first.
std::vector<std::string> bookDirectories();

// The shipped book of a rule set, read once; null when it is missing or
// damaged, which is said once on the error stream (the levels then play
// without a book); null as well when the environment has CHECKERS_BOOK=off.
const OpeningBook* installedBook(board::Rules rules);

}  // namespace book

#endif
