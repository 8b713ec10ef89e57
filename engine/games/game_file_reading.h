// Reading a file of games: its type and size checked first, its encoding
// found; and noticing that another program changed it since.
#ifndef CHECKERS_ENGINE_GAME_FILE_READING_H
#define CHECKERS_ENGINE_GAME_FILE_READING_H

#include <cstdint>
#include <string>

#include "games/file_refusal.h"
#include "games/text_encoding.h"

// Larger files are refused unread.
constexpr std::uint64_t kLargestGameFile = 64u * 1024u * 1024u;

// What a file held when it was read, to tell later whether it changed.
struct FileStamp {
    bool known = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t contentsHash = 0;
    // What the text was found in, and so is saved in (see read_game_file).
    TextEncoding encoding = TextEncoding::Utf8;
};

// The file's bytes. False with the refusal when it cannot be opened or
// read, is no regular file (a FIFO or a device is never opened, so that
// reading never waits on a writer), or is larger than `largest`.
bool read_file_bytes(const std::string& path, std::string& bytes, FileRefusal& refusal,
                     std::uint64_t largest = kLargestGameFile, FileStamp* stamp = nullptr);

// The file's text as UTF-8 (see file_text_as_utf8), refused as
// read_file_bytes refuses.
bool read_game_file(const std::string& path, std::string& text, FileRefusal& refusal,
                    std::uint64_t largest = kLargestGameFile, FileStamp* stamp = nullptr);

// Whether the file now holds other bytes than it did when `stamp` was
// taken (a file gone counts as changed; one touched but the same does not).
bool changed_since(const std::string& path, const FileStamp& stamp);

// The last part of a path, as the window's title shows it.
std::string file_name_of(const std::string& path);

#endif
