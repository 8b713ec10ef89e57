/*
 * Turns text into three forms: a plain one where listed UTF-8 sequences become single ASCII
 * characters, a printable one with unshowable bytes escaped, and a single line cut to a length.
 * The plain form is built from left to right and notes a step in the map after each replacement,
 * so that an offset in the result can be traced back to the input. Nothing is kept between calls;
 * the map belongs to the caller.
 */
#include "record/record_text.h"

#include <algorithm>
#include <cstdio>

namespace {

struct Replacement {
    const char* from;  // UTF-8
    char to;
};

// Each entry shrinks two or three bytes to one, so the plain text is never longer than its source.
// Every `from` starts with a lead byte, so in well-formed text no match can begin inside another
// character.
const Replacement kReplacements[] = {
    {"\xC2\xA0", ' '},      // no-break space
    {"\xE1\x9A\x80", ' '},  // ogham space mark
    {"\xE2\x80\x80", ' '},  {"\xE2\x80\x81", ' '},  {"\xE2\x80\x82", ' '}, {"\xE2\x80\x83", ' '},
    {"\xE2\x80\x84", ' '},  {"\xE2\x80\x85", ' '},  {"\xE2\x80\x86", ' '}, {"\xE2\x80\x87", ' '},
    {"\xE2\x80\x88", ' '},  {"\xE2\x80\x89", ' '},  {"\xE2\x80\x8A", ' '},  // en quad .. hair space
    {"\xE2\x80\x8B", ' '},                                                  // zero-width space
    {"\xE2\x80\xA8", '\n'}, {"\xE2\x80\xA9", '\n'},  // line, paragraph separator
    {"\xE2\x80\xAF", ' '},                           // narrow no-break space
    {"\xE2\x81\x9F", ' '},                           // medium mathematical space
    {"\xE2\x81\xA0", ' '},                           // word joiner
    {"\xE3\x80\x80", ' '},                           // ideographic space
    {"\xEF\xBB\xBF", ' '},                           // byte-order mark
    {"\xE2\x80\x90", '-'},  {"\xE2\x80\x91", '-'},  {"\xE2\x80\x92", '-'},  // hyphen, figure dash
    {"\xE2\x80\x93", '-'},  {"\xE2\x80\x94", '-'},                          // en, em dash
    {"\xE2\x88\x92", '-'},                                                  // minus sign
    {"\xEF\xB9\xA3", '-'},  {"\xEF\xBC\x8D", '-'},  // small, full-width hyphen-minus
    {"\xEF\xBC\x9A", ':'},  {"\xEF\xB9\x95", ':'},  // full-width, small colon
    {"\xE2\x88\xB6", ':'},                          // ratio
    {"\xC3\x97", 'x'},      {"\xE2\x9C\x95", 'x'},  // multiplication sign, x
};

// The length of the well-formed UTF-8 sequence at `k`, 0 when there is none.
std::size_t utf8Length(const std::string& text, std::size_t k) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(k);
    std::size_t length = 0;
    // These limits hold for the second byte only. Four leads narrow them: 0xE0 and 0xF0 to refuse
    // overlong forms, 0xED to refuse surrogates, 0xF4 to refuse values above U+10FFFF. E0 80 80
    // thus gives 0, as 0x80 is below 0xA0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size test comes first, so that a sequence cut off by the end of the text is refused
    // before its second byte is read.
    if (k + length > text.size() || byte(k + 1) < low || byte(k + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(k + i) < 0x80 || byte(k + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string plainRecordText(const std::string& text) {
    PlainTextMap map;
    return plainRecordText(text, map);
}

std::size_t PlainTextMap::original(std::size_t plain) const {
    // Looks for the last step at or before `plain`, which needs the steps in rising order. For
    // "a", a no-break space and "b" the one step is (2, 3): offset 2 gives 3 + (2 - 2) = 3, while
    // offset 1 lies before it and stays 1.
    const auto after = std::upper_bound(
        steps_.begin(), steps_.end(), plain,
        [](std::size_t at, const std::pair<std::size_t, std::size_t>& s) { return at < s.first; });
    if (after == steps_.begin()) {
        return plain;
    }
    const auto& last = *(after - 1);
    return last.second + (plain - last.first);
}

std::string plainRecordText(const std::string& text, PlainTextMap& map) {
    // Steps left from an earlier text would break the rising order that the lookup relies on.
    map = PlainTextMap();
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        if (static_cast<unsigned char>(text[k]) < 0x80) {
            out += text[k++];
            continue;
        }
        bool replaced = false;
        for (const Replacement& r : kReplacements) {
            // compare() stops at the end of the text, so a sequence cut short there simply fails
            // to match.
            if (text.compare(k, std::char_traits<char>::length(r.from), r.from) == 0) {
                out += r.to;
                k += std::char_traits<char>::length(r.from);
                // Recorded once both positions have moved on: the step describes what follows the
                // replacement, and the replaced character still maps to the start of its sequence.
                map.step(out.size(), k);
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += text[k++];
        }
    }
    return out;
}

std::string printable(const std::string& text) {
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c >= 0x20 && c < 0x7F) {
            out += text[k++];
            continue;
        }
        // DEL and the control bytes get 0 here and so reach the escape below.
        const std::size_t length = c >= 0x80 ? utf8Length(text, k) : 0;
        if (length > 0) {
            out.append(text, k, length);
            k += length;
            continue;
        }
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", c);
        out += escape;
        // Only one byte is consumed, so what follows a broken lead is judged afresh: 0xC3 before
        // 'A' gives the escape and then a plain A.
        ++k;
    }
    return out;
}

std::string oneLine(const std::string& text, std::size_t limit) {
    std::string out;
    bool space = false;
    for (char c : text) {
        const bool blank =
            c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
        if (blank) {
            // The space is only owed here and written before the next visible character, which
            // drops blanks at both ends.
            space = !out.empty();
            continue;
        }
        if (space) {
            out += ' ';
            space = false;
        }
        out += c;
    }
    // Counted in characters: UTF-8 continuation bytes do not count.
    std::size_t characters = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        // The cut falls on the first byte of character limit + 1, so no well-formed sequence is
        // split. With a limit of 3, "abcd" becomes "abc" plus the ellipsis, which comes on top of
        // the limit.
        if ((static_cast<unsigned char>(out[k]) & 0xC0) != 0x80 && ++characters > limit) {
            return out.substr(0, k) + "\xE2\x80\xA6";
        }
    }
    return out;
}
