#include "games/case_fold.h"

namespace {

// The small letter of a capital; other code points as they are. Most of
// these alphabets pair a capital at an even code point with its small letter
// right after it, some at an odd one.
char32_t small_letter(char32_t c) {
    const auto pairedFromEven = [c] { return c % 2 == 0 ? c + 1 : c; };
    const auto pairedFromOdd = [c] { return c % 2 == 1 ? c + 1 : c; };
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return pairedFromEven();
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return pairedFromOdd();
    }
    if (c == 0x178) {
        return 0xFF;
    }
    // Greek: the capitals with a tonos, the alphabet, the final sigma.
    if (c == 0x386) {
        return 0x3AC;
    }
    if (c >= 0x388 && c <= 0x38A) {
        return c + 0x25;
    }
    if (c == 0x38C) {
        return 0x3CC;
    }
    if (c == 0x38E || c == 0x38F) {
        return c + 0x3F;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) {
        return c + 0x20;
    }
    if (c == 0x3C2) {
        return 0x3C3;
    }
    // Cyrillic: Ѐ to Џ, А to Я, and the paired letters of the other
    // languages that write in it.
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
        return pairedFromEven();
    }
    if (c == 0x4C0) {
        return 0x4CF;
    }
    if (c >= 0x4C1 && c <= 0x4CE) {
        return pairedFromOdd();
    }
    return c;
}

// The code point of the two-byte sequence at `at`, or 0 when there is none
// there; the letters folded here all take two bytes, beyond ASCII.
char32_t two_byte_code(const std::string& text, std::size_t at) {
    if (at + 1 >= text.size()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (lead < 0xC2 || lead > 0xDF || (next & 0xC0) != 0x80) {
        return 0;
    }
    return static_cast<char32_t>(((lead & 0x1F) << 6) | (next & 0x3F));
}

void append_two_bytes(std::string& out, char32_t c) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string case_folded(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            out += static_cast<char>(small_letter(byte));
            ++at;
            continue;
        }
        const char32_t code = two_byte_code(text, at);
        if (code == 0) {
            out += text[at];
            ++at;
            continue;
        }
        append_two_bytes(out, small_letter(code));
        at += 2;
    }
    return out;
}
