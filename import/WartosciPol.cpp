/*
 * Reads single fields: Przytnij strips the blanks for both the test for a missing value and the
 * reading of a number.
 */
#include "WartosciPol.h"

#include <algorithm>
#include <string>

#include "LiczbyTekstowe.h"

std::string_view Przytnij(std::string_view pole) {
  // A plain loop: find_first_not_of looks every byte up in the set with a call of its own.
  const auto odstep = [](char c) { return c == ' ' || c == '\t'; };
  while (!pole.empty() && odstep(pole.front())) pole.remove_prefix(1);
  while (!pole.empty() && odstep(pole.back())) pole.remove_suffix(1);
  return pole;
}

bool BrakWartosci(std::string_view pole) {
  const std::string_view tekst = Przytnij(pole);
  return tekst.empty() || tekst == "?" || tekst == "NA";
}

std::optional<double> CzytajWartosc(std::string_view pole, bool przecinekDziesietny) {
  std::string tekst(Przytnij(pole));
  // Without an exponent the search gives npos and the mantissa is the whole text; "e5" leaves it
  // empty and is refused.
  const std::string_view mantysa = std::string_view(tekst).substr(0, tekst.find_first_of("eE"));
  if (std::none_of(mantysa.begin(), mantysa.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  // "5,1" becomes "5.1", while "1,234.5" and "1,2,3" stay as they are.
  if (przecinekDziesietny && std::count(tekst.begin(), tekst.end(), ',') == 1 && tekst.find('.') == std::string::npos) {
    tekst[tekst.find(',')] = '.';
  }
  return CzytajLiczbeRzeczywista(tekst);
}
