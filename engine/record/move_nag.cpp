/*
 * Turns suffixes into NAGs and back through one table, in which a suffix stands at its NAG minus
 * one.
 */
#include "record/move_nag.h"

namespace {

constexpr std::string_view kSuffixes[] = {"!", "?", "!!", "??", "!?", "?!"};

}  // namespace

int nagOfSuffix(std::string_view suffix) {
    for (int k = 0; k < 6; ++k) {
        if (suffix == kSuffixes[k]) {
            return k + 1;
        }
    }
    return 0;
}

std::string_view suffixOfNag(int nag) {
    return nag >= 1 && nag <= 6 ? kSuffixes[nag - 1] : std::string_view();
}
