#include "UstawieniaImportu.h"

#include <charconv>

#include "LiczbyTekstowe.h"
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

// A decimal fraction: its digits, the point moved by the exponent, cut to those after the point.
std::optional<TUdzial> CzytajDziesietny(std::string_view tekst) {
  const std::optional<TZapisLiczby> zapis = RozbierzLiczbeRzeczywista(Przytnij(tekst));
  if (!zapis || zapis->ujemna) return std::nullopt;
  const std::string cyfry = std::string(zapis->calkowite) + std::string(zapis->ulamek);
  const std::size_t pierwsza = cyfry.find_first_not_of('0');
  if (pierwsza == std::string::npos) return std::nullopt;  // zero, or no digit at all
  // The digits standing before the point; the first significant one must come after them.
  const int64_t przedPrzecinkiem = static_cast<int64_t>(zapis->calkowite.size()) + zapis->Wykladnik();
  if (static_cast<int64_t>(pierwsza) < przedPrzecinkiem) return std::nullopt;
  TUdzial udzial{10, static_cast<uint64_t>(static_cast<int64_t>(pierwsza) - przedPrzecinkiem), {}};
  for (std::size_t i = pierwsza; i <= cyfry.find_last_not_of('0'); ++i)
    udzial.cyfry.push_back(static_cast<uint32_t>(cyfry[i] - '0'));
  return udzial;
}

}  // namespace

std::optional<TUdzial> CzytajUdzial(std::string_view tekst) {
  const std::size_t kreska = tekst.find('/');
  if (kreska == std::string_view::npos) return CzytajDziesietny(tekst);
  const auto licznik = CzytajCyfry(tekst.substr(0, kreska));
  const auto mianownik = CzytajCyfry(tekst.substr(kreska + 1));
  // a/b is the digit a in base b.
  if (licznik && mianownik && *licznik > 0 && *licznik < *mianownik) return TUdzial{*mianownik, 0, {*licznik}};
  return std::nullopt;
}

std::optional<uint32_t> CzytajZiarno(std::string_view tekst) { return CzytajCyfry(tekst); }
