#pragma once

// Helpers shared by the core's tests.

#include <algorithm>
#include <string>

namespace duct::test {

inline constexpr char kSeparators[] = {'.', ','};

// A text written with '.' as it reads with another decimal separator.
inline std::string WithSeparator(std::string text, char sep)
{
    std::replace(text.begin(), text.end(), '.', sep);
    return text;
}

// A result field's text: right-aligned to 22 characters by blanks.
inline std::string Field(const std::string& number)
{
    return std::string(number.size() < 22 ? 22 - number.size() : 0, ' ') + number;
}

}  // namespace duct::test
