#pragma once

#include <cstddef>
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
// The same into wynik, false for nothing (wynik then unspecified), for the reader of every number of a
// file: an optional returned goes through memory in pieces of other widths than it was written in,
// which stalls each read on the writes before it.
bool CzytajLiczbeRzeczywista(std::string_view tekst, double& wynik);
// The token that begins the text, up to its first byte of code 0 to 32 (or the whole text), read as
// above in the same pass that finds its end: its length, and whether it is such a number (its value
// then in wynik).
struct TTokenLiczby {
  std::size_t dlugosc;
  bool liczba;
};
TTokenLiczby CzytajTokenRzeczywisty(std::string_view tekst, double& wynik);

// The parts of a real number's text in the grammar above, for a reader that needs its exact value.
struct TZapisLiczby {
  bool ujemna = false;
  std::string_view calkowite;  // the digits before the point
  std::string_view ulamek;     // and after it
  bool wykladnikUjemny = false;
  std::string_view cyfryWykladnika;
  // The exponent, saturated at +-10^9: far beyond what a double holds or a share's rounding can tell.
  int64_t Wykladnik() const;
};
// Nothing when the text is not such a number.
std::optional<TZapisLiczby> RozbierzLiczbeRzeczywista(std::string_view tekst);

// An integer: [+|-] followed by decimal digits within 32 bits, or by one of the prefixes $ x X 0x
// 0X and one to eight significant hexadecimal digits taken as a signed 32-bit pattern. Nothing for
// any other text (empty, "1.0", out of range).
std::optional<int32_t> CzytajLiczbeCalkowita(std::string_view tekst);
