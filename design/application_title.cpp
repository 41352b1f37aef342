#include "design/application_title.h"

#include "calc/utf8.h"

#include <cstddef>
#include <cstdint>

namespace duct::design {
namespace {

// Code points first, first + stride, ... up to last lower-case to c + delta:
// Unicode's simple lower-case mappings in the ranges application_title.h
// names, as Unicode 14 gives them.
struct TLowerRun {
    char32_t first;
    char32_t last;
    char32_t stride;
    std::int32_t delta;
};

constexpr TLowerRun kLowerRuns[] = {
    {0x0041, 0x005A, 1, 0x20},  // A–Z -> a–z
    // Latin-1 Supplement, without × (U+00D7)
    {0x00C0, 0x00D6, 1, 0x20},  // À–Ö -> à–ö
    {0x00D8, 0x00DE, 1, 0x20},  // Ø–Þ -> ø–þ
    // Latin Extended-A: pairs, but İ, Ÿ and the odd-aligned runs
    {0x0100, 0x012E, 2, 1},  // Ā–Į -> ā–į
    {0x0130, 0x0130, 1, -0xC7},  // İ -> i
    {0x0132, 0x0136, 2, 1},  // Ĳ–Ķ -> ĳ–ķ
    {0x0139, 0x0147, 2, 1},  // Ĺ–Ň -> ĺ–ň
    {0x014A, 0x0176, 2, 1},  // Ŋ–Ŷ -> ŋ–ŷ
    {0x0178, 0x0178, 1, -0x79},  // Ÿ -> ÿ
    {0x0179, 0x017D, 2, 1},  // Ź–Ž -> ź–ž
    // Greek and Coptic
    {0x0370, 0x0372, 2, 1},  // Ͱ–Ͳ -> ͱ–ͳ
    {0x0376, 0x0376, 1, 1},  // Ͷ -> ͷ
    {0x037F, 0x037F, 1, 0x74},  // Ϳ -> ϳ
    {0x0386, 0x0386, 1, 0x26},  // Ά -> ά
    {0x0388, 0x038A, 1, 0x25},  // Έ–Ί -> έ–ί
    {0x038C, 0x038C, 1, 0x40},  // Ό -> ό
    {0x038E, 0x038F, 1, 0x3F},  // Ύ–Ώ -> ύ–ώ
    {0x0391, 0x03A1, 1, 0x20},  // Α–Ρ -> α–ρ
    {0x03A3, 0x03AB, 1, 0x20},  // Σ–Ϋ -> σ–ϋ
    {0x03CF, 0x03CF, 1, 0x8},  // Ϗ -> ϗ
    {0x03D8, 0x03EE, 2, 1},  // Ϙ–Ϯ -> ϙ–ϯ
    {0x03F4, 0x03F4, 1, -0x3C},  // ϴ -> θ
    {0x03F7, 0x03F7, 1, 1},  // Ϸ -> ϸ
    {0x03F9, 0x03F9, 1, -0x7},  // Ϲ -> ϲ
    {0x03FA, 0x03FA, 1, 1},  // Ϻ -> ϻ
    {0x03FD, 0x03FF, 1, -0x82},  // Ͻ–Ͽ -> ͻ–ͽ
    // Cyrillic
    {0x0400, 0x040F, 1, 0x50},  // Ѐ–Џ -> ѐ–џ
    {0x0410, 0x042F, 1, 0x20},  // А–Я -> а–я
    {0x0460, 0x0480, 2, 1},  // Ѡ–Ҁ -> ѡ–ҁ
    {0x048A, 0x04BE, 2, 1},  // Ҋ–Ҿ -> ҋ–ҿ
    {0x04C0, 0x04C0, 1, 0xF},  // Ӏ -> ӏ
    {0x04C1, 0x04CD, 2, 1},  // Ӂ–Ӎ -> ӂ–ӎ
    {0x04D0, 0x04FE, 2, 1},  // Ӑ–Ӿ -> ӑ–ӿ
    // fullwidth Latin
    {0xFF21, 0xFF3A, 1, 0x20},  // Ａ–Ｚ -> ａ–ｚ
};

char32_t LowerCase(char32_t c)
{
    for (const TLowerRun& run : kLowerRuns) {
        if (c >= run.first && c <= run.last && (c - run.first) % run.stride == 0)
            return static_cast<char32_t>(static_cast<std::int32_t>(c) + run.delta);
    }
    return c;
}

// The well-formed UTF-8 sequence that `text` starts with: its code point and
// length in bytes; a length of 0 where there is none.
struct TCharacter {
    char32_t code;
    std::size_t length;
};

TCharacter FirstCharacter(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    // The lead byte's sequence length and its first continuation's range
    // (the rest run 80..BF): what rules out overlong forms, surrogates and
    // code points above U+10FFFF.
    std::size_t length = 0;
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
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high)
        return {0, 0};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return {0, 0};
        code = code << 6 | (byte(i) & 0x3F);
    }
    return {code, length};
}

}  // namespace

std::string ApplicationTitle(std::string_view fileName)
{
    std::string_view rest = fileName.substr(0, fileName.find('.'));  // '.' is never part of a longer sequence
    std::string title;
    bool first = true;
    while (!rest.empty()) {
        const TCharacter c = FirstCharacter(rest);
        if (c.length == 0) {
            title += rest.front();
            rest.remove_prefix(1);
        } else {
            AppendUtf8(title, first ? c.code : LowerCase(c.code));
            rest.remove_prefix(c.length);
        }
        first = false;
    }
    return title;
}

}  // namespace duct::design
