#include "calc/number_text.h"

#include "calc/exact_decimal.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace duct {

namespace {

constexpr int kExponentLimit = 500;           // exponent digits read while below this
constexpr int kScaledDigits = 17;             // decimals of the scaled digit string
constexpr int kExponentFormDigits = 14;       // significant digits of the exponent form
constexpr int kExponentFieldDigits = 4;
// floor(e * log10(2)) for a binary exponent e, as (e * 19728) >> 16:
// 19728 / 2^16 is log10(2) to five digits, exact for every double's e.
constexpr int kLog10Of2Times2To16 = 19728;
constexpr int kLog10Of2Shift = 16;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Unicode's explicit direction controls, in UTF-8: the embeddings and
// overrides that PDF closes, the isolates that PDI closes.
constexpr std::string_view kEmbeddings[] = {"\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAD",
                                            "\xE2\x80\xAE"};  // U+202A LRE, RLE, U+202D LRO, RLO
constexpr std::string_view kIsolates[] = {"\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8"};  // U+2066 LRI, RLI, FSI
constexpr std::string_view kPopDirectionalFormatting = "\xE2\x80\xAC";  // U+202C PDF
constexpr std::string_view kPopDirectionalIsolate = "\xE2\x81\xA9";     // U+2069 PDI

double ConvertError(std::string_view text, TFaultTracker& faults)
{
    // The text as given, its open direction controls closed after it: an
    // override the user pasted must not turn the message round.
    std::string message = "'";
    message += text;
    message += ClosingDirectionControls(text);
    message += "' is not a valid floating point value";
    faults.Raise(TErrorKind::EConvertError, std::move(message));
    return 0.0;
}

// Adds one in the last place of a string of decimal digits; returns false
// when the carry runs out of the string (all nines), which is then all zeros.
bool IncrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

// Rounds a digit string at `keep` digits, 5 or more away from zero. A carry
// out of the first digit makes the string one digit longer.
void RoundAwayAt(std::string& digits, std::size_t keep)
{
    const bool up = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep, '0');
    if (up && !IncrementDigits(digits))
        digits.insert(digits.begin(), '1');
}

std::string Cut(std::string text)
{
    if (text.size() > kResultMaxLength)
        text.resize(kResultMaxLength);
    return text;
}

std::string Padded(std::string text)
{
    if (text.size() < kResultWidth)
        text.insert(0, kResultWidth - text.size(), ' ');
    return text;
}

// The exact decimal digits of |x| rounded half to even at decimal place
// 17 - k, where k is the power of ten that scales |x| into [1, 16).
// Returns the integer digits and the decimals (either may be empty).
struct TScaledDigits {
    std::string integer;
    std::string decimals;
    int scale = 0;  // k
};

TScaledDigits ScaledDigits(double ax)
{
    TScaledDigits out;
    int intDigits = 1;
    if (ax >= 10.0) {
        int e2 = 0;
        std::frexp(ax, &e2);
        --e2;  // ax = m * 2^e2, 1 <= m < 2
        out.scale = (e2 * kLog10Of2Times2To16) >> kLog10Of2Shift;
        // floor(ax) is an integer, so its fixed rendering is exact; the scaled
        // value reaches 16 exactly when the integer part does.
        const std::string integer = exact_decimal::Fixed(std::floor(ax), 0);
        intDigits = static_cast<int>(integer.size());
        if (intDigits > out.scale + 2 ||
            (intDigits == out.scale + 2 && (integer[0] - '0') * 10 + (integer[1] - '0') >= 16))
            ++out.scale;
    }
    const int decimals = kScaledDigits - out.scale;
    if (decimals >= 0) {
        const std::string s = exact_decimal::Fixed(ax, decimals);
        const std::size_t point = s.find('.');
        out.integer = s.substr(0, point);
        if (point != std::string::npos)
            out.decimals = s.substr(point + 1);
        return out;
    }
    // Beyond 1e18 the digit string ends before the point: take its 18 or 19
    // significant digits and fill the rest of the integer with zeros.
    const int significant = intDigits + decimals;
    const std::string s = exact_decimal::Scientific(ax, significant - 1);
    const std::size_t e = s.find('e');
    const int exponent = std::stoi(s.substr(e + 2));  // after "e+"
    out.integer = std::string(1, s[0]);
    out.integer += s.substr(2, e - 2);
    out.integer.resize(static_cast<std::size_t>(exponent) + 1, '0');
    return out;
}

