#include "WynikiPorownania.h"

#include <algorithm>
#include <string_view>

#include "Format.h"

namespace {

// Pads to a width in characters, not bytes: the headings have Polish letters.
std::string Kolumna(std::string_view tekst, std::size_t szerokosc) {
  const auto znaki = static_cast<std::size_t>(
      std::count_if(tekst.begin(), tekst.end(), [](char z) { return (static_cast<unsigned char>(z) & 0xC0) != 0x80; }));
  return std::string(tekst) + std::string(szerokosc > znaki ? szerokosc - znaki : 1, ' ');
}

constexpr std::size_t Szerokosci[] = {12, 12, 18, 14, 12, 14};

std::string Wiersz(const std::vector<std::string>& pola) {
  std::string wiersz;
  for (std::size_t i = 0; i < pola.size(); ++i)
    wiersz += i + 1 < pola.size() ? Kolumna(pola[i], Szerokosci[i]) : pola[i];
  return wiersz;
}

}  // namespace

std::vector<std::string> LiniePorownania(const TPorownanieRegul& porownanie, const std::string& separator) {
  const auto liczba = [&](double x) { return FormatujStalo(x, 4, separator); };
  std::vector<std::string> linie = {
      "",
      "Porównanie reguł:",
      "Atrybuty=" + porownanie.maska + "   K=" + std::to_string(porownanie.K) +
          "   Obiekty testowe: " + std::to_string(porownanie.obiekty),
      Wiersz({"Reguła", "Dokładność", "Przedział 95%", "Zrównoważona", "Tylko suma", "Tylko reguła", "McNemar p"}),
  };
  for (const TWynikReguly& wynik : porownanie.reguly) {
    const TMiaryKlasyfikacji& m = wynik.miary;
    linie.push_back(
        Wiersz({std::string(NazwaReguly(wynik.regula)), liczba(m.dokladnosc),
                "[" + liczba(m.przedzial.dolna) + "; " + liczba(m.przedzial.gorna) + "]", liczba(m.zrownowazona),
                std::to_string(wynik.tylkoSuma), std::to_string(wynik.tylkoRegula), liczba(wynik.p)}));
  }
  return linie;
}

std::vector<std::string> TabelaPorownania(const TPorownanieRegul& porownanie) {
  std::vector<std::string> wiersze = {
      "rule\tk\tobjects\tcorrect\taccuracy\tci_lower\tci_upper\tbalanced_accuracy\tonly_suma\tonly_rule\tmcnemar_p"};
  for (const TWynikReguly& wynik : porownanie.reguly) {
    const TMiaryKlasyfikacji& m = wynik.miary;
    wiersze.push_back(std::string(NazwaReguly(wynik.regula)) + '\t' + std::to_string(porownanie.K) + '\t' +
                      std::to_string(m.obiekty) + '\t' + std::to_string(m.poprawne) + '\t' +
                      LiczbaKrotka(m.dokladnosc) + '\t' + LiczbaKrotka(m.przedzial.dolna) + '\t' +
                      LiczbaKrotka(m.przedzial.gorna) + '\t' + LiczbaKrotka(m.zrownowazona) + '\t' +
                      std::to_string(wynik.tylkoSuma) + '\t' + std::to_string(wynik.tylkoRegula) + '\t' +
                      LiczbaKrotka(wynik.p));
  }
  return wiersze;
}

nlohmann::json PorownanieJson(const TPorownanieRegul& porownanie) {
  using nlohmann::json;
  json reguly = json::array();
  for (const TWynikReguly& wynik : porownanie.reguly) {
    const TMiaryKlasyfikacji& m = wynik.miary;
    json poK = json::array();
    for (std::size_t k = 0; k < wynik.dokladnosciK.size(); ++k)
      poK.push_back({{"k", k + 1}, {"accuracy", wynik.dokladnosciK[k]}});
    reguly.push_back({{"rule", std::string(NazwaReguly(wynik.regula))},
                      {"correct", m.poprawne},
                      {"accuracy", m.dokladnosc},
                      {"interval", {{"lower", m.przedzial.dolna}, {"upper", m.przedzial.gorna}}},
                      {"balanced_accuracy", m.zrownowazona},
                      {"kappa", m.kappa},
                      {"only_suma", wynik.tylkoSuma},
                      {"only_rule", wynik.tylkoRegula},
                      {"mcnemar_p", wynik.p},
                      {"per_k", poK}});
  }
  return {{"k", porownanie.K}, {"mask", porownanie.maska}, {"objects", porownanie.obiekty}, {"rules", reguly}};
}
