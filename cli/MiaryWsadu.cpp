/*
 * Puts the figures of one evaluation into the two forms that results are written in, lines of text
 * and json. MiaryWyniku works the figures out from a run's confusion matrix; the other functions
 * only format a TMiaryKlasyfikacji they are given. The text functions write four decimals with the
 * caller's separator, while the json keeps the numbers unrounded.
 */
#include "MiaryWsadu.h"

#include <cmath>

#include "Format.h"

namespace {

// Label 0 is no numbered class: it gets a word here and in MiaryJson, and the two have to agree.
std::string Klasa(const TMiaryKlasy& klasa) { return klasa.klasa == 0 ? "other" : std::to_string(klasa.klasa); }

// A figure that may be undefined (NaN): null in json.
nlohmann::json Liczba(double wartosc) {
  return std::isnan(wartosc) ? nlohmann::json(nullptr) : nlohmann::json(wartosc);
}

nlohmann::json Srednie(const TSrednieMiar& srednie) {
  return {{"precision", srednie.precyzja}, {"recall", srednie.czulosc}, {"f1", srednie.f1}};
}

}  // namespace

TMiaryKlasyfikacji MiaryWyniku(const TWynikPojedynczego& wynik) {
  return MiaryZMacierzy(MacierzPomylek(wynik), wynik.liczbaKlas);
}

std::string LiniaDokladnosci(const std::string& nazwa, const TMiaryKlasyfikacji& miary, const std::string& separator) {
  return nazwa + "=" + FormatujStalo(miary.dokladnosc, 4, separator) + " (" + std::to_string(miary.poprawne) + " of " +
         std::to_string(miary.obiekty) + "; 95% interval " + FormatujStalo(miary.przedzial.dolna, 4, separator) +
         " to " + FormatujStalo(miary.przedzial.gorna, 4, separator) + ")";
}

std::vector<std::string> LinieMiar(const std::string& naglowek, const TMiaryKlasyfikacji& miary,
                                   const std::string& separator) {
  const auto f = [&](double wartosc) { return FormatujStalo(wartosc, 4, separator); };
  const auto wiersz = [&](const std::string& nazwa, const TSrednieMiar& m, const std::string& wsparcie) {
    std::string linia = nazwa;
    // Pads the name to 14 characters, the width of the heading's first column, and leaves at least
    // one space after a longer name: "Macro avg" gets 5 spaces, a name of 14 characters gets 1.
    linia.resize(std::max<std::size_t>(linia.size() + 1, 14), ' ');
    return linia + f(m.precyzja) + "      " + f(m.czulosc) + "   " + f(m.f1) + "   " + wsparcie;
  };
  std::vector<std::string> linie{"", naglowek, "Class         Precision   Recall   F1       Support"};
  for (const TMiaryKlasy& klasa : miary.klasy)
    linie.push_back(wiersz(Klasa(klasa), {klasa.precyzja, klasa.czulosc, klasa.f1}, std::to_string(klasa.wsparcie)));
  // Both averages cover the whole evaluation, so their support is the count of all objects.
  linie.push_back(wiersz("Macro avg", miary.makro, std::to_string(miary.obiekty)));
  linie.push_back(wiersz("Weighted avg", miary.wazone, std::to_string(miary.obiekty)));
  linie.push_back("Balanced accuracy=" + f(miary.zrownowazona));
  // Kappa may be NaN, which is tested before formatting so that a word stands in place of a
  // number.
  linie.push_back("Cohen's kappa=" + (std::isnan(miary.kappa) ? std::string("undefined") : f(miary.kappa)));
  return linie;
}

nlohmann::json MiaryJson(const TMiaryKlasyfikacji& miary) {
  nlohmann::json klasy = nlohmann::json::array();
  for (const TMiaryKlasy& klasa : miary.klasy)
    klasy.push_back({{"class", klasa.klasa == 0 ? nlohmann::json("other") : nlohmann::json(klasa.klasa)},
                     {"precision", klasa.precyzja},
                     {"recall", klasa.czulosc},
                     {"f1", klasa.f1},
                     {"support", klasa.wsparcie},
                     {"predicted", klasa.przewidziane},
                     {"correct", klasa.poprawne}});
  return {{"classes", klasy},
          {"objects", miary.obiekty},
          {"correct", miary.poprawne},
          {"accuracy", miary.dokladnosc},
          {"interval", PrzedzialJson(miary.przedzial)},
          {"macro", Srednie(miary.makro)},
          {"weighted", Srednie(miary.wazone)},
          {"balanced_accuracy", miary.zrownowazona},
          {"kappa", Liczba(miary.kappa)}};
}

// Two bare numbers in braces make a json array; pairs that start with a string, as in Srednie,
// make an object.
nlohmann::json PrzedzialJson(const TPrzedzial& przedzial) { return {przedzial.dolna, przedzial.gorna}; }
