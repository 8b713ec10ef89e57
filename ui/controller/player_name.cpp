/*
 * Copies a name character by character, replacing or dropping what would spoil a tag value, until
 * the byte limit is reached. sequence_length() checks each step first, so the later tests see a
 * whole, valid UTF-8 character and the cut falls between two of them.
 */
#include "controller/player_name.h"

namespace {

// The length of the UTF-8 sequence that starts at `at`, 0 when none does
// there (a stray byte, a sequence cut short, an overlong or surrogate form).
std::size_t sequence_length(const std::string& text, std::size_t at) {
    // char may be signed, so bytes are compared as unsigned; otherwise those from 0x80 up would be
    // negative.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The range allowed for the second byte, which some lead bytes narrow.
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
    // 0xC0 and 0xC1 are missing because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // be a surrogate.
        lowest = lead == 0xE0 ? 0xA0 : 0x80;
        highest = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass U+10FFFF.
        lowest = lead == 0xF0 ? 0x90 : 0x80;
        highest = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first, so that no byte past the end is read.
    if (at + length > text.size() || byte(at + 1) < lowest || byte(at + 1) > highest) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// U+0080 to U+009F, the second set of control characters.
bool is_c1_control(const std::string& text, std::size_t at, std::size_t length) {
    return length == 2 && static_cast<unsigned char>(text[at]) == 0xC2 &&
           static_cast<unsigned char>(text[at + 1]) < 0xA0;
}

// U+2028 and U+2029, the line and paragraph separators.
bool is_line_separator(const std::string& text, std::size_t at, std::size_t length) {
    return length == 3 && text.compare(at, 2, "\xE2\x80") == 0 &&
           (text[at + 2] == '\xA8' || text[at + 2] == '\xA9');
}

}  // namespace

std::string fit_player_name(const std::string& name) {
    std::string out;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = sequence_length(name, at);
        if (length == 0) {
            // One byte is dropped and reading resumes at the next, so a good character after a
            // stray byte is kept.
            ++at;
            continue;
        }
        std::string character = name.substr(at, length);
        const char c = name[at];
        if (c == '\t' || c == '\n' || c == '\r' || is_line_separator(name, at, length)) {
            character = " ";
        } else if (c == '"') {
            character = "'";
        } else if ((length == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) ||
                   is_c1_control(name, at, length)) {
            character.clear();
        }
        // Counts the replacement, not the original: a three-byte separator costs one byte. At 255
        // bytes a two-byte character would make 257, so the name ends there, and no shorter
        // character further on is taken in its place.
        if (out.size() + character.size() > kLongestPlayerName) {
            break;
        }
        out += character;
        at += length;
    }
    return out;
}
