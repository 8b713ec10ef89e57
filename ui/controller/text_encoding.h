// The encodings that game files are found in: UTF-8, with or without a
// byte-order mark, and Windows-1251 in files written on Russian systems.
#ifndef CHECKERS_UI_TEXT_ENCODING_H
#define CHECKERS_UI_TEXT_ENCODING_H

#include <string>

bool is_valid_utf8(const std::string& bytes);

// Whether bytes that are not UTF-8 look like Windows-1251 Cyrillic: most of
// their bytes above 127 are its letters.
bool looks_like_cp1251(const std::string& bytes);

// Windows-1251 to UTF-8; a byte with no character in it becomes U+FFFD.
std::string cp1251_to_utf8(const std::string& bytes);

// The text of a file as UTF-8: as it is when it is UTF-8, converted when it
// looks like Windows-1251, else as it is (the reader escapes what it cannot
// print).
std::string file_text_as_utf8(const std::string& bytes);

#endif
