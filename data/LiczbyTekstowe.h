#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number grammars of the tab files, applied to one whole text. The decimal separator is always
// '.', whatever the process locale.

// A real number: [+|-] digits [. digits] [(E|e) [+|-] digit...], a sign alone excluded. Missing
// digits read as zero ("5.", ".5", ".", "e5"); the nearest double, ties to even. Nothing when the
// text is not such a number or lies beyond the range of a double; a value too small for the
// smallest denormal becomes zero of its sign.
std::optional<double> CzytajLiczbeRzeczywista(std::string_view tekst);

// An integer: [+|-] followed by decimal digits within 32 bits, or by one of the prefixes $ x X 0x
// 0X and one to eight significant hexadecimal digits taken as a signed 32-bit pattern. Nothing for
// any other text (empty, "1.0", out of range).
std::optional<int32_t> CzytajLiczbeCalkowita(std::string_view tekst);
