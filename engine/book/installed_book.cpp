#include "book/installed_book.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "board/data_folders.h"
#include "book/book_file.h"

namespace book {

namespace {

std::unique_ptr<OpeningBook> loadInstalled(board::Rules rules) {
    // CHECKERS_BOOK=off: no book, as if none were installed (the window's
    // tests of the strong levels' thinking need one to search).
    const char* wanted = std::getenv("CHECKERS_BOOK");
    if (wanted != nullptr && std::strcmp(wanted, "off") == 0) {
        return nullptr;
    }
    std::string firstError;
    for (const std::string& directory : bookDirectories()) {
        const std::string path = directory + "/" + bookFileName(rules);
        std::ifstream present(path);
        if (!present) {
            continue;
        }
        auto book = std::make_unique<OpeningBook>();
        std::string error;
        if (readBookFile(path, rules, *book, error)) {
            return book;
        }
        // A damaged file is the news, though a later folder may have a good one.
        if (firstError.empty()) {
            firstError = error;
        }
    }
    if (firstError.empty()) {
        firstError = "no " + bookFileName(rules) + " found";
    }
    std::fprintf(stderr, "checkers: %s; the strong levels play without an opening book\n",
                 firstError.c_str());
    return nullptr;
}

}  // namespace

std::string bookFileName(board::Rules rules) {
    return rules == board::Rules::Russian ? "russian.book" : "english.book";
}

std::vector<std::string> bookDirectories() {
    return board::shippedDataFolders("book", CHECKERS_BOOK_BUILD_TREE, CHECKERS_BOOK_BUILD_DIR,
                                     CHECKERS_BOOK_INSTALL_DIR);
}

const OpeningBook* installedBook(board::Rules rules) {
    static const std::unique_ptr<OpeningBook> russian = loadInstalled(board::Rules::Russian);
    static const std::unique_ptr<OpeningBook> english = loadInstalled(board::Rules::English);
    return rules == board::Rules::Russian ? russian.get() : english.get();
}

}  // namespace book
