#pragma once

// Helpers shared by the core's tests.

#include "calc/calculation.h"
#include "calc/number_text.h"

#include <algorithm>
#include <string>
#include <variant>

namespace duct::test {

inline constexpr char kSeparators[] = {'.', ','};

// A text written with '.' as it reads with another decimal separator.
inline std::string WithSeparator(std::string text, char sep)
{
    std::replace(text.begin(), text.end(), '.', sep);
    return text;
}

// A result field's text: right-aligned to kResultWidth characters by blanks.
inline std::string Field(const std::string& number)
{
    return std::string(number.size() < kResultWidth ? kResultWidth - number.size() : 0, ' ') + number;
}

// An outcome in words, for failure messages.
inline std::string Describe(const TCalcOutcome& outcome)
{
    struct {
        std::string operator()(const TResultTexts& texts) const
        {
            std::string s = "results:";
            for (const TResultField f : kResultFields)
                s += " [" + texts[f] + "]";
            return s;
        }
        std::string operator()(const TStop& stop) const
        {
            return "stop " + std::to_string(static_cast<int>(stop.kind)) + ": " + stop.message;
        }
        std::string operator()(const TCalcError& error) const
        {
            return "error " + std::to_string(static_cast<int>(error.kind)) + ": " + error.message;
        }
    } describe;
    return std::visit(describe, outcome);
}

}  // namespace duct::test
