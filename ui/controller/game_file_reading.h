// Reading a file of games: its size checked first, its encoding found.
#ifndef CHECKERS_UI_GAME_FILE_READING_H
#define CHECKERS_UI_GAME_FILE_READING_H

#include <cstdint>
#include <string>

// Larger files are refused unread.
constexpr std::uint64_t kLargestGameFile = 64u * 1024u * 1024u;

// The file's text as UTF-8 (see file_text_as_utf8). False with a message
// that names the file and the reason: it cannot be opened or read, it is no
// regular file, or it is larger than `largest`.
bool read_game_file(const std::string& path, std::string& text, std::string& error,
                    std::uint64_t largest = kLargestGameFile);

// The last part of a path, as the window's title shows it.
std::string file_name_of(const std::string& path);

#endif
