/*
 * Compares tag names without regard to case and looks up a game's tag values by such names.
 */
#include "record/game_header.h"

#include <cctype>

bool sameTagName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Of several tags with one name the first wins; a tag with an empty value looks like a missing
// one.
std::string GameHeader::tag(const std::string& name) const {
    for (const auto& [key, value] : tags) {
        if (sameTagName(key, name)) {
            return value;
        }
    }
    return {};
}
