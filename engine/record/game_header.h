// What a game read from PDN brings besides its moves, kept so that it is
// written back: its tags as written, its comments where they stood and the
// result token it gave.
#ifndef CHECKERS_ENGINE_GAME_HEADER_H
#define CHECKERS_ENGINE_GAME_HEADER_H

#include <map>
#include <string>
#include <utility>
#include <vector>

struct GameHeader {
    std::vector<std::pair<std::string, std::string>> tags;
    // By the number of plies before the comment: 0 stands before the first move.
    std::map<int, std::string> comments;
    // The NAGs of each move ($1 "!" to $6 "?!" and any other), by the number
    // of plies up to the move.
    std::map<int, std::vector<int>> nags;
    std::string result;  // the result token written, "*" when none
    int resultPly = -1;  // the ply count at which the written result holds

    // The value of a tag (names compare without case), empty when missing.
    std::string tag(const std::string& name) const;
    bool empty() const { return tags.empty() && comments.empty() && nags.empty(); }
};

// Whether two tag names are the same name (names compare without case).
bool sameTagName(const std::string& a, const std::string& b);

#endif