std::string ExponentForm(bool negative, const TScaledDigits& d, char sep)
{
    std::string digits = d.integer + d.decimals;
    int exponent = static_cast<int>(d.integer.size()) - 1;
    RoundAwayAt(digits, kExponentFormDigits);
    if (digits.size() > kExponentFormDigits) {
        digits.pop_back();
        ++exponent;
    }
    std::string exp = std::to_string(exponent);
    exp.insert(0, static_cast<std::size_t>(kExponentFieldDigits) - exp.size(), '0');
    std::string text(1, negative ? '-' : ' ');
    text += digits[0];
    text += sep;
    text += digits.substr(1);
    text += "E+";
    text += exp;
    return Cut(text);
}

// The result's rendering before the padding, cut.
std::string CutRendering(double value, char decimalSeparator)
{
    const bool negative = std::signbit(value);
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return negative ? "-INF" : "INF";

    const TScaledDigits d = ScaledDigits(std::fabs(value));

    // Round at the second decimal; positions beyond the digit string are 0.
    std::string digits = d.integer + d.decimals;
    RoundAwayAt(digits, d.integer.size() + 2);  // 9.995 -> 1000 (10.00)
    std::string text = negative ? "-" : "";
    text += digits.substr(0, digits.size() - 2);
    text += decimalSeparator;
    text += digits.substr(digits.size() - 2);
    // The cut may drop decimals and the point, never integer digits.
    if (text.size() > kResultMaxLength + 3)
        return ExponentForm(negative, d, decimalSeparator);
    return Cut(std::move(text));
}

}  // namespace

std::string ClosingDirectionControls(std::string_view text)
{
    std::string open;  // 'E' an embedding or override, 'I' an isolate, in the order opened
    const auto startsWithAny = [&](std::size_t i, const auto& controls) {
        for (std::string_view c : controls) {
            if (text.substr(i, c.size()) == c)
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsWithAny(i, kEmbeddings)) {
            open += 'E';
        } else if (startsWithAny(i, kIsolates)) {
            open += 'I';
        } else if (text.substr(i, kPopDirectionalFormatting.size()) == kPopDirectionalFormatting) {
            if (!open.empty() && open.back() == 'E')
                open.pop_back();
        } else if (text.substr(i, kPopDirectionalIsolate.size()) == kPopDirectionalIsolate) {
            const std::size_t isolate = open.rfind('I');
            if (isolate != std::string::npos)
                open.resize(isolate);
        }
    }
    std::string closing;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        closing += *it == 'E' ? kPopDirectionalFormatting : kPopDirectionalIsolate;
    return closing;
}

bool IsUsableDecimalSeparator(char c)
{
    return c > ' ' && c < 127 && !IsDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E';
}

double ParseNumber(std::string_view text, char decimalSeparator, TFaultTracker& faults)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    std::string digits;
    long long exponent = 0;  // of the last digit gathered
    bool mantissa = false;
    for (; i < n && IsDigit(text[i]); ++i, mantissa = true)
        digits += text[i];
    if (i < n && text[i] == decimalSeparator) {
        mantissa = true;
        for (++i; i < n && IsDigit(text[i]); ++i, --exponent)
            digits += text[i];
    }
    if (!mantissa)
        return ConvertError(text, faults);

    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        int written = 0;
        for (; i < n && IsDigit(text[i]) && written < kExponentLimit; ++i)
            written = written * 10 + (text[i] - '0');
        exponent += negativeExponent ? -written : written;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return ConvertError(text, faults);

    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return negative ? -0.0 : 0.0;
    digits.erase(0, first);
    const std::optional<double> value = exact_decimal::Nearest(digits, exponent);
    if (!value)
        return ConvertError(text, faults);
    return negative ? -*value : *value;
}

std::string FormatResult(double value, char decimalSeparator)
{
    return Padded(CutRendering(value, decimalSeparator));
}

std::string FormatResultUnpadded(double value, char decimalSeparator)
{
    std::string text = CutRendering(value, decimalSeparator);
    text.erase(0, text.find_first_not_of(' '));  // the exponent form's blank for a positive value
    return text;
}

}  // namespace duct
