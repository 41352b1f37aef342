#pragma once

// Texts with places for their values, in every table of texts: {1}, {2},
// ... stand for the arguments, in order.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace duct::design {

// `pattern` with each {N} (a digit 1 to 9 between braces) replaced by
// argument N; one with no argument is dropped. Every other character,
// other braces too, stays as it is. It never fails.
//   "row {1} ({2})", {"3", "P1"}  -> "row 3 (P1)"
//   "{2}{1}", {"a", "b"}          -> "ba"
//   "a {1} b", {}                 -> "a  b"
//   "{0} {x} {12}", {"a"}         -> "{0} {x} {12}"
std::string FilledText(std::string_view pattern, std::span<const std::string_view> arguments);
std::string FilledText(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace duct::design
