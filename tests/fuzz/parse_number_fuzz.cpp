// ParseNumber accepts a text exactly when a second, independent statement of
// the number grammar does and the value is within the double range; then its
// value is the one strtod gives, else its message names the whole text.
// Input: one byte choosing the separator, then the text.

#include "tests/fuzz/fuzz_check.h"
#include "calc/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kMaxText = 256;  // std::regex recurses per character

// Blanks, sign, digits with at most one separator (a digit or the separator
// at least), an optional exponent letter with an optional sign and digits,
// blanks. The exponent's digits all count only when those before the last
// one make less than 500.
bool MatchesGrammar(const std::string& text, char sep, std::string& normal)
{
    static const std::regex point(R"(^ *([+-]?)(\d*)(\.?)(\d*)(?:([eE])([+-]?)(\d*))? *$)");
    static const std::regex comma(R"(^ *([+-]?)(\d*)(,?)(\d*)(?:([eE])([+-]?)(\d*))? *$)");
    std::smatch m;
    if (!std::regex_match(text, m, sep == '.' ? point : comma))
        return false;
    if (m[2].length() == 0 && m[3].length() == 0)
        return false;  // neither a digit nor the separator
    const std::string exponent = m[7].str();
    if (exponent.size() > 1) {
        const std::string before = exponent.substr(0, exponent.size() - 1);
        const std::size_t first = before.find_first_not_of('0');
        if (first != std::string::npos && (before.size() - first > 3 || std::stoi(before.substr(first)) >= 500))
            return false;
    }
    normal = m[1].str() + (m[2].length() ? m[2].str() : "0") + "." + m[4].str() + "e" + m[6].str() +
             (exponent.empty() ? "0" : exponent);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > kMaxText + 1)
        return 0;
    const char sep = (data[0] & 1) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    duct::TFaultTracker faults;
    const double value = duct::ParseNumber(text, sep, faults);

    std::string normal;
    bool valid = MatchesGrammar(text, sep, normal);
    double expected = 0.0;
    if (valid) {
        expected = std::strtod(normal.c_str(), nullptr);
        valid = !std::isinf(expected);  // beyond the double range
    }
    // Each property is the header's: the accepted grammar, "fails ... for a
    // value beyond the double range", "the double nearest to the decimal
    // number" (glibc's strtod rounds correctly, and to zero on underflow),
    // and the failure's kind and message naming the whole text.
    Check(faults.failed() != valid, "accepted exactly when the grammar and the range allow");
    if (valid) {
        Check(std::memcmp(&value, &expected, sizeof expected) == 0, "the value strtod gives, sign included");
    } else {
        Check(faults.error()->kind == duct::TErrorKind::EConvertError, "a conversion error");
        // The text, then only closing direction controls (U+202C PDF, U+2069 PDI).
        const std::string& message = faults.error()->message;
        const std::string head = "'" + text;
        const std::string tail = "' is not a valid floating point value";
        bool named = message.size() >= head.size() + tail.size() && message.starts_with(head) &&
                     message.ends_with(tail);
        std::string_view closing;
        if (named)
            closing = std::string_view(message).substr(head.size(), message.size() - head.size() - tail.size());
        for (; named && !closing.empty(); closing.remove_prefix(3))
            named = closing.starts_with("\xE2\x80\xAC") || closing.starts_with("\xE2\x81\xA9");
        Check(named, "the message names the text");
    }
    return 0;
}
