/*
 * Reads the share and the seed of an import from text, giving nothing when the text does not fit.
 */
#include "UstawieniaImportu.h"

#include <charconv>

#include "WartosciPol.h"

namespace {

std::optional<uint32_t> CzytajCyfry(std::string_view tekst) {
  uint32_t liczba = 0;
  const char* const koniec = tekst.data() + tekst.size();
  // from_chars takes no sign and no blanks for an unsigned number: digits only.
  const auto [za, blad] = std::from_chars(tekst.data(), koniec, liczba);
  // "12a" leaves a rest and 4294967296 overflows, so both give nothing.
  if (tekst.empty() || blad != std::errc{} || za != koniec) return std::nullopt;
  return liczba;
}

}  // namespace

std::optional<double> CzytajUdzial(std::string_view tekst) {
  std::optional<double> udzial;
  if (const std::size_t kreska = tekst.find('/'); kreska != std::string_view::npos) {
    const auto licznik = CzytajCyfry(tekst.substr(0, kreska));
    const auto mianownik = CzytajCyfry(tekst.substr(kreska + 1));
    // "1/3" gives 0.333...; the denominator is tested before the division. In "1/2/3" the second
    // part is "2/3", which is not all digits, so it is refused.
    if (licznik && mianownik && *mianownik > 0) udzial = static_cast<double>(*licznik) / *mianownik;
  } else {
    udzial = CzytajWartosc(tekst, false);
  }
  // Both ends are excluded: "3/3" gives 1 and is refused.
  if (udzial && *udzial > 0 && *udzial < 1) return udzial;
  return std::nullopt;
}

std::optional<uint32_t> CzytajZiarno(std::string_view tekst) { return CzytajCyfry(tekst); }
