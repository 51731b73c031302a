#include "WartosciPol.h"

#include <algorithm>
#include <string>

#include "LiczbyTekstowe.h"

std::string_view Przytnij(std::string_view pole) {
  const std::size_t poczatek = pole.find_first_not_of(" \t");
  if (poczatek == std::string_view::npos) return {};
  return pole.substr(poczatek, pole.find_last_not_of(" \t") - poczatek + 1);
}

bool BrakWartosci(std::string_view pole) {
  const std::string_view tekst = Przytnij(pole);
  return tekst.empty() || tekst == "?" || tekst == "NA";
}

std::optional<double> CzytajWartosc(std::string_view pole, bool przecinekDziesietny) {
  std::string tekst(Przytnij(pole));
  const std::string_view mantysa = std::string_view(tekst).substr(0, tekst.find_first_of("eE"));
  if (std::none_of(mantysa.begin(), mantysa.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  if (przecinekDziesietny && std::count(tekst.begin(), tekst.end(), ',') == 1 && tekst.find('.') == std::string::npos) {
    tekst[tekst.find(',')] = '.';
  }
  return CzytajLiczbeRzeczywista(tekst);
}
