#pragma once

// UTF-8's well-formed sequences (Unicode's table 3-7), the one check of a
// text's bytes and the one encoder of a character for everything that
// reads or writes a user's text.

#include <cstddef>
#include <string>
#include <string_view>

namespace duct {

// The length in bytes of the well-formed UTF-8 sequence that `text` (not
// empty) starts with: 1 for ASCII, 0 when there is none (a stray
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF, a
// sequence cut short).
//   "a" -> 1      "é" -> 2      "风" -> 3      "😀" -> 4
//   "\x80" -> 0   "\xC0\x80" -> 0   "\xED\xA0\x80" -> 0   "\xE9\xA3" -> 0
// Inline: the schedule's reader asks it for every character beyond ASCII.
inline std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const auto within = [&](std::size_t i, unsigned low, unsigned high) { return byte(i) >= low && byte(i) <= high; };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return within(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
        return within(1, low, high) && within(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong form
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing beyond U+10FFFF
        return within(1, low, high) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// The character `c` (a Unicode scalar value: no surrogate, at most
// U+10FFFF) appended to `text` as its UTF-8 sequence.
//   'a' -> "a"    U+00E9 -> "é"    U+98CE -> "风"    U+1F600 -> "😀"
inline void AppendUtf8(std::string& text, char32_t c)
{
    const auto put = [&](char32_t bits) { text += static_cast<char>(bits); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | c >> 6);
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | c >> 12);
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | c >> 18);
        put(0x80 | (c >> 12 & 0x3F));
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

}  // namespace duct
