/*
 * Decides which encoding a file's bytes are in, turns them into UTF-8, and turns UTF-8 back into
 * that encoding for saving. Validation, stray replacement, the choice of encoding and decoding all
 * rest on one function that measures the sequence at a given byte. The choice counts good
 * sequences against stray bytes first, and weighs the two 8-bit encodings only when strays are too
 * many. The same two tables serve both directions, so a character read through them finds its byte
 * again.
 */
#include "games/text_encoding.h"

namespace {

// Windows-1251 from 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr char32_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Windows-1252 from 0x80 to 0x9F; the rest of the upper half is Latin-1.
constexpr char32_t kWesternSigns[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,  // 88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,  // 98
};

// Writes at most three bytes, so c must stay below 0x10000, as the table entries and U+FFFD do.
// U+0416 takes the middle branch: 0x0416 >> 6 is 0x10, giving 0xD0, and the low six bits 0x16 give
// 0x96.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the UTF-8 sequence at bytes[k], 0 when none is there.
std::size_t sequence_length(const std::string& bytes, std::size_t k) {
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // fail the range tests below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(k);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // 0xC0 and 0xC1 are left out because they could only begin a two-byte form of a character
    // below 0x80. Leads above 0xF4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as none, which also keeps the loop below
    // inside the string.
    if (k + length > bytes.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(k + i) & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte(k + i) & 0x3F);
    }
    // Indexed by length: the smallest value that needs that many bytes. E0 80 80 has the right
    // shape but decodes to 0, below 0x800, so it is refused, as are ED A0 80 (the surrogate
    // 0xD800) and F4 90 80 80 (0x110000).
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < smallest[length] || value > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

bool is_valid_utf8(const std::string& bytes) {
    for (std::size_t k = 0; k < bytes.size();) {
        const std::size_t length = sequence_length(bytes, k);
        if (length == 0) {
            return false;
        }
        k += length;
    }
    return true;
}

bool looks_like_latin1(const std::string& bytes) {
    std::size_t high = 0;
    std::size_t alone = 0;
    const auto is_high = [&](std::size_t k) {
        return k < bytes.size() && static_cast<unsigned char>(bytes[k]) >= 0x80;
    };
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (is_high(k)) {
            ++high;
            // Counts a high byte with no high neighbour; the ends of the text count as plain. An
            // accented letter inside a plain word is alone, while a five-letter Cyrillic word adds
            // five to high and nothing to alone.
            alone += !is_high(k + 1) && (k == 0 || !is_high(k - 1));
        }
    }
    return high > 0 && alone * 2 > high;
}

bool looks_like_cp1251(const std::string& bytes) {
    std::size_t high = 0;
    std::size_t letters = 0;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            ++high;
            // 0xA8 and 0xB8 are U+0401 and U+0451 in kHighHalf, two Russian letters that lie
            // outside the run from 0xC0. The other bytes below 0xC0 count against the text, even
            // those the table maps to letters.
            letters += byte >= 0xC0 || byte == 0xA8 || byte == 0xB8 ? 1 : 0;
        }
    }
    return high > 0 && letters * 2 > high;
}

std::string cp1251_to_utf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else if (byte < 0xC0) {
            append_utf8(out, kHighHalf[byte - 0x80]);
        } else {
            append_utf8(out, 0x0410 + (byte - 0xC0));
        }
    }
    return out;
}

std::string latin1_to_utf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // From 0xA0 up the byte is its own code point, so 0xE9 becomes U+00E9; 0x80 goes through
        // the table and becomes U+20AC.
        append_utf8(out, byte >= 0x80 && byte < 0xA0 ? kWesternSigns[byte - 0x80] : byte);
    }
    return out;
}

std::string utf8_with_strays_replaced(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t k = 0; k < bytes.size();) {
        const std::size_t length = sequence_length(bytes, k);
        if (length == 0) {
            append_utf8(out, 0xFFFD);
            // Moves on by one byte only, so a good character right after a stray survives: E2 41
            // gives U+FFFD and then "A".
            ++k;
        } else {
            out.append(bytes, k, length);
            k += length;
        }
    }
    return out;
}

std::string file_text_as_utf8(std::string bytes, TextEncoding* found) {
    TextEncoding ignored = TextEncoding::Utf8;
    TextEncoding& encoding = found != nullptr ? *found : ignored;
    // Set before any return, so the branches that convert nothing report Utf8 and only the two
    // conversions change it.
    encoding = TextEncoding::Utf8;
    std::size_t sequences = 0;  // well-formed ones of more than a byte
    std::size_t strays = 0;
    for (std::size_t k = 0; k < bytes.size();) {
        const std::size_t length = sequence_length(bytes, k);
        sequences += length > 1;
        strays += length == 0;
        k += length == 0 ? 1 : length;
    }
    if (strays == 0) {
        return bytes;
    }
    // Text in an 8-bit encoding makes a good sequence only now and then.
    if (sequences >= 2 * strays) {
        // Ten sequences still carry five strays, but nine do not. The encoding stays Utf8, so
        // saving writes UTF-8.
        return utf8_with_strays_replaced(bytes);
    }
    if (!looks_like_cp1251(bytes)) {
        // These bytes go back unconverted though they are not valid UTF-8. Being marked Utf8, they
        // also pass through utf8_to_encoding unchanged.
        return bytes;
    }
    // Asked second, because Latin-1 letters also lie mostly from 0xC0 up and pass the test above.
    // How the high bytes are spread then tells the two apart.
    if (looks_like_latin1(bytes)) {
        encoding = TextEncoding::Latin1;
        return latin1_to_utf8(bytes);
    }
    encoding = TextEncoding::Cp1251;
    return cp1251_to_utf8(bytes);
}

namespace {

// The character of the UTF-8 sequence at k, U+FFFD for a byte of none.
char32_t decode_at(const std::string& text, std::size_t& k) {
    // Moves k on by at least one byte whatever it finds, which is what ends the caller's loop.
    const std::size_t length = sequence_length(text, k);
    if (length == 0) {
        ++k;
        return 0xFFFD;
    }
    const auto lead = static_cast<unsigned char>(text[k]);
    char32_t value = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (static_cast<unsigned char>(text[k + i]) & 0x3F);
    }
    k += length;
    return value;
}

// The byte of a character in an 8-bit encoding whose upper half is `high`
// (128 characters from 0x80), '?' when it has none.
char encode(char32_t c, const char32_t (&high)[128]) {
    if (c < 0x80) {
        return static_cast<char>(c);
    }
    for (int i = 0; i < 128; ++i) {
        // U+FFFD marks the holes in the tables. Without the second test a replaced character would
        // match the first hole and be written as byte 0x98 in Windows-1251, not as '?'.
        if (high[i] == c && c != 0xFFFD) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

}  // namespace

std::string utf8_to_encoding(const std::string& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) {
        return text;
    }
    // Rebuilds the whole upper half by the same split as the readers. For Windows-1251, i = 70
    // stands for byte 0xC6 and gives 0x0410 + 6 = U+0416, just as cp1251_to_utf8 reads it.
    char32_t high[128];
    for (int i = 0; i < 128; ++i) {
        if (encoding == TextEncoding::Cp1251) {
            high[i] = i < 64 ? kHighHalf[i] : static_cast<char32_t>(0x0410 + (i - 64));
        } else {
            high[i] = i < 32 ? kWesternSigns[i] : static_cast<char32_t>(0x80 + i);
        }
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        out += encode(decode_at(text, k), high);
    }
    return out;
}
