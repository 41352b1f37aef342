#pragma once

// The application's title, which captions the error box and the task-bar
// entry: one rule from the program's file name, for every edition. Each
// edition finds the file name its own way (the desktop from its
// executable's path, the page from its address) and hands it over here.

#include <string>
#include <string_view>

namespace duct::design {

// The title from `fileName`, a file's name as UTF-8 without its folder:
// the name cut at its first ".", every character after the first in lower
// case.
//   "DuctCalc.bin" -> "Ductcalc"      "DUCTCALC" -> "Ductcalc"
//   "ductcalc"     -> "ductcalc"      "a.b.c"    -> "a"
//   "风管.exe"     -> "风管"           "ÀÉ.exe"   -> "Àé"
//   "ΟΔΟΣ"         -> "Οδοσ"          "ВОЗДУХ"   -> "Воздух"
//   "ＤＵＣＴ"     -> "Ｄｕｃｔ"       "KİS"      -> "Kis"
//   ""             -> ""              ".hidden"  -> ""
// It never fails.
//
// Lower case is Unicode's simple lower-case mapping (one character to one,
// with no context: Σ -> σ, also at a word's end, İ -> i) over the ranges
// file names use: ASCII, Latin-1 Supplement, Latin Extended-A, Greek and
// Coptic, Cyrillic, fullwidth Ａ–Ｚ. Every other character is unchanged
// ("Ǆ", "Ⓐ"). The mapping is fixed here, so no C or C++ locale, platform
// or browser changes a title. A byte that begins no well-formed UTF-8
// sequence counts as one character and is kept as it is.
std::string ApplicationTitle(std::string_view fileName);

}  // namespace duct::design
