/*
 * Fills numbered places in a text by one left-to-right scan that copies every other character
 * unchanged; the list form forwards to the span form.
 */
#include "design/filled_text.h"

#include <cstddef>

namespace duct::design {

std::string FilledText(std::string_view pattern, std::span<const std::string_view> arguments)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // pattern[i + 2] is read only when i + 2 is inside the pattern, so a trailing "{1" is
        // copied as it stands.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < arguments.size())
                out += arguments[index];
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string FilledText(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    return FilledText(pattern, std::span(arguments.begin(), arguments.size()));
}

}  // namespace duct::design
