// Text compared without case, as a filter that a person types is.
#ifndef CHECKERS_UI_CASE_FOLD_H
#define CHECKERS_UI_CASE_FOLD_H

#include <string>

// `text`, UTF-8, with the capitals of the Latin (ASCII, Latin-1 and
// Latin Extended-A), Greek and Cyrillic letters made small, and the Greek
// final sigma made the plain one. Every other character, and every byte
// that is not UTF-8, stays as it is.
std::string case_folded(const std::string& text);

#endif
