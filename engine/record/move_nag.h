// The numeric annotation glyphs (NAGs) of PDN that judge a move, and the
// suffixes that files write for them ("22-18??" for "22-18 $4").
#ifndef CHECKERS_ENGINE_RECORD_MOVE_NAG_H
#define CHECKERS_ENGINE_RECORD_MOVE_NAG_H

#include <string_view>

// The largest NAG a reader keeps: PDN numbers them from 0 to 255.
constexpr int kLargestNag = 255;

// The NAG of a suffix: "!" 1, "?" 2, "!!" 3, "??" 4, "!?" 5, "?!" 6; 0 for
// any other text.
int nagOfSuffix(std::string_view suffix);
// The suffix of NAGs 1 to 6; empty for the others.
std::string_view suffixOfNag(int nag);

#endif
