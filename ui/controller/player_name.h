// The person's name as the games' White or Black tag carries it.
#ifndef CHECKERS_UI_PLAYER_NAME_H
#define CHECKERS_UI_PLAYER_NAME_H

#include <cstddef>
#include <string>

// The longest name kept, in bytes of UTF-8.
constexpr std::size_t kLongestPlayerName = 256;

// `name` made fit for a tag value that reads back as it was written: one
// line (tabs and line ends become spaces), no other control characters, no
// bytes that are not UTF-8, a double quote made an apostrophe, and at most
// kLongestPlayerName bytes, cut between two characters.
std::string fit_player_name(const std::string& name);

#endif
