// The encodings that game files are found in: UTF-8, with or without a
// byte-order mark, Windows-1251 in files written on Russian systems and
// Latin-1 (as Windows-1252 extends it) in files written on Western ones.
#ifndef CHECKERS_ENGINE_TEXT_ENCODING_H
#define CHECKERS_ENGINE_TEXT_ENCODING_H

#include <string>

// The encoding a file's text was found in.
enum class TextEncoding { Utf8, Cp1251, Latin1 };

bool is_valid_utf8(const std::string& bytes);

// Whether bytes that are not UTF-8 look like Windows-1251 Cyrillic: most of
// their bytes above 127 are its letters.
bool looks_like_cp1251(const std::string& bytes);

// Whether 8-bit text that looks like letters is Latin-1 rather than
// Windows-1251: Western words have a letter above 127 here and there among
// plain ones, Cyrillic words are made of them.
bool looks_like_latin1(const std::string& bytes);

// Windows-1251 to UTF-8; a byte with no character in it becomes U+FFFD.
std::string cp1251_to_utf8(const std::string& bytes);
// Windows-1252 (Latin-1 with signs in 0x80..0x9F) to UTF-8.
std::string latin1_to_utf8(const std::string& bytes);
// UTF-8 with each byte that belongs to no well-formed sequence made U+FFFD.
std::string utf8_with_strays_replaced(const std::string& bytes);

// The text of a file as UTF-8, decided by the text as a whole: UTF-8 as it
// is; UTF-8 with a few stray bytes (far fewer than its good sequences) with
// those replaced; text that looks like Windows-1251 or Latin-1 converted;
// else as it is (the reader escapes what it cannot print).
std::string file_text_as_utf8(std::string bytes, TextEncoding* found = nullptr);

// UTF-8 text in an 8-bit encoding, so that a file is saved in the encoding
// it was found in; a character it lacks becomes '?'. UTF-8 stays as it is.
std::string utf8_to_encoding(const std::string& text, TextEncoding encoding);

#endif
